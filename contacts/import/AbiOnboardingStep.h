#pragma once
// The base of the contact-import onboarding steps: a screen that first says whether it applies to this player
// (ShouldBeShown) and then, shown in turn by AbiOnboardingManager, completes with true when the player went through
// it and false when the player declined. A step starts hidden; the manager closes and destroys it. Main thread only.
//
//     class MyStep final : public AbiOnboardingStep { ... };
//     step.Initialize(locator, params);
//     step.ShouldBeShown().OnSucceeded([&](bool applies) { if (applies) step.Show()... }).Dispose();

#include "engine/WeakRef.h"
#include "login/gui/GuiController.h"
#include "platform/promises/Future.h"
#include "platform/promises/Promise.h"

#include <optional>
#include <string_view>

namespace Ruvadi::Engine
{
class CanvasGroup;
}

namespace Corvane::Platform::AddressBookImport::Internal
{

class ServiceLocator;
struct AbiOnboardingParams;

class AbiOnboardingStep : public GuiFrameworkCommon::GuiController
{
public:
    using GuiFrameworkCommon::GuiController::Initialize;

    // Whether this step alone justifies running the sequence (the introduction does not).
    [[nodiscard]] virtual bool StepPromptsOnboardingFlow() const { return true; }
    // Binds the step's services from the locator (which outlives the step); the step is hidden afterwards.
    virtual void Initialize(ServiceLocator& serviceLocator, const AbiOnboardingParams& parameters) = 0;
    // Whether the step applies now; fails when that cannot be told.
    [[nodiscard]] virtual Promises::Future<bool> ShouldBeShown() = 0;
    // Runs the step: true when the player continued, false when the player declined.
    [[nodiscard]] virtual Promises::Future<bool> Show() = 0;
    // The step's name in the onboarding's lines: "introduction", "permission" or "discoverability".
    [[nodiscard]] virtual std::string_view StepName() const = 0;
    // What a scripted player does on the step once it has opened: go on (continue, allow, discoverable on) or not
    // (decline, not now, discoverable off). The app's road plays the player with it; nothing else calls it.
    virtual void ChooseAsPlayer(bool proceed) = 0;

protected:
    // Shows the step's group now, makes it non-interactable when its close begins and hides it when the close has
    // completed (a step starts hidden and goes back to hidden).
    void RevealUntilClosed(const Ruvadi::Engine::WeakRef<Ruvadi::Engine::CanvasGroup>& group);

    // The running Show's promise (`_currentPromise`): made once, completed once; a later completion (a second press
    // while the step closes, a reply after the player declined) changes nothing.
    [[nodiscard]] Promises::Future<bool> BeginCurrentPromise()
    {
        Promises::Future<bool> future;
        m_currentPromise = Promises::Promise<bool>::Create(future);
        m_currentPromiseCompleted = false;
        return future;
    }
    [[nodiscard]] bool HasCurrentPromise() const { return m_currentPromise.has_value(); }
    [[nodiscard]] bool IsCurrentPromisePending() const { return m_currentPromise && !m_currentPromiseCompleted; }
    void CompleteCurrentPromise(bool continued)
    {
        if (!IsCurrentPromisePending())
            return;
        m_currentPromiseCompleted = true;
        m_currentPromise->CompleteSucceeded(continued);
    }
    void FailCurrentPromise(Promises::ExceptionPtr error)
    {
        if (!IsCurrentPromisePending())
            return;
        m_currentPromiseCompleted = true;
        m_currentPromise->CompleteFailed(std::move(error));
    }

private:
    std::optional<Promises::Promise<bool>> m_currentPromise;
    bool m_currentPromiseCompleted = false;
};

} // namespace Corvane::Platform::AddressBookImport::Internal
