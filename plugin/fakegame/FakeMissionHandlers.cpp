/*
 * Answers the daily mission calls over the records of the server's world. Install turns the
 * templates into lookup maps and registers one lambda for the five codes; it leads to Handle,
 * which takes a scripted answer first and otherwise picks the method for the code. Refresh,
 * Resolve and Start make their checks before the first write, list changed records through Keep
 * and end in Answer, which logs the call and builds the reply. An away mission's ExpireTime
 * carries its state from call to call: 0 means not started, a time ahead means under way, a time
 * reached means finished.
 */
#include "plugin/fakegame/FakeMissionHandlers.h"

#include "plugin/fakegame/FakeWorld.h"
#include "protocol/gamerpc/ConsumableRpc.msg.h"
#include "protocol/gamerpc/DailyMissionsRpc.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/gmt/TemplateEnvelope.h"
#include "protocol/inventory/AwayMissionIds.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "protocol/runtime/EnumNames.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

using Protos::StatusCode;
using Protos::Inventory::RuvadiInventoryItemProto;
namespace Gmt = Protos::Gmt;
namespace Rpc = Protos::Rpc;
namespace Inv = Protos::Inventory;

// Cuts the id after its first underscore, because templates refer to one another without the
// prefix: "CBP_Daily_1" gives "Daily_1". Later underscores stay, and an id without one comes back
// whole.
std::string ShortName(const std::string& templateId)
{
    const auto separator = templateId.find('_');
    return separator == std::string::npos ? templateId : templateId.substr(separator + 1);
}

// The default stands for kConsumeItems, the one code left of the five Install registers. A further
// code needs its own case here and in TypedReply, or it is logged and answered as a consumption.
const char* MethodName(std::int32_t code)
{
    switch (code)
    {
    case FakeMissionHandlers::kUpdateSlots:
        return "UPDATE_DAILY_MISSION_SLOTS";
    case FakeMissionHandlers::kRefreshSlot:
        return "REFRESH_DAILY_MISSION_SLOTS";
    case FakeMissionHandlers::kResolveSlot:
        return "RESOLVE_DAILY_MISSION";
    case FakeMissionHandlers::kStartSlot:
        return "START_DAILY_MISSION";
    default:
        return "CONSUME_ITEMS";
    }
}

// The member pointer selects both the reply type and its status field, since the consume reply
// calls that field Status and the others call it ErrorStatus.
template <class Reply> std::string StatusReply(StatusCode Reply::*field, StatusCode status)
{
    Reply reply;
    reply.*field = status;
    return reply.ToByteArray();
}

// Holds the status and nothing else; Resolve replaces it on success with a reply that also carries
// the rewards.
std::string TypedReply(std::int32_t code, StatusCode status)
{
    switch (code)
    {
    case FakeMissionHandlers::kUpdateSlots:
        return StatusReply(&Rpc::UpdateDailyMissionSlotsResponseProto::ErrorStatus, status);
    case FakeMissionHandlers::kRefreshSlot:
        return StatusReply(&Rpc::RefreshDailyMissionSlotResponseProto::ErrorStatus, status);
    case FakeMissionHandlers::kResolveSlot:
        return StatusReply(&Rpc::ResolveDailyMissionResponseProto::ErrorStatus, status);
    case FakeMissionHandlers::kStartSlot:
        return StatusReply(&Rpc::StartDailyMissionResponseProto::ErrorStatus, status);
    default:
        return StatusReply(&Rpc::ConsumeItemsResponseProto::Status, status);
    }
}

// The system clock counts from the Unix epoch, so whole multiples of kDayMs fall on UTC midnights,
// which Update relies on.
std::int64_t WallClockMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

using Kind = RuvadiInventoryItemProto::TypeOneofCase;

} // namespace

std::shared_ptr<FakeMissionHandlers> FakeMissionHandlers::Install(FakeGameServer& server, const FakeGameData& data,
                                                                  NowFn now)
{
    auto missions = std::make_shared<FakeMissionHandlers>(server);
    missions->m_now = now ? std::move(now) : NowFn(&WallClockMs);
    for (const auto& entry : data.Templates)
    {
        // A template that does not parse, or whose envelope yields no message, is passed over;
        // lookups of its name then find nothing.
        const auto envelope = Gmt::RuvadiGMTProto::ParseFrom(entry.Data);
        const auto payload = envelope ? Gmt::OneofMessage(*envelope) : std::nullopt;
        if (!payload)
            continue;
        const auto name = ShortName(entry.TemplateId);
        // The values fill Slot by position. Its two box names are both strings, so swapping those
        // fields would compile and exchange cost and reward.
        if (const auto* slot = payload->As<Gmt::DailyMissionSlotProto>())
            missions->m_slots[name] = {slot->RefreshAllowance, slot->RefCbpCost, slot->RefRbRewardBox,
                                       slot->CheckAllMissionsCompleted};
        else if (const auto* mission = payload->As<Gmt::AwayMissionProto>())
            missions->m_missions[name] = {mission->Duration, mission->NumberOfCharacters};
        else if (const auto* box = payload->As<Gmt::CostBoxProto>())
        {
            // The entry is made even for a box without items, which then costs nothing, just as an
            // unknown box does in Refresh.
            auto& lines = missions->m_costBoxes[name];
            for (const auto& item : box->Items)
                lines.emplace_back(item.RefViItem, item.Count);
        }
        else if (const auto* rewards = payload->As<Gmt::RewardBoxProto>())
        {
            auto& lines = missions->m_rewardBoxes[name];
            // Rewards of other kinds are left out, as Resolve can grant only what AddToVault
            // takes: an item id and a quantity.
            for (const auto& item : rewards->Items)
                if (item.RewardTypeCase() == Gmt::RewardBoxItemProto::RewardTypeOneofCase::Item &&
                    item.Item().TypeCase() == RuvadiInventoryItemProto::TypeOneofCase::PlayerVaultItem)
                    lines.emplace_back(item.Item().PlayerVaultItem().RefViId, item.Item().PlayerVaultItem().Quantity);
        }
        else if (const auto* task = payload->As<Gmt::TaskProto>())
            missions->m_thresholds[name] = task->Threshold;
        else if (const auto* vaultItem = payload->As<Gmt::VaultItemProto>())
        {
            if (vaultItem->TypeCase() != Gmt::VaultItemProto::TypeOneofCase::ConsumeEffects)
                continue;
            // Several shortening effects of one item add up: 600 s and 300 s make 900 s. An item
            // without such an effect gets no entry, and that is how Consume tells it apart.
            for (const auto& effect : vaultItem->ConsumeEffects().Effects)
                if (effect.EffectCase() == Protos::Common::EffectDataProto::EffectOneofCase::AwayMissionTimerDecrease)
                    missions->m_timeDecreases[name] += effect.AwayMissionTimerDecrease().DecreaseAmountS;
        }
        else if (const auto* playable = payload->As<Gmt::PlayableCharacterProto>())
            missions->m_chargeScales[playable->RefCiCharacterInfo] = playable->RefVcChargeScale;
        else if (const auto* curve = payload->As<Gmt::ValueCurveProto>())
        {
            // Only curves given as a table are kept; for a hero whose scale is another kind of
            // curve, ChargeCost finds no table and answers 0.
            if (curve->DataTypeCase() != Gmt::ValueCurveProto::DataTypeOneofCase::Table)
                continue;
            // The input is stored as text so the rows fit Lines; ChargeCost turns it back into a
            // number.
            auto& rows = missions->m_curveTables[name];
            for (const auto& row : curve->Table().Rows)
                rows.emplace_back(std::to_string(row.In), row.Out);
        }
    }
    // Must be read before the loop below registers this class for the same code, or Consume would
    // hand other consumptions back to itself without end.
    missions->m_previousConsume = server.Handler(kConsumeItems);
    // Each lambda holds the shared pointer, so the handlers live as long as the server keeps the
    // lambdas, even if the caller drops the returned one.
    for (const auto code : {kUpdateSlots, kRefreshSlot, kResolveSlot, kStartSlot, kConsumeItems})
        server.SetMutatingHandler(code, [missions](std::int32_t asked, std::string_view request)
                                  { return missions->Handle(asked, request); });
    return missions;
}

// The swap is made under the lock because the calls read m_now while holding it. An empty function
// brings back the wall clock.
void FakeMissionHandlers::SetClock(NowFn now)
{
    std::lock_guard lock(m_lock);
    m_now = now ? std::move(now) : NowFn(&WallClockMs);
}

std::string FakeMissionHandlers::SlotRecord(const std::string& slotId) const
{
    const auto found = m_server.World()->Find(Kind::DailyMissionSlotStatus, slotId);
    return found ? found->ToByteArray() : std::string();
}

// The id is the one DailyAwayMissionId builds from a slot and its picked mission, not the bare
// mission name.
std::string FakeMissionHandlers::AwayRecord(const std::string& awayId) const
{
    const auto found = m_server.World()->Find(Kind::AwayMissionStatus, awayId);
    return found ? found->ToByteArray() : std::string();
}

// Shared ending of the calls: one log line, with "-" for an empty id, and the reply. The changed
// records are passed on only with SUCCESS.
MutatingAnswer FakeMissionHandlers::Answer(std::int32_t code, std::string_view id, StatusCode status,
                                           std::vector<std::string> changed)
{
    m_server.AddCallLine(MethodName(code), id.empty() ? std::string_view("-") : id, Protocol::EnumName(status));
    MutatingAnswer answer;
    answer.Status = status;
    answer.TypedReply = TypedReply(code, status);
    if (status == StatusCode::SUCCESS)
        answer.ChangedItems = std::move(changed);
    return answer;
}

// Put writes the record as it is now, so a change made to it after this call reaches neither the
// world nor the answer.
void FakeMissionHandlers::Keep(std::vector<std::string>& changed, const RuvadiInventoryItemProto& record)
{
    changed.push_back(m_server.World()->Put(record));
}

// AddToVault has already changed the world, so its record only needs listing.
void FakeMissionHandlers::Keep(std::vector<std::string>& changed, std::string vaultRecord)
{
    changed.push_back(std::move(vaultRecord));
}

// Sorting by id makes the changed records come out in the same order from run to run. The order is
// that of text: "slot_10" comes before "slot_2".
std::vector<RuvadiInventoryItemProto> FakeMissionHandlers::Slots() const
{
    auto slots = m_server.World()->All(Kind::DailyMissionSlotStatus);
    std::stable_sort(slots.begin(), slots.end(),
                     [](const auto& a, const auto& b)
                     { return a.DailyMissionSlotStatus().Id < b.DailyMissionSlotStatus().Id; });
    return slots;
}

MutatingAnswer FakeMissionHandlers::Handle(std::int32_t code, std::string_view request)
{
    {
        // Scripted answers come before any work, so they leave the world as it was. The block ends
        // the lock here because Consume takes it itself.
        std::lock_guard lock(m_lock);
        if (auto scripted = TakeScripted(code, [this](std::int32_t asked, StatusCode status)
                                         { return Answer(asked, "scripted", status); }))
            return std::move(*scripted);
    }
    // Called without the lock: Consume may pass the request to another handler, which must not run
    // while this one's lock is held.
    if (code == kConsumeItems)
        return Consume(code, request);
    std::lock_guard lock(m_lock);
    switch (code)
    {
    case kUpdateSlots:
        return Update();
    case kRefreshSlot:
        return Refresh(request);
    case kResolveSlot:
        return Resolve(request);
    default:
        return Start(request);
    }
}

// Empty when the slot has no record or holds something other than an away mission. Refresh tests
// for that; Finished, Resolve and Start look the id up and act on whether a record is found.
std::string FakeMissionHandlers::AwayIdOf(const std::string& slotId) const
{
    const auto item = m_server.World()->Find(Kind::DailyMissionSlotStatus, slotId);
    if (!item ||
        item->DailyMissionSlotStatus().DataCase() != Inv::DailyMissionSlotStatusProto::DataOneofCase::AwayMission)
        return {};
    return Inv::DailyAwayMissionId(slotId, item->DailyMissionSlotStatus().AwayMission().RefAmPickedAwayMission);
}

std::string FakeMissionHandlers::PictureOf(const std::string& missionId) const
{
    // On the fake web side, which serves any picture under its portraits path.
    return m_server.PortraitCdnUrlBase() + FakeGameServer::kPortraitBucket + "/poi_" + missionId +
           FakeGameServer::kPortraitSuffix;
}

// Resets the slots that are due and leaves the others alone, so a second call before the next
// midnight changes nothing. This is also the only place that sets ExpireTime back to 0, which lets
// a mission be started again.
MutatingAnswer FakeMissionHandlers::Update()
{
    // The division drops the part of the day gone by: at 100,000,000 ms it gives 1, so next is 2 *
    // 86,400,000 = 172,800,000. At exactly midnight next is a full day later, never now itself.
    const auto now = m_now();
    // The next reset: the first UTC midnight after now.
    const auto next = (now / kDayMs + 1) * kDayMs;
    std::vector<std::string> changed;
    for (auto& item : Slots())
    {
        const auto slotId = item.DailyMissionSlotStatus().Id;
        auto& slot = item.MutableDailyMissionSlotStatus();
        // A slot without a tracker counts as due, and so does one whose reset time equals now.
        if (slot.IntervalTracker && slot.IntervalTracker.Get().ResetTime > now)
            continue;
        slot.IntervalTracker.Mutable().ResetTime = next;
        slot.WaitingForReset = false;
        slot.RefreshCount = 0;
        using Case = Inv::DailyMissionSlotStatusProto::DataOneofCase;
        if (slot.DataCase() == Case::AllMissionCompleted)
            slot.MutableAllMissionCompleted().AllMissionCompletedProgress = 0;
        else if (slot.DataCase() == Case::AwayMission)
        {
            const auto& missionId = slot.AwayMission().RefAmPickedAwayMission;
            const auto awayId = Inv::DailyAwayMissionId(slotId, missionId);
            // A mission without a record gets a new one here, which Start needs, since it refuses
            // a mission the world has no record of.
            auto away = m_server.World()->Find(Kind::AwayMissionStatus, awayId).value_or(RuvadiInventoryItemProto{});
            auto& record = away.MutableAwayMissionStatus();
            record.Id = awayId;
            record.ExpireTime = 0;
            record.AssignedCharacters.clear();
            record.PoiImagePath = PictureOf(missionId);
            Keep(changed, away);
        }
        Keep(changed, item);
    }
    return Answer(kUpdateSlots, std::to_string(changed.size()) + " records", StatusCode::SUCCESS, std::move(changed));
}

// Counts and charges one refresh. Of the slot's own record only RefreshCount changes; the picked
// mission stays.
MutatingAnswer FakeMissionHandlers::Refresh(std::string_view request)
{
    const auto asked = Rpc::RefreshDailyMissionSlotRequestProto::ParseFrom(request);
    const std::string slotId = asked ? asked->DailyMissionSlotStatusId : std::string();
    const auto slot = m_slots.find(slotId);
    auto item = m_server.World()->Find(Kind::DailyMissionSlotStatus, slotId);
    if (!item || slot == m_slots.end())
        return Answer(kRefreshSlot, slotId, StatusCode::ERR);
    auto& record = item->MutableDailyMissionSlotStatus();
    // The allowance is the number of refreshes between two resets: with 3, counts 0 to 2 pass and
    // 3 is refused until Update sets it back to 0.
    if (record.RefreshCount >= slot->second.RefreshAllowance)
        return Answer(kRefreshSlot, slotId, StatusCode::ERR);
    const auto awayId = AwayIdOf(slotId);
    if (!awayId.empty())
    {
        // Any ExpireTime but 0 refuses, also one already reached. Resolve leaves the time in
        // place, so a resolved mission cannot be refreshed before its slot is reset.
        const auto parsed = m_server.World()->Find(Kind::AwayMissionStatus, awayId);
        if (parsed && parsed->AwayMissionStatus().ExpireTime != 0)
            return Answer(kRefreshSlot, slotId, StatusCode::ERR); // its heroes are away
    }
    const auto box = m_costBoxes.find(slot->second.CostBox);
    const Lines cost = box != m_costBoxes.end() ? box->second : Lines();
    // The whole cost is checked before anything is paid, so a refusal takes no items.
    for (const auto& [itemId, count] : cost)
        if (m_server.World()->Held(itemId) < count)
            return Answer(kRefreshSlot, slotId, StatusCode::ERR_INSUFFICIENT_ITEMS_FOR_COST_BOX);
    std::vector<std::string> changed;
    for (const auto& [itemId, count] : cost)
        if (count > 0)
            Keep(changed, m_server.World()->AddToVault(itemId, -count));
    ++record.RefreshCount;
    Keep(changed, *item);
    return Answer(kRefreshSlot, slotId, StatusCode::SUCCESS, std::move(changed));
}

// Decides whether Resolve may pay out. A slot waiting for its reset is not finished, which keeps
// its reward from being granted twice.
bool FakeMissionHandlers::Finished(const std::string& slotId) const
{
    const auto item = m_server.World()->Find(Kind::DailyMissionSlotStatus, slotId);
    if (!item || item->DailyMissionSlotStatus().WaitingForReset)
        return false;
    const auto& slot = item->DailyMissionSlotStatus();
    using Case = Inv::DailyMissionSlotStatusProto::DataOneofCase;
    switch (slot.DataCase())
    {
    case Case::AllMissionCompleted:
        return slot.AllMissionCompleted().AllMissionCompletedProgress >= slot.AllMissionCompleted().TotalMission;
    case Case::Quest:
    {
        // The quest as the world holds it: its task may have been finished since (CompleteQuestTask).
        const auto parsed = m_server.World()->Find(Kind::QuestGiverItem, slot.Quest().RefQgQuestGiver);
        if (!parsed)
            return false;
        // A quest whose task has no template has no known threshold and never counts as finished.
        const auto threshold = m_thresholds.find(parsed->QuestGiverItem().RefTaTaskProto);
        return threshold != m_thresholds.end() && parsed->QuestGiverItem().Progress >= threshold->second;
    }
    case Case::AwayMission:
    {
        // Finished from the very millisecond of ExpireTime: with 5000 it is false at 4999 and true
        // at 5000. The test against 0 keeps a mission not started from looking long overdue.
        const auto parsed = m_server.World()->Find(Kind::AwayMissionStatus, AwayIdOf(slotId));
        const auto expire = parsed ? parsed->AwayMissionStatus().ExpireTime : 0;
        return expire != 0 && static_cast<std::uint64_t>(m_now()) >= expire;
    }
    default:
        return false;
    }
}

std::optional<RuvadiInventoryItemProto> FakeMissionHandlers::HeroRecord(const std::string& hero) const
{
    return m_server.World()->Find(Kind::PlayerCharacter, hero);
}

// Grants the reward box, frees the heroes, then updates the slots. Finished is the only gate, and
// nothing is written before it passes.
MutatingAnswer FakeMissionHandlers::Resolve(std::string_view request)
{
    const auto asked = Rpc::ResolveDailyMissionRequestProto::ParseFrom(request);
    const std::string slotId = asked ? asked->DailyMissionSlotStatusId : std::string();
    if (!Finished(slotId))
        return Answer(kResolveSlot, slotId, StatusCode::ERR);
    std::vector<std::string> changed;
    Rpc::ResolveDailyMissionResponseProto reply;
    reply.ErrorStatus = StatusCode::SUCCESS;
    auto& granted = reply.Rewards.emplace_back();
    granted.SuccessLevel = Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD;
    const auto slot = m_slots.find(slotId);
    if (slot != m_slots.end())
    {
        granted.RefRbRewardBox = slot->second.RewardBox;
        const auto box = m_rewardBoxes.find(slot->second.RewardBox);
        // A slot without a template, or a box that is not known, grants nothing, but the call
        // still succeeds and the slot still goes into waiting.
        for (const auto& [itemId, quantity] : box != m_rewardBoxes.end() ? box->second : Lines())
        {
            // The record AddToVault answers is used twice: listed as a change and parsed into the
            // reply as the reward.
            const auto record = m_server.World()->AddToVault(itemId, quantity);
            Keep(changed, record);
            if (auto parsed = RuvadiInventoryItemProto::ParseFrom(record))
                granted.Reward.emplace_back().Item.Mutable() = std::move(*parsed);
        }
    }
    // The heroes come home.
    const auto awayId = AwayIdOf(slotId);
    // Start stored the assigned heroes in this record. Clearing their availability lets Start
    // accept them again; the list itself stays until Update clears it.
    if (const auto parsed = m_server.World()->Find(Kind::AwayMissionStatus, awayId))
        for (const auto& assigned : parsed->AwayMissionStatus().AssignedCharacters)
            if (auto hero = HeroRecord(assigned.RefCiCharacterId))
            {
                hero->MutablePlayerCharacter().AvailabilityStatus.Reset();
                Keep(changed, *hero);
            }
    // One pass marks the resolved slot and raises the count of complete-all slots. Resolving a
    // complete-all slot raises no count, so it does not feed itself. With a TotalMission of 3, the
    // third resolved mission makes Finished true for it.
    for (auto& item : Slots())
    {
        auto& record = item.MutableDailyMissionSlotStatus();
        if (record.Id == slotId)
            record.WaitingForReset = true;
        else if (record.DataCase() == Inv::DailyMissionSlotStatusProto::DataOneofCase::AllMissionCompleted &&
                 (slot == m_slots.end() || !slot->second.CompleteAll))
            ++record.MutableAllMissionCompleted().AllMissionCompletedProgress;
        else
            continue;
        Keep(changed, item);
    }
    // Answer builds a reply with the status alone, so the one with the rewards has to be put in
    // afterwards.
    auto answer = Answer(kResolveSlot, slotId, StatusCode::SUCCESS, std::move(changed));
    answer.TypedReply = reply.ToByteArray();
    return answer;
}

// Goes from the hero to its curve and from there to the rows. A hero without a scale, table or
// record costs 0.
std::int32_t FakeMissionHandlers::ChargeCost(const std::string& hero) const
{
    const auto scale = m_chargeScales.find(hero);
    const auto table = scale != m_chargeScales.end() ? m_curveTables.find(scale->second) : m_curveTables.end();
    const auto record = HeroRecord(hero);
    if (table == m_curveTables.end() || !record)
        return 0;
    // A step table: the row of the largest input at or below the hero's use count.
    std::int32_t cost = 0;
    // The last row that fits wins, so rows must be in ascending input order. With rows 0 to 1, 3
    // to 2 and 5 to 4, a hero used 4 times costs 2; below the first input the cost is 0.
    for (const auto& [in, out] : table->second)
        if (std::stoi(in) <= record->PlayerCharacter().TimesUsed)
            cost = out;
    return cost;
}

// Checks the mission, then each hero, then the charge, and only then writes, so a refused start
// leaves no hero marked away and no charge spent.
MutatingAnswer FakeMissionHandlers::Start(std::string_view request)
{
    const auto asked = Rpc::StartDailyMissionRequestProto::ParseFrom(request);
    const std::string slotId = asked ? asked->DailyMissionSlotStatusId : std::string();
    const auto awayId = AwayIdOf(slotId);
    auto record = m_server.World()->Find(Kind::AwayMissionStatus, awayId);
    const auto parts = Inv::SplitAwayMissionId(awayId);
    const auto mission = parts ? m_missions.find(std::string(parts->MissionName)) : m_missions.end();
    // ExpireTime must be 0, so a mission that is under way, finished or already resolved cannot be
    // started before the next reset.
    if (!asked || asked->TypeCase() != Rpc::StartDailyMissionRequestProto::TypeOneofCase::AwayMission || !record ||
        mission == m_missions.end() || record->AwayMissionStatus().ExpireTime != 0)
        return Answer(kStartSlot, slotId, StatusCode::ERR);
    const auto& characters = asked->AwayMission().Characters;
    if (static_cast<std::int32_t>(characters.size()) != mission->second.Heroes)
        return Answer(kStartSlot, slotId, StatusCode::ERR);
    std::set<std::string> heroes;
    std::set<std::int32_t> slots;
    std::int32_t cost = 0;
    for (const auto& assigned : characters)
    {
        const auto hero = HeroRecord(assigned.RefCiCharacterId);
        // Here slots are places within the mission, not daily slots. As the number of heroes
        // matches, distinct places from 0 up fill each one: for 3 heroes 0, 1, 2 pass, while 0, 1,
        // 1 and 1, 2, 3 are refused.
        const bool fresh = heroes.insert(assigned.RefCiCharacterId).second && slots.insert(assigned.Slot).second;
        if (!hero || !fresh || assigned.RefCiCharacterId == "PlayerAvatar" || assigned.Slot < 0 ||
            assigned.Slot >= mission->second.Heroes || hero->PlayerCharacter().AvailabilityStatus)
            return Answer(kStartSlot, slotId, StatusCode::ERR);
        cost += ChargeCost(assigned.RefCiCharacterId);
    }
    // The costs of all heroes are paid together, so they are compared as one sum with what the
    // player holds.
    if (m_server.World()->Held(kChargeItem) < cost)
        return Answer(kStartSlot, slotId, StatusCode::ERR_INSUFFICIENT_ITEMS_FOR_COST_BOX);
    const auto now = m_now();
    // Duration is in seconds, the clock in milliseconds: a start at 1,000,000 with 3600 s ends at
    // 4,600,000. Heroes and mission share this one value.
    const auto expire = static_cast<std::uint64_t>(now) + static_cast<std::uint64_t>(mission->second.Duration) * 1000U;
    std::vector<std::string> changed;
    if (cost > 0)
        Keep(changed, m_server.World()->AddToVault(kChargeItem, -cost));
    for (const auto& assigned : characters)
    {
        // Not tested again: the loop above refused the call if any of these heroes had no record,
        // and nothing has removed one since.
        auto hero = HeroRecord(assigned.RefCiCharacterId);
        auto& status = hero->MutablePlayerCharacter().AvailabilityStatus.Mutable();
        status.Start = static_cast<std::uint64_t>(now);
        status.Expiry = expire;
        status.MutableAwayMission().AwayMissionStatusId = awayId;
        Keep(changed, *hero);
    }
    auto& status = record->MutableAwayMissionStatus();
    status.ExpireTime = expire;
    // Resolve reads this list to know which heroes to free.
    status.AssignedCharacters = characters;
    Keep(changed, *record);
    return Answer(kStartSlot, slotId, StatusCode::SUCCESS, std::move(changed));
}

// Takes the call only if it shortens an away mission the world holds; otherwise the previous
// handler answers it with the request untouched.
MutatingAnswer FakeMissionHandlers::Consume(std::int32_t code, std::string_view request)
{
    const auto asked = Rpc::ConsumeItemsRequestProto::ParseFrom(request);
    std::unique_lock lock(m_lock);
    std::string awayId;
    std::int32_t seconds = 0;
    // Requests that spend several items at once leave seconds at 0 and so go to the previous
    // handler, as an unreadable one does.
    if (asked && asked->Items.size() == 1)
    {
        const auto& spend = asked->Items.front();
        for (const auto& context : spend.Context)
            if (context.Key == "id" && context.DataCase() == Rpc::ConsumeContext::DataOneofCase::StringValue)
                awayId = context.StringValue();
        // The effect counts once per item spent: 1800 s with a quantity of 2 gives 3600 s. A
        // negative quantity counts as 0.
        const auto decrease = m_timeDecreases.find(spend.RefViConsumableId);
        if (decrease != m_timeDecreases.end())
            seconds = decrease->second * std::max(spend.Quantity, 0);
    }
    auto record = m_server.World()->Find(Kind::AwayMissionStatus, awayId);
    if (!record || seconds <= 0)
    {
        // Not an away mission's: the consumption as the other handlers answer it.
        lock.unlock();
        if (m_previousConsume)
            return m_previousConsume(code, request);
        MutatingAnswer refused;
        refused.Status = StatusCode::ERR;
        refused.TypedReply = TypedReply(code, StatusCode::ERR);
        return refused;
    }
    // The item exists: seconds is above 0 only when the request parsed and holds exactly one.
    const auto& spend = asked->Items.front();
    const auto now = static_cast<std::uint64_t>(m_now());
    // A mission not started or already over has nothing to shorten, so the item is not spent on
    // it.
    if (!record || record->AwayMissionStatus().ExpireTime == 0 || record->AwayMissionStatus().ExpireTime <= now ||
        spend.Quantity < 1 || m_server.World()->Held(spend.RefViConsumableId) < spend.Quantity)
        return Answer(code, spend.RefViConsumableId, StatusCode::ERR);
    // The comparison before the subtraction keeps the unsigned time from wrapping round. With an
    // end at 10,000,000, now at 9,000,000 and 3,600,000 to take off, the result 6,400,000 is
    // raised to 9,000,000, and Finished is true at once.
    auto& status = record->MutableAwayMissionStatus();
    const auto shortened = static_cast<std::uint64_t>(seconds) * 1000U;
    // Never to 0, which reads as not started: at most to now, when the mission is done.
    status.ExpireTime = std::max(status.ExpireTime > shortened ? status.ExpireTime - shortened : 0, now);
    // A braced list is evaluated from left to right, so the item is paid before the mission is
    // written, and the records are listed in that order.
    std::vector<std::string> changed{m_server.World()->AddToVault(spend.RefViConsumableId, -spend.Quantity),
                                     m_server.World()->Put(*record)};
    return Answer(code, spend.RefViConsumableId, StatusCode::SUCCESS, std::move(changed));
}

} // namespace Ruvadi::Plugin::FakeGame
