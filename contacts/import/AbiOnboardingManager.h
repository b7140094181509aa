#pragma once
// Runs the contact-import onboarding: every step of the sequence asset is created under the screen parent and asked
// at once whether it applies; the steps that apply are then shown one after another (the next opens while the
// previous closes). The future succeeds with true when every shown step continued (or none needed showing), with
// false when the player declined one, and fails with a step's failure; every step is destroyed before it
// completes. Owned by AddressBookManager, on its object. Main thread only.
//
//     manager.SetOnboardingSequence(AbiOnboardingContent::Sequence(runtime));
//     manager.Initialize(locator, &modalParent, true, appInfo);
//     manager.ShowOnboarding().OnSucceeded([](bool finished) { ... }).Dispose();

#include "contacts/import/AbiOnboardingParams.h"
#include "contacts/import/AbiOnboardingSequenceData.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "platform/promises/Future.h"
#include "platform/promises/Promise.h"

#include <memory>
#include <vector>

namespace Ruvadi::Engine
{
class Transform;
}

namespace Corvane::Platform::AddressBookImport::Internal
{

class AbiOnboardingStep;
class ServiceLocator;

class AbiOnboardingManager final : public Ruvadi::Engine::Component
{
public:
    // Set on the template.
    void SetOnboardingSequence(std::shared_ptr<const AbiOnboardingSequenceData> sequence)
    {
        m_onboardingSequence = std::move(sequence);
    }
    [[nodiscard]] const AbiOnboardingSequenceData* OnboardingSequence() const { return m_onboardingSequence.get(); }

    // Keeps the locator (which outlives this component) and the parent, and builds the steps' parameters.
    void Initialize(ServiceLocator& serviceLocator, Ruvadi::Engine::Transform* guiParent,
                    bool shouldShowInitialOnboarding, const AbiAppInfo& callingAppInfo);
    [[nodiscard]] const AbiOnboardingParams& OnboardingParams() const { return m_onboardingParams; }

    // Runs the sequence. A second call while one runs fails at once (one sequence at a time). When this component
    // goes first, the steps go with it and the future fails as cancelled.
    [[nodiscard]] Promises::Future<bool> ShowOnboarding();
    [[nodiscard]] bool IsRunning() const { return m_running; }

protected:
    void OnDestroy() override;

private:
    struct Run;

    void OnAnswers(const std::shared_ptr<Run>& run);
    void ShowOnboardingStepHelper(const std::shared_ptr<Run>& run, std::size_t index);
    // Closes the step; when its close completes, every kept step is destroyed and the run completes.
    void FinishAfterClose(const std::shared_ptr<Run>& run, std::size_t index, std::function<void()> complete);
    static void DestroyAbiOnboardingStep(Ruvadi::Engine::WeakRef<AbiOnboardingStep>& step);
    static void CleanupAbiOnboardingSteps(std::vector<Ruvadi::Engine::WeakRef<AbiOnboardingStep>>& steps);

    std::shared_ptr<const AbiOnboardingSequenceData> m_onboardingSequence;
    Ruvadi::Engine::Transform* m_guiParent = nullptr;
    ServiceLocator* m_serviceLocator = nullptr;
    AbiOnboardingParams m_onboardingParams;
    std::shared_ptr<Run> m_run; // the running sequence, or none
    bool m_running = false;
};

} // namespace Corvane::Platform::AddressBookImport::Internal
