/*
 * Logs the course of a rift rescue and, when shots are scripted, plays them by sending drags to
 * the input panel. News arrives on two ways: the observer calls for start, runner state, resolve
 * and display, and the subscribed events for loading, shot availability, hits, misses and
 * completion. These set the flags from which LateUpdate decides whether to pick or fire the next
 * shot and whether the run is over. OnRiftRescueStarted resets the state of a run, and Settle ends
 * the pending step by clearing m_active.
 */
#include "roads/activities/RiftRescueRoad.h"

#include "activities/api/EncounterActivityEvents.h"
#include "activities/api/RiftRescueEvents.h"
#include "activities/riftrescue/IRiftRescueManager.h"
#include "activities/riftrescue/RiftRescueFixedPlaneTargeting.h"
#include "activities/riftrescue/RiftRescueGameplayLogic.h"
#include "activities/riftrescue/RiftRescueInputPanel.h"
#include "activities/riftrescue/RiftRescueScene.h"
#include "activities/riftrescue/RiftRescueTargetController.h"
#include "app/common/AppLog.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/Utf8.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/PointerEventData.h"
#include "protocol/runtime/EnumNames.h"
#include "roads/base/RewardsLine.h"
#include "roads/base/RoadSteps.h"
#include "roads/base/ShownButtons.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"

#include <iomanip>
#include <sstream>
#include <utility>

namespace Ruvadi::App
{
namespace
{

using Activities::RiftRescue::RiftRescueScene;

// Null without a manager as well as without an active scene, so callers need only one check.
RiftRescueScene* ActiveScene()
{
    const auto* manager =
        Core::Singleton<Activities::RiftRescue::IRiftRescueManager>::Get(); // none: no rift rescue here
    return manager != nullptr ? manager->GetActiveRiftRescueScene() : nullptr;
}

// Fixed notation keeps the number of digits constant: 0.5 gives "0.500".
std::string ThreeDecimals(float value)
{
    std::ostringstream out;
    out << std::fixed << std::setprecision(3) << value;
    return out.str();
}

// Marks the pointer as dragging the panel, so that begin, move and end of one drag differ only in
// position.
Engine::PointerEventData Pointer(Engine::GameObject& panel, Engine::Vector2 at)
{
    Engine::PointerEventData data;
    data.Position = at;
    data.Dragging = true;
    data.PointerDrag = &panel;
    return data;
}

} // namespace

std::vector<RiftRescueRoad::Shot> RiftRescueRoad::ParseShots(const std::vector<std::string>& entries)
{
    std::vector<Shot> shots;
    for (const auto& entry : entries)
    {
        // Splits at the first colon: "hit:A" gives Hit true and ShotId "A". For "miss" find
        // returns npos, so substr takes the whole word and ShotId stays empty.
        const auto colon = entry.find(':');
        shots.push_back({.Hit = entry.substr(0, colon) == "hit",
                         .ShotId = colon == std::string::npos ? std::string() : entry.substr(colon + 1)});
    }
    return shots;
}

void RiftRescueRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    // Created even without scripted shots, because the lines are printed either way.
    auto& road = runtime.CreateObject("[rift-rescue-road]", &runtime.PersistentScene()).AddComponent<RiftRescueRoad>();
    road.m_shots = ParseShots(options.RiftShots);
    // This is the class in Activities::RiftRescue, not the one defined here under the same name;
    // it holds the observer pointer.
    Activities::RiftRescue::RiftRescueRoad::SetObserver(&road);

    // The handlers hold a reference to the road, so all subscriptions are gathered in
    // m_subscriptions, which OnDestroy disposes of.
    road.m_subscriptions = Core::StaticCh<Activities::EvtRiftRescueGameplayLoaded>::Subscribe(
        [&road](const Activities::EvtRiftRescueGameplayLoaded&) { road.OnGameplayLoaded(); });
    road.m_subscriptions.Move(Core::StaticCh<Activities::EvtRiftRescueShotAvailabilityUpdated>::Subscribe(
        [&road](const Activities::EvtRiftRescueShotAvailabilityUpdated& evt)
        {
            road.m_available = evt.Available;
            if (evt.Available)
                road.JudgeOpenVolley();
        }));
    road.m_subscriptions.Move(Core::StaticCh<Activities::EvtRiftRescueShotHitTarget>::Subscribe(
        [&road](const Activities::EvtRiftRescueShotHitTarget& evt)
        {
            // Marks the volley as judged, so that closing it later does not also print "neutral".
            road.m_volleyJudged = true;
            AppLog().Info("rift rescue volley {0}: hit, health {1}/{2}", road.m_volley, evt.Health, evt.MaxHealth);
        }));
    road.m_subscriptions.Move(Core::StaticCh<Activities::EvtRiftRescueShotMissed>::Subscribe(
        [&road](const Activities::EvtRiftRescueShotMissed& evt)
        {
            road.m_volleyJudged = true;
            AppLog().Info("rift rescue volley {0}: miss, stability {1}", road.m_volley, ThreeDecimals(evt.Stability));
        }));
    road.m_subscriptions.Move(Core::StaticCh<Activities::EvtRiftRescueGameplayComplete>::Subscribe(
        [&road](const Activities::EvtRiftRescueGameplayComplete& evt)
        {
            // Closes the last volley, for which no further availability may come, and does so
            // first to keep its line ahead of the completion line.
            road.JudgeOpenVolley();
            AppLog().Info("rift rescue complete: {0} stars", evt.ResultScore);
        }));
    // Without shots m_active stays false throughout, so there would be nothing to wait for.
    if (!road.m_shots.empty())
        runtime.Extension<RoadSteps>().Add(std::string(kStep), [&road] { return road.m_active; });
}

void RiftRescueRoad::OnDestroy()
{
    m_subscriptions.Dispose();
    // Clears the pointer only while it is still this road, leaving an observer set since then in
    // place.
    if (Activities::RiftRescue::RiftRescueRoad::Observer() == this)
        Activities::RiftRescue::RiftRescueRoad::SetObserver(nullptr);
}

void RiftRescueRoad::OnRiftRescueStarted(const Activities::RiftRescueInitValues& values)
{
    using Case = Protos::Common::EncounterSource::SourceTypeOneofCase;
    // Spawn() is read only when the source is a spawn. Otherwise the data id stands in, and the
    // line shows it twice.
    const std::string entity = values.EncounterSource.SourceTypeCase() == Case::Spawn
                                   ? values.EncounterSource.Spawn().SpawnId
                                   : values.RefRrRiftRescueDataProto;
    std::string shots;
    for (const auto& shot : Core::Singleton<Activities::RiftRescue::IRiftRescueManager>::Require().ShotList())
        shots.append(shots.empty() ? "" : ", ").append(shot.ShotItem.RefRrscShotConfig);
    AppLog().Info("rift rescue {0}: {1}, rarity {2}, CR {3}, shots [{4}]", entity, values.RefRrRiftRescueDataProto,
                  Protocol::EnumNameOrNumber(values.Rarity), values.CRLevel, shots);
    // Each run plays the script from its first shot. The -1 in m_hud matches no real percentage,
    // so even a first 0 is printed.
    m_next = 0;
    m_pick = Pick::Closed;
    m_pressed = false;
    m_loaded = false;
    m_available = false;
    m_volleyOpen = false;
    m_volley = 0;
    m_hud = -1;
    m_idle = false;
    m_active = !m_shots.empty();
    m_activeSince = GetRuntime().FrameCount();
}

void RiftRescueRoad::OnRunnerState(Activities::RiftRescue::RunnerState state)
{
    AppLog().Info("rift rescue state {0}", Activities::RiftRescue::ToString(state));
    if (state == Activities::RiftRescue::RunnerState::Idle)
    {
        // Clearing m_loaded stops further shots, while m_idle lets LateUpdate settle the run.
        m_idle = true;
        m_loaded = false;
    }
}

void RiftRescueRoad::OnResolved(std::string_view riftRescueId, std::int32_t result, std::string_view status,
                                std::string_view successLevel,
                                const std::vector<Protos::Rpc::RewardBoxResultsProto>& rewards)
{
    AppLog().Info("resolve rift rescue {0}: result {1} -> {2} {3}, {4} reward boxes", riftRescueId, result, status,
                  successLevel, rewards.size());
    AppLog().Info("{0}", RewardsLine::Of(rewards));
}

void RiftRescueRoad::OnResolveFailed(std::string_view riftRescueId, std::string_view message)
{
    AppLog().Info("resolve rift rescue {0}: failed: {1}", riftRescueId, message);
}

void RiftRescueRoad::OnGameplayLoaded()
{
    m_loaded = true;
    auto* scene = ActiveScene();
    if (auto* logic = scene != nullptr ? scene->GameplayLogic() : nullptr)
    {
        (void)logic->ShotReplied().Add(
            [](std::int32_t shot, std::string_view shotId, std::string_view status)
            { AppLog().Info("rift rescue shot {0} {1}: PLAYER_SHOT -> {2}", shot, shotId, status); });
        // The event reports changes only, so the value that already holds at loading is read here.
        m_available = logic->IsShotAvailable();
    }
}

void RiftRescueRoad::JudgeOpenVolley()
{
    if (!m_volleyOpen)
        return;
    // Cleared before printing, so availability followed by completion closes the same volley just
    // once.
    m_volleyOpen = false;
    if (!m_volleyJudged)
        AppLog().Info("rift rescue volley {0}: neutral", m_volley);
}

void RiftRescueRoad::OnHudStability(std::int32_t percent)
{
    if (percent == m_hud)
        return;
    m_hud = percent;
    AppLog().Info("rift rescue hud: stability {0}%", percent);
}

// Needs m_next below the shot count, which LateUpdate checks. Each early return leaves m_next
// alone, so the same entry is tried again next frame.
void RiftRescueRoad::PlayNextShot()
{
    auto* scene = ActiveScene();
    auto* panel = scene != nullptr ? scene->InputPanel() : nullptr;
    auto* targeting = scene != nullptr ? scene->Targeting() : nullptr;
    if (panel == nullptr || targeting == nullptr)
        return;
    const Shot& shot = m_shots[m_next];
    // Between volleys only: a shot picked while the last is in flight would cut its judging short.
    if (!m_available)
        return;
    // Picking takes several frames. For "hit:A" the first presses the shots button, the second
    // logs the list, the third presses the entry, and the fourth is the earliest that can fire.
    if (!shot.ShotId.empty() && !m_pressed)
    {
        // The shot's button, as the player presses it; the availability follows on its own.
        m_pressed = PickShot(*scene, shot.ShotId);
        return;
    }
    const auto* target = scene->TargetController() != nullptr ? scene->TargetController()->Target() : nullptr;
    // Used when there is no target: a drag from the centre along y only.
    Engine::Vector2 release{0.5f, 1.0f};
    if (target != nullptr)
    {
        // For a miss the aim only tells the side to avoid: a target at x 0.3 gives a release at
        // (1, 1), one at 0.7 gives (0, 1).
        release = targeting->NormalizedPositionAiming(target->GetTransform().Position());
        if (!shot.Hit)
            // Far beside the target, clear of what orbits it.
            release = {release.x < 0.5f ? 1.0f : 0.0f, 1.0f};
    }
    const auto from = panel->ScreenPointOf({0.5f, 0.5f});
    const auto to = panel->ScreenPointOf(release);
    if (!from || !to)
        return;
    // All volley state is set before the drag, since its events may arrive inside OnEndDrag.
    // Resetting m_volleyJudged afterwards would wipe out a hit. m_available stays false until the
    // game reports a shot ready again.
    ++m_next;
    m_pressed = false;
    ++m_volley;
    m_volleyOpen = true;
    m_volleyJudged = false;
    m_available = false;
    auto begin = Pointer(panel->Owner(), *from);
    panel->OnBeginDrag(begin);
    auto move = Pointer(panel->Owner(), *to);
    panel->OnDrag(move);
    auto end = Pointer(panel->Owner(), *to);
    panel->OnEndDrag(end);
}

// Moves at most one stage per call. False means not picked yet or failed; in the failed case
// m_next has been moved to the end.
bool RiftRescueRoad::PickShot(RiftRescueScene& scene, const std::string& shotId)
{
    Engine::Runtime& runtime = GetRuntime();
    switch (m_pick)
    {
    case Pick::Closed:
        // The shots button shows once the list has closed again after an earlier pick.
        if (PressShown(runtime, "rr_btn_shots"))
            m_pick = Pick::Opened;
        return false;
    case Pick::Opened:
    {
        // The list stands open for this frame, so that its picture can be taken on the line.
        const auto* logic = scene.GameplayLogic();
        if (logic == nullptr)
            return false;
        std::string ids;
        for (const auto& [id, emitter] : logic->Emitters())
            ids.append(ids.empty() ? "" : ", ").append(id);
        AppLog().Info("rift rescue shot list: {0} entries [{1}], pressing {2}", logic->Emitters().size(), ids,
                      Core::Echo(shotId));
        m_pick = Pick::Shown;
        return false;
    }
    case Pick::Shown:
        break;
    }
    // Back to Closed whatever follows, so the next entry with a shot begins at the shots button.
    m_pick = Pick::Closed;
    // The list's rows stand in the order of the game's shots (the screen builds one entry per shot).
    const auto* logic = scene.GameplayLogic();
    Engine::GameObject* list = Shown(runtime, "shot_list");
    Engine::GameObject* content =
        list != nullptr ? Engine::LayoutPaths::FindObject(*list, "Viewport/Content") : nullptr;
    // With emitters A, B, C and shot B, row ends at 1, the second child. An unknown id leaves row
    // at 3, which could still match a surplus child, hence the separate flag.
    std::size_t row = 0;
    bool known = false;
    if (logic != nullptr)
        for (const auto& [id, emitter] : logic->Emitters())
        {
            if (id == shotId)
            {
                known = true;
                break;
            }
            ++row;
        }
    Engine::GameObject* button = nullptr;
    if (known && content != nullptr && row < content->GetTransform().Children().size())
        button = Engine::LayoutPaths::FindObject(content->GetTransform().Children()[row]->Owner(), "item_button");
    if (button == nullptr || !PressShown(*button))
    {
        // Skips the rest of the script; otherwise LateUpdate would try this entry again and fail
        // the step repeatedly.
        m_next = m_shots.size();
        GetRuntime().Extension<RoadSteps>().Fail(
            kStep, Core::Format("the shot list has no entry {0} to press", Core::Echo(shotId)));
        return false;
    }
    return true;
}

void RiftRescueRoad::LateUpdate()
{
    if (m_loaded && m_next < m_shots.size())
        PlayNextShot();
    if (!m_active)
        return;
    const auto screen = Core::Singleton<UI::Framework::IUIManager>::Require().CurrScreen();
    const bool onHeroics = screen != nullptr && screen->ScreenId() == "heroics";
    // Both are needed: an idle runner alone does not end the run while "heroics" is still the
    // current screen. No current screen counts as gone.
    if (m_idle && !onHeroics)
    {
        Settle();
        return;
    }
    // Counted from the start of the run, not from the last shot: a run begun at frame 100 is given
    // up at frame 3700.
    if (GetRuntime().FrameCount() - m_activeSince >= kGiveUpAfterFrames)
    {
        // Settled before failing, so that later frames return early and do not fail the step
        // again.
        Settle();
        GetRuntime().Extension<RoadSteps>().Fail(
            kStep, Core::Format("the rift rescue did not end in {0} frames", kGiveUpAfterFrames));
    }
}

// The predicate given to RoadSteps in Attach reads this flag, so clearing it is what ends the
// step.
void RiftRescueRoad::Settle()
{
    m_active = false;
}

} // namespace Ruvadi::App
