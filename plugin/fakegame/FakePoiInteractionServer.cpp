/*
 * Answers the supply drop and construction contribution calls of a faked game server and pushes
 * faction-base changes to the client. The constructor reads cooldown, reward boxes, level curve
 * and faction item lists from the templates; Install then restores saved site totals and registers
 * the two handlers. POI state lives in the subscription server and is changed through its
 * UpdatePoiObject, while vault stacks, cooldowns and site totals live in the game's world. The
 * lock m_lock guards the scripted failures and counters and makes each handler's checks and
 * changes one step; pushes are sent after it is released.
 */
#include "plugin/fakegame/FakePoiInteractionServer.h"

#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakePoiSubscriptionServer.h"
#include "plugin/fakegame/FakeWorld.h"
#include "protocol/core/EnemyPoiAttack.msg.h"
#include "protocol/fakegame/FakeWorld.msg.h"
#include "protocol/gamerpc/PoiSystemRpc.msg.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

using Protos::Method;
using Protos::MutatingSasUpdate;
using Protos::StatusCode;
using Protos::Inventory::RuvadiInventoryItemProto;
namespace Rpc = Protos::Rpc;
namespace Websocket = Protos::Websocket;
using Kind = Protos::Gmt::RuvadiGMTProto::MessageTypeOneofCase;
using DataCase = Protos::PoiObjectProto::Types::PoiData::TypeOneofCase;

// Compared with the whole template id, prefix included, unlike the map keys below, which NameOf
// strips of their prefix.
constexpr const char* kPoiSettings = "PGS_DefaultPoiSettings";
// The server records of the contributions the player made to a construction site, "poi/{id}", each a FakeWorldCounts
// of the site's factions' totals.
constexpr std::string_view kContributionsPrefix = "poi/";
constexpr const char* kSiteSettings = "POICON_DefaultConstructionSiteConfig";

// A template's name: its id after the kind's prefix and "_".
std::string NameOf(const std::string& templateId)
{
    // Only the first underscore cuts: "AB_Big_Box" gives "Big_Box". An id without one is returned
    // whole.
    const auto cut = templateId.find('_');
    return cut == std::string::npos ? templateId : templateId.substr(cut + 1);
}

// A supply-drop refusal: the status goes into both the envelope and the reply body, with no
// rewards and no changed records, so the delta stays empty.
MutatingAnswer SupplyDropAnswer(StatusCode status)
{
    MutatingAnswer answer;
    answer.Status = status;
    Rpc::PoiBasicInteractionResponseProto reply;
    reply.StatusCode = status;
    answer.TypedReply = reply.ToByteArray();
    return answer;
}

// A refused contribution: the envelope carries the status, so nothing changes on the client either.
MutatingAnswer ContributionRefusal(StatusCode status)
{
    MutatingAnswer answer;
    answer.Status = status;
    Websocket::EnemyPOIAttackResponseProto reply;
    reply.Response = Websocket::EnemyPOIAttackResponse::POI_ATTACK_ERROR;
    reply.ErrorStatus = status;
    answer.TypedReply = reply.ToByteArray();
    return answer;
}

// Sets neither a status nor a reply, since a call that fails in transport delivers neither.
MutatingAnswer TransportFailure()
{
    MutatingAnswer answer;
    answer.FailInTransport = true;
    return answer;
}

// The live faction base of the object in the reality the server keeps, or null.
Protos::FactionBase* FactionBaseOf(Protos::PoiObjectProto& object)
{
    // The pointer leads into the given object, so it must not outlive it. A missing reality and a
    // POI of another type both give null, which the push methods take as a reason to push nothing.
    auto* data = object.PoiDataPerReality.Find(FakePoiSubscriptionServer::kRealityId);
    return data != nullptr && data->TypeCase() == DataCase::FactionBase ? &data->MutableFactionBase() : nullptr;
}

// The type is fixed to a faction base, so callers must have checked that first; both do so through
// FactionBaseOf while changing the object. The status is SUCCESS because this is a server push,
// not the answer to a call.
MutatingSasUpdate PoiUpdate(const std::string& poiId, std::int32_t health, Websocket::EnemyPOIAttackOperation operation,
                            std::int32_t room)
{
    Websocket::POIUpdateMessageProto message;
    message.Id = poiId;
    message.Hp = health;
    message.PoiType = Protos::PoiType::FACTION_BASE;
    message.Operation = operation;
    message.RoomId = room;
    MutatingSasUpdate update;
    update.Status = StatusCode::SUCCESS;
    update.RpcMethod = Method::POI_UPDATE_MESSAGE;
    update.Message = message.ToByteArray();
    return update;
}

// Carries the whole object rather than a difference, so the client can replace what it holds.
// Callers pass the copy that UpdatePoiObject or PoiObject returned, not the live one.
MutatingSasUpdate SubscribedObjectUpdate(const Protos::PoiObjectProto& object)
{
    Rpc::SubscribedPoiObjectSASUpdateMessageProto message;
    message.Id = object.Id;
    message.PoiObject = object;
    MutatingSasUpdate update;
    update.Status = StatusCode::SUCCESS;
    update.RpcMethod = Method::POI_SUBSCRIBE_POI_OBJECT_UPDATE;
    update.Message = message.ToByteArray();
    return update;
}

} // namespace

FakePoiInteractionServer::FakePoiInteractionServer(FakeGameServer& game, FakePoiSubscriptionServer& pois)
    : FakePoiInteractionServer(game, pois, &FakePoiInteractionServer::NowMs)
{
}

// Reads the templates in one pass and in whatever order they come. The site settings may therefore
// precede or follow the curve they name, so curves are collected by name and the right one is
// picked after the loop. The template tables filled here are not changed later, which is why
// LevelFor can read them without a lock.
FakePoiInteractionServer::FakePoiInteractionServer(FakeGameServer& game, FakePoiSubscriptionServer& pois, Clock clock)
    : m_game(game), m_pois(pois), m_clock(std::move(clock))
{
    const auto data = game.Data();
    std::string curve;
    std::map<std::string, std::vector<CurveRow>> curves;
    for (const auto& entry : data.Templates)
    {
        // A template that does not parse is skipped, so one bad entry does not cost the others.
        const auto envelope = Protos::Gmt::RuvadiGMTProto::ParseFrom(entry.Data);
        if (!envelope)
            continue;
        // References between templates are looked up by this name without its prefix, so the box,
        // curve and faction maps must use it as their key.
        const auto name = NameOf(entry.TemplateId);
        switch (envelope->MessageTypeCase())
        {
        case Kind::PoiGlobalSetting:
            if (entry.TemplateId == kPoiSettings)
            {
                const auto& settings = envelope->PoiGlobalSetting();
                // Zero or a negative value keeps kDefaultCooldownMs. The cast comes before the
                // multiplication so that the product is computed in 64 bits: 3,000,000 seconds
                // make 3,000,000,000 ms, more than a signed 32-bit number holds.
                if (settings.PoiInteractionCooldownSeconds > 0)
                    m_cooldownMs = static_cast<std::uint64_t>(settings.PoiInteractionCooldownSeconds) * 1000;
                m_supplyDropBox = settings.RefRbDefaultPoiInteractRewardBox;
            }
            break;
        case Kind::RewardBox:
            // Rewards that are not items are left out. The items are kept serialized, and Award
            // parses a fresh copy each time it gives the box.
            for (const auto& item : envelope->RewardBox().Items)
                if (item.RewardTypeCase() == Protos::Gmt::RewardBoxItemProto::RewardTypeOneofCase::Item)
                    m_rewardBoxes[name].push_back(item.Item().ToByteArray());
            break;
        case Kind::ConstructionSiteConfig:
            if (entry.TemplateId == kSiteSettings)
                curve = envelope->ConstructionSiteConfig().RefVcContributionToLvl;
            break;
        case Kind::ValueCurve:
            if (envelope->ValueCurve().DataTypeCase() == Protos::Gmt::ValueCurveProto::DataTypeOneofCase::Table)
                for (const auto& row : envelope->ValueCurve().Table().Rows)
                    curves[name].push_back({row.In, row.Out});
            break;
        case Kind::ConstructionSiteFactionGmt:
            for (const auto& item : envelope->ConstructionSiteFactionGmt().Items)
                m_factionItems[name].push_back(item.RefViItem);
            break;
        default:
            break;
        }
    }
    // Without a matching curve m_levels stays empty, LevelFor gives none, and contributions raise
    // the totals but leave the site's level as it was.
    if (const auto found = curves.find(curve); found != curves.end())
        m_levels = found->second;
    // LevelFor stops at the first row beyond the total, so the rows must ascend by In. The stable
    // sort keeps template order for equal In, so the later row wins: of {100, 2} and {100, 3}, a
    // total of 100 reaches level 3.
    std::stable_sort(m_levels.begin(), m_levels.end(),
                     [](const CurveRow& a, const CurveRow& b) { return a.In < b.In; });
}

// When Install never ran nothing is cleared, since the handlers registered on the game server are
// then not this object's.
FakePoiInteractionServer::~FakePoiInteractionServer()
{
    // The game server outlives this one in the backend: it must not call into handlers that are gone.
    if (!m_installed)
        return;
    m_game.SetMutatingHandler(kPoiBasicInteraction, {});
    m_game.SetMutatingHandler(kPoiConstruction, {});
}

// The saved totals are restored before the handlers are registered, so the first contribution
// answered through them builds on the restored site. Totals are assigned, not added, so restoring
// the same record again gives the same site.
void FakePoiInteractionServer::Install()
{
    // The sites as the player left them: their factions' totals and the levels those reach.
    for (const auto& [name, bytes] : m_game.World()->ServerRecords(kContributionsPrefix))
    {
        // An unreadable record leaves its site with the contributions it was created with.
        const auto totals = FakeWorldCounts::ParseFrom(bytes);
        if (!totals)
            continue;
        // The prefix is cut to get the POI's id back: "poi/site-7" restores "site-7". For an id
        // the world does not have, the callback does not run and the record is passed over.
        m_pois.UpdatePoiObject(name.substr(kContributionsPrefix.size()),
                               [&](Protos::PoiObjectProto& object)
                               {
                                   auto* data = object.PoiDataPerReality.Find(FakePoiSubscriptionServer::kRealityId);
                                   if (data == nullptr || data->TypeCase() != DataCase::ConstructionSite)
                                       return false;
                                   // Summed in 64 bits, because two 32-bit contributions can
                                   // together exceed 32 bits.
                                   std::uint64_t total = 0;
                                   for (auto& faction : data->MutableConstructionSite().FactionContribution)
                                   {
                                       // A faction missing from the record keeps its present
                                       // contribution and still counts in the total. The stored
                                       // count is a wider signed number, so it is clamped first:
                                       // -3 becomes 0, and 5,000,000,000 becomes 4,294,967,295
                                       // instead of wrapping.
                                       if (const auto* kept = totals->Counts.Find(faction.Faction))
                                           faction.Contribution = static_cast<std::uint32_t>(std::clamp<std::int64_t>(
                                               *kept, 0, std::numeric_limits<std::uint32_t>::max()));
                                       total += faction.Contribution;
                                   }
                                   // A total below the curve's first row reaches no level, and the
                                   // site then keeps the one it has.
                                   if (const auto level = LevelFor(total))
                                       data->Level = *level;
                                   return true;
                               });
    }
    m_game.SetMutatingHandler(kPoiBasicInteraction,
                              [this](std::int32_t, std::string_view request) { return SupplyDrop(request); });
    m_game.SetMutatingHandler(kPoiConstruction,
                              [this](std::int32_t, std::string_view request) { return Contribute(request); });
    // Set last, as the destructor takes it to mean that both handlers point at this object.
    m_installed = true;
}

// Holds one status; a later call replaces it. Scripting SUCCESS uses up the slot but lets the drop
// go through the usual checks.
void FakePoiInteractionServer::ScriptSupplyDropStatus(StatusCode status)
{
    std::lock_guard lock(m_lock);
    m_nextSupplyDropStatus = status;
}

// A flag, not a count: calling it twice before a drop fails only one. It is tested before the
// scripted status, so with both set the first drop fails in transport and the status waits for the
// next one.
void FakePoiInteractionServer::FailNextSupplyDrop()
{
    std::lock_guard lock(m_lock);
    m_failNextSupplyDrop = true;
}

void FakePoiInteractionServer::FailNextContribution()
{
    std::lock_guard lock(m_lock);
    m_failNextContribution = true;
}

// The lock is held from the cooldown check to the writing of the new cooldown, so two drops at
// once cannot both pass. Every refusal returns before the world is touched. Inside, the POI
// server's lock and the clock's lock are taken briefly, so neither may be held by code that then
// waits for m_lock.
MutatingAnswer FakePoiInteractionServer::SupplyDrop(std::string_view body)
{
    std::lock_guard lock(m_lock);
    // Tested before the body is parsed, so even an unreadable request uses the flag up.
    if (m_failNextSupplyDrop)
    {
        m_failNextSupplyDrop = false;
        return TransportFailure();
    }
    const auto request = Rpc::PoiBasicInteractionRequestProto::ParseFrom(body);
    if (!request)
        return SupplyDropAnswer(StatusCode::ERR);
    // The exchange empties the slot, so the status applies to one readable request only; an
    // unreadable one returned above and leaves it in place.
    const auto scripted = std::exchange(m_nextSupplyDropStatus, std::nullopt);
    if (scripted && *scripted != StatusCode::SUCCESS)
        return SupplyDropAnswer(*scripted);
    const auto& poiId = request->PoiId;
    if (poiId.empty())
        return SupplyDropAnswer(StatusCode::ERR_ID_FIELD_EMPTY);
    if (!m_pois.PoiObject(poiId))
        return SupplyDropAnswer(StatusCode::ERR_POI_DATA_NOT_FOUND);
    // The id and the reality are joined without a separator. CooldownEndMs builds its key the same
    // way, and the two must stay alike or a stored cooldown would not be found.
    const auto key = poiId + FakePoiSubscriptionServer::kRealityId;
    const auto now = Now();
    // The end itself is no longer cooling: a drop at 1,000,000 ms with a cooldown of 120,000 ends
    // at 1,120,000, so a call at 1,119,999 is refused and one at 1,120,000 succeeds.
    if (const auto cooling = CooldownEndMs(poiId); cooling && now < *cooling)
        return SupplyDropAnswer(StatusCode::ERR_POI_ON_COOLDOWN);

    MutatingAnswer answer;
    Rpc::PoiBasicInteractionResponseProto reply;
    reply.StatusCode = StatusCode::SUCCESS;
    auto& box = reply.Rewards.emplace_back();
    box.SuccessLevel = Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD;
    box.RefRbRewardBox = m_supplyDropBox;
    // Award both returns what the reply lists and appends the changed vault records to the
    // answer's delta. If the box is unknown the reply carries an empty box, yet the drop still
    // succeeds and the cooldown starts.
    for (auto& award : Award(m_supplyDropBox, answer.ChangedItems))
        box.Reward.push_back(std::move(award));
    const auto end = now + m_cooldownMs;
    RuvadiInventoryItemProto status;
    auto& record = status.MutablePoiInteractionStatus();
    record.Id = key;
    record.LastCooldownEndTimestampMs = end;
    // The cooldown record joins the same delta as the vault records, so rewards and cooldown
    // arrive together.
    answer.ChangedItems.push_back(m_game.World()->Put(status));
    answer.TypedReply = reply.ToByteArray();
    ++m_supplyDrops;
    return answer;
}

// Validates the request, changes the site, saves its totals, then lowers the vault stack. Each
// refusal returns before anything is changed, and the payment comes only after the site has
// accepted the amount. The site's new object is pushed once the lock is released but before the
// answer is returned.
MutatingAnswer FakePoiInteractionServer::Contribute(std::string_view body)
{
    MutatingAnswer answer;
    // Declared outside the locked block because the push after it needs the changed object.
    std::optional<Protos::PoiObjectProto> changed;
    {
        std::lock_guard lock(m_lock);
        if (m_failNextContribution)
        {
            m_failNextContribution = false;
            return TransportFailure();
        }
        const auto request = Websocket::POIConstructionMessageProto::ParseFrom(body);
        if (!request)
            return ContributionRefusal(StatusCode::ERR);
        if (request->Id.empty())
            return ContributionRefusal(StatusCode::ERR_ID_FIELD_EMPTY);
        // A faction without an item list and an item outside its faction's list get the same
        // refusal.
        const auto items = m_factionItems.find(request->Faction);
        if (items == m_factionItems.end() ||
            std::find(items->second.begin(), items->second.end(), request->VaultItemId) == items->second.end())
            return ContributionRefusal(StatusCode::ERR_INVENTORY_ITEM_NOT_FOUND);
        // Must come before the stack check and the unsigned cast: -5 would pass as less than any
        // held stack, become 4,294,967,291 as a contribution, and raise the vault stack when
        // negated.
        if (request->Amount <= 0)
            return ContributionRefusal(StatusCode::ERR_INVALID_QUANTITY);
        // The lock stays held until the stack is lowered, so a second contribution cannot count on
        // the same items.
        if (m_game.World()->Held(request->VaultItemId) < request->Amount)
            return ContributionRefusal(StatusCode::ERR_COULD_NOT_DECREMENT_INVENTORY);

        // Checked and applied in one step on the live object, so a concurrent change cannot slip in between.
        auto refusal = StatusCode::ERR_POI_DATA_NOT_FOUND;
        // The refusal starts as "not found" because the callback does not run for an unknown id;
        // when it does run and declines, it sets its own reason.
        changed = m_pois.UpdatePoiObject(
            request->Id,
            [&](Protos::PoiObjectProto& object)
            {
                auto* data = object.PoiDataPerReality.Find(FakePoiSubscriptionServer::kRealityId);
                if (data == nullptr || data->TypeCase() != DataCase::ConstructionSite)
                {
                    refusal = StatusCode::ERR_UNSUPPORTED_POI;
                    return false;
                }
                auto& site = data->MutableConstructionSite();
                // Only a faction the site already lists can receive a contribution; no new entry
                // is added for others.
                const auto faction =
                    std::find_if(site.FactionContribution.begin(), site.FactionContribution.end(),
                                 [&](const auto& contribution) { return contribution.Faction == request->Faction; });
                if (faction == site.FactionContribution.end())
                {
                    refusal = StatusCode::ERR;
                    return false;
                }
                constexpr auto kMax = std::numeric_limits<std::uint32_t>::max();
                const auto amount = static_cast<std::uint32_t>(request->Amount);
                // Stops at the maximum instead of wrapping, comparing before adding so the test
                // itself cannot overflow: with 4,294,967,290 held and 10 given, the limit is
                // 4,294,967,285, so the result is 4,294,967,295.
                faction->Contribution = faction->Contribution > kMax - amount ? kMax : faction->Contribution + amount;
                std::uint64_t total = 0;
                for (const auto& contribution : site.FactionContribution)
                    total += contribution.Contribution;
                // The level follows the sum over the site's factions, not the share of the one
                // that gave.
                if (const auto level = LevelFor(total))
                    data->Level = *level;
                return true;
            });
        if (!changed)
            return ContributionRefusal(refusal);
        // The site's totals stay with the world, so the next run's site shows what the player gave.
        if (const auto* data = changed->PoiDataPerReality.Find(FakePoiSubscriptionServer::kRealityId))
        {
            FakeWorldCounts totals;
            // Every faction's total is saved, including what the site started with, because
            // Install assigns the stored counts as they are.
            for (const auto& faction : data->ConstructionSite().FactionContribution)
                totals.Counts.Set(faction.Faction, faction.Contribution);
            m_game.World()->PutServerRecord(std::string(kContributionsPrefix) + request->Id, totals.ToByteArray());
        }
        // The negated amount lowers the stack, and the returned record tells the client its new
        // quantity.
        answer.ChangedItems.push_back(m_game.World()->AddToVault(request->VaultItemId, -request->Amount));
        Websocket::EnemyPOIAttackResponseProto reply;
        reply.Response = Websocket::EnemyPOIAttackResponse::POI_ATTACK_SUCCESS;
        reply.ErrorStatus = StatusCode::SUCCESS;
        answer.TypedReply = reply.ToByteArray();
        ++m_contributions;
    }
    // Pushed outside the lock: the stand-in may be delivering on another thread.
    m_game.Push({SubscribedObjectUpdate(*changed)});
    return answer;
}

// Resets the room and notes its reward box and the base's health in one step under the POI
// server's lock. It then pushes the defeat, gives the rewards under m_lock, and pushes those
// without it. The player is rewarded only if the room was found.
void FakePoiInteractionServer::PushRoomDefeated(const std::string& poiId, bool defendingFloor, std::int32_t room)
{
    std::int32_t health = 0;
    std::string rewardBox;
    const auto changed =
        m_pois.UpdatePoiObject(poiId,
                               [&](Protos::PoiObjectProto& object)
                               {
                                   auto* base = FactionBaseOf(object);
                                   if (base == nullptr)
                                       return false;
                                   auto& floor = defendingFloor ? base->FbDefendingFloor : base->FbAttackingFloor;
                                   // The room is a zero-based position, not the room's Id: on a
                                   // floor of three rooms 0 to 2 are accepted and 3 is not.
                                   // Returning false also discards the working copy.
                                   if (!floor || room < 0 || static_cast<std::size_t>(room) >= floor->Rooms.size())
                                       return false;
                                   // The room starts over for the next fighter.
                                   auto& defeated = floor.Mutable().Rooms[static_cast<std::size_t>(room)];
                                   defeated.Enemies.clear();
                                   defeated.CurrentWave = 0;
                                   // Copied out because the box is given only after the POI
                                   // server's lock is released.
                                   rewardBox = defeated.RewardId;
                                   health = base->Health;
                                   return true;
                               });
    if (!changed)
        return;
    m_game.Push({PoiUpdate(poiId, health, Websocket::EnemyPOIAttackOperation::POI_ROOM_DEFEATED, room)});
    Websocket::EnemyPOIRoomDefeatUpdateMessage message;
    message.Success = true;
    std::vector<std::string> records;
    {
        // Held for Award alone and released before the push.
        std::lock_guard lock(m_lock);
        message.Items = Award(rewardBox, records);
    }
    MutatingSasUpdate update;
    update.RpcMethod = Method::SAS_UPDATE_ROOM_DEFEAT;
    update.Message = message.ToByteArray();
    // The rewards reach the player's records with the push that announces them.
    if (records.empty())
    {
        update.Status = StatusCode::SUCCESS;
        m_game.Push({update});
    }
    else
        m_game.PushRecords(records, {}, std::move(update));
}

// The health is stored as given, with no range check, and the time stamp comes from the caller
// rather than from Now. Both messages go out in one push, first the short update and then the full
// object.
void FakePoiInteractionServer::PushHealth(const std::string& poiId, std::int32_t health,
                                          std::uint64_t healthUpdateTimeMs)
{
    const auto changed = m_pois.UpdatePoiObject(poiId,
                                                [&](Protos::PoiObjectProto& object)
                                                {
                                                    auto* base = FactionBaseOf(object);
                                                    if (base == nullptr)
                                                        return false;
                                                    base->Health = health;
                                                    base->HealthUpdateTime = healthUpdateTimeMs;
                                                    return true;
                                                });
    if (!changed)
        return;
    m_game.Push({PoiUpdate(poiId, health, Websocket::EnemyPOIAttackOperation::POI_ATTACK_UPDATE, 0),
                 SubscribedObjectUpdate(*changed)});
}

// Changes nothing; it sends the state as it is now. An unknown id sends nothing.
void FakePoiInteractionServer::PushObjectUpdate(const std::string& poiId)
{
    if (const auto object = m_pois.PoiObject(poiId))
        m_game.Push({SubscribedObjectUpdate(*object)});
}

std::int32_t FakePoiInteractionServer::SupplyDrops() const
{
    std::lock_guard lock(m_lock);
    return m_supplyDrops;
}

std::int32_t FakePoiInteractionServer::Contributions() const
{
    std::lock_guard lock(m_lock);
    return m_contributions;
}

// Reads the same count that Contribute checks an amount against, straight from the world and
// without m_lock.
std::int32_t FakePoiInteractionServer::VaultQuantity(const std::string& itemId) const
{
    return m_game.World()->Held(itemId);
}

// Must not take m_lock: SupplyDrop calls it with that lock held, and a std::mutex cannot be locked
// twice by one thread. An end that has already passed is still returned, so callers compare it
// with the clock themselves.
std::optional<std::uint64_t> FakePoiInteractionServer::CooldownEndMs(const std::string& poiId) const
{
    const auto found = m_game.World()->Find(RuvadiInventoryItemProto::TypeOneofCase::PoiInteractionStatus,
                                            poiId + FakePoiSubscriptionServer::kRealityId);
    if (!found)
        return std::nullopt;
    return found->PoiInteractionStatus().LastCooldownEndTimestampMs;
}

// Cooldown ends already stored are not shifted, so a clock set to another time changes how long
// they still last. The clock must be callable, since Now invokes it without a check and an empty
// std::function throws.
void FakePoiInteractionServer::SetClock(Clock clock)
{
    std::lock_guard lock(m_clockLock);
    m_clock = std::move(clock);
}

// The clock runs with m_clockLock held, and during a supply drop with m_lock too. It must not call
// SetClock or a method that takes m_lock, such as SupplyDrops, or the thread would block on
// itself.
std::uint64_t FakePoiInteractionServer::Now() const
{
    std::lock_guard lock(m_clockLock);
    return m_clock();
}

std::uint64_t FakePoiInteractionServer::NowMs()
{
    return FakePoiSubscriptionServer::NowMs();
}

// Walks the ascending rows and keeps the last one reached. With rows 0 to 1, 100 to 2 and 500 to
// 3, a total of 250 passes the first two, stops at 500 and gives 2. If the first row is already
// too high the result is empty, not zero.
std::optional<std::int32_t> FakePoiInteractionServer::LevelFor(std::uint64_t total) const
{
    std::optional<std::int32_t> level;
    for (const auto& row : m_levels)
    {
        // A negative In counts as reached. It is tested before the cast, which would turn -1 into
        // the largest 64-bit number and end the walk too early.
        if (row.In >= 0 && static_cast<std::uint64_t>(row.In) > total)
            break;
        level = row.Out;
    }
    return level;
}

// Appends to changedRecords without clearing it, so the caller's earlier entries stay. Calling it
// twice gives the box twice; limiting that is up to the caller.
std::vector<Rpc::AwardedItemProto> FakePoiInteractionServer::Award(const std::string& box,
                                                                   std::vector<std::string>& changedRecords)
{
    std::vector<Rpc::AwardedItemProto> awards;
    const auto found = m_rewardBoxes.find(box);
    if (found == m_rewardBoxes.end())
        return awards;
    for (const auto& bytes : found->second)
    {
        auto item = RuvadiInventoryItemProto::ParseFrom(bytes);
        if (!item)
            continue;
        // Only vault items are added to the world. Other kinds are listed among the awards but
        // produce no changed record, so a box can give awards and still leave changedRecords
        // empty.
        if (item->TypeCase() == RuvadiInventoryItemProto::TypeOneofCase::PlayerVaultItem)
        {
            // Refers into the item, so the vault must be updated before the item is moved into the
            // award below.
            const auto& gained = item->PlayerVaultItem();
            changedRecords.push_back(m_game.World()->AddToVault(gained.RefViId, gained.Quantity));
        }
        auto& award = awards.emplace_back();
        award.Item = std::move(*item);
    }
    return awards;
}

} // namespace Ruvadi::Plugin::FakeGame
