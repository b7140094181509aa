/*
 * Turns the templates into lookup tables once, at installation, and then answers both calls from
 * those tables and the world's vault. Handle holds the lock for the whole call, lets a scripted
 * transport failure go first and passes the request on by code. Both paths finish their checks
 * before they reach Apply, the one place here that changes the vault. Answer builds the typed
 * reply and logs it; the changed records are attached afterwards, on success only.
 */
#include "plugin/fakegame/FakeEconomyHandlers.h"

#include "core/LogGroup.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeWorld.h"
#include "protocol/gamerpc/BeaconRpc.msg.h"
#include "protocol/gamerpc/BriefcaseRpc.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/runtime/EnumNames.h"

#include <algorithm>
#include <limits>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

using Protos::StatusCode;
namespace Rpc = Protos::Rpc;
using Kind = Protos::Gmt::RuvadiGMTProto::MessageTypeOneofCase;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("fake_game", Core::LogLevel::Info);
    return s_log;
}

// Cuts through the first underscore only, so "RB_Daily_Small" gives "Daily_Small"; an id without
// an underscore comes back whole.
std::string NameOf(const std::string& templateId)
{
    const auto cut = templateId.find('_');
    return cut == std::string::npos ? templateId : templateId.substr(cut + 1);
}

// The answer of code with status and the rewards, printed as the fake's line.
MutatingAnswer Answer(std::int32_t code, std::string_view item, std::int32_t quantity, StatusCode status,
                      const Rpc::RewardBoxResultsProto* rewards)
{
    // The status goes both into the answer and into the typed reply. A null rewards leaves the
    // reply's Rewards unset, which is how refusals and scripted statuses are sent.
    MutatingAnswer answer;
    answer.Status = status;
    if (code == FakeEconomyHandlers::kOpenBriefcase)
    {
        Rpc::OpenBriefcaseResponseProto reply;
        reply.Result = status;
        if (rewards != nullptr)
            reply.Rewards = *rewards;
        answer.TypedReply = reply.ToByteArray();
    }
    else
    {
        Rpc::TriggerBeaconResponseProto reply;
        reply.Result = status;
        if (rewards != nullptr)
            reply.Rewards = *rewards;
        answer.TypedReply = reply.ToByteArray();
    }
    Log().Info("fake game: {0} {1} x{2} -> {3}", Protocol::EnumNameOrNumber(static_cast<Protos::Method>(code)), item,
               quantity, Protocol::EnumNameOrNumber(status));
    return answer;
}

} // namespace

std::shared_ptr<FakeEconomyHandlers> FakeEconomyHandlers::Install(FakeGameServer& server, const FakeGameData& data)
{
    // The handlers share the server's world instead of copying quantities, so they see changes
    // made to the vault elsewhere.
    auto handlers = std::make_shared<FakeEconomyHandlers>(server.World());
    for (const auto& entry : data.Templates)
    {
        const auto envelope = Protos::Gmt::RuvadiGMTProto::ParseFrom(entry.Data);
        if (!envelope)
            continue;
        const auto name = NameOf(entry.TemplateId);
        if (envelope->MessageTypeCase() == Kind::RewardBox)
        {
            // Only vault items are kept; other kinds of reward in the box are neither granted nor
            // listed in the reply. A box without vault items still gets an entry, with nothing to
            // grant.
            auto& granted = handlers->m_rewardBoxes[name];
            for (const auto& item : envelope->RewardBox().Items)
                if (item.RewardTypeCase() == Protos::Gmt::RewardBoxItemProto::RewardTypeOneofCase::Item &&
                    item.Item().TypeCase() ==
                        Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase::PlayerVaultItem)
                    granted.emplace_back(item.Item().PlayerVaultItem().RefViId, item.Item().PlayerVaultItem().Quantity);
        }
        else if (envelope->MessageTypeCase() == Kind::VaultItem)
        {
            using Type = Protos::Gmt::VaultItemProto::TypeOneofCase;
            const auto& item = envelope->VaultItem();
            if (item.TypeCase() == Type::BeaconData)
                handlers->m_beacons[name] = item.BeaconData().RefRbBeaconRewards;
            else if (item.TypeCase() == Type::BriefcaseData)
            {
                const auto& briefcase = item.BriefcaseData();
                auto& entryOf = handlers->m_briefcases[name];
                // An option of another kind leaves Reward empty, but the briefcase is still known
                // and can be opened.
                if (briefcase.RewardOption && briefcase.RewardOption->RewardTypeCase() ==
                                                  Protos::Gmt::RewardOptionProto::RewardTypeOneofCase::RefRbRewardBoxId)
                    entryOf.Reward = briefcase.RewardOption->RefRbRewardBoxId();
                // The reference lacks the prefix, while the cost boxes below are keyed by their
                // full template id, so "Key" must become "CBP_Key" to be found.
                if (!briefcase.RefCbpCostBox.empty())
                    entryOf.CostBox = "CBP_" + briefcase.RefCbpCostBox;
            }
        }
    }
    // Cost boxes by name, for the briefcases that name one.
    std::map<std::string, Amounts> costBoxes;
    // This needs a pass of its own because a briefcase may come before its cost box in the
    // templates.
    for (const auto& entry : data.Templates)
        if (const auto envelope = Protos::Gmt::RuvadiGMTProto::ParseFrom(entry.Data);
            envelope && envelope->MessageTypeCase() == Kind::CostBox)
            for (const auto& cost : envelope->CostBox().Items)
                costBoxes[entry.TemplateId].emplace_back(cost.RefViItem, cost.Count);
    // A briefcase that finds no box here keeps an empty Cost, so opening it spends only the
    // briefcase itself.
    for (auto& [id, briefcase] : handlers->m_briefcases)
        if (const auto box = costBoxes.find(briefcase.CostBox); box != costBoxes.end())
            briefcase.Cost = box->second;
    // Each callback holds a shared pointer, so the handlers live as long as the server keeps the
    // callbacks.
    for (const auto code : {kOpenBriefcase, kTriggerBeacon})
        server.SetMutatingHandler(code, [handlers](std::int32_t asked, std::string_view request)
                                  { return handlers->Handle(asked, request); });
    return handlers;
}

MutatingAnswer FakeEconomyHandlers::Handle(std::int32_t code, std::string_view request)
{
    // Held to the end of the call, so no other call to these handlers can spend the same items
    // between the checks and Apply.
    std::lock_guard lock(m_lock);
    // Comes before the request is parsed and returns at once, so a status scripted for the same
    // code waits for a later call.
    if (TakeTransportFailure(code))
    {
        Log().Info("fake game: {0} -> transport failure",
                   Protocol::EnumNameOrNumber(static_cast<Protos::Method>(code)));
        return TransportFailure();
    }
    return code == kOpenBriefcase ? OpenBriefcase(request) : TriggerBeacon(request);
}

MutatingAnswer FakeEconomyHandlers::OpenBriefcase(std::string_view request)
{
    const auto asked = Rpc::OpenBriefcaseRequestProto::ParseFrom(request);
    if (!asked)
        return Answer(kOpenBriefcase, "?", 0, StatusCode::ERR, nullptr);
    const auto& id = asked->BriefcaseRef;
    const auto quantity = asked->Quantity;
    // Taken only after the request parses, so an unreadable request does not use it up. Even a
    // scripted SUCCESS spends and grants nothing.
    if (const auto scripted = TakeStatus(kOpenBriefcase))
        return Answer(kOpenBriefcase, id, quantity, *scripted, nullptr);
    const auto briefcase = m_briefcases.find(id);
    // Quantities below 1 must stop here: Apply negates what is spent, so a negative quantity would
    // add briefcases to the vault.
    if (briefcase == m_briefcases.end() || quantity < 1)
        return Answer(kOpenBriefcase, id, quantity, StatusCode::ERR, nullptr);
    if (m_world->Held(id) < quantity)
        return Answer(kOpenBriefcase, id, quantity, StatusCode::ERR, nullptr);
    Amounts spent{{id, quantity}};
    for (const auto& [costItem, count] : briefcase->second.Cost)
    {
        // Multiplied in 64 bits, because a count of 100000 for 50000 briefcases is 5000000000,
        // beyond 32 bits. With a count of 2, opening 3 briefcases needs 6; if 5 are held, the call
        // is refused with nothing spent yet.
        const std::int64_t needed = static_cast<std::int64_t>(count) * quantity;
        if (needed > m_world->Held(costItem))
            return Answer(kOpenBriefcase, id, quantity, StatusCode::ERR, nullptr);
        spent.emplace_back(costItem, static_cast<std::int32_t>(needed));
    }
    auto [changed, rewards] = Apply(spent, briefcase->second.Reward, quantity);
    auto answer = Answer(kOpenBriefcase, id, quantity, StatusCode::SUCCESS, &rewards);
    answer.ChangedItems = std::move(changed);
    return answer;
}

MutatingAnswer FakeEconomyHandlers::TriggerBeacon(std::string_view request)
{
    const auto asked = Rpc::TriggerBeaconRequestProto::ParseFrom(request);
    if (!asked)
        return Answer(kTriggerBeacon, "?", 1, StatusCode::ERR, nullptr);
    const auto& id = asked->BeaconItemId;
    if (const auto scripted = TakeStatus(kTriggerBeacon))
        return Answer(kTriggerBeacon, id, 1, *scripted, nullptr);
    const auto beacon = m_beacons.find(id);
    if (beacon == m_beacons.end() || m_world->Held(id) < 1)
        return Answer(kTriggerBeacon, id, 1, StatusCode::ERR, nullptr);
    // A beacon has no cost besides itself, and the request carries no quantity, so one is spent
    // and its box is granted once.
    auto [changed, rewards] = Apply({{id, 1}}, beacon->second, 1);
    auto answer = Answer(kTriggerBeacon, id, 1, StatusCode::SUCCESS, &rewards);
    answer.ChangedItems = std::move(changed);
    return answer;
}

// Refuses nothing, so callers must already have checked that the vault covers spent.
std::pair<std::vector<std::string>, Rpc::RewardBoxResultsProto>
FakeEconomyHandlers::Apply(const Amounts& spent, const std::string& boxId, std::int32_t times)
{
    // Keyed by item so that one both spent and granted yields a single record, the later one
    // overwriting the earlier.
    std::map<std::string, std::string> changed; // item id to its record after every change, each once
    for (const auto& [item, quantity] : spent)
        changed[item] = m_world->AddToVault(item, -quantity);
    Rpc::RewardBoxResultsProto rewards;
    rewards.SuccessLevel = Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD;
    rewards.RefRbRewardBox = boxId;
    // An unknown box id grants nothing, yet the reply still names it and what was spent stays
    // spent.
    if (const auto box = m_rewardBoxes.find(boxId); box != m_rewardBoxes.end())
        for (const auto& [item, quantity] : box->second)
        {
            // The total is capped at the 32-bit maximum: 1000000 granted 3000 times is 3000000000
            // and becomes 2147483647. The reply lists one award with the total, so 25 granted 4
            // times shows as 100.
            const std::int64_t granted = static_cast<std::int64_t>(quantity) * times;
            const auto amount =
                static_cast<std::int32_t>(std::min<std::int64_t>(granted, std::numeric_limits<std::int32_t>::max()));
            changed[item] = m_world->AddToVault(item, amount);
            auto& award = rewards.Reward.emplace_back();
            award.Item.Mutable().MutablePlayerVaultItem().RefViId = item;
            award.Item.Mutable().MutablePlayerVaultItem().Quantity = amount;
        }
    std::vector<std::string> records;
    // The map is sorted, so the records leave in item id order, whatever order the changes had.
    for (auto& [item, record] : changed)
        records.push_back(std::move(record));
    return {std::move(records), std::move(rewards)};
}

} // namespace Ruvadi::Plugin::FakeGame
