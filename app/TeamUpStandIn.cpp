/*
 * Forwards six kinds of event from the static channels to the static functions of
 * TeamUpAvatarCalls. The constructor makes the subscriptions and m_subscriptions holds them for
 * the object's life. Create hands the object to the locator, whose reference keeps it, and so the
 * subscriptions, after the boot method returns.
 */
#include "app/TeamUpStandIn.h"

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "protocol/gamerpc/TeamUpServiceRpc.msg.h"
#include "social/api/TeamUpAvatarCalls.h"
#include "state/api/EvtInventoryReceived.h"
#include "state/api/EvtInventoryUpdated.h"

#include <memory>

namespace Ruvadi::App
{

TeamUpStandIn::TeamUpStandIn()
{
    using Social::TeamUpAvatarCalls;
    // Received and updated inventories end in the same call without their contents, so OnInventory
    // learns only that something changed. None of the handlers captures this object.
    m_subscriptions.Move(Core::StaticCh<State::EvtInventoryReceived>::Subscribe([](const State::EvtInventoryReceived&)
                                                                                { TeamUpAvatarCalls::OnInventory(); }));
    m_subscriptions.Move(Core::StaticCh<State::EvtInventoryUpdated>::Subscribe([](const State::EvtInventoryUpdated&)
                                                                               { TeamUpAvatarCalls::OnInventory(); }));
    m_subscriptions.Move(Core::StaticCh<Protos::Rpc::TeamMateLocationBroadcastProto>::Subscribe(
        [](const Protos::Rpc::TeamMateLocationBroadcastProto& broadcast)
        { TeamUpAvatarCalls::OnLocationBroadcast(broadcast); }));
    m_subscriptions.Move(Core::StaticCh<Protos::Rpc::TeamMateUpdateBroadcastProto>::Subscribe(
        [](const Protos::Rpc::TeamMateUpdateBroadcastProto& broadcast)
        { TeamUpAvatarCalls::OnMateUpdate(broadcast); }));
    // Leaving and disbanding share one call: the receiver cannot tell which of the two broadcasts
    // came.
    m_subscriptions.Move(Core::StaticCh<Protos::Rpc::LeaveTeamUpBroadcastProto>::Subscribe(
        [](const Protos::Rpc::LeaveTeamUpBroadcastProto&) { TeamUpAvatarCalls::OnLeaveOrDisband(); }));
    m_subscriptions.Move(Core::StaticCh<Protos::Rpc::DisbandTeamUpBroadcastProto>::Subscribe(
        [](const Protos::Rpc::DisbandTeamUpBroadcastProto&) { TeamUpAvatarCalls::OnLeaveOrDisband(); }));
}

void TeamUpStandIn::Create()
{
    Core::Singleton<TeamUpStandIn>::Set(std::make_shared<TeamUpStandIn>());
}

} // namespace Ruvadi::App
