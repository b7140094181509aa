#pragma once
// The contact-import error toast: one already localized line at the top of the screen, closed by its close control,
// by its owner, or (when asked) a few seconds after it has opened. Created and destroyed by ErrorControllerManager
// alone. Main thread only.

#include "contacts/common/AbiScheduler.h"
#include "engine/WeakRef.h"
#include "engine/ui/Text.h"
#include "login/gui/GuiController.h"
#include "login/gui/LocalizedText.h"

#include <functional>
#include <string>

namespace Corvane::Platform::AddressBookImport::Internal
{

class ErrorToastController final : public GuiFrameworkCommon::GuiController
{
public:
    static constexpr float kDefaultSecondsBeforeDismiss = 3.0f;

    // Set on the template.
    void SetErrorText(Ruvadi::Engine::Text* text) { m_errorText = Ruvadi::Engine::MakeWeakRef(text); }
    void SetScheduler(AbiScheduler* scheduler) { m_scheduler = Ruvadi::Engine::MakeWeakRef(scheduler); }
    void SetSecondsBeforeDismiss(float seconds) { m_secondsBeforeDismiss = seconds; }
    void SetCloseText(GuiFrameworkCommon::LocalizedText* closeText)
    {
        m_closeText = Ruvadi::Engine::MakeWeakRef(closeText);
    }
    // The close control's label in the library's texts (the owner's, which the toast does not keep).
    void LocalizeCloseText(GuiFrameworkCommon::LocalizationManager* texts);
    [[nodiscard]] float SecondsBeforeDismiss() const { return m_secondsBeforeDismiss; }

    // The close-complete action goes first among the toast's handlers; with auto-dismiss the toast closes
    // SecondsBeforeDismiss() of game time after its open has completed.
    void Initialize(GuiFrameworkCommon::InputEventService* inputEventService, std::function<void()> onCloseComplete,
                    std::string localizedText, bool shouldAutoDismiss);
    [[nodiscard]] std::string Text() const;

    // Bound to the toast's close control.
    void ClickClose() { Close(); }

private:
    void DismissInSeconds(float seconds);

    Ruvadi::Engine::WeakRef<Ruvadi::Engine::Text> m_errorText;
    Ruvadi::Engine::WeakRef<AbiScheduler> m_scheduler;
    Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> m_closeText;
    float m_secondsBeforeDismiss = kDefaultSecondsBeforeDismiss;
};

} // namespace Corvane::Platform::AddressBookImport::Internal
