#pragma once
// One character of an actor: its template wrapper (a deep copy, or borrowed from the session's record), the
// version in force, its level and its two abilities. Owned by its actor; main thread only.

#include "combat/core/ICharacterEntity.h"
#include "combat/core/SmallVector.h"
#include "combat/core/TargetIdSet.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/combat/CombatcoreEnumandstats.msg.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace Ruvadi::Combat::Core
{

class Actor;
class SessionRunner;

// The board walks of one input display, which lists the targets of every ability of the current actor's
// characters at once: nothing changes the board meanwhile, so the walk of each relation (enemies, allies) is
// taken once and read in place by the selectors that take it as it is. Holds two of the runner's actor lists,
// given back when it goes.
class TargetWalks
{
public:
    explicit TargetWalks(SessionRunner& runner);
    ~TargetWalks();
    TargetWalks(const TargetWalks&) = delete;
    TargetWalks& operator=(const TargetWalks&) = delete;
    // The living actors of that relation (enemy or ally) to acting, as SessionRunner::GetActors lists them.
    [[nodiscard]] const std::vector<Actor*>& Of(const Actor& acting, Gmt::CCORelationship rel);
    // Acting's primary target (the session's default target) when it is alive, else none: the one pick of a
    // selector of any relation that takes the primary target and nothing else.
    [[nodiscard]] Actor* LivingPrimary(const Actor& acting);

private:
    void Acting(const Actor& acting);

    SessionRunner& m_runner;
    const Actor* m_acting = nullptr;
    // Taken from the runner when first walked, given back when the walks go.
    std::vector<Actor*> m_lists[2];
    bool m_taken[2] = {false, false};
    bool m_walked[2] = {false, false};
    Actor* m_primary = nullptr;
    bool m_primaryKnown = false;
};

class Character final : public ICharacterEntity
{
public:
    using CharacterTypeCase = Gmt::CharacterProtoWrapper::OneofCharacterOneofCase;

    // data is copied, or with CharacterData::Borrowed read in place (it must then outlive the character).
    Character(SessionRunner& session, int index, const Gmt::CharacterProtoWrapper& data, Gmt::CombatTeam team,
              Actor& owner, CharacterData ownership = CharacterData::Copied);
    Character(const Character&) = delete;
    Character& operator=(const Character&) = delete;
    // Makes this character what the constructor would make of these arguments (same session and owner), for an
    // actor taken again after a runner's reset.
    void Reuse(int index, const Gmt::CharacterProtoWrapper& data, Gmt::CombatTeam team, CharacterData ownership);

    [[nodiscard]] const std::string& Name() const override { return m_data->CharacterGmt.Get().Name; }
    [[nodiscard]] int GetCharacterStat(Gmt::CCOCharacterStats stat) const override;
    [[nodiscard]] IEntity& OwnerEntity() const override;
    [[nodiscard]] Actor& Owner() const { return *m_owner; }
    [[nodiscard]] int CharacterLevel() const override { return m_level; }
    [[nodiscard]] const Gmt::ActionTask* Ability_01_Ref() const override { return m_ability01; }
    [[nodiscard]] const Gmt::ActionTask* Ability_02_Ref() const override { return m_ability02; }
    [[nodiscard]] const Gmt::CharacterProtoWrapper& DataProto() const override { return *m_data; }
    [[nodiscard]] const Gmt::CombatCoreCharacterVersion* VersionData() const override { return m_version; }
    // The passive stat changes of the version in force (an NPC's or the avatar's); none for a collectible or
    // without a version. Read on every character change of the fight, so looked up once.
    [[nodiscard]] const std::vector<Gmt::SimpleStatModifier>* PassiveStats() const { return m_passiveStats; }
    // False when no passive ability of the version in force runs at exec (a trigger walks every actor of the
    // board, and most have none for it); true when one may.
    [[nodiscard]] bool MayRunPassive(Gmt::CCOPassiveExecType exec) const
    {
        const auto e = static_cast<std::uint32_t>(exec);
        return ((m_passiveExecs >> (e < kOtherExecs ? e : kOtherExecs)) & 1U) != 0;
    }
    [[nodiscard]] int Index() const override { return m_index; }
    [[nodiscard]] CharacterTypeCase CharacterType() const { return m_data->OneofCharacterCase(); }
    [[nodiscard]] Gmt::CombatTeam Team() const { return m_team; }
    // Characters have no board slot of their own.
    [[nodiscard]] Position GetPosition() const { return {}; }
    [[nodiscard]] SessionRunner& Session() const { return *m_session; }
    // The ids of the actors the ability of that task (ability 1, else ability 2) would hit, as the input display
    // shows them: each action's selector at the ability's level, its first max(limit, 1) picks. Empty without the
    // ability. Repeatable selectors draw from the fight's generator.
    [[nodiscard]] TargetIdSet GetTargetData(Gmt::CCOTaskType taskType) const;
    // The same with a list of the caller's for the picks (the input display lists every character's two
    // abilities into one) and, while the display is built, its board walks.
    [[nodiscard]] TargetIdSet GetTargetData(Gmt::CCOTaskType taskType, std::vector<Actor*>& picks,
                                            TargetWalks* walks = nullptr) const;
    // The same into a set of the caller's (empty), so that the display fills its entries in place.
    void FillTargetData(Gmt::CCOTaskType taskType, TargetIdSet& ids, std::vector<Actor*>& picks,
                        TargetWalks* walks) const;

    bool HasUsedAB01 = false;
    bool HasUsedAB02 = false;

private:
    // The level, the version in force and the abilities, from the template.
    void ReadTemplate();
    void NotePassiveExecs(const std::vector<Gmt::PassiveAbilityWrapper>& passives);

    SessionRunner* m_session;
    int m_index;
    // The character's own copy; empty when the template is borrowed.
    std::optional<Gmt::CharacterProtoWrapper> m_ownData;
    const Gmt::CharacterProtoWrapper* m_data;
    Gmt::CombatTeam m_team;
    Actor* m_owner;
    int m_level = 0;
    const Gmt::CombatCoreCharacterVersion* m_version = nullptr;
    const Gmt::ActionTask* m_ability01 = nullptr;
    const Gmt::ActionTask* m_ability02 = nullptr;
    const std::vector<Gmt::SimpleStatModifier>* m_passiveStats = nullptr;
    // One bit per exec type of the version's passive abilities; numbers past the enumeration share the last bit.
    static constexpr std::uint32_t kOtherExecs = 63;
    std::uint64_t m_passiveExecs = 0;
    // The limit of each action of ability 1 and ability 2 at the ability's level, as GetTargetData reads them for
    // every shown input; both come from the template alone.
    std::array<SmallVector<int, 4>, 2> m_targetLimits;
    // How the input display finds each of those actions' picks, from the template alone: no selector (nobody), the
    // board walk of its relation as it is, the primary target alone, or the selector run in full.
    enum class Selector : std::uint8_t
    {
        None,
        Walk,
        Primary,
        Full
    };
    std::array<SmallVector<Selector, 4>, 2> m_targetSelectors;
    // Each of those actions' selector (none without one), read from the template.
    std::array<SmallVector<const Gmt::ActionTarget*, 4>, 2> m_targets;
    [[nodiscard]] static Selector SelectorOf(const Gmt::Action& action);
};

} // namespace Ruvadi::Combat::Core
