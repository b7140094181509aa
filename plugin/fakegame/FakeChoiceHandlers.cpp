/*
 * Answers the calls by which a player changes quests, reality, consumables and ability loadouts.
 * Install copies what these need from the templates into maps by bare name and registers Handle
 * for each code. Handle takes m_lock, lets a scripted answer go first and passes the request to
 * the method for its code. Those methods look up the player's records in the server's world and
 * return changed records and deleted keys in the answer. Their tests come before the first change,
 * so a refusal leaves the world as it was. CompleteQuestTask is called directly and pushes its
 * change instead.
 */
#include "plugin/fakegame/FakeChoiceHandlers.h"

#include "core/LogGroup.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeWorld.h"
#include "protocol/core/PlayerProfile.msg.h"
#include "protocol/gamerpc/AltRealityRpc.msg.h"
#include "protocol/gamerpc/ConsumableRpc.msg.h"
#include "protocol/gamerpc/LoadoutRpc.msg.h"
#include "protocol/gamerpc/QuestGiverRpc.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "protocol/world/Encounter.msg.h"
#include "protocol/world/Questconfig.msg.h"

#include <cctype>
#include <utility>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

using Protos::StatusCode;
using Protos::Inventory::RuvadiInventoryItemProto;
using Protos::Inventory::RuvadiInventoryKeyProto;
namespace Rpc = Protos::Rpc;
using Template = Protos::Gmt::RuvadiGMTProto::MessageTypeOneofCase;
using Kind = RuvadiInventoryItemProto::TypeOneofCase;

// A template's name: its id after the kind's prefix and "_".
std::string NameOf(const std::string& templateId)
{
    // Cuts at the first underscore only, so "QG_Daily_1" gives "Daily_1". An id without one is
    // used whole.
    const auto cut = templateId.find('_');
    return cut == std::string::npos ? templateId : templateId.substr(cut + 1);
}

// The typed reply of a call that carries only its status (or result) field.
template <class Reply> std::string StatusReply(StatusCode Reply::*field, StatusCode status)
{
    // Reply is deduced from the member pointer, so a caller names only the field, which is Result
    // in SwitchRealityResponseProto and Status in the others.
    Reply reply;
    reply.*field = status;
    return reply.ToByteArray();
}

// A failing answer of code: the envelope and the typed reply both carry status, and nothing changes.
MutatingAnswer Failing(std::int32_t code, StatusCode status)
{
    // Handle also hands this function to TakeScripted, so that a scripted answer gets the reply
    // type of its code.
    MutatingAnswer answer;
    answer.Status = status;
    switch (code)
    {
    case FakeChoiceHandlers::kAddQuest:
        answer.TypedReply = StatusReply(&Rpc::AddQuestGiverTaskResponseProto::Status, status);
        break;
    case FakeChoiceHandlers::kRemoveQuest:
        answer.TypedReply = StatusReply(&Rpc::RemoveQuestGiverTaskResponseProto::Status, status);
        break;
    case FakeChoiceHandlers::kClaimQuestReward:
        answer.TypedReply = StatusReply(&Rpc::ClaimQuestGiverRewardResponseProto::Status, status);
        break;
    case FakeChoiceHandlers::kSwitchReality:
        answer.TypedReply = StatusReply(&Rpc::SwitchRealityResponseProto::Result, status);
        break;
    case FakeChoiceHandlers::kConsumeItems:
        answer.TypedReply = StatusReply(&Rpc::ConsumeItemsResponseProto::Status, status);
        break;
    // Serves kUpdateAbilityLoadout as well as a code that no case names, which Handle can pass.
    default:
        answer.TypedReply = StatusReply(&Rpc::UpdateAbilityLoadoutResponseProto::Status, status);
        break;
    }
    return answer;
}

// A success of a call whose typed reply carries only its status, changing records.
template <class Reply> MutatingAnswer Succeeding(StatusCode Reply::*field, std::vector<std::string> changed)
{
    MutatingAnswer answer;
    answer.TypedReply = StatusReply(field, StatusCode::SUCCESS);
    answer.ChangedItems = std::move(changed);
    return answer;
}

// A deleted record is told by its key alone, so this goes into DeletedKeys where a changed record
// would go into ChangedItems.
std::string QuestKey(const std::string& id)
{
    RuvadiInventoryKeyProto key;
    key.SetQuestGiverItem(id);
    return key.ToByteArray();
}

} // namespace

// The kind comes from the parsed message and not from the id's prefix. Each kind has its own map,
// so a task and a reward box may share a name. A template that does not parse is skipped.
std::shared_ptr<FakeChoiceHandlers> FakeChoiceHandlers::Install(FakeGameServer& server, const FakeGameData& data)
{
    auto choices = std::make_shared<FakeChoiceHandlers>(server);
    for (const auto& entry : data.Templates)
    {
        const auto envelope = Protos::Gmt::RuvadiGMTProto::ParseFrom(entry.Data);
        if (!envelope)
            continue;
        const auto name = NameOf(entry.TemplateId);
        switch (envelope->MessageTypeCase())
        {
        case Template::QuestGiver:
        {
            const auto& giver = envelope->QuestGiver();
            // AddQuest copies these four values onto the quest it makes from this giver.
            choices->m_questTemplates[name] = {giver.RefTaTaskProto, giver.RefRbRewardBox, giver.DisableDelete,
                                               giver.IgnoreOnSlotCount};
            break;
        }
        case Template::Task:
            choices->m_thresholds[name] = envelope->Task().Threshold;
            break;
        case Template::RewardBox:
            // Items are kept serialized and parsed again when ClaimQuest hands them out. Rewards
            // of a type other than Item are left out.
            for (const auto& item : envelope->RewardBox().Items)
                if (item.RewardTypeCase() == Protos::Gmt::RewardBoxItemProto::RewardTypeOneofCase::Item)
                    choices->m_rewardBoxes[name].push_back(item.Item().ToByteArray());
            break;
        case Template::AltReality:
            // The name of the cost box for switching to this reality. SwitchReality takes an empty
            // name as free.
            choices->m_realities[name] = envelope->AltReality().RefCbpCostToSwitch;
            break;
        case Template::CostBox:
            for (const auto& item : envelope->CostBox().Items)
                choices->m_costBoxes[name].emplace_back(item.RefViItem, item.Count);
            break;
        case Template::Encounter:
            // Other encounter kinds get no entry, and AddQuest then takes the encounter id itself
            // as the giver's name.
            if (envelope->Encounter().TypeCase() == Protos::Gmt::EncounterProto::TypeOneofCase::RefQgQuestGiver)
                choices->m_encounterGivers[name] = envelope->Encounter().RefQgQuestGiver();
            break;
        case Template::QuestConfig:
            // The limits of several config templates are merged, and the later one wins for the
            // same source.
            for (const auto& [source, limit] : envelope->QuestConfig().MaxQuests)
                choices->m_questLimits[source] = limit;
            break;
        default:
            break;
        }
    }
    // The codes share one entry point. Each lambda owns a share of choices, so the handlers live
    // as long as the server keeps one of them.
    for (const auto code :
         {kUpdateAbilityLoadout, kConsumeItems, kAddQuest, kRemoveQuest, kClaimQuestReward, kSwitchReality})
        server.SetMutatingHandler(code, [choices](std::int32_t asked, std::string_view request)
                                  { return choices->Handle(asked, request); });
    return choices;
}

// Sets the progress straight to the task's threshold, so 2 of 5 becomes 5 of 5 and ClaimQuest will
// accept the quest. It claims nothing itself. False means that the player holds no such quest.
bool FakeChoiceHandlers::CompleteQuestTask(std::string_view questId)
{
    // Declared outside the block so that the bytes outlive the lock and can be pushed after it is
    // released.
    std::string changed;
    {
        std::lock_guard lock(m_lock);
        // Any quest the player holds: one added here, or one a daily mission slot holds.
        auto item = m_server.World()->Find(Kind::QuestGiverItem, questId);
        if (!item)
            return false;
        auto& quest = item->MutableQuestGiverItem();
        const auto threshold = m_thresholds.find(quest.RefTaTaskProto);
        // A task without a known threshold keeps its progress. The record is pushed all the same,
        // and the result is still true.
        quest.Progress = threshold != m_thresholds.end() ? threshold->second : quest.Progress;
        changed = item->ToByteArray();
    }
    // Outside the handlers' lock: the server takes its own, and the world takes the change with the push.
    m_server.PushRecords({changed}, {});
    return true;
}

// Holds the lock for the whole call, so the methods it calls run under it and take none
// themselves. A scripted answer returns before the request is parsed.
MutatingAnswer FakeChoiceHandlers::Handle(std::int32_t code, std::string_view request)
{
    std::lock_guard lock(m_lock);
    if (auto scripted = TakeScripted(code, Failing))
        return std::move(*scripted);
    switch (code)
    {
    case kAddQuest:
        return AddQuest(request);
    case kRemoveQuest:
        return RemoveQuest(request);
    case kClaimQuestReward:
        return ClaimQuest(request);
    case kSwitchReality:
        return SwitchReality(request);
    case kConsumeItems:
        return Consume(request);
    case kUpdateAbilityLoadout:
        return AbilityLoadout(request);
    default:
        return Failing(code, StatusCode::ERR);
    }
}

// The quest is stored under the giver's name and not the encounter's, so two encounters that name
// the same giver cannot both be added. The call line shows the encounter id as asked.
MutatingAnswer FakeChoiceHandlers::AddQuest(std::string_view request)
{
    const auto asked = Rpc::AddQuestGiverTaskRequestProto::ParseFrom(request);
    const std::string encounterId = asked ? asked->EncounterId : std::string("?");
    const auto refuse = [this, &encounterId]
    {
        m_server.AddCallLine("ADD_QUEST", encounterId, "ERR");
        return Failing(kAddQuest, StatusCode::ERR);
    };
    // The encounter names its quest giver (an encounter template of that kind), or is the quest giver's own name.
    const auto named = m_encounterGivers.find(encounterId);
    const std::string giverName = named != m_encounterGivers.end() ? named->second : encounterId;
    // A quest giver the templates do not know, a quest already held, or a source whose list is full is refused.
    const auto giver = asked ? m_questTemplates.find(giverName) : m_questTemplates.end();
    auto& world = *m_server.World();
    // The order of these tests matters: an unreadable request leaves giver at the end, and the
    // short circuit then keeps asked from being dereferenced.
    if (giver == m_questTemplates.end() || world.Find(Kind::QuestGiverItem, giverName) ||
        SourceFull(asked->Source.Get()))
        return refuse();
    RuvadiInventoryItemProto item;
    auto& quest = item.MutableQuestGiverItem();
    // RemoveQuest, ClaimQuest and CompleteQuestTask find the quest by this id.
    quest.Id = giverName;
    quest.RefTaTaskProto = giver->second.Task;
    quest.RefRbRewardBox = giver->second.RewardBox;
    quest.Source = asked->Source.Get();
    quest.DisableDelete = giver->second.DisableDelete;
    quest.IgnoreOnSlotCount = giver->second.IgnoreOnSlotCount;
    MutatingAnswer answer;
    Rpc::AddQuestGiverTaskResponseProto reply;
    reply.Status = StatusCode::SUCCESS;
    // The new quest reaches the client twice, in the typed reply and as a changed record.
    reply.QuestGiverItem = quest;
    answer.TypedReply = reply.ToByteArray();
    answer.ChangedItems.push_back(world.Put(item));
    m_server.AddCallLine("ADD_QUEST", encounterId, "SUCCESS");
    return answer;
}

// With a limit of 3, two counted quests leave room and three do not. A limit of 0 is always full.
bool FakeChoiceHandlers::SourceFull(const Protos::Common::EncounterSource& source) const
{
    // The limit's key is the source kind's name in capitals ("SPAWN"), as the client reads it.
    const auto kind = source.SourceTypeCase();
    std::string name(Protocol::EnumName(kind));
    // The cast to unsigned char is needed because char may be signed and toupper is undefined for
    // negative values other than EOF.
    for (auto& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Without a limit for the source the server offers nothing from it; a negative limit has no maximum.
    const auto limit = m_questLimits.find(name);
    if (limit == m_questLimits.end())
        return true;
    if (limit->second < 0)
        return false;
    std::int32_t held = 0;
    // Counted anew from the world on each call, so a removed or claimed quest frees its place at
    // once. Quests marked IgnoreOnSlotCount and those from another source kind take no place.
    for (const auto& record : m_server.World()->All(Kind::QuestGiverItem))
    {
        const auto& quest = record.QuestGiverItem();
        if (!quest.IgnoreOnSlotCount && quest.Source.Get().SourceTypeCase() == kind)
            ++held;
    }
    return held >= limit->second;
}

MutatingAnswer FakeChoiceHandlers::RemoveQuest(std::string_view request)
{
    const auto asked = Rpc::RemoveQuestGiverTaskRequestProto::ParseFrom(request);
    const std::string id = asked ? asked->QuestItemId : std::string("?");
    // Both returns go through this, so the call line shows the status of the answer that is sent.
    const auto told = [this, &id](MutatingAnswer answer)
    {
        m_server.AddCallLine("REMOVE_QUEST", id, Protocol::EnumNameOrNumber(answer.Status));
        return answer;
    };
    auto& world = *m_server.World();
    const auto record = world.Find(Kind::QuestGiverItem, id);
    // A quest its giver marks undeletable stays, whatever the client asks.
    if (!record || record->QuestGiverItem().DisableDelete)
        return told(Failing(kRemoveQuest, StatusCode::ERR));
    // The erase changes only the server's side. The key added to DeletedKeys is what tells the
    // client which quest is gone.
    world.Erase(Kind::QuestGiverItem, id);
    auto answer = Succeeding(&Rpc::RemoveQuestGiverTaskResponseProto::Status, {});
    answer.DeletedKeys.push_back(QuestKey(id));
    return told(std::move(answer));
}

// Pays out the quest's reward box and then removes the quest, so a second claim of the same id
// finds no record and is refused.
MutatingAnswer FakeChoiceHandlers::ClaimQuest(std::string_view request)
{
    const auto asked = Rpc::ClaimQuestGiverRewardRequestProto::ParseFrom(request);
    const std::string id = asked ? asked->QuestItemId : std::string("?");
    const auto told = [this, &id](MutatingAnswer answer)
    {
        m_server.AddCallLine("CLAIM_QUEST_REWARD", id, Protocol::EnumNameOrNumber(answer.Status));
        return answer;
    };
    auto& world = *m_server.World();
    const auto record = world.Find(Kind::QuestGiverItem, id);
    if (!record)
        return told(Failing(kClaimQuestReward, StatusCode::ERR));
    const auto& quest = record->QuestGiverItem();
    // With a threshold of 5, progress 4 is refused and 5 passes. A quest whose task has no known
    // threshold cannot be claimed at all.
    const auto threshold = m_thresholds.find(quest.RefTaTaskProto);
    // Only a finished task has a reward to claim: a quest below its threshold is refused.
    if (threshold == m_thresholds.end() || quest.Progress < threshold->second)
        return told(Failing(kClaimQuestReward, StatusCode::ERR));
    MutatingAnswer answer;
    answer.Status = StatusCode::SUCCESS;
    Rpc::ClaimQuestGiverRewardResponseProto reply;
    reply.Status = StatusCode::SUCCESS;
    // A quest whose box is unknown is still claimed and removed, with an empty reward list.
    if (const auto box = m_rewardBoxes.find(quest.RefRbRewardBox); box != m_rewardBoxes.end())
        for (const auto& bytes : box->second)
        {
            auto reward = RuvadiInventoryItemProto::ParseFrom(bytes);
            if (!reward)
                continue;
            // Only vault items change a record here. A reward of another kind is listed in the
            // reply but alters nothing in the world.
            if (reward->TypeCase() == RuvadiInventoryItemProto::TypeOneofCase::PlayerVaultItem)
            {
                const auto& gained = reward->PlayerVaultItem();
                answer.ChangedItems.push_back(world.AddToVault(gained.RefViId, gained.Quantity));
            }
            Rpc::AwardedItemProto awarded;
            awarded.Item = *reward;
            reply.Rewards.push_back(std::move(awarded));
        }
    answer.DeletedKeys.push_back(QuestKey(quest.Id));
    answer.TypedReply = reply.ToByteArray();
    world.Erase(Kind::QuestGiverItem, id);
    return told(std::move(answer));
}

MutatingAnswer FakeChoiceHandlers::SwitchReality(std::string_view request)
{
    const auto asked = Rpc::SwitchRealityRequestProto::ParseFrom(request);
    const std::string target = asked ? asked->TargetRealityId : std::string("?");
    // Logs the status it is given and does not read it from the answer, so a caller has to pass
    // the two in agreement.
    const auto answered = [this, &target](MutatingAnswer answer, StatusCode status)
    {
        m_server.AddCallLine("SWITCH_REALITY", target, Protocol::EnumNameOrNumber(status));
        return answer;
    };
    // A reality that names no template is refused.
    const auto reality = asked ? m_realities.find(target) : m_realities.end();
    if (reality == m_realities.end())
        return answered(Failing(kSwitchReality, StatusCode::ERR), StatusCode::ERR);
    // The switch's cost box is paid whole or not at all; a box the templates do not hold costs nothing.
    std::vector<std::pair<std::string, std::int32_t>> cost;
    if (const auto box = m_costBoxes.find(reality->second); !reality->second.empty() && box != m_costBoxes.end())
        cost = box->second;
    // The cost is tested in a loop of its own before anything is taken: with 3 of A and 2 of B
    // asked but only 1 of B held, no A is spent. Entries with a count of 0 or less are ignored
    // here and when paying.
    for (const auto& [item, count] : cost)
        if (count > 0 && m_server.World()->Held(item) < count)
            return answered(Failing(kSwitchReality, StatusCode::ERR_INSUFFICIENT_ITEMS_FOR_COST_BOX),
                            StatusCode::ERR_INSUFFICIENT_ITEMS_FOR_COST_BOX);
    RuvadiInventoryItemProto item;
    item.MutablePlayerAltReality().RefArpCurrentRealityId = target;
    std::vector<std::string> changed{item.ToByteArray()};
    // Paying is adding a negative count, and each payment appends its vault record after the
    // reality record.
    for (const auto& [paid, count] : cost)
        if (count > 0)
            changed.push_back(m_server.World()->AddToVault(paid, -count));
    return answered(Succeeding(&Rpc::SwitchRealityResponseProto::Result, std::move(changed)), StatusCode::SUCCESS);
}

// Writes no call line itself, unlike the quest and reality calls. An empty list is refused and
// does not pass as a success with nothing done.
MutatingAnswer FakeChoiceHandlers::Consume(std::string_view request)
{
    const auto asked = Rpc::ConsumeItemsRequestProto::ParseFrom(request);
    if (!asked || asked->Items.empty())
        return Failing(kConsumeItems, StatusCode::ERR);
    // All or nothing: every item must be held in the quantity asked.
    for (const auto& spend : asked->Items)
    {
        // A quantity below 1 has to be refused, because the loop that spends negates it: -2 would
        // add 2 to the vault.
        if (spend.Quantity < 1 || m_server.World()->Held(spend.RefViConsumableId) < spend.Quantity)
            return Failing(kConsumeItems, StatusCode::ERR);
    }
    std::vector<std::string> changed;
    // Spending waits for a second pass, so that an item found short late in the list is refused
    // before an earlier one has been taken.
    for (const auto& spend : asked->Items)
    {
        changed.push_back(m_server.World()->AddToVault(spend.RefViConsumableId, -spend.Quantity));
    }
    return Succeeding(&Rpc::ConsumeItemsResponseProto::Status, std::move(changed));
}

MutatingAnswer FakeChoiceHandlers::AbilityLoadout(std::string_view request)
{
    const auto asked = Rpc::UpdateAbilityLoadoutRequestProto::ParseFrom(request);
    using Target = Rpc::UpdateAbilityLoadoutRequestProto::TargetOneofCase;
    // Slots count from 0. An empty ability id is refused, so this call cannot be used to clear a
    // slot.
    if (!asked || asked->RefCcoaAbilityId.empty() || asked->SlotIndex < 0)
        return Failing(kUpdateAbilityLoadout, StatusCode::ERR);
    auto& world = *m_server.World();
    // IsPlayer must be both the target chosen and true. Chosen but false, it matches neither
    // branch below, so item stays empty and the call answers ERR.
    const bool player = asked->TargetCase() == Target::IsPlayer && asked->IsPlayer();
    // Holds a record of its own to edit, so the new ability reaches the world only with Put at the
    // end.
    std::optional<RuvadiInventoryItemProto> item;
    if (player)
        item = world.Profile();
    else if (asked->TargetCase() == Target::CharacterId)
        item = world.Find(Kind::PlayerCharacter, asked->CharacterId()); // only an unlocked hero has a loadout
    if (!item)
        return Failing(kUpdateAbilityLoadout, StatusCode::ERR);
    // The flag that chose the record also chooses the accessor, so the two must stay in step.
    // Profile and character share one ability data type, which lets a single line set the slot for
    // either.
    auto& abilities = player ? item->MutablePlayerProfile().AbilityData.Mutable()
                             : item->MutablePlayerCharacter().AbilityData.Mutable();
    abilities.SelectedAbilities.Set(asked->SlotIndex, asked->RefCcoaAbilityId);
    return Succeeding(&Rpc::UpdateAbilityLoadoutResponseProto::Status, {world.Put(*item)});
}

} // namespace Ruvadi::Plugin::FakeGame
