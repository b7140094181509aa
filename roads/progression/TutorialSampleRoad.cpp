/*
 * Starts one tutorial step after the landing, holds the run while it shows, and taps the target
 * the step lifted, if there is one. LateUpdate drives three steps that share one frame counter.
 * The tap is queued as scripted input, so it reaches the button through the engine's input and not
 * by a direct call.
 */
#include "roads/progression/TutorialSampleRoad.h"

#include "app/common/AppLog.h"
#include "boot/ISceneManager.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputState.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "progression/api/ITutorialManager.h"
#include "progression/tutorial/TutorialTemplate.h"

#include <cmath>

namespace Ruvadi::App
{
namespace
{

constexpr const char* kObjectName = "[tutorial-sample]";

bool SceneManagerIsBusy()
{
    return Core::Singleton<Boot::ISceneManager>::Require().IsBusy();
}

} // namespace

void TutorialSampleRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (options.TutorialSample.empty())
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<TutorialSampleRoad>();
    road.m_name = options.TutorialSample;
}

void TutorialSampleRoad::LateUpdate()
{
    if (Finished())
        return;
    auto& runtime = GetRuntime();
    switch (m_step)
    {
    case Step::WaitForLanding:
        // The scene manager is asked only once the landing has settled, since the left side is
        // tested first. SceneManagerIsBusy requires that manager to exist.
        if (LandedAndSettled(kStartAfterLandingFrames) && !SceneManagerIsBusy())
        {
            auto* tutorials = Core::Singleton<Progression::ITutorialManager>::Get(); // none: nothing to show
            if (tutorials != nullptr)
                tutorials->StartTutorial(m_name, nullptr);
            // StartTutorial's outcome is read from the manager's state directly after the call. A
            // missing manager and a step that did not start end the road alike.
            if (tutorials == nullptr || !tutorials->IsTutorialCurrentlyRunning())
            {
                Finish("the tutorial step did not start");
                return;
            }
            AppLog().Info("tutorial-sample: {0} started at frame {1}", m_name, runtime.FrameCount());
            m_step = Step::Hold;
        }
        break;
    case Step::Hold:
        if (++m_heldFrames >= kHoldFrames)
        {
            // Reset so that the wait after the tap gets its own 45 frames; a step with a lifted
            // target thus holds the run for two such periods.
            m_heldFrames = 0;
            if (TapLiftedTarget())
                m_step = Step::AfterTap;
            else
                Finish();
        }
        break;
    case Step::AfterTap:
        // The tap, the completion's reply and the button's own action.
        if (++m_heldFrames >= kHoldFrames)
            Finish();
        break;
    }
}

bool TutorialSampleRoad::TapLiftedTarget()
{
    auto& runtime = GetRuntime();
    const Engine::GameObject* overlay = runtime.Find(Progression::Tutorial::TutorialTemplate::kTemplate);
    const Engine::Transform* layer =
        overlay != nullptr ? overlay->GetTransform().Find("Tutorial/tut_rect_parent/tut_highlight") : nullptr;
    // The highlight layer has children only while a target is lifted. Without one the caller ends
    // the road with no tap.
    if (layer == nullptr || layer->Children().empty())
        return false;
    const auto* rect = Engine::RectTransform::Of(layer->Children().front()->Owner());
    if (rect == nullptr)
        return false;
    const auto corners = rect->GetWorldCorners();
    Engine::Vector3 centre{};
    // Adds a quarter of each of the four corners, which gives their mean. Corners at x 100, 100,
    // 300 and 300 give x 200.
    for (const auto& corner : corners)
        centre = centre + corner * 0.25F;
    // The overlay's canvas is drawn without a camera: its world space is screen pixels.
    const Engine::Vector2 screen = Engine::RectTransformUtility::WorldToScreenPoint(nullptr, centre);
    Engine::InputScript script;
    // Planned for the coming frame, as the current one has already reached LateUpdate.
    script.Tap(runtime.FrameCount() + 1, screen);
    runtime.Extension<Engine::InputState>().Play(std::move(script));
    // The tap uses y from the bottom, but the line prints it from the top: at height 720, y 230
    // prints as 490.
    AppLog().Info("tutorial-sample: tap at screen ({0}, {1})", static_cast<long>(std::lround(screen.x)),
                  static_cast<long>(std::lround(static_cast<float>(runtime.Screen().Height) - screen.y)));
    return true;
}

} // namespace Ruvadi::App
