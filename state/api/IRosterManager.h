#pragma once
// The player's heroes: which playable characters the templates define and which the player has unlocked, their
// templates and records joined (name, rarity, alignment, rank class, factions, traits, availability), their figures
// (level, rank, shards, skills, health, shield, attack, defense, abilities, usage cost), the roster orders and the
// character loadout. Installed at boot as Singleton<IRosterManager>; the same object is the IDevRosterManager of
// the developer tools (dynamic_cast). Main thread only.
//
//     const auto& roster = Singleton<IRosterManager>::Require();
//     for (const auto& key : roster.GetRosterSortedByUnlocked())
//         Show(key, roster.GetPlayerCharacterLevel(key, nullptr), roster.GetCharacterTotalHealth(key, nullptr, 0, {}));

#include "protocol/core/CharacterCommon.msg.h"
#include "protocol/core/CharacterSkillSetType.msg.h"
#include "protocol/inventory/PlayerCharacter.msg.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Protos::Gmt
{
class CharacterInfoProto;
class CharacterSkillSetProto;
class PlayableCharacterProto;
} // namespace Ruvadi::Protos::Gmt
namespace Ruvadi::Protos::Gmt::Combat
{
class ActionTask;
}

namespace Ruvadi::State
{

class IExpressionVariableProvider;

class IRosterManager
{
public:
    using SkillPair = std::pair<Protos::Common::SkillSetType, Protos::Common::CharacterSkillType>;
    using Callback = std::function<void()>;
    // Why a change was not made: the refusal's status name ("ERR"), or "failed: " and the message of a call that
    // failed or could not be sent.
    using FailureCallback = std::function<void(const std::string& reason)>;

    static constexpr std::string_view GENERIC_CHAR_ID_CONTEXT_KEY = "generic_char_id";
    static constexpr std::string_view AVATAR_NAME = "PlayerAvatar";
    static constexpr int DEFAULT_COLLECTIBLE_ID = 0;

    virtual ~IRosterManager() = default;

    // Key sets are new lists in set order, never holding "PlayerAvatar".
    [[nodiscard]] virtual std::vector<std::string> GetAllPlayableCharacterKeysSet() const = 0;
    [[nodiscard]] virtual std::vector<std::string> GetUnlockedCharacterKeysSet(bool filterUnavailable) const = 0;
    [[nodiscard]] virtual const Protos::Gmt::CharacterInfoProto* GetCharacterInfo(std::string_view key) const = 0;
    // The template's name up to its first "("; nothing without a template, "" for an empty key.
    [[nodiscard]] virtual std::optional<std::string> GetCharacterName(std::string_view key) const = 0;
    [[nodiscard]] virtual Protos::Common::CharacterRarity GetCharacterRarity(std::string_view key) const = 0;
    [[nodiscard]] virtual bool IsCharacterAlignment(std::string_view key,
                                                    Protos::Common::CharacterAlignment alignment) const = 0;
    [[nodiscard]] virtual bool IsCharacterRank(std::string_view key, Protos::Common::CharacterRank rank) const = 0;
    [[nodiscard]] virtual bool HasCharacterFactionId(std::string_view key, std::string_view factionId) const = 0;
    [[nodiscard]] virtual bool HasCharacterTrait(std::string_view key, Protos::Common::CharacterTrait trait) const = 0;
    [[nodiscard]] virtual const Protos::Inventory::PlayerCharacter* GetPlayerCharacter(std::string_view key) const = 0;
    [[nodiscard]] virtual const Protos::Gmt::PlayableCharacterProto*
    GetPlayableCharacter(std::string_view key) const = 0;

    // Arguments that are records or templates may be null: then they are looked up by the key.
    [[nodiscard]] virtual std::vector<SkillPair>
    GetCharacterAllSkills(std::string_view key, const Protos::Gmt::PlayableCharacterProto* playable,
                          bool sorted) const = 0;
    [[nodiscard]] virtual const Protos::Gmt::CharacterSkillSetProto*
    GetCharacterSkillSetOfType(std::string_view key, Protos::Common::SkillSetType skillType) const = 0;
    [[nodiscard]] virtual int GetCharacterLevelShardRequirement(std::string_view key) const = 0;
    [[nodiscard]] virtual int GetPlayerCharacterLevel(std::string_view key,
                                                      const Protos::Inventory::PlayerCharacter* record) const = 0;
    [[nodiscard]] virtual int GetPlayerCharacterRank(std::string_view key,
                                                     const Protos::Inventory::PlayerCharacter* record) const = 0;
    [[nodiscard]] virtual int GetCharacterMaxRank(std::string_view key) const = 0;
    [[nodiscard]] virtual int GetCharacterRankExpForRank(std::string_view key, int rank) const = 0;
    [[nodiscard]] virtual std::vector<std::string>
    GetUnlockedCharactersWithSkill(Protos::Common::SkillSetType setType,
                                   Protos::Common::CharacterSkillType skillType) const = 0;
    [[nodiscard]] virtual std::vector<std::string>
    GetAllPlayableCharactersWithOutSkill(Protos::Common::SkillSetType setType,
                                         Protos::Common::CharacterSkillType skillType) const = 0;
    [[nodiscard]] virtual int GetSkillRatingForCharacter(std::string_view id, int characterLevel,
                                                         Protos::Common::SkillSetType setType,
                                                         Protos::Common::CharacterSkillType skillType) const = 0;
    [[nodiscard]] virtual int GetSkillPowerForCharacter(std::string_view id, Protos::Common::SkillSetType setType,
                                                        Protos::Common::CharacterSkillType skillType) const = 0;
    [[nodiscard]] virtual const std::vector<Protos::Common::CharacterTrait>*
    GetCharacterTraitsSet(std::string_view id, const Protos::Gmt::CharacterInfoProto* info) const = 0;
    [[nodiscard]] virtual std::vector<Protos::Gmt::Combat::ActionTask>
    GetCharacterAbilities(std::string_view id, std::optional<int> characterVersion) const = 0;
    [[nodiscard]] virtual const std::vector<std::string>*
    GetCharacterFactionIds(std::string_view id, const Protos::Gmt::CharacterInfoProto* info) const = 0;
    [[nodiscard]] virtual std::string_view GenericCharacterIdContextKey() const = 0;
    [[nodiscard]] virtual std::string ResolveGenericCharacterId(std::string_view key,
                                                                const IExpressionVariableProvider* provider) const = 0;
    [[nodiscard]] virtual int GetCostForCharacters(const std::vector<std::string>& ids) const = 0;
    [[nodiscard]] virtual bool IsCharacterAvailable(std::string_view id) const = 0;
    [[nodiscard]] virtual Protos::Inventory::AvailabilityStatus
    GetCharacterAvailability(std::string_view id, const Protos::Inventory::PlayerCharacter* record) const = 0;

    // Combat figures: -1 when the character's combat templates are missing or its version is a collectible one.
    // lvl below 1 uses the record's level; without a record the player's level.
    [[nodiscard]] virtual int GetCharacterTotalHealth(std::string_view id,
                                                      const Protos::Inventory::PlayerCharacter* record, int lvl,
                                                      std::optional<int> characterVersion) const = 0;
    [[nodiscard]] virtual int GetCharacterTotalShield(std::string_view id,
                                                      const Protos::Inventory::PlayerCharacter* record, int lvl,
                                                      std::optional<int> characterVersion) const = 0;
    [[nodiscard]] virtual int GetCharacterAttackValue(std::string_view id,
                                                      const Protos::Inventory::PlayerCharacter* record, int lvl,
                                                      std::optional<int> characterVersion) const = 0;
    [[nodiscard]] virtual int GetCharacterDefenseValue(std::string_view id,
                                                       const Protos::Inventory::PlayerCharacter* record, int lvl,
                                                       std::optional<int> characterVersion) const = 0;

    [[nodiscard]] virtual std::map<int, std::string> GetCharactersInLoadout() const = 0;
    // Reports only through the callbacks (either may be empty); the loadout itself changes through the reply's
    // inventory delta.
    virtual void SetCharacterInLoadout(std::string_view id, int slot, Callback onSuccess,
                                       FailureCallback onFailure) = 0;
    // Unlocked keys with more shards first, then the locked ones in the playable set's order.
    [[nodiscard]] virtual std::vector<std::string> GetRosterSortedByUnlocked() const = 0;
    [[nodiscard]] virtual std::vector<std::string> GetRosterSortedByAlphabetical() const = 0;
};

} // namespace Ruvadi::State
