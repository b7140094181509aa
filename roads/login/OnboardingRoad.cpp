/*
 * Queues a tap for each tutorial event and feeds the due ones to the input. The observer hooks
 * store a PendingTap, which holds a due frame and a function that yields the point, and LateUpdate
 * gathers the due taps into one script. Attach keeps the observer it displaces in m_next, the
 * hooks call that one before doing their own work, and OnDestroy puts it back.
 */
#include "roads/login/OnboardingRoad.h"

#include "app/common/AppOptions.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputState.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "roads/base/RoadSteps.h"

#include <utility>

namespace Ruvadi::App
{

void OnboardingRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (!options.Onboarding)
        return;
    auto& road = runtime.CreateObject("[onboarding road]", &runtime.PersistentScene()).AddComponent<OnboardingRoad>();
    // The old observer has to be read before the road takes its place. The other way round, m_next
    // would point at the road itself and each hook would call itself without end.
    road.m_next = Progression::Tutorial::TutorialRoad::Observer();
    Progression::Tutorial::TutorialRoad::SetObserver(&road);
    auto& steps = runtime.Extension<RoadSteps>();
    steps.Add(kStep, [&steps] { return steps.Landings() == 0; });
}

void OnboardingRoad::OnDestroy()
{
    if (Progression::Tutorial::TutorialRoad::Observer() == this)
        Progression::Tutorial::TutorialRoad::SetObserver(m_next);
}

void OnboardingRoad::OnDialogueLine(std::string_view id, std::int32_t lineIndex, std::string_view speaker)
{
    if (m_next != nullptr)
        m_next->OnDialogueLine(id, lineIndex, speaker);
    // The button is looked up when the tap falls due, not now. A line shown at frame 100 gives Due
    // 120, and LateUpdate of frame 119 searches for the button and scripts the tap for 120.
    m_pending.push_back(PendingTap{GetRuntime().FrameCount() + kDelayFrames, [this]
                                   {
                                       return NextButtonCentre();
                                   }});
}

void OnboardingRoad::OnTargetLifted(std::string_view id, std::string_view element, float x, float y,
                                    std::string_view direction)
{
    if (m_next != nullptr)
        m_next->OnTargetLifted(id, element, x, y, direction);
    // The printed point counts from the top left; the input's from the bottom left.
    const Engine::Vector2 point{x, static_cast<float>(GetRuntime().Screen().Height) - y};
    // The point is fixed here: on a screen 1080 high, a printed y of 200 becomes 880, and a later
    // move of the target does not change it.
    m_pending.push_back(PendingTap{GetRuntime().FrameCount() + kDelayFrames, [point]
                                   {
                                       return std::optional<Engine::Vector2>(point);
                                   }});
}

void OnboardingRoad::OnCompleteTutorialReply(std::string_view id, std::string_view statusOrMessage, bool failed)
{
    if (m_next != nullptr)
        m_next->OnCompleteTutorialReply(id, statusOrMessage, failed);
}

std::vector<std::int64_t> OnboardingRoad::PendingFrames() const
{
    std::vector<std::int64_t> frames;
    for (const auto& tap : m_pending)
        frames.push_back(tap.Due);
    return frames;
}

std::optional<Engine::Vector2> OnboardingRoad::NextButtonCentre() const
{
    for (Engine::GameObject* object : GetRuntime().AllObjects())
    {
        if (object->Name() != kNextButton || !object->ActiveInHierarchy())
            continue;
        const auto* rect = Engine::RectTransform::Of(*object);
        if (rect == nullptr)
            continue;
        const auto corners = rect->GetWorldCorners();
        Engine::Vector3 centre{};
        // Four corners at a quarter each give their average, which is the centre for a rotated
        // rectangle too. Corner x values of 100, 100, 300 and 300 add up to 25 + 25 + 75 + 75 =
        // 200.
        for (const auto& corner : corners)
            centre = centre + corner * 0.25f;
        const Engine::Canvas* canvas = Engine::Canvas::Of(*object);
        const Engine::Camera* camera =
            canvas != nullptr && canvas->RenderMode() != Engine::RenderMode::ScreenSpaceOverlay ? canvas->WorldCamera()
                                                                                                : nullptr;
        return Engine::RectTransformUtility::WorldToScreenPoint(camera, centre);
    }
    return std::nullopt;
}

void OnboardingRoad::LateUpdate()
{
    const std::int64_t frame = GetRuntime().FrameCount();
    // The input plays a script from the next frame on: a tap due next frame goes in now.
    Engine::InputScript script;
    bool any = false;
    for (const PendingTap& tap : m_pending)
        if (tap.Due <= frame + 1)
            if (const auto where = tap.Where())
            {
                script.Tap(frame + 1, *where);
                any = true;
            }
    // The bound must match the loop's. A due tap is removed even when Where gave no point, so a
    // button that has gone is skipped and not tried again.
    std::erase_if(m_pending, [frame](const PendingTap& tap) { return tap.Due <= frame + 1; });
    if (any)
        GetRuntime().Extension<Engine::InputState>().Play(std::move(script));
}

} // namespace Ruvadi::App
