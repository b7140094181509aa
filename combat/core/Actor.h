#pragma once
// A combatant on the board: one or more characters sharing one health pool, shield and action points, with a
// main state (what the presentation has been shown) and, while results are pending, a temp state (the main state
// plus the pending results). As an IActorState it is the main facade: it changes the main state and emits the
// core events. Created and kept by the session's runner until the session ends; main thread only.

#include "combat/core/ActorState.h"
#include "combat/core/IActorState.h"
#include "combat/core/IEntity.h"
#include "combat/core/SessionRunner.h"
#include "combat/core/StatUndo.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/combat/CombatcoreConstants.msg.h"
#include "protocol/combat/CombatcoreStatusEffects.msg.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Core
{

class Character;
class SessionRunner;

// A critical hitter whose trigger was already raised during the acting actor's turn.
struct TargetPassiveCache
{
    int TargetId = 0;
    Gmt::CCOPassiveExecType PassiveType{};
    bool operator==(const TargetPassiveCache&) const = default;
};

class Actor final : public IActorState, public IEntity
{
public:
    Actor(int maxActionPoints, const std::vector<Gmt::CharacterProtoWrapper>& characterData, Position position,
          Gmt::CombatTeam team, int id, SessionRunner& session, std::vector<Gmt::StatModifierTaskEntry> actorStatMods,
          CharacterData ownership = CharacterData::Copied);
    ~Actor() override;
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;
    // Makes this actor what the constructor would make of these arguments (same runner), keeping its storage: its
    // characters, main state and spare temp state. For a runner's reset only (the actor's fight is over).
    void Reuse(int maxActionPoints, const std::vector<Gmt::CharacterProtoWrapper>& characterData, Position position,
               Gmt::CombatTeam team, int id, std::vector<Gmt::StatModifierTaskEntry> actorStatMods,
               CharacterData ownership);

    // IEntity
    [[nodiscard]] int Id() const override { return m_id; }
    [[nodiscard]] Gmt::CombatTeam Team() const override { return m_team; }
    [[nodiscard]] Position GetPosition() const override { return m_main->GetPosition(); }
    // Inline: every walk over the board asks it.
    [[nodiscard]] bool IsDead() const override { return (m_temp ? m_temp->Health() : m_main->Health()) < 1; }
    [[nodiscard]] int TurnNumber() const override { return m_turnNumber; }
    void SetTurnNumber(int value) { m_turnNumber = value; }
    [[nodiscard]] bool DestroyedOnClient() const override { return m_destroyedOnClient; }
    void SetDestroyedOnClient(bool value) { m_destroyedOnClient = value; }
    [[nodiscard]] int Attack() const override { return m_main->Attack(); }
    [[nodiscard]] int RangedAttack() const override { return m_main->RangedAttack(); }
    [[nodiscard]] int Defense() const override { return m_main->Defense(); }
    [[nodiscard]] const std::string& Name() const override { return m_name; }
    [[nodiscard]] const std::vector<ICharacterEntity*>& Characters() const override { return m_characterEntities; }
    [[nodiscard]] std::string ToString() const override;

    // IActorState (the main facade)
    [[nodiscard]] Actor& GetActor() const override { return const_cast<Actor&>(*this); }
    [[nodiscard]] std::shared_ptr<IActorState> KeepAlive() override { return nullptr; }
    [[nodiscard]] int Health() const override { return m_main->Health(); }
    void SetHealth(int value) override;
    [[nodiscard]] int Shield() const override { return m_main->Shield(); }
    void SetShield(int value) override;
    [[nodiscard]] int MaxHealth() const override { return m_main->MaxHealth(); }
    [[nodiscard]] int MaxShield() const override { return m_main->MaxShield(); }
    [[nodiscard]] int ActionPoints() const override { return m_main->ActionPoints(); }
    void SetActionPoints(int value) override { m_main->SetActionPoints(value); }
    [[nodiscard]] int GetMaxActionPoints() const { return m_main->MaxActionPoints(); }
    [[nodiscard]] bool PrimaryAttack() const override { return m_main->PrimaryAttack(); }
    void SetPrimaryAttack(bool value) override { m_main->SetPrimaryAttack(value); }
    // Inline: every shown result selects its source character, and the runner's character change follows.
    void SetSelectedCharacter(int index) override
    {
        m_main->SetSelectedCharacter(index);
        m_session->OnCharacterChange();
    }
    [[nodiscard]] int GetSelectedCharacter() const override { return m_main->GetSelectedCharacter(); }
    void SetPosition(Position position) override { m_main->SetPosition(position); }
    [[nodiscard]] bool IsInState(Gmt::CCOState state) const override { return m_main->IsInState(state); }
    [[nodiscard]] int Get(Gmt::CCOCharacterStats stat, bool getBaseValue, int charIndex) const override;
    [[nodiscard]] int GetEffective(Gmt::CCOCharacterStats stat, bool getBaseValue, int charIndex) const override;
    void Change(Gmt::CCOCharacterStats stat, int delta, bool useBaseValue, int charIndex) override;
    void Lock(Gmt::CCOCharacterStats stat, int value) override;
    void UnLock(Gmt::CCOCharacterStats stat) override;
    ProcAddStatus AddProc(IActorState& srcState, const std::shared_ptr<ProcInstance>& proc) override;
    void RemoveProc(const std::shared_ptr<ProcInstance>& proc) override;
    void ModifyProcDuration(const std::shared_ptr<ProcInstance>& proc, int durationDelta) override;
    [[nodiscard]] bool HasProc(Gmt::CCOProcType procType) const override { return m_main->HasProc(procType); }
    [[nodiscard]] std::shared_ptr<ProcInstance> EnumProc(int index) const override { return m_main->EnumProc(index); }
    // Index -1 applies the delta to every character in turn, each with its event.
    void SetCharAbilityEnergy(int delta, int charIndex) override;
    [[nodiscard]] int GetCharAbilityEnergy(int charIndex) const override;
    [[nodiscard]] bool IsCAAvailable(int charIndex) const override { return m_main->IsCAAvailable(charIndex); }
    void SetOBEnergy(int delta, int charIndex) override;
    [[nodiscard]] int GetOBEnergy(int charIndex) const override;
    [[nodiscard]] bool IsOBAvailable(int charIndex) const override { return m_main->IsOBAvailable(charIndex); }
    void StunActor(const Gmt::CombatCoreStatusEffectStunned& effect, Result* result) override;
    void BindActor(const Gmt::CombatCoreStatusEffectBound& effect, Result* result) override;
    void WeakenActor(const Gmt::CombatCoreStatusEffectWeakened& effect, Result* result) override;
    void EnhanceActor(const Gmt::CombatCoreStatusEffectEnhanced& effect, Result* result);
    void MegaBoost(const Gmt::CombatCoreStatusEffectMegaBoosted& effect, Result* result);
    void Protect(const Gmt::CombatCoreStatusEffectProtected& effect, Result* result);

    // The two states.
    [[nodiscard]] ActorState& MainState() const { return *m_main; }
    [[nodiscard]] bool HasTempState() const { return m_temp != nullptr; }
    // Creates the temp state (a shallow clone of the main state) when there is none. Inline: every pending
    // result asks its actors' temp states, which mostly exist already.
    ActorState& TempState()
    {
        if (m_temp)
            return *m_temp;
        return MakeTempState();
    }
    // The temp state if one exists, else the actor itself. Inline: the passives and filters ask it per actor.
    [[nodiscard]] IActorState& TempOrCurrent()
    {
        if (m_temp)
            return *m_temp;
        return *this;
    }
    // Drops the temp state. Its storage is kept for the next one unless something else still holds it (an undo
    // record keeps the state it changed alive): a state dropped here is never handed out again while held.
    // Inline: the runner asks every actor after each result, and most hold none.
    void ClearTempState()
    {
        if (m_temp)
            DropTempState();
    }

    [[nodiscard]] SessionRunner& Session() const { return *m_session; }
    [[nodiscard]] int GetNumberOfCharacters() const { return static_cast<int>(m_characters.size()); }
    [[nodiscard]] Character& CharacterAt(int index) const { return *m_characters[static_cast<std::size_t>(index)]; }
    [[nodiscard]] const std::vector<std::unique_ptr<Character>>& GetCharacters() const { return m_characters; }
    // Whether any of the characters carries passive stats (fixed when the actor is made): an actor without any, and
    // without passive-stat undo records, has nothing to refresh at a character change.
    [[nodiscard]] bool HasPassiveStats() const { return m_hasPassiveStats; }
    [[nodiscard]] CharacterIndexList GetCharacterIndexes() const;
    [[nodiscard]] bool HasUsedAbility(Gmt::AbilityType abilityType) const;
    [[nodiscard]] int GetMaxOBEnergy(int charIndex) const;
    [[nodiscard]] float GetBaseStatPct(const Gmt::CombatConstantsProto& constantsProto) const;
    [[nodiscard]] std::vector<Gmt::StatModifier> GetStatModifierForTask(Gmt::CCOTaskType taskType) const;

    void InitEnergies();
    void SetCharAbilityEnergyToMax();
    void SetOBAbilityEnergyToMax();
    void UpdateHealthValueForPartialMission(int health) { m_main->SetHealth(health); }
    void UpdateShieldValueForPartialMission(int shield) { m_main->SetShield(shield); }
    // Refreshes the actor for the current actor: drops the temp state and re-applies the passive stats.
    void OnCurrent(Actor* current);

    // Orders by the main states' column only; a missing actor compares as smaller (1).
    [[nodiscard]] int CompareTo(const Actor* other) const;

    // The actor's role in the action being performed; CCO_OC_UNDEFINED without one.
    [[nodiscard]] Gmt::CCOOnActor Role() const { return m_hasRole ? m_role : Gmt::CCOOnActor::CCO_OC_UNDEFINED; }
    void SetRole(Gmt::CCOOnActor role)
    {
        m_role = role;
        m_hasRole = true;
    }
    void ClearRole() { m_hasRole = false; }

    bool IsSwapBlocked = false;
    bool AreAbilitiesDisabled = false;
    Gmt::CombatCoreStatusEffect StatusEffects;
    float WeakenPercent = 0.0f;
    float EnhancePercent = 0.0f;
    float MegaBoostedPercent = 0.0f;
    // The undo records of the selected character's passive stats.
    std::optional<std::vector<StatUndo>> PassiveStatUndo;
    // The critical hitters already raised during this actor's turn; emptied when the turn ends.
    std::vector<TargetPassiveCache> PassiveCache;

private:
    // The constructor's work after the plain members: the characters, the main state, the name.
    void Build(int maxActionPoints, const std::vector<Gmt::CharacterProtoWrapper>& characterData, Position position,
               CharacterData ownership);
    // Inline: every character change drops the temp states of the board.
    void DropTempState()
    {
        if (m_temp.use_count() == 1)
            m_spareTemp = std::move(m_temp);
        m_temp.reset();
    }
    ActorState& MakeTempState();
    void AttachStatusEffect(Gmt::CombatCoreStatusEffect effect, Result* result);
    void EmitEnergy(bool abilityEnergy, int charIndex);

    int m_id;
    Gmt::CombatTeam m_team;
    SessionRunner* m_session;
    std::vector<Gmt::StatModifierTaskEntry> m_statMods;
    std::vector<std::unique_ptr<Character>> m_characters;
    std::vector<ICharacterEntity*> m_characterEntities;
    std::shared_ptr<ActorState> m_main;
    std::shared_ptr<ActorState> m_temp;
    // A dropped temp state nobody else holds, reused by TempState instead of a new clone (it keeps the procs it
    // held, which it never reads, so a refill from an unchanged list copies none); m_spareFromOtherActor: last
    // filled before the actor was reused, so it holds another actor's base stats and boosts.
    std::shared_ptr<ActorState> m_spareTemp;
    bool m_spareFromOtherActor = false;
    std::string m_name;
    bool m_hasPassiveStats = false;
    int m_turnNumber = 0;
    bool m_destroyedOnClient = false;
    Gmt::CCOOnActor m_role{};
    bool m_hasRole = false;
};

} // namespace Ruvadi::Combat::Core
