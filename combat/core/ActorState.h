#pragma once
// The battle state of one actor: health, shield, action points, position, per-character stats, boosts and
// energies, locks and procs. An actor keeps its main state for the whole fight and, while results are pending, a
// temp state cloned from it. Operations change only this state and emit nothing, except stat updates, locks and
// unlocks, which every state reports to the runner's event queue. Main thread only.

#include "combat/core/CombatTypes.h"
#include "combat/core/CoreConstants.h"
#include "combat/core/IActorState.h"
#include "combat/core/SmallVector.h"
#include "combat/core/StatHelper.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Ruvadi::Combat::Core
{

class ActorState final : public IActorState, public std::enable_shared_from_this<ActorState>
{
public:
    using StatArray = std::array<int, CoreConstants::StatCount>;
    using BoostArray = std::array<float, CoreConstants::UpgradeTypeCount>;
    // Per-character lists: an actor carries a few characters (the player's side four), so they are held inline and
    // a state or its temp copy takes no heap block for them.
    template <typename T> using PerCharacter = SmallVector<T, 4>;

    // A fresh state from the owner's character templates.
    ActorState(Actor& owner, Position position, int numberOfCharacters, int maxActionPoints);

    // An independent copy. Shallow: the same proc objects, each proc's TempNumTurns set to its TurnsLeft. Deep:
    // copies of the procs.
    [[nodiscard]] std::shared_ptr<ActorState> Clone(bool deepClone) const;
    // Makes this state what the constructor would make of its owner's characters now, reusing its storage (a
    // main state of an actor taken again after a runner's reset).
    void Refill(Position position, int numberOfCharacters, int maxActionPoints);
    // Makes this state what source.Clone(false) would give, reusing this state's storage. sameActor: this state
    // was last filled from source's actor as it is now (its base stats and boosts are already source's).
    void AssignShallowClone(const ActorState& source, bool sameActor = true);
    // Makes work a copy of source without its procs, reusing work's storage when there is one (the proc tick's
    // work copy: the ticks change its health and shield and read only the procs' own figures, so the procs need
    // no copies and keep their turns).
    static void AssignWithoutProcs(std::shared_ptr<ActorState>& work, const ActorState& source);

    [[nodiscard]] Actor& GetActor() const override { return *m_owner; }
    [[nodiscard]] std::shared_ptr<IActorState> KeepAlive() override { return shared_from_this(); }

    // Inline with Get: every death test reads it.
    [[nodiscard]] int Health() const override
    {
        return std::min(m_health, Get(Gmt::CCOCharacterStats::CCO_CS_MAX_HP, false, SelectedCharacter));
    }
    void SetHealth(int value) override { m_health = value; }
    [[nodiscard]] int RawHealth() const { return m_health; }
    [[nodiscard]] int Shield() const override { return m_shield; }
    void SetShield(int value) override { m_shield = value; }
    [[nodiscard]] int MaxHealth() const override { return m_maxHealth; }
    [[nodiscard]] int MaxShield() const override { return m_maxShield; }
    [[nodiscard]] int ActionPoints() const override { return m_actionPoints; }
    void SetActionPoints(int value) override;
    [[nodiscard]] int MaxActionPoints() const { return m_maxActionPoints; }
    [[nodiscard]] bool PrimaryAttack() const override { return m_primaryAttack; }
    void SetPrimaryAttack(bool value) override { m_primaryAttack = value; }

    // Inline: every result's application selects its source character. An index outside the characters is
    // refused (reported) and changes nothing.
    void SetSelectedCharacter(int index) override
    {
        if (index >= 0 && index < NumberOfCharacters())
            m_selected = index;
        else
            RefuseSelection(index);
    }
    [[nodiscard]] int GetSelectedCharacter() const override { return m_selected; }
    void SetPosition(Position position) override { m_position = position; }
    [[nodiscard]] Position GetPosition() const override { return m_position; }
    [[nodiscard]] bool IsInState(Gmt::CCOState state) const override;
    [[nodiscard]] int NumberOfCharacters() const { return static_cast<int>(m_current.size()); }

    // Inline: the engine's most frequent read. A stat or character out of range reads 0 (reported out of line).
    [[nodiscard]] int Get(Gmt::CCOCharacterStats stat, bool getBaseValue, int charIndex) const override
    {
        const auto s = static_cast<int>(stat);
        if (s < 0 || s >= CoreConstants::StatCount)
            return StatOutOfRange(s);
        const auto index = static_cast<std::size_t>(s);
        if (IsLockedAt(index))
            return m_lockValue[index];
        const int c = ResolveCharacter(charIndex);
        if (c < 0)
            return 0;
        return getBaseValue ? m_base[static_cast<std::size_t>(c)][index]
                            : m_current[static_cast<std::size_t>(c)][index];
    }
    // Inline: the energy checks and changes read it for stats that are their own percent companion, which then
    // reduces to Get.
    [[nodiscard]] int GetEffective(Gmt::CCOCharacterStats stat, bool getBaseValue, int charIndex) const override
    {
        const int v = Get(stat, getBaseValue, charIndex);
        const Gmt::CCOCharacterStats pct = StatHelper::GetPctStat(stat);
        if (pct == stat)
            return v;
        return StatHelper::MultiplyPctUp(v, State::Rules::CombatMath::WrapAdd(Get(pct, getBaseValue, charIndex), 100));
    }
    void Change(Gmt::CCOCharacterStats stat, int delta, bool useBaseValue, int charIndex) override;
    void Lock(Gmt::CCOCharacterStats stat, int value) override;
    void UnLock(Gmt::CCOCharacterStats stat) override;
    [[nodiscard]] bool IsLocked(Gmt::CCOCharacterStats stat) const;

    // Derived values of the selected character.
    [[nodiscard]] int Attack() const;
    [[nodiscard]] int RangedAttack() const;
    [[nodiscard]] int Defense() const;
    [[nodiscard]] float Boost(int charIndex, CoreConstants::UpgradeType type) const;

    ProcAddStatus AddProc(IActorState& srcState, const std::shared_ptr<ProcInstance>& proc) override;
    void RemoveProc(const std::shared_ptr<ProcInstance>& proc) override { RemoveProcInView(proc, ProcView::Own); }
    void ModifyProcDuration(const std::shared_ptr<ProcInstance>& proc, int durationDelta) override;
    [[nodiscard]] bool HasProc(Gmt::CCOProcType procType) const override;
    [[nodiscard]] std::shared_ptr<ProcInstance> EnumProc(int index) const override;
    [[nodiscard]] const std::vector<std::shared_ptr<ProcInstance>>& Procs() const { return m_procs; }

    // The main view (the actor facade's) counts a proc's TurnsLeft; a state's own view counts TempNumTurns.
    enum class ProcView
    {
        Main,
        Own
    };
    void RemoveProcInView(const std::shared_ptr<ProcInstance>& proc, ProcView view);

    void SetCharAbilityEnergy(int delta, int charIndex) override;
    [[nodiscard]] int GetCharAbilityEnergy(int charIndex) const override;
    [[nodiscard]] bool IsCAAvailable(int charIndex) const override;
    void SetOBEnergy(int delta, int charIndex) override;
    [[nodiscard]] int GetOBEnergy(int charIndex) const override;
    [[nodiscard]] bool IsOBAvailable(int charIndex) const override;
    // An index outside the characters means the selected one.
    void SetCharAbilityToMax(int charIndex);
    void SetOBAbilityToMax(int charIndex);

    // Damage over time against the shield: returns what passes through to health.
    int ProcessShield(int incomingDamage);

    void StunActor(const Gmt::CombatCoreStatusEffectStunned& effect, Result* result) override;
    void BindActor(const Gmt::CombatCoreStatusEffectBound& effect, Result* result) override;
    void WeakenActor(const Gmt::CombatCoreStatusEffectWeakened& effect, Result* result) override;

private:
    struct CloneTag
    {
    };

public:
    // For Clone only (the tag is private).
    ActorState(const ActorState& source, CloneTag);

private:
    // Every member; AssignShallowClone then sets what the clone constructor sets apart.
    ActorState& operator=(const ActorState&) = default;
    // The character an index names (-1: the selected one); -1 when it names none (a caller error). Inline: every
    // stat read asks it.
    [[nodiscard]] int ResolveCharacter(int charIndex) const
    {
        const int c = charIndex == SelectedCharacter ? m_selected : charIndex;
        return c >= 0 && c < NumberOfCharacters() ? c : ResolveOutOfRange(c);
    }
    [[nodiscard]] int ResolveOutOfRange(int c) const;
    [[gnu::cold]] void RefuseSelection(int index) const;
    [[nodiscard]] bool IsLockedAt(std::size_t index) const { return ((m_lockedStats >> index) & 1U) != 0; }
    // The constructor's work on the owner's characters (every member set for them).
    void FillFromCharacters(int numberOfCharacters);
    // Reports a stat index out of range; 0, the value such a read gives.
    [[nodiscard]] static int StatOutOfRange(int s);
    [[nodiscard]] int Derived(Gmt::CCOCharacterStats stat, CoreConstants::UpgradeType additive,
                              CoreConstants::UpgradeType teamAMultiplier) const;
    void EmitStatUpdate(int charIndex, Gmt::CCOCharacterStats stat, StatUpdateType type, int oldValue,
                        int newValue) const;
    void SetEnergy(PerCharacter<int>& energies, Gmt::CCOCharacterStats maxStat, int delta, int charIndex);
    // Records that the stat rows are now a copy of source's (see m_statsVersion).
    void NoteStatsCopiedFrom(const ActorState& source);

    Actor* m_owner;
    Position m_position;
    std::vector<Gmt::CCOState> m_inState;
    std::vector<std::shared_ptr<ProcInstance>> m_procs;
    int m_health = 0;
    int m_shield = 0;
    int m_actionPoints = 0;
    int m_maxActionPoints = 0;
    int m_maxHealth = 0;
    int m_maxShield = 0;
    PerCharacter<StatArray> m_current;
    PerCharacter<StatArray> m_base;
    PerCharacter<BoostArray> m_boosts;
    // One bit per stat (bit i: stat i is locked); the lock values of unlocked stats are never read, so a state
    // without locks copies none of them.
    std::uint32_t m_lockedStats = 0;
    static_assert(CoreConstants::StatCount <= 32, "one bit per stat");
    StatArray m_lockValue{};
    int m_selected = 0;
    PerCharacter<int> m_caEnergy;
    PerCharacter<int> m_obEnergy;
    bool m_primaryAttack = true;
    // Counts the changes of the stat rows (m_current), so that a spare temp state refilled from the main state
    // it was last copied from copies them only when either side changed them since: m_statsSource and
    // m_statsSourceVersion name the state and its count at the last copy, m_statsVersionAtCopy this state's.
    std::uint32_t m_statsVersion = 0;
    const ActorState* m_statsSource = nullptr;
    std::uint32_t m_statsSourceVersion = 0;
    std::uint32_t m_statsVersionAtCopy = 0;
};

} // namespace Ruvadi::Combat::Core
