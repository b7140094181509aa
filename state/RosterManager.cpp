/*
 * Keeps two ordered key sets, playable heroes from the templates and unlocked heroes from the
 * inventory, and answers roster questions from them. Rebuild fills both at startup and whenever
 * templates arrive; between rebuilds OnRecordUpdate adds newly unlocked keys. The sets hold keys
 * alone: levels, skills, availability and figures are read from records and templates at the time
 * of the call. Health, shield, attack and defense all go through CombatFigure, which picks the
 * level, the version and the part of it to read.
 */
#include "state/RosterManager.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "platform/network/IGameRpc.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/combat/CombatcoreConstants.msg.h"
#include "protocol/core/PlayerProfile.msg.h"
#include "protocol/gamerpc/CharacterRpc.msg.h"
#include "protocol/gamerpc/LoadoutRpc.msg.h"
#include "protocol/gamerpc/PlayerRpc.msg.h"
#include "protocol/gmt/Valuecurve.msg.h"
#include "protocol/heroes/CharacterConfigValues.msg.h"
#include "protocol/heroes/CharacterInfo.msg.h"
#include "protocol/heroes/CharacterLeveling.msg.h"
#include "protocol/heroes/CharacterRankProgression.msg.h"
#include "protocol/heroes/CharacterSkillSet.msg.h"
#include "protocol/heroes/PlayableCharacter.msg.h"
#include "protocol/inventory/CharacterAvailability.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "state/StatusRequest.h"
#include "state/api/EvtGmtReceived.h"
#include "state/api/EvtPlayableCharacterSetLoaded.h"
#include "state/api/EvtPlayerCharacterUnlocked.h"
#include "state/api/EvtPlayerCharacterUpdate.h"
#include "state/api/EvtUnlockedCharacterSetLoaded.h"
#include "state/api/IExpressionVariableProvider.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IPlayerManager.h"
#include "state/api/StateChannels.h"
#include "state/rules/CombatMath.h"
#include "state/rules/CombatStatCalculator.h"
#include "state/rules/GeneralCombatCharacterData.h"
#include "state/rules/IValueCurveManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

namespace Ruvadi::State
{
namespace
{

using Protos::Gmt::Combat::CombatCoreCharacterVersion;
using Protos::Gmt::Combat::VersioningWrapper;
using Protos::Inventory::PlayerCharacter;
using VersionPart = CombatCoreCharacterVersion::OneofVersionOneofCase;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.roster_manager", Core::LogLevel::Error);
    return s_log;
}

const IGmtManager& Gmt()
{
    return Core::Singleton<IGmtManager>::Require();
}

const IInventoryManager& Inventory()
{
    return Core::Singleton<IInventoryManager>::Require();
}

// The avatar has its own rules: the key lists leave it out and its level and rank read as 0, while
// abilities and combat figures have a branch for it.
bool IsAvatar(std::string_view key)
{
    return key == IRosterManager::AVATAR_NAME;
}

// The entry at a position taken from a record or a template, or null when the position lies outside the list.
template <class T> const T* At(const std::vector<T>& list, std::int64_t index)
{
    // The size is cast to a signed type so that a negative index compares as negative instead of
    // turning into a huge unsigned number. In a list of three, 2 gives the last entry, while 3 and
    // -1 give null.
    if (index < 0 || index >= static_cast<std::int64_t>(list.size()))
        return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

std::string ShardItemId(std::string_view key)
{
    std::string id = "Shard_";
    id += key;
    return id;
}

// The version id that a figure reads from a version entry: health also takes an inline version's own name.
std::string VersionId(const VersioningWrapper& entry, bool inlineByName)
{
    switch (entry.TypeCase())
    {
    case VersioningWrapper::TypeOneofCase::RefCcocvVersion:
        return entry.RefCcocvVersion();
    // An inline version is not used in place: its Name serves as the id to look up, and only when
    // the caller asks for that. Otherwise the id is empty, which CombatFigure treats as no
    // version.
    case VersioningWrapper::TypeOneofCase::CharVersion:
        return inlineByName ? entry.CharVersion().Name : std::string();
    default:
        return {};
    }
}

// Holds the four modifiers in one shape, so that CombatFigure can treat the NPC and avatar parts,
// which are different types, alike.
struct Multipliers
{
    float Hp, Shield, Attack, Defense;
};

template <class Part> Multipliers MultipliersOf(const Part& part)
{
    // The values are matched by position, so they must stay in the order of the fields; all four
    // are floats, so a swap would still compile.
    return {part.HpMod, part.ShieldMod, part.AttackMod, part.DefenseMod};
}

} // namespace

// The set of members detects duplicates and the list keeps the order of insertion. A duplicate
// changes neither and gives false, which OnRecordUpdate uses to tell a new hero from a known one.
bool RosterManager::KeySet::Add(const std::string& key)
{
    if (!m_members.insert(key).second)
        return false;
    m_order.push_back(key);
    return true;
}

void RosterManager::KeySet::Remove(std::string_view key)
{
    const auto found = m_members.find(key);
    if (found == m_members.end())
        return;
    m_members.erase(found);
    // The search always succeeds because both containers hold the same keys. If they ever
    // differed, this would erase the end iterator, which is undefined.
    m_order.erase(std::find(m_order.begin(), m_order.end(), key));
}

void RosterManager::KeySet::Clear()
{
    m_order.clear();
    m_members.clear();
}

RosterManager::RosterManager()
{
    Core::SystemHelper::Register(*this, "roster_manager");
    // Startup walks the inventory in Rebuild, so the inventory has to be up first.
    Core::SystemHelper::AddDependency(*this, "inventory_manager");
}

void RosterManager::Create()
{
    Core::Singleton<IRosterManager>::Set(std::make_shared<RosterManager>());
    Log().Trace("created");
}

Core::RepeatCall RosterManager::Startup(float /*deltaTime*/)
{
    // Subscribing before the first build means that a change sent while Rebuild broadcasts is not
    // missed. A hero reported both ways does no harm, as the key set drops the duplicate.
    Subscribe();
    Rebuild();
    return Core::RepeatCall::Done;
}

void RosterManager::BeforeShutdown()
{
    // Updates stop here, while the key sets stay readable until Shutdown clears them. Dispose
    // releases the same handle again, which also covers a path that skips this step.
    m_rosterIncomingChannels.Dispose();
}

Core::RepeatCall RosterManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    return Core::RepeatCall::Done;
}

void RosterManager::Dispose()
{
    m_playableCharacterKeysSet.Clear();
    m_unlockedCharacterKeysSet.Clear();
    m_rosterIncomingChannels.Dispose();
}

void RosterManager::Subscribe()
{
    Log().Trace("Initializing.");
    // One handle for every subscription: a restart disposes the old ones before subscribing again.
    m_rosterIncomingChannels.Dispose();
    // The assignment starts the handle afresh and the Move calls below add to it. The handlers
    // capture this, so the handle must be disposed before the manager goes away.
    m_rosterIncomingChannels = Core::StaticCh<EvtGmtReceived>::Subscribe([this](const EvtGmtReceived&) { Rebuild(); });
    m_rosterIncomingChannels.Move(StateChannels::SubscribeRecords<PlayerCharacter>([this](const PlayerCharacter& record)
                                                                                   { OnRecordUpdate(record); }));
    // The hero key is read from the deleted record that comes with the message. Listeners get the
    // same event as for a change, so they have to look the record up again to tell the two apart.
    m_rosterIncomingChannels.Move(StateChannels::SubscribeDeleted<PlayerCharacter>(
        [](const Core::Deleted<PlayerCharacter>& gone)
        {
            Log().Trace("Received a delete message for PlayerCharacter {0}", gone.Value.RefCiCharacterInfo);
            Core::StaticCh<EvtPlayerCharacterUpdate>::Send(EvtPlayerCharacterUpdate{gone.Value.RefCiCharacterInfo});
        }));
}

void RosterManager::Rebuild()
{
    // Both sets are emptied before anything is sent, so a listener of the first event below finds
    // the playable keys complete and the unlocked ones still empty. Unlocked heroes can be relied
    // on from the second event on.
    m_playableCharacterKeysSet.Clear();
    m_unlockedCharacterKeysSet.Clear();
    // The set is keyed by the hero that the template refers to, not by the template's own id. Two
    // templates for one hero leave a single key and log an error.
    for (const auto& [id, playable] : Gmt().GetAll<Protos::Gmt::PlayableCharacterProto>())
        if (!m_playableCharacterKeysSet.Add(playable.RefCiCharacterInfo))
            Log().Error("{0} was already present in the Character Key Set.", playable.RefCiCharacterInfo);
    Log().Trace("Playables loaded, broadcasting");
    Core::StaticCh<EvtPlayableCharacterSetLoaded>::Send(EvtPlayableCharacterSetLoaded{});

    auto walk = Inventory().Enumerate<PlayerCharacter>();
    // A second record for the same hero is dropped without a message. Heroes found here send no
    // EvtPlayerCharacterUnlocked; the one event after the walk stands for the whole set.
    for (auto step = walk.MoveNext(); step && *step; step = walk.MoveNext())
        m_unlockedCharacterKeysSet.Add(walk.Current().RefCiCharacterInfo);
    Log().Trace("Player characters loaded, broadcasting");
    Core::StaticCh<EvtUnlockedCharacterSetLoaded>::Send(EvtUnlockedCharacterSetLoaded{});
}

void RosterManager::OnRecordUpdate(const PlayerCharacter& record)
{
    const std::string& key = record.RefCiCharacterInfo;
    Log().Trace("Received an update for PlayerCharacter {0}", key);
    Log().Trace("Updating Player Character Entry: {0}", key);
    // The key is added before the events go out, so listeners already see the hero as unlocked. A
    // hero's first record sends the unlocked event and then the update; a later level change sends
    // the update alone.
    if (m_unlockedCharacterKeysSet.Add(key))
        Core::StaticCh<EvtPlayerCharacterUnlocked>::Send(EvtPlayerCharacterUnlocked{key});
    Core::StaticCh<EvtPlayerCharacterUpdate>::Send(EvtPlayerCharacterUpdate{key});
}

std::vector<std::string> RosterManager::GetAllPlayableCharacterKeysSet() const
{
    std::vector<std::string> keys;
    for (const auto& key : m_playableCharacterKeysSet.Keys())
        if (!IsAvatar(key))
            keys.push_back(key);
    return keys;
}

std::vector<std::string> RosterManager::GetUnlockedCharacterKeysSet(bool filterUnavailable) const
{
    std::vector<std::string> keys;
    const auto* installed = Core::Singleton<IRosterManager>::Get(); // Get: a roster not installed answers itself
    // Availability is asked of the installed roster rather than of this object, so an installed
    // replacement decides what the filter lets through.
    const auto* roster = installed != nullptr ? installed : this;
    for (const auto& key : m_unlockedCharacterKeysSet.Keys())
    {
        if (IsAvatar(key))
            continue;
        if (filterUnavailable && !roster->IsCharacterAvailable(key))
            continue;
        keys.push_back(key);
    }
    return keys;
}

const Protos::Gmt::CharacterInfoProto* RosterManager::GetCharacterInfo(std::string_view key) const
{
    return Gmt().TryGet<Protos::Gmt::CharacterInfoProto>(key);
}

const PlayerCharacter* RosterManager::GetPlayerCharacter(std::string_view key) const
{
    return Inventory().Get<PlayerCharacter>(key);
}

const Protos::Gmt::PlayableCharacterProto* RosterManager::GetPlayableCharacter(std::string_view key) const
{
    return Gmt().TryGet<Protos::Gmt::PlayableCharacterProto>(key);
}

const PlayerCharacter* RosterManager::RecordOrLookup(std::string_view key, const PlayerCharacter* record) const
{
    // A record passed by the caller wins over the inventory's, which saves a lookup and lets
    // figures be worked out for a record that the inventory does not hold.
    return record != nullptr ? record : GetPlayerCharacter(key);
}

std::optional<std::string> RosterManager::GetCharacterName(std::string_view key) const
{
    // An empty key gives an empty name, while an unknown hero gives no value at all, so callers
    // can tell the two apart.
    if (key.empty())
        return std::string();
    const auto* info = GetCharacterInfo(key);
    if (info == nullptr)
        return std::nullopt;
    // Cuts the name at its first parenthesis: "Hero (Alt)" becomes "Hero " with the space kept.
    // Without a parenthesis, find returns npos and substr takes the whole name.
    return info->Name.substr(0, info->Name.find('('));
}

Protos::Common::CharacterRarity RosterManager::GetCharacterRarity(std::string_view key) const
{
    const auto* info = GetCharacterInfo(key);
    return info != nullptr ? info->Rarity : Protos::Common::CharacterRarity::CR_UNSET;
}

bool RosterManager::IsCharacterAlignment(std::string_view key, Protos::Common::CharacterAlignment alignment) const
{
    const auto* info = GetCharacterInfo(key);
    if (info == nullptr)
        return false;
    // The unset alignment works as a wildcard, but only for a known hero, because the missing-info
    // test comes first. IsCharacterRank follows the same order.
    return alignment == Protos::Common::CharacterAlignment::CA_UNSET || info->Alignment == alignment;
}

bool RosterManager::IsCharacterRank(std::string_view key, Protos::Common::CharacterRank rank) const
{
    const auto* info = GetCharacterInfo(key);
    if (info == nullptr)
        return false;
    return rank == Protos::Common::CharacterRank::CRNK_UNSET || info->Rank == rank;
}

bool RosterManager::HasCharacterFactionId(std::string_view key, std::string_view factionId) const
{
    // Tested before the hero is looked up, so an empty faction matches even an unknown key, unlike
    // the wildcards for alignment, rank and trait.
    if (factionId.empty())
        return true;
    const auto* info = GetCharacterInfo(key);
    if (info == nullptr)
        return false;
    return std::find(info->RefFacFactions.begin(), info->RefFacFactions.end(), factionId) != info->RefFacFactions.end();
}

bool RosterManager::HasCharacterTrait(std::string_view key, Protos::Common::CharacterTrait trait) const
{
    const auto* info = GetCharacterInfo(key);
    if (info == nullptr)
        return false;
    // Trait value 0 is the wildcard and matches any known hero, even one with no traits.
    return static_cast<int>(trait) == 0 ||
           std::find(info->TraitsSet.begin(), info->TraitsSet.end(), trait) != info->TraitsSet.end();
}

const std::vector<Protos::Common::CharacterTrait>*
RosterManager::GetCharacterTraitsSet(std::string_view id, const Protos::Gmt::CharacterInfoProto* info) const
{
    // When info is given, id is not read, so the two must mean the same hero. The result points
    // into the template itself and is no copy; it is null for an unknown hero.
    const auto* found = info != nullptr ? info : GetCharacterInfo(id);
    return found != nullptr ? &found->TraitsSet : nullptr;
}

const std::vector<std::string>* RosterManager::GetCharacterFactionIds(std::string_view id,
                                                                      const Protos::Gmt::CharacterInfoProto* info) const
{
    const auto* found = info != nullptr ? info : GetCharacterInfo(id);
    return found != nullptr ? &found->RefFacFactions : nullptr;
}

std::string RosterManager::ResolveGenericCharacterId(std::string_view key,
                                                     const IExpressionVariableProvider* provider) const
{
    // A key that names a known hero is returned as it is. Anything else is taken as generic and
    // replaced by the provider's value, which is not checked against the templates; without a
    // provider the result is empty.
    if (!key.empty() && GetCharacterInfo(key) != nullptr)
        return std::string(key);
    if (provider != nullptr)
        return provider->GetStringValue(GENERIC_CHAR_ID_CONTEXT_KEY);
    return {};
}

bool RosterManager::IsCharacterAvailable(std::string_view id) const
{
    if (id.empty() || IsAvatar(id))
        return false;
    const auto* record = GetPlayerCharacter(id);
    // Any status makes the hero unavailable, whatever its reason or expiry: the server clears it when it ends.
    return record != nullptr && !record->AvailabilityStatus.HasValue();
}

Protos::Inventory::AvailabilityStatus RosterManager::GetCharacterAvailability(std::string_view id,
                                                                              const PlayerCharacter* record) const
{
    // The avatar gets an empty status and no warning, because it is not treated as a roster hero.
    if (IsAvatar(id))
        return {};
    const auto* found = RecordOrLookup(id, record);
    // A missing record is only logged here: AvailabilityOf still receives the id and the null
    // pointer and decides the status.
    if (found == nullptr)
        Log().Warning("Player character of id {0} could not be found.", id);
    return Protos::Inventory::AvailabilityOf(id, found);
}

std::map<int, std::string> RosterManager::GetCharactersInLoadout() const
{
    std::map<int, std::string> slots;
    const auto* profile = Inventory().Get<Protos::PlayerProfileProto>("true");
    if (profile == nullptr || !profile->CharacterLoadout.HasValue())
        return slots;
    // The result is an ordered map, so callers walk the slots in ascending order whatever the
    // order of the source. No profile or no loadout gives an empty map.
    for (const auto& [slot, key] : profile->CharacterLoadout.Get().SelectedCharacterLoadout)
        slots[slot] = key;
    return slots;
}

void RosterManager::SetCharacterInLoadout(std::string_view id, int slot, Callback onSuccess, FailureCallback onFailure)
{
    Protos::Rpc::UpdateCharacterLoadoutRequestProto request;
    request.CharacterId = std::string(id);
    request.SlotIndex = slot;
    // Nothing changes locally: GetCharactersInLoadout goes on reading the profile record in the
    // inventory. The reply's content is dropped, as the caller's callback takes no arguments.
    SendWithStatusReason<Protos::Rpc::UpdateCharacterLoadoutResponseProto>(
        request, &Protos::Rpc::UpdateCharacterLoadoutResponseProto::Status,
        [onSuccess = std::move(onSuccess)](const Protos::Rpc::UpdateCharacterLoadoutResponseProto&)
        {
            if (onSuccess)
                onSuccess();
        },
        std::move(onFailure));
}

int RosterManager::ShardCount(std::string_view key) const
{
    const auto* item = Inventory().Get<Protos::Inventory::PlayerVaultItem>(ShardItemId(key));
    // No vault item means no shards, so 0 is an ordinary answer and not an error.
    return item != nullptr ? item->Quantity : 0;
}

std::vector<std::string> RosterManager::GetRosterSortedByUnlocked() const
{
    // Unlocked keys start in the playable set's order (those without a playable template after them), so equal
    // shard counts keep that order through the stable sort.
    std::vector<std::pair<int, std::string>> unlocked;
    std::vector<std::string> locked;
    for (const auto& key : GetAllPlayableCharacterKeysSet())
    {
        // Shards are counted for unlocked heroes only; locked ones follow at the end in playable
        // order. With A holding 2 shards, B locked, C holding 5 and D holding 2, the result is C,
        // A, D, B.
        if (m_unlockedCharacterKeysSet.Contains(key))
            unlocked.emplace_back(ShardCount(key), key);
        else
            locked.push_back(key);
    }
    // Passing false keeps heroes that are unavailable at the moment; the roster lists what is
    // owned, not what is free to use.
    for (const auto& key : GetUnlockedCharacterKeysSet(false))
        if (!m_playableCharacterKeysSet.Contains(key))
            unlocked.emplace_back(ShardCount(key), key);
    std::stable_sort(unlocked.begin(), unlocked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> roster;
    roster.reserve(unlocked.size() + locked.size());
    for (auto& entry : unlocked)
        roster.push_back(std::move(entry.second));
    for (auto& key : locked)
        roster.push_back(std::move(key));
    return roster;
}

std::vector<std::string> RosterManager::GetRosterSortedByAlphabetical() const
{
    // The keys come in the order in which Rebuild walked the playable templates.
    return GetAllPlayableCharacterKeysSet();
}

// ---- Developer requests ----

void RosterManager::DevUnlockPlayableCharacters(const std::vector<std::string>& characterKeys, bool showPopup)
{
    Protos::Rpc::DevUnlockCharacterRequestProto request;
    request.RefCiCharacters = characterKeys;
    request.ShowPopup = showPopup;
    if (auto* rpc = Core::Singleton<Platform::Network::IGameRpc>::Get()) // Get: a developer aid, dropped offline
        if (const auto sent = rpc->Send(request); !sent)
            Log().Error("developer unlock not sent: {0}", sent.Error().Message);
}

void RosterManager::DevLockPlayableCharacters(const std::vector<std::string>& idList)
{
    Protos::Rpc::DevChangeInventoryItemsRequestProto request;
    for (const auto& id : idList)
    {
        request.Deleted.emplace_back().SetCharacter(id);
        // The key leaves the unlocked set at once, without waiting for an answer and without an
        // event. A later Rebuild adds it again if the inventory still holds the record.
        m_unlockedCharacterKeysSet.Remove(id);
    }
    if (auto* rpc = Core::Singleton<Platform::Network::IGameRpc>::Get()) // Get: a developer aid, dropped offline
        if (const auto sent = rpc->Send(request); !sent)
            Log().Error("developer lock not sent: {0}", sent.Error().Message);
}

void RosterManager::DevSetPlayerCharacterLevels(const std::vector<std::string>& characterKeys, int goalLevel,
                                                bool showPopup, bool setRank)
{
    Protos::Rpc::DevSetCharacterLevelRequestProto request;
    request.RefCiCharacters = characterKeys;
    request.Level = goalLevel;
    request.ShowPopup = showPopup;
    request.SetRank = setRank;
    // A failed send is only logged. No level changes here: GetPlayerCharacterLevel goes on reading
    // the inventory record.
    if (auto* rpc = Core::Singleton<Platform::Network::IGameRpc>::Get()) // Get: a developer aid, dropped offline
        if (const auto sent = rpc->Send(request); !sent)
            Log().Error("developer level change not sent: {0}", sent.Error().Message);
}

// ---- Figures ----

int RosterManager::GetPlayerCharacterLevel(std::string_view key, const PlayerCharacter* record) const
{
    if (IsAvatar(key))
        return 0;
    const auto* found = RecordOrLookup(key, record);
    // Both a record and an unlocked key are needed, so a record passed in for a hero that is not
    // in the unlocked set still gives 0. GetPlayerCharacterRank applies the same test.
    return found != nullptr && m_unlockedCharacterKeysSet.Contains(key) ? found->Level : 0;
}

int RosterManager::GetPlayerCharacterRank(std::string_view key, const PlayerCharacter* record) const
{
    if (IsAvatar(key))
        return 0;
    const auto* found = RecordOrLookup(key, record);
    return found != nullptr && m_unlockedCharacterKeysSet.Contains(key) ? found->Rank : 0;
}

int RosterManager::GetCharacterLevelShardRequirement(std::string_view key) const
{
    // Get yields a reference with no null to test, so this method is meant for keys that have a
    // playable template and a leveling template. The other lookups by key mostly use TryGet and
    // fall back to 0.
    const auto& playable = Gmt().Get<Protos::Gmt::PlayableCharacterProto>(key);
    const auto* record = GetPlayerCharacter(key);
    const auto& leveling = Gmt().Get<Protos::Gmt::CharacterLevelingProto>(playable.RefClLeveling);
    // The record's level comes from the server: a negative one names no entry.
    const auto* level = At(leveling.Levels, record != nullptr ? record->Level : 0);
    return level != nullptr ? level->Shards : 0;
}

int RosterManager::GetCharacterMaxRank(std::string_view key) const
{
    const auto* playable = GetPlayableCharacter(key);
    if (playable == nullptr)
        return 0;
    const auto* progression = Gmt().TryGet<Protos::Gmt::CharacterRankProgressionProto>(playable->RefCrpRankProgression);
    if (progression == nullptr)
        return 0;
    // Starting at 1 gives a progression without entries a maximum of 1, while 0 is kept for a
    // missing template. The loop takes the highest rank, so the entries need no order.
    int maxRank = 1;
    for (const auto& rank : progression->Ranks)
        maxRank = std::max(maxRank, rank.CharacterRank);
    return maxRank;
}

int RosterManager::GetCharacterRankExpForRank(std::string_view key, int rank) const
{
    const auto* playable = GetPlayableCharacter(key);
    if (playable == nullptr)
        return 0;
    const auto* progression = Gmt().TryGet<Protos::Gmt::CharacterRankProgressionProto>(playable->RefCrpRankProgression);
    if (progression == nullptr)
        return 0;
    // Ranks count from 1 and positions from 0, so rank 1 reads entry 0, and rank 0 gives position
    // -1 and thus 0 experience. Widening before the subtraction keeps even the lowest int from
    // overflowing. The entry is chosen by position, not by its CharacterRank field.
    const auto* entry = At(progression->Ranks, static_cast<std::int64_t>(rank) - 1);
    return entry != nullptr ? entry->RankExperience : 0;
}

const Protos::Gmt::CharacterSkillSetProto*
RosterManager::GetCharacterSkillSetOfType(std::string_view key, Protos::Common::SkillSetType skillType) const
{
    const auto* playable = GetPlayableCharacter(key);
    if (playable == nullptr)
    {
        Log().Error("Tried to retrieve a proto for an invalid character id: '{0}'", key);
        return nullptr;
    }
    // The first link of the wanted type wins. The returned pointer refers to the template that the
    // template manager hands out, not to a copy.
    for (const auto& link : playable->SkillSets)
        if (link.SetType == skillType)
            return &Gmt().Get<Protos::Gmt::CharacterSkillSetProto>(link.RefCssCharacterSkillSet);
    Log().Error("Did not find any skills for character {0} of type {1}", key, Protocol::EnumNameOrNumber(skillType));
    return nullptr;
}

bool RosterManager::SkillSetUses(std::string_view key, Protos::Common::SkillSetType setType,
                                 Protos::Common::CharacterSkillType skillType) const
{
    const auto* set = GetCharacterSkillSetOfType(key, setType);
    // A hero without a set of this type counts as not using the skill.
    // GetAllPlayableCharactersWithOutSkill therefore lists such heroes too, and each of these
    // lookups logs an error.
    if (set == nullptr)
        return false;
    return std::any_of(set->Skills.begin(), set->Skills.end(),
                       [skillType](const auto& skill) { return skill.Type == skillType; });
}

std::vector<std::string>
RosterManager::GetUnlockedCharactersWithSkill(Protos::Common::SkillSetType setType,
                                              Protos::Common::CharacterSkillType skillType) const
{
    std::vector<std::string> keys;
    for (const auto& key : GetUnlockedCharacterKeysSet(false))
        if (SkillSetUses(key, setType, skillType))
            keys.push_back(key);
    return keys;
}

std::vector<std::string>
RosterManager::GetAllPlayableCharactersWithOutSkill(Protos::Common::SkillSetType setType,
                                                    Protos::Common::CharacterSkillType skillType) const
{
    std::vector<std::string> keys;
    for (const auto& key : GetAllPlayableCharacterKeysSet())
        if (!SkillSetUses(key, setType, skillType))
            keys.push_back(key);
    return keys;
}

int RosterManager::GetSkillRatingForCharacter(std::string_view id, int characterLevel,
                                              Protos::Common::SkillSetType setType,
                                              Protos::Common::CharacterSkillType skillType) const
{
    const auto* set = GetCharacterSkillSetOfType(id, setType);
    if (set == nullptr)
        return 0;
    // The first skill of the type decides, and its curve is read at the level passed in, not at
    // the hero's own. A hero that lacks the skill rates 0.
    for (const auto& skill : set->Skills)
        if (skill.Type == skillType)
            return Core::Singleton<Rules::IValueCurveManager>::Require().EvaluateCurveInt(
                Gmt().Get<Protos::Gmt::ValueCurveProto>(skill.RefVcValue), characterLevel);
    return 0;
}

int RosterManager::GetSkillPowerForCharacter(std::string_view id, Protos::Common::SkillSetType setType,
                                             Protos::Common::CharacterSkillType skillType) const
{
    const auto* config = Gmt().TryGet<Protos::Gmt::CharacterConfigValuesProto>("CharacterConfigValues");
    if (config == nullptr)
        return 0;
    const auto* record = GetPlayerCharacter(id);
    // The level comes from the inventory record, so a hero that the player does not hold has power
    // 0 in every skill.
    if (record == nullptr)
        return 0;
    const int level = record->Level;
    const int rating = GetSkillRatingForCharacter(id, level, setType, skillType);
    // The level curve is built first and then scaled. Level 4 with exponent 2, multiplier 3, add
    // 2, base percent 0.5 and rating 5 gives (16 * 3 + 2) * 0.5 * 5 = 125. The factors are widened
    // to double so that no step is worked out in int or float.
    const double power =
        (Rules::CombatMath::Pow(static_cast<double>(level), static_cast<double>(config->SkillExponent)) *
             static_cast<double>(config->SkillMultiplier) +
         static_cast<double>(config->SkillAdd)) *
        static_cast<double>(config->SkillBaseStatPercent) * static_cast<double>(rating);
    if (!std::isfinite(power))
        Log().Error("skill power of {0} at level {1} is {2}; read as {3}", id, level, power,
                    Rules::CombatMath::RoundHalfEven(power));
    return Rules::CombatMath::RoundHalfEven(power);
}

std::vector<IRosterManager::SkillPair>
RosterManager::GetCharacterAllSkills(std::string_view key, const Protos::Gmt::PlayableCharacterProto* playable,
                                     bool sorted) const
{
    std::vector<SkillPair> skills;
    // A template passed in replaces the lookup, but sorting still works out power by key, so both
    // must belong to the same hero.
    const auto* found = playable != nullptr ? playable : GetPlayableCharacter(key);
    if (found == nullptr)
        return skills;
    // A link whose skill set has no template is skipped, and the remaining sets are still listed.
    for (const auto& link : found->SkillSets)
        if (const auto* set = Gmt().TryGet<Protos::Gmt::CharacterSkillSetProto>(link.RefCssCharacterSkillSet))
            for (const auto& skill : set->Skills)
                skills.emplace_back(link.SetType, skill.Type);
    if (sorted)
    {
        // Power is worked out once per skill before sorting, since each value takes several
        // lookups. The order is weakest first, and ties keep the template order: powers 30, 10, 30
        // come out as 10 and then the two 30s as they stood. Without a record all powers are 0 and
        // nothing moves.
        std::vector<std::pair<int, SkillPair>> powered;
        powered.reserve(skills.size());
        for (const auto& pair : skills)
            powered.emplace_back(GetSkillPowerForCharacter(key, pair.first, pair.second), pair);
        std::stable_sort(powered.begin(), powered.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < skills.size(); ++i)
            skills[i] = powered[i].second;
    }
    return skills;
}

std::vector<Protos::Gmt::Combat::ActionTask> RosterManager::GetCharacterAbilities(std::string_view id,
                                                                                  std::optional<int> version) const
{
    std::vector<Protos::Gmt::Combat::ActionTask> abilities;
    const bool avatar = IsAvatar(id);
    const auto* playable = GetPlayableCharacter(id);
    // Only the avatar may lack a playable template. This test is also what makes reading playable
    // in the next statement valid.
    if (playable == nullptr && !avatar)
        return abilities;
    const std::string combatId = avatar ? std::string(AVATAR_NAME) : playable->RefCcocCombatData;
    const auto* character = Gmt().TryGet<Protos::Gmt::Combat::CharacterProto>(combatId);
    if (character == nullptr)
        return abilities;
    const auto* entry = At(character->Version, version.value_or(DEFAULT_COLLECTIBLE_ID));
    if (entry == nullptr)
        return abilities;
    // Inline versions are not resolved by name here, so only an entry that refers to a version can
    // lead to abilities.
    const auto* proto = Gmt().TryGet<CombatCoreCharacterVersion>(VersionId(*entry, false));
    if (proto == nullptr)
        return abilities;
    const auto want = avatar ? VersionPart::Avatar : VersionPart::Collectible;
    // The version must hold the part that is read below: the avatar part for the avatar, the
    // collectible part for the other heroes.
    if (proto->OneofVersionCase() != want)
        return abilities;
    // Adds an ability only when it is set, refers to a task by id and that id is not empty. The
    // result has from 0 to 2 entries, and a position does not tell the slot: if only Ability02 is
    // set, it comes first.
    const auto add = [&abilities](const Protocol::MessageField<Protos::Gmt::Combat::ActionTaskWrapper>& ability)
    {
        if (!ability.HasValue() || ability.Get().OneofTaskCase() !=
                                       Protos::Gmt::Combat::ActionTaskWrapper::OneofTaskOneofCase::RefCcoaActionTaskId)
            return;
        const auto& taskId = ability.Get().RefCcoaActionTaskId();
        if (!taskId.empty())
            abilities.push_back(Gmt().Get<Protos::Gmt::Combat::ActionTask>(taskId));
    };
    if (avatar)
    {
        add(proto->Avatar().Ability01);
        add(proto->Avatar().Ability02);
    }
    else
    {
        add(proto->Collectible().Ability01);
        add(proto->Collectible().Ability02);
    }
    return abilities;
}

int RosterManager::GetCostForCharacters(const std::vector<std::string>& ids) const
{
    std::int64_t total = 0;
    for (const auto& id : ids)
    {
        const auto* playable = GetPlayableCharacter(id);
        if (playable == nullptr)
            continue;
        const auto* record = GetPlayerCharacter(id);
        const auto* curve = Gmt().TryGet<Protos::Gmt::ValueCurveProto>(playable->RefVcChargeScale);
        // A hero without a record or a charge curve adds nothing. The curve is read at the
        // record's TimesUsed, and an id listed twice is counted twice.
        if (record != nullptr && curve != nullptr)
            total += Core::Singleton<Rules::IValueCurveManager>::Require().EvaluateCurveInt(*curve, record->TimesUsed);
    }
    // Many heroes at extreme curve values would overflow an int: the total holds at its ends.
    return static_cast<int>(
        std::clamp<std::int64_t>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int RosterManager::CombatFigure(Figure figure, std::string_view id, const PlayerCharacter* record, int lvl,
                                std::optional<int> characterVersion) const
{
    const auto* found = RecordOrLookup(id, record);
    // The id is used directly as the key of the combat character, unlike in GetCharacterAbilities,
    // which goes through the playable template's RefCcocCombatData.
    const auto* character = Gmt().TryGet<Protos::Gmt::Combat::CharacterProto>(id);
    if (character == nullptr)
    {
        Log().Error("Character proto for {0} does not exist!", id);
        return -1;
    }
    const auto& constants =
        Gmt().Get<Protos::Gmt::Combat::CombatConstantsProto>(Rules::CombatStatCalculator::COMBAT_CONSTANTS_DATA_GMT_ID);
    // A level below 1 means "use the record's". With a record at level 12, lvl 0 gives 12 and lvl
    // 20 gives 20. Without a record lvl is not used, and the player's own level takes its place.
    if (lvl < 1 && found != nullptr)
        lvl = found->Level;
    const int level = found != nullptr ? lvl : Core::Singleton<IPlayerManager>::Require().PlayerLevel();
    const Rules::GeneralCombatCharacterData data(std::string(id), level, std::nullopt, "", "");

    const auto* entry = At(character->Version, characterVersion.value_or(DEFAULT_COLLECTIBLE_ID));
    // An entry outside the list or an unresolved version ends as an empty id, which skips the
    // lookup and leaves part at None.
    const std::string versionId = entry != nullptr ? VersionId(*entry, figure == Figure::Health) : std::string();
    const auto* version = versionId.empty() ? nullptr : Gmt().TryGet<CombatCoreCharacterVersion>(versionId);
    const auto part = version != nullptr ? version->OneofVersionCase() : VersionPart::None;
    // A collectible version has no part that these figures read, so it gives -1 without an error
    // in the log.
    if (part == VersionPart::Collectible)
        return -1;
    // The part a figure reads: health the NPC part of an NPC version and the avatar part otherwise; the other
    // figures the avatar part for the player's avatar and the NPC part for everyone else. A version that lacks
    // that part gives no figure, like a missing one.
    VersionPart wanted = VersionPart::Npc;
    if (figure == Figure::Health)
        wanted = part == VersionPart::Npc ? VersionPart::Npc : VersionPart::Avatar;
    else if (IsAvatar(id))
        wanted = VersionPart::Avatar;
    // None never equals the wanted part, so a missing version ends here too, and past this test
    // version is not null. -1 marks "no figure", which callers can tell from a real 0.
    if (part != wanted)
    {
        Log().Error("Character version proto for {0} does not exist!", versionId);
        return -1;
    }
    // After the test above part is either Npc or Avatar, so the oneof is read only through the
    // member that it holds.
    const Multipliers mods =
        part == VersionPart::Npc ? MultipliersOf(version->Npc()) : MultipliersOf(version->Avatar());
    switch (figure)
    {
    case Figure::Health:
        return Rules::CombatStatCalculator::GetTotalHealth(constants, level, &data, mods.Hp);
    case Figure::Shield:
        return Rules::CombatStatCalculator::GetTotalShields(constants, level, &data, mods.Shield);
    case Figure::Attack:
        return Rules::CombatStatCalculator::GetTotalAttack(constants, level, &data, mods.Attack);
    case Figure::Defense:
        return Rules::CombatStatCalculator::GetTotalDefense(constants, level, &data, mods.Defense);
    }
    // Reached only by a value outside the four figures; the switch has no default, so a new Figure
    // needs its own case.
    return -1;
}

int RosterManager::GetCharacterTotalHealth(std::string_view id, const PlayerCharacter* record, int lvl,
                                           std::optional<int> characterVersion) const
{
    // Health can succeed where the other figures give -1: it follows the part that the version
    // holds, while they follow the id. An avatar version under another hero's id, or an NPC
    // version under the avatar's, gives health only.
    return CombatFigure(Figure::Health, id, record, lvl, characterVersion);
}

int RosterManager::GetCharacterTotalShield(std::string_view id, const PlayerCharacter* record, int lvl,
                                           std::optional<int> characterVersion) const
{
    return CombatFigure(Figure::Shield, id, record, lvl, characterVersion);
}

int RosterManager::GetCharacterAttackValue(std::string_view id, const PlayerCharacter* record, int lvl,
                                           std::optional<int> characterVersion) const
{
    return CombatFigure(Figure::Attack, id, record, lvl, characterVersion);
}

int RosterManager::GetCharacterDefenseValue(std::string_view id, const PlayerCharacter* record, int lvl,
                                            std::optional<int> characterVersion) const
{
    return CombatFigure(Figure::Defense, id, record, lvl, characterVersion);
}

} // namespace Ruvadi::State
