#pragma once
// The battle state of an actor behind one interface, so that a result is applied the same way silently to a
// temp state (ActorState) or for real, with its events, through the actor facade (Actor). Main thread only.

#include "combat/core/CombatTypes.h"

#include <memory>

namespace Ruvadi::Protos::Gmt::Combat
{
enum class CCOCharacterStats : std::int32_t;
enum class CCOState : std::int32_t;
enum class CCOProcType : std::int32_t;
class CombatCoreStatusEffectStunned;
class CombatCoreStatusEffectBound;
class CombatCoreStatusEffectWeakened;
} // namespace Ruvadi::Protos::Gmt::Combat

namespace Ruvadi::Combat::Core
{

class Actor;
class ProcInstance;
class Result;

class IActorState
{
public:
    virtual ~IActorState() = default;

    [[nodiscard]] virtual Actor& GetActor() const = 0;
    // Keeps a silent state alive while an undo record points at it; none for the actor facade, which lives as
    // long as its session.
    [[nodiscard]] virtual std::shared_ptr<IActorState> KeepAlive() = 0;

    [[nodiscard]] virtual int Health() const = 0;
    virtual void SetHealth(int value) = 0;
    [[nodiscard]] virtual int Shield() const = 0;
    virtual void SetShield(int value) = 0;
    [[nodiscard]] virtual int MaxHealth() const = 0;
    [[nodiscard]] virtual int MaxShield() const = 0;
    [[nodiscard]] virtual int ActionPoints() const = 0;
    virtual void SetActionPoints(int value) = 0;
    [[nodiscard]] virtual bool PrimaryAttack() const = 0;
    virtual void SetPrimaryAttack(bool value) = 0;

    virtual void SetSelectedCharacter(int index) = 0;
    [[nodiscard]] virtual int GetSelectedCharacter() const = 0;
    virtual void SetPosition(Position position) = 0;
    [[nodiscard]] virtual Position GetPosition() const = 0;
    [[nodiscard]] virtual bool IsInState(Gmt::CCOState state) const = 0;

    [[nodiscard]] virtual int Get(Gmt::CCOCharacterStats stat, bool getBaseValue, int charIndex) const = 0;
    [[nodiscard]] virtual int GetEffective(Gmt::CCOCharacterStats stat, bool getBaseValue, int charIndex) const = 0;
    virtual void Change(Gmt::CCOCharacterStats stat, int delta, bool useBaseValue, int charIndex) = 0;
    virtual void Lock(Gmt::CCOCharacterStats stat, int value) = 0;
    virtual void UnLock(Gmt::CCOCharacterStats stat) = 0;

    virtual ProcAddStatus AddProc(IActorState& srcState, const std::shared_ptr<ProcInstance>& proc) = 0;
    virtual void RemoveProc(const std::shared_ptr<ProcInstance>& proc) = 0;
    virtual void ModifyProcDuration(const std::shared_ptr<ProcInstance>& proc, int durationDelta) = 0;
    [[nodiscard]] virtual bool HasProc(Gmt::CCOProcType procType) const = 0;
    // None past the end.
    [[nodiscard]] virtual std::shared_ptr<ProcInstance> EnumProc(int index) const = 0;

    virtual void SetCharAbilityEnergy(int delta, int charIndex) = 0;
    [[nodiscard]] virtual int GetCharAbilityEnergy(int charIndex) const = 0;
    [[nodiscard]] virtual bool IsCAAvailable(int charIndex) const = 0;
    virtual void SetOBEnergy(int delta, int charIndex) = 0;
    [[nodiscard]] virtual int GetOBEnergy(int charIndex) const = 0;
    [[nodiscard]] virtual bool IsOBAvailable(int charIndex) const = 0;

    virtual void StunActor(const Gmt::CombatCoreStatusEffectStunned& effect, Result* result) = 0;
    virtual void BindActor(const Gmt::CombatCoreStatusEffectBound& effect, Result* result) = 0;
    virtual void WeakenActor(const Gmt::CombatCoreStatusEffectWeakened& effect, Result* result) = 0;
};

} // namespace Ruvadi::Combat::Core
