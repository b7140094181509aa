#include "app/TeamUpStandIn.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "map/api/ITeamUpMapAvatarManager.h"
#include "platform/mirrin/ViewPoint.h"
#include "protocol/gamerpc/TeamUpServiceRpc.msg.h"
#include "protocol/inventory/ActiveTeamUp.msg.h"
#include "state/api/EvtInventoryReceived.h"
#include "state/api/EvtInventoryUpdated.h"
#include "state/api/IInventoryManager.h"

#include <memory>

namespace Ruvadi::App
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("social.team_up_stand_in", Core::LogLevel::Error);
    return s_log;
}

} // namespace

TeamUpStandIn::TeamUpStandIn()
{
    m_subscriptions.Move(Core::StaticCh<State::EvtInventoryReceived>::Subscribe(
        [this](const State::EvtInventoryReceived&) { OnInventory(); }));
    m_subscriptions.Move(Core::StaticCh<State::EvtInventoryUpdated>::Subscribe([this](const State::EvtInventoryUpdated&)
                                                                               { OnInventory(); }));
    m_subscriptions.Move(Core::StaticCh<Protos::Rpc::TeamMateLocationBroadcastProto>::Subscribe(
        [](const Protos::Rpc::TeamMateLocationBroadcastProto& broadcast)
        {
            const auto& point = broadcast.PlayerLocation.Get();
            Log().Trace("Location for {0} is LAT: {1} LNG: {2}", broadcast.PlayerId, point.LatDegrees,
                        point.LonDegrees);
            Log().Trace(" and heading is {0}", broadcast.Heading);
            auto* mates = Core::Singleton<Map::ITeamUpMapAvatarManager>::Get(); // absent in a run without the map
            if (mates == nullptr)
                return;
            Corvane::Platform::Mirrin::Location location;
            location.LatitudeDeg = point.LatDegrees;
            location.LongitudeDeg = point.LonDegrees;
            mates->UpdateMemberAvatarLocation(broadcast.PlayerId, location, broadcast.Heading);
        }));
}

void TeamUpStandIn::Create()
{
    Core::Singleton<TeamUpStandIn>::Set(std::make_shared<TeamUpStandIn>());
}

void TeamUpStandIn::OnInventory() const
{
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // absent before login
    auto* mates = Core::Singleton<Map::ITeamUpMapAvatarManager>::Get();       // absent in a run without the map
    if (inventory == nullptr || mates == nullptr)
        return;
    if (inventory->Get<Protos::Inventory::ActiveTeamUpProto>("true") != nullptr)
        mates->UpdateAllTeamUpMembersAvatarData();
}

} // namespace Ruvadi::App
