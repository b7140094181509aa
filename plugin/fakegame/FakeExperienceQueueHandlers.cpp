/*
 * Answers the resolving of an experience queue by putting an entitlement with the queue's name
 * into the world. Finished looks for that same entitlement, so the world itself remembers what is
 * done and a second resolve of the queue is refused. Every outcome, scripted ones included, adds a
 * call line to the server.
 */
#include "plugin/fakegame/FakeExperienceQueueHandlers.h"

#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeWorld.h"
#include "plugin/fakegame/StatusAnswer.h"
#include "protocol/gamerpc/PlayerExperienceQueueRpc.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "protocol/runtime/EnumNames.h"

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

using Protos::StatusCode;
using Protos::Inventory::RuvadiInventoryItemProto;
namespace Rpc = Protos::Rpc;

constexpr std::string_view kMethod = "RESOLVE_PLAYER_EXPERIENCE_QUEUE";
// When the fake's records say the entitlement was granted: the fixtures' time.
constexpr std::int64_t kGrantedAtMillis = 1700000000000;

MutatingAnswer Answering(StatusCode status)
{
    return StatusAnswer<Rpc::ResolvePlayerExperienceQueueResponseProto,
                        &Rpc::ResolvePlayerExperienceQueueResponseProto::ErrorStatus>(status);
}

} // namespace

std::shared_ptr<FakeExperienceQueueHandlers> FakeExperienceQueueHandlers::Install(FakeGameServer& server,
                                                                                  const FakeGameData& data)
{
    auto handlers = std::make_shared<FakeExperienceQueueHandlers>(server);
    for (const auto& entry : data.Templates)
    {
        // The prefix test spares parsing templates of other kinds; the parsed type then has to
        // agree. Names are stored without the prefix because requests are compared with them in
        // that form.
        if (!std::string_view(entry.TemplateId).starts_with(kQueuePrefix))
            continue;
        const auto envelope = Protos::Gmt::RuvadiGMTProto::ParseFrom(entry.Data);
        if (envelope &&
            envelope->MessageTypeCase() == Protos::Gmt::RuvadiGMTProto::MessageTypeOneofCase::PlayerExperienceQueue)
            handlers->m_queues.insert(entry.TemplateId.substr(kQueuePrefix.size()));
    }
    server.SetMutatingHandler(kResolvePlayerExperienceQueue,
                              [handlers](std::int32_t, std::string_view request) { return handlers->Handle(request); });
    return handlers;
}

// Only serializes the record; nothing is put into a world here.
std::string FakeExperienceQueueHandlers::OnboardingOfferRecord()
{
    RuvadiInventoryItemProto record;
    auto& entitlement = record.MutablePlayerEntitlement();
    entitlement.Id = "EN_onboarding";
    entitlement.RefEnEntitlementId = entitlement.Id;
    entitlement.TimeGranted = kGrantedAtMillis;
    entitlement.Value = 1;
    return record.ToByteArray();
}

bool FakeExperienceQueueHandlers::Finished(std::string_view name) const
{
    // A queue the player finished is an entitlement of its name that is granted.
    const auto held = m_server.World()->Find(RuvadiInventoryItemProto::TypeOneofCase::PlayerEntitlement, name);
    // An entitlement that exists with Value 0 does not count, so its queue can still be resolved.
    return held && held->PlayerEntitlement().Value > 0;
}

std::vector<std::string> FakeExperienceQueueHandlers::Resolved() const
{
    // The list is copied under the lock, so the caller's copy is unaffected by later calls.
    std::lock_guard lock(m_lock);
    return m_resolved;
}

MutatingAnswer FakeExperienceQueueHandlers::Handle(std::string_view request)
{
    std::lock_guard lock(m_lock);
    const auto asked = Rpc::ResolvePlayerExperienceQueueRequestProto::ParseFrom(request);
    const std::string name = asked ? asked->RefPeqPlayerExperienceQueue : std::string("(unreadable)");
    // Adds the call line and builds the answer together, so the status in the line cannot differ
    // from the one sent.
    const auto answering = [&](StatusCode status)
    {
        m_server.AddCallLine(kMethod, name, Protocol::EnumNameOrNumber(status));
        return Answering(status);
    };
    // Checked ahead of the scripted status, which therefore stays queued for a later call.
    if (TakeTransportFailure(kResolvePlayerExperienceQueue))
    {
        m_server.AddCallLine(kMethod, name, "transport failure");
        return TransportFailure();
    }
    // Returns before anything is recorded, so even a scripted SUCCESS leaves the queue unfinished
    // and out of Resolved.
    if (const auto scripted = TakeStatus(kResolvePlayerExperienceQueue))
        return answering(*scripted);
    // Only a queue of the templates that the player has not finished is recorded.
    if (!asked || m_queues.find(name) == m_queues.end() || Finished(name))
        return answering(StatusCode::ERR);
    // Reached only after all the checks, so the list holds just the queues that were really
    // resolved, in call order.
    m_resolved.push_back(name);
    RuvadiInventoryItemProto record;
    auto& entitlement = record.MutablePlayerEntitlement();
    entitlement.Id = name;
    entitlement.RefEnEntitlementId = name;
    entitlement.TimeGranted = kGrantedAtMillis;
    // Must be above 0, or Finished would not see the queue as done and it could be resolved again.
    entitlement.Value = 1;
    auto answer = answering(StatusCode::SUCCESS);
    // Putting the record into the world and reporting it in the answer go together, so the caller
    // learns of the same entitlement that later calls will find.
    answer.ChangedItems.push_back(m_server.World()->Put(record));
    return answer;
}

} // namespace Ruvadi::Plugin::FakeGame
