/*
 * Starts one named tutorial step after the landing and holds the run's step open while it shows.
 * Attach registers a check with RoadSteps that stays true until m_step is Done, and LateUpdate
 * moves m_step from WaitForLanding through Hold to Done, or straight to Done when nothing starts.
 */
#include "app/TutorialSampleRoad.h"

#include "app/AppLog.h"
#include "app/RoadSteps.h"
#include "boot/ISceneManager.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "progression/api/ITutorialManager.h"

namespace Ruvadi::App
{
namespace
{

constexpr const char* kObjectName = "[tutorial-sample]";

bool SceneManagerIsBusy()
{
    // With no scene manager registered the answer is "not busy", so the start is not held up.
    const auto* scenes = Core::Singleton<Boot::ISceneManager>::Get();
    return scenes != nullptr && scenes->IsBusy();
}

} // namespace

void TutorialSampleRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (options.TutorialSample.empty())
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<TutorialSampleRoad>();
    road.m_name = options.TutorialSample;
    // The check refers to the component itself, so the component must outlive every call of it.
    runtime.Extension<RoadSteps>().Add(std::string(kStep), [&road] { return road.m_step != Step::Done; });
}

void TutorialSampleRoad::LateUpdate()
{
    auto& runtime = GetRuntime();
    auto& steps = runtime.Extension<RoadSteps>();
    switch (m_step)
    {
    case Step::WaitForLanding:
        // The comparison is strict: after a landing at frame 100 the earliest start is frame 101 +
        // kStartAfterLandingFrames.
        if (steps.Landings() > 0 && runtime.FrameCount() > steps.LandedAtFrame() + kStartAfterLandingFrames &&
            !SceneManagerIsBusy())
        {
            auto* tutorials = Core::Singleton<Progression::ITutorialManager>::Get(); // none: nothing to show
            if (tutorials != nullptr)
                tutorials->StartTutorial(m_name, nullptr);
            // StartTutorial's result is not used, so the running flag decides; TutorialStandIn
            // always answers false and ends here.
            if (tutorials == nullptr || !tutorials->IsTutorialCurrentlyRunning())
            {
                steps.Fail(kStep, "the tutorial step did not start");
                m_step = Step::Done;
                return;
            }
            AppLog().Info("tutorial-sample: {0} started at frame {1}", m_name, runtime.FrameCount());
            m_step = Step::Hold;
        }
        break;
    case Step::Hold:
        if (++m_heldFrames >= kHoldFrames)
            m_step = Step::Done;
        break;
    case Step::Done:
        break;
    }
}

} // namespace Ruvadi::App
