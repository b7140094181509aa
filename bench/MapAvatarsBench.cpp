// The map avatars' work per fix, against the least a frame of tweens can cost:
// - one accepted fix through the player's locomotor (placed, averaged, its move and turn tweens restarted) and the
//   frame that steps them;
// - the location broadcasts of a team-up of 4 mates, each through the team-up table to its mate's locomotor, and
//   the frame that steps their tweens;
// - one frame with one bare move tween.
// The target is under 50 µs for the first two.

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/RuntimeTweens.h"
#include "engine/tween/TweenShortcuts.h"
#include "map/avatar/AvatarLocomotor.h"
#include "map/avatar/TeamUpMapAvatarManager.h"
#include "map/avatar/tests/AvatarTestKit.h"
#include "protocol/inventory/ActiveTeamUp.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "protocol/platform/Inventory.msg.h"
#include "state/InventoryManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Bench
{
namespace
{

using Map::Avatar::Testing::FixAt;

void FixThroughLocomotor(benchmark::State& state)
{
    Map::Avatar::Testing::AvatarWorld world;
    auto& avatar = world.Runtime().CreateObject("avatar");
    auto& motor = avatar.AddComponent<Map::Avatar::AvatarLocomotor>();
    motor.DoFollowGPS();
    double east = 0;
    double heading = 0;
    for (auto _ : state)
    {
        east = east > 500 ? 0 : east + 10;
        heading = heading >= 350 ? 0 : heading + 10;
        motor.OnLocationUpdated(FixAt(east, 0, east));
        motor.OnHeadingUpdated({heading, east});
        world.Run(0.1);
        benchmark::DoNotOptimize(avatar.GetTransform().Position());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FixThroughLocomotor);

void TeamUpOfFourMates(benchmark::State& state)
{
    Map::Avatar::Testing::AvatarSystemsWorld world;
    State::InventoryManager inventory;
    auto inventorySwap = Core::Singleton<State::IInventoryManager>::Temp(inventory);
    static_cast<void>(inventory.Startup(0));
    auto mates = std::make_shared<Map::Avatar::TeamUpMapAvatarManager>();
    auto slot = Core::Singleton<Map::ITeamUpMapAvatarManager>::Temp(mates);
    static_cast<void>(mates->Startup(0));
    mates->SetAvatarsVisible(1);
    const std::vector<std::string> ids{"mate1", "mate2", "mate3", "mate4"};
    Protos::Inventory::RuvadiInventoryItemProto item;
    auto& teamUp = item.MutableActiveTeamUp();
    for (const std::string& id : ids)
        teamUp.Members.emplace_back().PlayerId = id;
    Corvane::Platform::Internal::Protos::InventoryDeltaProto delta;
    delta.NewTimestamp = 1;
    Corvane::Platform::Internal::Protos::InventoryItemProto entry;
    entry.SetItem(item.ToByteArray());
    delta.InventoryItem.push_back(entry);
    static_cast<void>(inventory.ProcessDelta(delta));
    mates->UpdateAllTeamUpMembersAvatarData();
    world.Run(0.3);
    double east = 0;
    for (auto _ : state)
    {
        east = east > 500 ? 0 : east + 10;
        for (std::size_t i = 0; i < ids.size(); ++i)
            mates->UpdateMemberAvatarLocation(ids[i], FixAt(east, 3.0 * static_cast<double>(i)), east);
        world.Run(0.1);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(ids.size()));
    mates->Dispose();
    static_cast<void>(inventory.Shutdown(0));
}
BENCHMARK(TeamUpOfFourMates);

void BareTweenStep(benchmark::State& state)
{
    Map::Avatar::Testing::AvatarWorld world;
    auto& object = world.Runtime().CreateObject("bare");
    auto& tweens = world.Runtime().Extension<Engine::RuntimeTweens>().Library();
    float east = 0;
    Engine::TweenHandle move;
    for (auto _ : state)
    {
        east = east > 500 ? 0 : east + 10;
        // One move at a time, restarted as the locomotor restarts its own.
        move.Kill();
        move = Engine::Move(tweens, object.GetTransform(), Engine::Vector3(east, 0, 0), 10.0);
        world.Run(0.1);
        benchmark::DoNotOptimize(object.GetTransform().Position());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BareTweenStep);

} // namespace
} // namespace Ruvadi::Bench
BENCHMARK_MAIN();
