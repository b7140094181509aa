/*
 * Declares a manager that holds two ordered key collections and puts read queries, a loadout
 * change and developer commands on top of them. The queries are const and no member is mutable, so
 * asking cannot alter the collections directly; changes belong to the non-const side, meaning the
 * lifecycle steps, the commands and the private handlers. Rebuild takes no input while
 * OnRecordUpdate takes a single record, so a full refresh and a one-hero change have separate
 * entry points.
 */
#pragma once
// The one IRosterManager and IDevRosterManager: keeps the playable and unlocked key sets current from template
// deliveries and hero record changes, and answers every roster query from the templates and records at the moment
// of asking. System "roster_manager" (after "inventory_manager"); installed as Singleton<IRosterManager>. Main
// thread only.

#include "core/ChList.h"
#include "core/ISystem.h"
#include "core/StringHash.h"
#include "state/api/IDevRosterManager.h"
#include "state/api/IRosterManager.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Ruvadi::Protos::Gmt::Combat
{
class CombatCoreCharacterVersion;
}

namespace Ruvadi::State
{

// One object stands behind three bases whose subobjects can have different addresses, so convert
// between them with typed casts, not through void*. Overrides do not inherit default arguments:
// defaults declared on an interface apply to calls made through that interface, while a call
// through RosterManager itself must pass every argument.
class RosterManager final : public IRosterManager, public IDevRosterManager, public Core::ISystem
{
public:
    RosterManager();
    // Deleting the copy operations also suppresses the implicit moves, so the object keeps one
    // address for its whole life and its key sets cannot split into two diverging copies.
    RosterManager(const RosterManager&) = delete;
    RosterManager& operator=(const RosterManager&) = delete;

    static void Create();

    // Returned by value despite the "Set" in the name: the caller owns a snapshot that later
    // changes do not reach, and testing membership in it is a linear search.
    [[nodiscard]] std::vector<std::string> GetAllPlayableCharacterKeysSet() const override;
    [[nodiscard]] std::vector<std::string> GetUnlockedCharacterKeysSet(bool filterUnavailable) const override;
    [[nodiscard]] const Protos::Gmt::CharacterInfoProto* GetCharacterInfo(std::string_view key) const override;
    // The optional keeps "no name" apart from a name that happens to be empty.
    [[nodiscard]] std::optional<std::string> GetCharacterName(std::string_view key) const override;
    [[nodiscard]] Protos::Common::CharacterRarity GetCharacterRarity(std::string_view key) const override;
    [[nodiscard]] bool IsCharacterAlignment(std::string_view key,
                                            Protos::Common::CharacterAlignment alignment) const override;
    [[nodiscard]] bool IsCharacterRank(std::string_view key, Protos::Common::CharacterRank rank) const override;
    [[nodiscard]] bool HasCharacterFactionId(std::string_view key, std::string_view factionId) const override;
    [[nodiscard]] bool HasCharacterTrait(std::string_view key, Protos::Common::CharacterTrait trait) const override;
    // A raw pointer does not keep the record alive, so use it at once and ask again later instead
    // of storing it.
    [[nodiscard]] const Protos::Inventory::PlayerCharacter* GetPlayerCharacter(std::string_view key) const override;
    [[nodiscard]] const Protos::Gmt::PlayableCharacterProto* GetPlayableCharacter(std::string_view key) const override;

    [[nodiscard]] std::vector<SkillPair> GetCharacterAllSkills(std::string_view key,
                                                               const Protos::Gmt::PlayableCharacterProto* playable,
                                                               bool sorted) const override;
    [[nodiscard]] const Protos::Gmt::CharacterSkillSetProto*
    GetCharacterSkillSetOfType(std::string_view key, Protos::Common::SkillSetType skillType) const override;
    [[nodiscard]] int GetCharacterLevelShardRequirement(std::string_view key) const override;
    [[nodiscard]] int GetPlayerCharacterLevel(std::string_view key,
                                              const Protos::Inventory::PlayerCharacter* record) const override;
    [[nodiscard]] int GetPlayerCharacterRank(std::string_view key,
                                             const Protos::Inventory::PlayerCharacter* record) const override;
    [[nodiscard]] int GetCharacterMaxRank(std::string_view key) const override;
    [[nodiscard]] int GetCharacterRankExpForRank(std::string_view key, int rank) const override;
    [[nodiscard]] std::vector<std::string>
    GetUnlockedCharactersWithSkill(Protos::Common::SkillSetType setType,
                                   Protos::Common::CharacterSkillType skillType) const override;
    [[nodiscard]] std::vector<std::string>
    GetAllPlayableCharactersWithOutSkill(Protos::Common::SkillSetType setType,
                                         Protos::Common::CharacterSkillType skillType) const override;
    [[nodiscard]] int GetSkillRatingForCharacter(std::string_view id, int characterLevel,
                                                 Protos::Common::SkillSetType setType,
                                                 Protos::Common::CharacterSkillType skillType) const override;
    [[nodiscard]] int GetSkillPowerForCharacter(std::string_view id, Protos::Common::SkillSetType setType,
                                                Protos::Common::CharacterSkillType skillType) const override;
    // Hands out a pointer to a vector, not a copy, so it is valid only while the owner of that
    // vector lives and leaves it in place. GetCharacterAbilities, by contrast, returns a vector
    // the caller owns.
    [[nodiscard]] const std::vector<Protos::Common::CharacterTrait>*
    GetCharacterTraitsSet(std::string_view id, const Protos::Gmt::CharacterInfoProto* info) const override;
    [[nodiscard]] std::vector<Protos::Gmt::Combat::ActionTask>
    GetCharacterAbilities(std::string_view id, std::optional<int> characterVersion) const override;
    [[nodiscard]] const std::vector<std::string>*
    GetCharacterFactionIds(std::string_view id, const Protos::Gmt::CharacterInfoProto* info) const override;
    // Touches no member, so the answer does not depend on whether Startup has run.
    [[nodiscard]] std::string_view GenericCharacterIdContextKey() const override { return GENERIC_CHAR_ID_CONTEXT_KEY; }
    [[nodiscard]] std::string ResolveGenericCharacterId(std::string_view key,
                                                        const IExpressionVariableProvider* provider) const override;
    [[nodiscard]] int GetCostForCharacters(const std::vector<std::string>& ids) const override;
    [[nodiscard]] bool IsCharacterAvailable(std::string_view id) const override;
    [[nodiscard]] Protos::Inventory::AvailabilityStatus
    GetCharacterAvailability(std::string_view id, const Protos::Inventory::PlayerCharacter* record) const override;
    // The optional version can be left out without reserving a number such as 0 for "none"; lvl
    // has no such empty state. An int converts to std::optional<int>, so swapping the last two
    // arguments still compiles when both are ints.
    [[nodiscard]] int GetCharacterTotalHealth(std::string_view id, const Protos::Inventory::PlayerCharacter* record,
                                              int lvl, std::optional<int> characterVersion) const override;
    [[nodiscard]] int GetCharacterTotalShield(std::string_view id, const Protos::Inventory::PlayerCharacter* record,
                                              int lvl, std::optional<int> characterVersion) const override;
    [[nodiscard]] int GetCharacterAttackValue(std::string_view id, const Protos::Inventory::PlayerCharacter* record,
                                              int lvl, std::optional<int> characterVersion) const override;
    [[nodiscard]] int GetCharacterDefenseValue(std::string_view id, const Protos::Inventory::PlayerCharacter* record,
                                               int lvl, std::optional<int> characterVersion) const override;
    // Being an ordered map, it iterates from the lowest number up and can have gaps: entries at 0
    // and 2 need no filler at 1.
    [[nodiscard]] std::map<int, std::string> GetCharactersInLoadout() const override;
    // The void return says nothing about the outcome, which is reported through the callbacks.
    // Since id is only a view, its text must be copied if it is needed after this call returns.
    void SetCharacterInLoadout(std::string_view id, int slot, Callback onSuccess, FailureCallback onFailure) override;
    [[nodiscard]] std::vector<std::string> GetRosterSortedByUnlocked() const override;
    [[nodiscard]] std::vector<std::string> GetRosterSortedByAlphabetical() const override;

    void DevUnlockPlayableCharacters(const std::vector<std::string>& characterKeys, bool showPopup) override;
    void DevLockPlayableCharacters(const std::vector<std::string>& idList) override;
    // showPopup comes before setRank and both are bool, so swapped arguments compile without
    // complaint.
    void DevSetPlayerCharacterLevels(const std::vector<std::string>& characterKeys, int goalLevel, bool showPopup,
                                     bool setRank) override;

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    // Empty on purpose of the interface: no state is set up in this step, so nothing may rely on
    // it.
    void AfterStartup() override {}
    void BeforeShutdown() override;
    void Dispose() override;

private:
    // The four combat figures, told apart by the stat they compute.
    enum class Figure
    {
        Health,
        Shield,
        Attack,
        Defense
    };

    // Keys in the order they were first added, each once.
    class KeySet
    {
    public:
        // false when the key was already present.
        bool Add(const std::string& key);
        // The key has to leave both containers. Left in m_order alone it would still be listed
        // while Contains denies it; left in m_members alone it would count as present without
        // being listed.
        void Remove(std::string_view key);
        // Looks up by view without building a std::string, which works only because both the hash
        // and std::equal_to<> accept mixed key types. Replacing either with its plain std::string
        // form stops this from compiling.
        [[nodiscard]] bool Contains(std::string_view key) const { return m_members.find(key) != m_members.end(); }
        // Refers to the live vector, so adding or removing keys while iterating over it
        // invalidates the iteration; copy it first if the loop may change the set.
        [[nodiscard]] const std::vector<std::string>& Keys() const { return m_order; }
        void Clear();

    private:
        // Holds the order and m_members the fast membership test, with the same keys in both.
        // Adding "a", "b", "a" leaves "a", "b" here, and the third Add returns false.
        std::vector<std::string> m_order;
        std::unordered_set<std::string, Core::StringHash, std::equal_to<>> m_members;
    };

    void Subscribe();
    void Rebuild();
    // Takes a reference, so a record must exist; the pointer parameters elsewhere in the class can
    // also express having none.
    void OnRecordUpdate(const Protos::Inventory::PlayerCharacter& record);
    // Receives the key beside the record so that a null record still leaves something to search
    // by.
    [[nodiscard]] const Protos::Inventory::PlayerCharacter*
    RecordOrLookup(std::string_view key, const Protos::Inventory::PlayerCharacter* record) const;
    // Tests one key against the same pair of skill arguments that the two public with-skill and
    // without-skill lists take.
    [[nodiscard]] bool SkillSetUses(std::string_view key, Protos::Common::SkillSetType setType,
                                    Protos::Common::CharacterSkillType skillType) const;
    // Has the parameters of the four public health, shield, attack and defense getters plus the
    // Figure, so rules common to them can live in one body.
    [[nodiscard]] int CombatFigure(Figure figure, std::string_view id, const Protos::Inventory::PlayerCharacter* record,
                                   int lvl, std::optional<int> characterVersion) const;
    [[nodiscard]] int ShardCount(std::string_view key) const;

    // The two sets are independent objects: nothing in KeySet keeps the unlocked keys within the
    // playable ones, so code changing one must consider the other.
    KeySet m_playableCharacterKeysSet;
    KeySet m_unlockedCharacterKeysSet;
    // Declared last and therefore destroyed first, while the key sets still exist; moving it above
    // them would reverse that.
    Core::ChList m_rosterIncomingChannels;
};

} // namespace Ruvadi::State
