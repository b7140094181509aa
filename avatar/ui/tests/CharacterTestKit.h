/*
 * Keeps each test double as a plain object with public fields, paired in CharacterStage with the
 * Restore that puts it in its Core::Singleton slot. The code under test asks the slot, and the
 * answer is read from those fields at the moment of the call, so a test may change a value between
 * two calls without installing anything again. Per-hero answers go through SetRoster::Facts, while
 * shards, the level entitlement and the profile go through RecordInventory::FindRecord. The two
 * stores know nothing of each other, so a test that needs them to agree sets both.
 */
#pragma once
// What the character screens' tests stand on: a roster whose answers the test sets per hero, an inventory of
// vault items, entitlements and the player's profile, a player with an alias, a millisecond clock, the element
// registry, the trigger bus, the frame loop and a text manager without tables (every key shows as itself), each
// installed for the stage's life. Test-only.

#include "core/Singleton.h"
#include "core/tests/FakeFrameLoop.h"
#include "protocol/core/PlayerProfile.msg.h"
#include "protocol/heroes/CharacterInfo.msg.h"
#include "protocol/inventory/AccountRecords.h"
#include "protocol/inventory/InventoryRecordKeys.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "state/api/IClockManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IPlayerManager.h"
#include "state/api/IRosterManager.h"
#include "state/api/tests/ReadOnlyInventory.h"
#include "state/rules/GmtStore.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/tests/ElementTestKit.h"
#include "ui/framework/text/TextManager.h"

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Ruvadi::Avatar::UI::Testing
{

namespace Gmt = Protos::Gmt;
namespace Inv = Protos::Inventory;

// One hero's answers; a hero without a row answers zeros and null.
struct HeroFacts
{
    // The defaults equal what a missing row answers, so a zero does not tell a test whether the
    // hero has a row.
    int Level = 0;
    int Rank = 0;
    // Handed back as it stands, not worked out from Level or Rank; a test that changes the level
    // sets this too.
    int ShardRequirement = 0;
    int TotalHealth = 0;
    int TotalShield = 0;
    int Attack = 0;
    int Defense = 0;
    int Cost = 0;
    // Read by GetCharacterAvailability alone; IsCharacterAvailable answers true whatever stands
    // here.
    Inv::AvailabilityStatus Availability;
    // Left empty, GetPlayerCharacter answers null even though the hero has a row and numbers.
    std::optional<Inv::PlayerCharacter> Record;
    std::optional<Gmt::CharacterInfoProto> Info;
};

// Answers from three independent fields: a row in Heroes does not list the hero in Playable or
// Unlocked, and a listed hero needs no row. Questions with no field behind them get a fixed empty,
// false, zero or null answer.
class SetRoster final : public State::IRosterManager
{
public:
    // The order is the test's own, and both sorted getters return it unchanged.
    std::vector<std::string> Playable;
    std::vector<std::string> Unlocked;
    // The transparent comparator lets a string_view be looked up without building a string. Map
    // nodes do not move, so pointers and references to one hero's facts survive the adding of
    // others.
    std::map<std::string, HeroFacts, std::less<>> Heroes;

    // Null when the hero has no row; otherwise the pointer holds until that row is erased.
    [[nodiscard]] const HeroFacts* Facts(std::string_view key) const
    {
        // A find rather than the index operator, so that asking about an unknown hero does not
        // create a row.
        const auto found = Heroes.find(key);
        return found != Heroes.end() ? &found->second : nullptr;
    }
    // Applies the given accessor to the hero's row, with 0 standing in for a missing one. With an
    // Attack of 40 set for hero "a" alone, asking for "a" gives 40 and for "b" gives 0.
    template <typename F> int Read(std::string_view key, F field) const
    {
        const auto* facts = Facts(key);
        return facts != nullptr ? field(*facts) : 0;
    }

    [[nodiscard]] std::vector<std::string> GetAllPlayableCharacterKeysSet() const override { return Playable; }
    // The flag is ignored: both values give the same list.
    [[nodiscard]] std::vector<std::string> GetUnlockedCharacterKeysSet(bool) const override { return Unlocked; }
    [[nodiscard]] const Gmt::CharacterInfoProto* GetCharacterInfo(std::string_view key) const override
    {
        const auto* facts = Facts(key);
        // Null in two cases, no row or a row without Info. Otherwise the pointer leads into the
        // row itself, so later edits to Info show through it, and resetting Info ends its
        // validity.
        return facts != nullptr && facts->Info ? &*facts->Info : nullptr;
    }
    [[nodiscard]] std::optional<std::string> GetCharacterName(std::string_view key) const override
    {
        // The key serves as the name and is present even for a hero without a row, so a test can
        // expect the key on screen.
        return std::string(key);
    }
    [[nodiscard]] Protos::Common::CharacterRarity GetCharacterRarity(std::string_view) const override { return {}; }
    [[nodiscard]] bool IsCharacterAlignment(std::string_view, Protos::Common::CharacterAlignment) const override
    {
        return false;
    }
    [[nodiscard]] bool IsCharacterRank(std::string_view, Protos::Common::CharacterRank) const override { return false; }
    [[nodiscard]] bool HasCharacterFactionId(std::string_view, std::string_view) const override { return false; }
    [[nodiscard]] bool HasCharacterTrait(std::string_view, Protos::Common::CharacterTrait) const override
    {
        return false;
    }
    [[nodiscard]] const Inv::PlayerCharacter* GetPlayerCharacter(std::string_view key) const override
    {
        const auto* facts = Facts(key);
        return facts != nullptr && facts->Record ? &*facts->Record : nullptr;
    }
    [[nodiscard]] const Gmt::PlayableCharacterProto* GetPlayableCharacter(std::string_view) const override
    {
        return nullptr;
    }
    [[nodiscard]] std::vector<SkillPair> GetCharacterAllSkills(std::string_view, const Gmt::PlayableCharacterProto*,
                                                               bool) const override
    {
        return {};
    }
    [[nodiscard]] const Gmt::CharacterSkillSetProto*
    GetCharacterSkillSetOfType(std::string_view, Protos::Common::SkillSetType) const override
    {
        return nullptr;
    }
    [[nodiscard]] int GetCharacterLevelShardRequirement(std::string_view key) const override
    {
        return Read(key, [](const HeroFacts& f) { return f.ShardRequirement; });
    }
    // The record passed in is ignored here and in the other getters that take one: the answer
    // comes from the row found by key, not from the fields of Record.
    [[nodiscard]] int GetPlayerCharacterLevel(std::string_view key, const Inv::PlayerCharacter*) const override
    {
        return Read(key, [](const HeroFacts& f) { return f.Level; });
    }
    [[nodiscard]] int GetPlayerCharacterRank(std::string_view key, const Inv::PlayerCharacter*) const override
    {
        return Read(key, [](const HeroFacts& f) { return f.Rank; });
    }
    [[nodiscard]] int GetCharacterMaxRank(std::string_view) const override { return 0; }
    [[nodiscard]] int GetCharacterRankExpForRank(std::string_view, int) const override { return 0; }
    [[nodiscard]] std::vector<std::string>
    GetUnlockedCharactersWithSkill(Protos::Common::SkillSetType, Protos::Common::CharacterSkillType) const override
    {
        return {};
    }
    [[nodiscard]] std::vector<std::string>
    GetAllPlayableCharactersWithOutSkill(Protos::Common::SkillSetType,
                                         Protos::Common::CharacterSkillType) const override
    {
        return {};
    }
    [[nodiscard]] int GetSkillRatingForCharacter(std::string_view, int, Protos::Common::SkillSetType,
                                                 Protos::Common::CharacterSkillType) const override
    {
        return 0;
    }
    [[nodiscard]] int GetSkillPowerForCharacter(std::string_view, Protos::Common::SkillSetType,
                                                Protos::Common::CharacterSkillType) const override
    {
        return 0;
    }
    [[nodiscard]] const std::vector<Protos::Common::CharacterTrait>*
    GetCharacterTraitsSet(std::string_view, const Gmt::CharacterInfoProto*) const override
    {
        return nullptr;
    }
    [[nodiscard]] std::vector<Gmt::Combat::ActionTask> GetCharacterAbilities(std::string_view,
                                                                             std::optional<int>) const override
    {
        return {};
    }
    [[nodiscard]] const std::vector<std::string>* GetCharacterFactionIds(std::string_view,
                                                                         const Gmt::CharacterInfoProto*) const override
    {
        return nullptr;
    }
    [[nodiscard]] std::string_view GenericCharacterIdContextKey() const override { return "GenericCharacterId"; }
    [[nodiscard]] std::string ResolveGenericCharacterId(std::string_view key,
                                                        const State::IExpressionVariableProvider*) const override
    {
        // Comes back unchanged, and the variable provider is not consulted.
        return std::string(key);
    }
    [[nodiscard]] int GetCostForCharacters(const std::vector<std::string>& ids) const override
    {
        // Only the first id counts: costs of 5 and 7 for two ids give 5, not 12. The empty check
        // comes first because front() on an empty vector is undefined.
        return ids.empty() ? 0 : Read(ids.front(), [](const HeroFacts& f) { return f.Cost; });
    }
    [[nodiscard]] bool IsCharacterAvailable(std::string_view) const override { return true; }
    [[nodiscard]] Inv::AvailabilityStatus GetCharacterAvailability(std::string_view key,
                                                                   const Inv::PlayerCharacter*) const override
    {
        const auto* facts = Facts(key);
        return facts != nullptr ? facts->Availability : Inv::AvailabilityStatus();
    }
    [[nodiscard]] int GetCharacterTotalHealth(std::string_view key, const Inv::PlayerCharacter*, int,
                                              std::optional<int>) const override
    {
        // The int and the optional int are ignored, here and in the three getters below, so asking
        // for other values of them gives the same total.
        return Read(key, [](const HeroFacts& f) { return f.TotalHealth; });
    }
    [[nodiscard]] int GetCharacterTotalShield(std::string_view key, const Inv::PlayerCharacter*, int,
                                              std::optional<int>) const override
    {
        return Read(key, [](const HeroFacts& f) { return f.TotalShield; });
    }
    [[nodiscard]] int GetCharacterAttackValue(std::string_view key, const Inv::PlayerCharacter*, int,
                                              std::optional<int>) const override
    {
        return Read(key, [](const HeroFacts& f) { return f.Attack; });
    }
    [[nodiscard]] int GetCharacterDefenseValue(std::string_view key, const Inv::PlayerCharacter*, int,
                                               std::optional<int>) const override
    {
        return Read(key, [](const HeroFacts& f) { return f.Defense; });
    }
    [[nodiscard]] std::map<int, std::string> GetCharactersInLoadout() const override { return {}; }
    // Neither callback is run and nothing is stored, so the loadout stays empty after this call.
    void SetCharacterInLoadout(std::string_view, int, Callback, FailureCallback) override {}
    [[nodiscard]] std::vector<std::string> GetRosterSortedByUnlocked() const override { return Playable; }
    [[nodiscard]] std::vector<std::string> GetRosterSortedByAlphabetical() const override { return Playable; }
};

// Vault items, entitlements and the player's profile, found by key; read only.
class RecordInventory final : public State::Testing::ReadOnlyInventory
{
public:
    // A deque, since adding at the end leaves references to the earlier items valid, which a
    // vector does not promise when it grows.
    std::deque<Inv::PlayerVaultItem> Vault;
    std::deque<Inv::PlayerEntitlement> Entitlements;
    std::optional<Protos::PlayerProfileProto> Profile;

    // Appends without looking for an earlier item. FindRecord stops at the first match, so 5 and
    // then 9 for one hero still reads 5; to change a quantity, edit the item in Vault.
    void SetShards(const std::string& hero, int quantity)
    {
        auto& item = Vault.emplace_back();
        // The prefix is part of the lookup key: shards set for "a" are found under "Shard_a", not
        // under "a".
        item.RefViId = "Shard_" + hero;
        item.Quantity = quantity;
    }
    // Appends in the same way, so the first value set is the one found. It has no effect on
    // AliasPlayer::PlayerLevel, which stays 1.
    void SetPlayerLevelIndex(int value)
    {
        auto& entitlement = Entitlements.emplace_back();
        // FindRecord matches on Id; the reference field gets the same text, so a reader of either
        // sees one entitlement.
        entitlement.Id = std::string(Inv::kPlayerLevelEntitlement);
        entitlement.RefEnEntitlementId = entitlement.Id;
        entitlement.Value = value;
    }

    // The kind picks the container and the key picks the record in it, by a linear search. A known
    // kind whose key is not found fails the remaining kind checks and ends at nullopt, as an
    // unknown kind does.
    [[nodiscard]] std::optional<Protocol::MessageRef> FindRecord(std::int32_t kind, std::string_view key) const override
    {
        if (kind == Inv::Type2Enum<Inv::PlayerVaultItem>())
            for (const auto& item : Vault)
                if (item.RefViId == key)
                    return Protocol::RefTo(item);
        if (kind == Inv::Type2Enum<Inv::PlayerEntitlement>())
            for (const auto& entitlement : Entitlements)
                if (entitlement.Id == key)
                    return Protocol::RefTo(entitlement);
        // There is one profile at most, so its key is the fixed text "true"; any other key finds
        // nothing, even with Profile set.
        if (kind == Inv::Type2Enum<Protos::PlayerProfileProto>() && Profile && key == "true")
            return Protocol::RefTo(*Profile);
        return std::nullopt;
    }
};

// Only the alias can be set; the other answers are constants.
class AliasPlayer final : public State::IPlayerManager
{
public:
    std::string Alias = "Kit Marlowe";
    [[nodiscard]] std::string PlayerAlias() const override { return Alias; }
    [[nodiscard]] std::optional<std::string> PlayerCodename() const override { return std::nullopt; }
    [[nodiscard]] std::int32_t PlayerLevel() const override { return 1; }
    [[nodiscard]] std::optional<std::string> PlayerId() const override { return std::string("player-1"); }
    [[nodiscard]] std::optional<std::string> HelpshiftPlayerId() const override { return std::nullopt; }
    // Drops both the name and the callback: the codename stays absent and the callback is not run.
    void SetPlayerCodename(const std::string&, CodenameCallback) override {}
    [[nodiscard]] Protos::PlayerLocaleProto GetLocale() const override { return {}; }
    [[nodiscard]] std::optional<Gmt::HeroAttributesProto> GetPlayerAttributes() override { return std::nullopt; }
    [[nodiscard]] std::uint32_t PresetIndex() const override { return 0; }
};

// A clock the test sets in milliseconds; the time left reads "{n}s".
class MillisClock final : public State::IClockManager
{
public:
    // Stands still until the test moves it, so two reads without a change in between are equal.
    std::uint64_t NowMs = 1'700'000'000'000;
    // Mutable because the const GetTimeLeftStr raises it; a test can compare it before and after a
    // step to see whether the text was asked for again.
    mutable int TimeLeftAsked = 0;
    // The date-time getters do not follow NowMs; only the two integer getters below do.
    [[nodiscard]] State::ClockDateTime GetNow() const override { return {}; }
    [[nodiscard]] State::ClockDateTime GetNowUtc() const override { return {}; }
    // Integer division drops the part second: 1,999 ms reads as 1.
    [[nodiscard]] std::uint64_t GetNowUtcInSeconds() const override { return NowMs / 1000; }
    [[nodiscard]] std::uint64_t GetNowUtcInMilliseconds() const override { return NowMs; }
    [[nodiscard]] std::int64_t GetDiff(std::uint64_t lhs, std::uint64_t rhs) const override
    {
        // The unsigned subtraction wraps when rhs is the later time, and the cast turns it back
        // into a negative: 5 and 8 give -3.
        return static_cast<std::int64_t>(lhs - rhs);
    }
    [[nodiscard]] std::string GetTimeLeftStr(std::int64_t seconds) const override
    {
        ++TimeLeftAsked;
        // No rounding into minutes and no clamp at zero: 90 gives "90s" and -5 gives "-5s".
        return std::to_string(seconds) + "s";
    }
    [[nodiscard]] std::int64_t DateTimeToMs(State::ClockDateTime) const override { return 0; }
    [[nodiscard]] State::ClockDateTime MsToDateTime(std::int64_t) const override { return {}; }
};

// The services, installed for the stage's life; declare it before what it serves.
struct CharacterStage
{
    // Members are destroyed in reverse order, so each Restore goes before the object it installed.
    // Keep every service declared above its own swap.
    Ruvadi::UI::Framework::Testing::ListingRegistry Registry;
    Core::Singleton<Ruvadi::UI::Framework::IElementRegistry>::Restore RegistrySwap =
        Core::Singleton<Ruvadi::UI::Framework::IElementRegistry>::Temp(Registry);
    Ruvadi::UI::Framework::Testing::RecordingTriggers Triggers;
    Core::Singleton<State::Rules::ITriggerManager>::Restore TriggersSwap =
        Core::Singleton<State::Rules::ITriggerManager>::Temp(Triggers);
    Core::Testing::FakeFrameLoop Loop;
    SetRoster Roster;
    Core::Singleton<State::IRosterManager>::Restore RosterSwap = Core::Singleton<State::IRosterManager>::Temp(Roster);
    RecordInventory Inventory;
    Core::Singleton<State::IInventoryManager>::Restore InventorySwap =
        Core::Singleton<State::IInventoryManager>::Temp(Inventory);
    AliasPlayer Player;
    Core::Singleton<State::IPlayerManager>::Restore PlayerSwap = Core::Singleton<State::IPlayerManager>::Temp(Player);
    // Held by shared_ptr and passed to Temp as one, unlike the other services, which are passed as
    // plain objects.
    std::shared_ptr<MillisClock> Clock = std::make_shared<MillisClock>();
    Core::Singleton<State::IClockManager>::Restore ClockSwap = Core::Singleton<State::IClockManager>::Temp(Clock);
    State::Rules::GmtStore Templates;
    Core::Singleton<State::IGmtManager>::Restore TemplatesSwap = Core::Singleton<State::IGmtManager>::Temp(Templates);
    Ruvadi::UI::Framework::Text::TextManager Texts;
    Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Restore TextsSwap =
        Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Temp(Texts);

    // The body runs before any member is destroyed, so the registry is emptied while all the
    // services are still installed.
    ~CharacterStage() { Registry.Clear(); }

    // A hero the player owns and has unlocked.
    HeroFacts& OwnedHero(const std::string& key)
    {
        // Creates the row on the first call; a later call for the same key keeps its numbers.
        auto& facts = Roster.Heroes[key];
        // Replaces the record, as the next line does the info, with a fresh one, so call this
        // before filling in either; a second call discards what they held.
        facts.Record.emplace();
        facts.Info.emplace();
        // The check keeps a repeated call from listing the hero twice; the same goes for Unlocked
        // below.
        if (std::find(Roster.Playable.begin(), Roster.Playable.end(), key) == Roster.Playable.end())
            Roster.Playable.push_back(key);
        if (std::find(Roster.Unlocked.begin(), Roster.Unlocked.end(), key) == Roster.Unlocked.end())
            Roster.Unlocked.push_back(key);
        // The reference stays good while further heroes are added, so a test can hold several at
        // once.
        return facts;
    }
};

} // namespace Ruvadi::Avatar::UI::Testing
