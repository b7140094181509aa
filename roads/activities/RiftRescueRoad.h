#pragma once
// The rift rescue's lines on the app's road (Activities::RiftRescue::IRiftRescueRoadObserver and the rift rescue's
// events):
//
//     rift rescue ENTITY: TEMPLATE, rarity R, CR C, shots [IDS]        a run starts (its shot list built)
//     rift rescue state STATE                                         the runner enters a state
//     rift rescue shot N SHOT: PLAYER_SHOT -> STATUS                  the answer to a shot's request
//     rift rescue volley N: hit, health H/MAX | miss, stability S | neutral
//                                                                     how a volley was judged (S three decimals)
//     rift rescue hud: stability P%                                   the percentage the heads-up display shows changed
//     rift rescue complete: K stars                                   the game ended
//     resolve rift rescue ID: result K -> STATUS LEVEL, R reward boxes | failed: MESSAGE
//                                                                     the answer to the resolve
//     rewards: NAME xCOUNT, ...                                       after a granted resolve, the boxes' items
//                                                                     (RewardsLine)
//
//     rift rescue shot list: N entries [IDS], pressing SHOT           the shot list stands open (":SHOT" below)
//
// With --rift-shots the road plays the player once the heads-up display is up: between volleys, for an entry with
// ":SHOT" it picks the shot as the player does, through the shot list (it presses the shots button, lets the opened
// list stand one frame with its line, then presses the shot's entry; a shot the list does not hold fails the step);
// then, when a shot can be fired, it drags on the input panel from its centre and releases where the aim passes
// through the target's current position ("hit") or far beside it ("miss"). The
// step "rift rescue" keeps the run going from the run's start until the runner is idle again and "heroics" has
// gone (or gives up after kGiveUpAfterFrames). A component on the road's persistent object; it is the rift rescue's
// road observer from its Attach to its destruction. Main thread only.
//
//     RiftRescueRoad::Attach(runtime, options);

#include "activities/riftrescue/RiftRescueRoadObserver.h"
#include "app/common/AppOptions.h"
#include "core/ChList.h"
#include "engine/Component.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::Activities::RiftRescue
{
class RiftRescueScene;
}

namespace Ruvadi::App
{

class RiftRescueRoad final : public Engine::Component, public Activities::RiftRescue::IRiftRescueRoadObserver
{
public:
    static constexpr std::string_view kStep = "rift rescue";
    static constexpr std::int64_t kGiveUpAfterFrames = 3600;

    // One scripted shot of --rift-shots.
    struct Shot
    {
        bool Hit = true;
        std::string ShotId; // empty: the selected shot
    };
    // The entries of --rift-shots ("hit", "miss", each optionally ":SHOT").
    [[nodiscard]] static std::vector<Shot> ParseShots(const std::vector<std::string>& entries);

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    void OnRiftRescueStarted(const Activities::RiftRescueInitValues& values) override;
    void OnRunnerState(Activities::RiftRescue::RunnerState state) override;
    void OnResolved(std::string_view riftRescueId, std::int32_t result, std::string_view status,
                    std::string_view successLevel,
                    const std::vector<Protos::Rpc::RewardBoxResultsProto>& rewards) override;
    void OnResolveFailed(std::string_view riftRescueId, std::string_view message) override;

    // The percentage the heads-up display shows; printed when it differs from the last one of the run.
    void OnHudStability(std::int32_t percent) override;

    void LateUpdate() override;

protected:
    void OnDestroy() override;

private:
    void OnGameplayLoaded();
    // The volley in flight ended without a hit or a miss.
    void JudgeOpenVolley();
    void PlayNextShot();
    // One step of picking the next entry's shot in the shot list; true once it is picked.
    bool PickShot(Activities::RiftRescue::RiftRescueScene& scene, const std::string& shotId);
    void Settle();

    std::vector<Shot> m_shots;
    std::size_t m_next = 0;
    // Where picking the next entry's shot stands: the list closed, opened this frame, shown with its line.
    enum class Pick
    {
        Closed,
        Opened,
        Shown
    };
    Pick m_pick = Pick::Closed;
    bool m_pressed = false; // the next entry's shot button was pressed
    bool m_active = false;  // a run is on and not yet back on the map
    bool m_idle = false;    // the runner went back to Idle
    bool m_loaded = false;
    bool m_available = false;
    bool m_volleyOpen = false;
    bool m_volleyJudged = false;
    std::int32_t m_volley = 0;
    std::int64_t m_activeSince = 0;
    std::int32_t m_hud = -1; // the percentage last printed
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
