/*
 * Fills a screen's localized texts and runs its steps one at a time, with the input service held
 * weakly so that a step can outlast both the service and the screen.
 */
#include "login/deleteaccount/DeleteAccountScreen.h"

#include "login/deleteaccount/ObjectLocator.h"
#include "login/gui/InputEventService.h"
#include "login/gui/LocalizationManager.h"

#include <memory>

namespace Corvane::Platform::DeleteAccount
{

void DeleteAccountScreen::InitializeTexts(const ObjectLocator& locator, std::initializer_list<TextInit> texts)
{
    auto* localization = locator.TryGet<GuiFrameworkCommon::LocalizationManager>();
    for (const auto& text : texts)
        if (auto* element = text.Field->Get())
            element->Initialize(localization, text.Args);
}

void DeleteAccountScreen::TakeInputEventService(const ObjectLocator& locator)
{
    _inputEventService = Ruvadi::Engine::MakeWeakRef(locator.TryGet<GuiFrameworkCommon::InputEventService>());
}

void DeleteAccountScreen::RunBlocked(const StepFunction& step)
{
    // An empty step returns before the flag is set; calling it would throw and leave the flag
    // raised.
    if (m_stepRunning || !step)
        return;
    // Raised before the step is called, so a step that itself calls RunBlocked gets an immediate
    // return instead of a second step.
    m_stepRunning = true;
    if (auto* input = _inputEventService.Get())
        input->EnableInputEvents(false);
    // The step may close and destroy this screen before it completes: the blocker is undone all the same.
    step()
        .OnCompleted(
            [input = _inputEventService, self = Ruvadi::Engine::MakeWeakRef(this)]
            {
                if (auto* service = input.Get())
                    service->EnableInputEvents(true);
                if (auto* screen = self.Get())
                    screen->m_stepRunning = false;
            })
        .Dispose();
}

} // namespace Corvane::Platform::DeleteAccount
