#include "contacts/import/AbiOnboardingManager.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/import/AbiLog.h"
#include "contacts/import/AbiOnboardingEvents.h"
#include "contacts/import/AbiOnboardingStep.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "platform/promises/Exceptions.h"
#include "platform/promises/PromiseUtil.h"

#include <stdexcept>

namespace Corvane::Platform::AddressBookImport::Internal
{

using Ruvadi::Engine::WeakRef;

// One ShowOnboarding: its promise and its steps. Shared by the continuations, which find the run finished (or the
// manager gone) and then do nothing.
struct AbiOnboardingManager::Run
{
    Promises::Promise<bool> Promise;
    std::vector<WeakRef<AbiOnboardingStep>> Steps; // every created step, in list order
    std::vector<std::string> Names;
    std::vector<std::optional<bool>> Answers;
    std::vector<Promises::ExceptionPtr> Failures; // by step, null where it answered
    std::size_t Pending = 0;
    std::vector<WeakRef<AbiOnboardingStep>> Kept; // the steps shown, in list order
    bool Finished = false;                        // no continuation acts any more
    bool Completed = false;                       // the promise has its result
};

namespace
{

Promises::ExceptionPtr StepError(const std::string& message)
{
    return std::make_shared<std::runtime_error>(message);
}

} // namespace

void AbiOnboardingManager::Initialize(ServiceLocator& serviceLocator, Ruvadi::Engine::Transform* guiParent,
                                      bool shouldShowInitialOnboarding, const AbiAppInfo& callingAppInfo)
{
    m_serviceLocator = &serviceLocator;
    m_guiParent = guiParent;
    m_onboardingParams = AbiOnboardingParams{.CurrentAppInfo = callingAppInfo,
                                             .ShouldShowInitialOnboarding = shouldShowInitialOnboarding};
}

Promises::Future<bool> AbiOnboardingManager::ShowOnboarding()
{
    if (m_run != nullptr)
        return Promises::PromiseUtil::GetFailedFuture<bool>(
            std::make_shared<Promises::InvalidOperationException>("The onboarding is running already"));
    if (m_serviceLocator == nullptr)
        return Promises::PromiseUtil::GetFailedFuture<bool>(
            std::make_shared<Promises::InvalidOperationException>("The onboarding manager is not initialized"));
    const std::size_t n = m_onboardingSequence != nullptr ? m_onboardingSequence->OnboardingSequenceSteps.size() : 0;
    if (n == 0)
    {
        AbiLog::Warn("Passing in an empty list of onboarding steps. Completing sequence successfully");
        return Promises::PromiseUtil::GetSucceededFuture(true);
    }

    Promises::Future<bool> future;
    auto run = std::make_shared<Run>();
    run->Promise = Promises::Promise<bool>::Create(future);
    run->Answers.resize(n);
    run->Failures.resize(n);
    m_run = run;
    m_running = true;

    auto& runtime = GetRuntime();
    for (const auto& entry : m_onboardingSequence->OnboardingSequenceSteps)
    {
        AbiOnboardingStep* step = nullptr;
        if (entry.StepTemplate != nullptr)
            step = entry.StepTemplate->Instantiate(runtime, m_guiParent).GetComponent<AbiOnboardingStep>();
        run->Steps.push_back(Ruvadi::Engine::MakeWeakRef(step));
        run->Names.push_back(entry.Name);
    }
    run->Pending = n;
    const WeakRef<AbiOnboardingManager> self = Ruvadi::Engine::MakeWeakRef(this);
    for (std::size_t i = 0; i < n; ++i)
    {
        AbiOnboardingStep* step = run->Steps[i].Get();
        auto answered = [self, run, i](std::optional<bool> answer, Promises::ExceptionPtr failure)
        {
            if (run->Finished || self.Get() == nullptr)
                return;
            run->Answers[i] = answer;
            run->Failures[i] = std::move(failure);
            if (--run->Pending == 0)
                self.Get()->OnAnswers(run);
        };
        if (step == nullptr)
        {
            answered(std::nullopt, StepError("Onboarding step " + run->Names[i] + " could not be created"));
            continue;
        }
        step->Initialize(*m_serviceLocator, m_onboardingParams);
        step->ShouldBeShown()
            .OnSucceeded([answered](bool applies) { answered(applies, nullptr); })
            .OnFailed([answered](const Promises::ExceptionPtr& error) { answered(std::nullopt, error); })
            .Dispose();
        if (run->Finished)
            break;
    }
    return future;
}

void AbiOnboardingManager::OnAnswers(const std::shared_ptr<Run>& run)
{
    for (const auto& failure : run->Failures)
        if (failure != nullptr)
        {
            CleanupAbiOnboardingSteps(run->Steps);
            run->Finished = run->Completed = true;
            m_run.reset();
            m_running = false;
            run->Promise.CompleteFailed(failure);
            return;
        }
    bool prompts = false;
    for (std::size_t i = 0; i < run->Steps.size(); ++i)
    {
        if (run->Answers[i].value_or(false))
        {
            if (const auto* step = run->Steps[i].Get())
                prompts = prompts || step->StepPromptsOnboardingFlow();
            run->Kept.push_back(run->Steps[i]);
            run->Steps[i].Reset();
        }
        else
            DestroyAbiOnboardingStep(run->Steps[i]);
    }
    if (!prompts)
    {
        // The introduction alone never starts the sequence.
        CleanupAbiOnboardingSteps(run->Kept);
        run->Finished = run->Completed = true;
        m_run.reset();
        m_running = false;
        run->Promise.CompleteSucceeded(true);
        return;
    }
    ShowOnboardingStepHelper(run, 0);
}

void AbiOnboardingManager::ShowOnboardingStepHelper(const std::shared_ptr<Run>& run, std::size_t index)
{
    AbiOnboardingStep* step = run->Kept[index].Get();
    if (step == nullptr)
    {
        CleanupAbiOnboardingSteps(run->Kept);
        run->Finished = run->Completed = true;
        m_run.reset();
        m_running = false;
        run->Promise.CompleteFailed(StepError("An onboarding step went before it was shown"));
        return;
    }
    const WeakRef<AbiOnboardingManager> self = Ruvadi::Engine::MakeWeakRef(this);
    // Told before the step runs, so the lines keep the steps' order even when a step completes inside Show.
    Ruvadi::Core::StaticCh<EvtAbiOnboardingStepShown>::Send(EvtAbiOnboardingStepShown{step});
    step->Show()
        .OnSucceeded(
            [self, run, index](bool continued)
            {
                auto* manager = self.Get();
                if (manager == nullptr || run->Finished)
                    return;
                if (continued && index + 1 < run->Kept.size())
                {
                    // The next step opens while this one's close plays.
                    if (auto* shown = run->Kept[index].Get())
                        shown->Close();
                    manager->ShowOnboardingStepHelper(run, index + 1);
                    return;
                }
                manager->FinishAfterClose(run, index, [run, continued] { run->Promise.CompleteSucceeded(continued); });
            })
        .OnFailed(
            [self, run, index](const Promises::ExceptionPtr& error)
            {
                auto* manager = self.Get();
                if (manager == nullptr || run->Finished)
                    return;
                manager->FinishAfterClose(run, index, [run, error] { run->Promise.CompleteFailed(error); });
            })
        .Dispose();
}

void AbiOnboardingManager::FinishAfterClose(const std::shared_ptr<Run>& run, std::size_t index,
                                            std::function<void()> complete)
{
    run->Finished = true;
    const WeakRef<AbiOnboardingManager> self = Ruvadi::Engine::MakeWeakRef(this);
    auto finish = [self, run, complete = std::move(complete)]
    {
        if (run->Completed)
            return;
        run->Completed = true;
        CleanupAbiOnboardingSteps(run->Kept);
        if (auto* manager = self.Get(); manager != nullptr && manager->m_run == run)
        {
            manager->m_run.reset();
            manager->m_running = false;
        }
        complete();
    };
    AbiOnboardingStep* step = run->Kept[index].Get();
    if (step == nullptr)
    {
        finish();
        return;
    }
    step->OnCloseComplete().AddListener(finish);
    step->Close();
}

void AbiOnboardingManager::DestroyAbiOnboardingStep(WeakRef<AbiOnboardingStep>& step)
{
    if (auto* live = step.Get())
    {
        live->Cleanup();
        live->GetRuntime().Destroy(live->Owner());
    }
    step.Reset();
}

void AbiOnboardingManager::CleanupAbiOnboardingSteps(std::vector<WeakRef<AbiOnboardingStep>>& steps)
{
    for (auto& step : steps)
        DestroyAbiOnboardingStep(step);
}

void AbiOnboardingManager::OnDestroy()
{
    if (auto run = std::move(m_run))
    {
        m_running = false;
        CleanupAbiOnboardingSteps(run->Steps);
        CleanupAbiOnboardingSteps(run->Kept);
        run->Finished = true;
        if (!run->Completed)
        {
            run->Completed = true;
            run->Promise.CompleteFailed(std::make_shared<Promises::PromiseCancelledException>());
        }
    }
    Component::OnDestroy();
}

} // namespace Corvane::Platform::AddressBookImport::Internal
