#pragma once
// The shared base of the deletion screens: their localized texts, initialised from the locator's localization
// manager, and the one way a screen runs a step that waits on a service (the input blocked until the step's
// future completes; a press while a step runs does nothing). Main thread only.

#include "engine/WeakRef.h"
#include "login/gui/GuiController.h"
#include "login/gui/LocalizedText.h"
#include "platform/promises/Future.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace Corvane::Platform::GuiFrameworkCommon
{
class InputEventService;
class LocalizationManager;
} // namespace Corvane::Platform::GuiFrameworkCommon

namespace Corvane::Platform::DeleteAccount
{

class ObjectLocator;

class DeleteAccountScreen : public GuiFrameworkCommon::GuiController
{
public:
    using Text = Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText>;
    // A step that completes its future when the screen may take input again.
    using StepFunction = std::function<Promises::Future<>()>;

    // Whether a step is running (the input is blocked).
    [[nodiscard]] bool StepRunning() const { return m_stepRunning; }

protected:
    struct TextInit
    {
        const Text* Field;
        std::vector<std::string> Args;
    };
    static void InitializeTexts(const ObjectLocator& locator, std::initializer_list<TextInit> texts);

    // Blocks input and runs the step; input comes back when its future completes, whatever became of the screen.
    // Does nothing while a step runs.
    void RunBlocked(const StepFunction& step);
    void TakeInputEventService(const ObjectLocator& locator);

private:
    Ruvadi::Engine::WeakRef<GuiFrameworkCommon::InputEventService> _inputEventService;
    bool m_stepRunning = false;
};

} // namespace Corvane::Platform::DeleteAccount
