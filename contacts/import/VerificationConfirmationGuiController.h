#pragma once
// The success screen of the verification flow: its title, and a star animation ("SuccessStar") that plays a moment
// after the screen has opened; when it has played, the screen calls its owner back. The screen never closes itself:
// it goes with the flow's owner. Main thread only.

#include "engine/WeakRef.h"
#include "login/gui/GuiController.h"

#include <functional>

namespace Ruvadi::Engine
{
class Animator;
}

namespace Corvane::Platform::GuiFrameworkCommon
{
class LocalizedText;
class Scheduler;
} // namespace Corvane::Platform::GuiFrameworkCommon

namespace Corvane::Platform::AddressBookImport::Internal
{

class ServiceLocator;

class VerificationConfirmationGuiController final : public GuiFrameworkCommon::GuiController
{
public:
    static constexpr const char* kSuccessStarState = "SuccessStar";

    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> TitleText;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Animator> StarAnimator;
        float BeforeAnimSeconds = 0.1f; // of game time, after the open transition
        float AnimSeconds = 2.5f;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::Scheduler> Scheduler;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }

    // Localizes the title; once the open transition has completed, waits, plays the star, waits again and calls
    // onDelayFinished (once).
    void Initialize(ServiceLocator& serviceLocator, std::function<void()> onDelayFinished);

    [[nodiscard]] bool HasPlayedStar() const { return m_playedStar; }

private:
    // The step after `seconds` of game time while the screen lives (at once without a scheduler).
    void RunLater(float seconds, void (VerificationConfirmationGuiController::*step)());
    void PlayStar();
    void FinishDelay();

    Fields m_fields;
    std::function<void()> m_onDelayFinished;
    bool m_playedStar = false;
};

} // namespace Corvane::Platform::AddressBookImport::Internal
