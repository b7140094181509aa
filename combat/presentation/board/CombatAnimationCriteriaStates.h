#pragma once
// The combat criteria kinds: what the fight is doing (CombatAnimationState), how the character moves
// (MovementState), which attack (AttackTypeState), which foot leads (FootPositionState), which fighting style
// (FightingStyleState) and which character (CharacterState). Each holds one value; authored entries of the
// combat priority sets require them, and a character's status holds one current state per kind. A kind with a
// wildcard accepts every current value when the wildcard is authored. Main thread only.
//
//     status.SetState(std::make_unique<CombatAnimationState>(CombatAnimationStateId::HitReact));
//     authored.IsStateValid(status.GetCriteriaState(typeid(CombatAnimationState)));

#include "animation/api/AnimationCriteriaState.h"
#include "combat/presentation/board/MovementDirection.h"
#include "core/EnumText.h"
#include "core/constants/FightingStyleType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace Ruvadi::Combat::Presentation
{

// Values are data (authored in the priority sets), so they never change.
enum class CombatAnimationStateId : std::int32_t
{
    Any = 0,
    RestingIdle = 1,
    FollowupAttack = 2,
    Ability1 = 3,
    Ability2 = 4,
    VictoryPose = 5,
    DefeatPose = 6,
    Death = 7,
    HitReact = 8,
    Movement = 9,
    Dodge = 10,
    Block = 11,
    Buff = 12,
    Debuff = 13,
    SwapInAttack = 14,
    SwapOutMovement = 15,
    AttackFromIdle = 16,
    AttackAndReturnToIdle = 17,
    ReturnToIdleFromAttack = 18,
    None = 19,
};

enum class AttackType : std::int32_t
{
    None = 0,
    Primary = 1,
    Secondary = 2,
    Any = 3,
};

// One value per kind. Derived (the kind) names its text prefix and, when it has one, its wildcard; the value
// type's equality decides the rest. A missing or other-kind current state is never valid.
template <typename Derived, typename T> class CombatCriteriaValueState : public Animation::AnimationCriteriaState
{
public:
    using ValueType = T;

    CombatCriteriaValueState() = default;
    explicit CombatCriteriaValueState(T value) : m_value(std::move(value)) {}

    [[nodiscard]] const T& Value() const { return m_value; }

    [[nodiscard]] bool IsStateValid(const AnimationCriteriaState* currentState) const override
    {
        const auto* current = dynamic_cast<const Derived*>(currentState);
        if (current == nullptr)
            return false;
        if constexpr (requires { Derived::kWildcard; })
        {
            if (m_value == Derived::kWildcard)
                return true;
        }
        return current->m_value == m_value;
    }
    void SetState(const AnimationCriteriaState* newState) override
    {
        if (const auto* state = dynamic_cast<const Derived*>(newState))
            m_value = state->m_value;
    }
    [[nodiscard]] std::unique_ptr<AnimationCriteriaState> Clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    [[nodiscard]] std::string ToString() const override
    {
        if constexpr (std::is_enum_v<T>)
            return std::string(Derived::kTextPrefix) + std::string(Ruvadi::Core::DeclaredEnumName(m_value));
        else
            return std::string(Derived::kTextPrefix) + m_value;
    }

protected:
    T m_value{};
};

class CombatAnimationState final : public CombatCriteriaValueState<CombatAnimationState, CombatAnimationStateId>
{
public:
    static constexpr CombatAnimationStateId kWildcard = CombatAnimationStateId::Any;
    static constexpr const char* kTextPrefix = "CombatAnimationState: ";
    using CombatCriteriaValueState::CombatCriteriaValueState;
    [[nodiscard]] CombatAnimationStateId AnimationState() const { return m_value; }
};

// MovementDirection::None is an ordinary value: it accepts only a current None.
class MovementState final : public CombatCriteriaValueState<MovementState, MovementDirection>
{
public:
    static constexpr const char* kTextPrefix = "MovementState: ";
    using CombatCriteriaValueState::CombatCriteriaValueState;
    [[nodiscard]] MovementDirection Movement() const { return m_value; }
};

class AttackTypeState final : public CombatCriteriaValueState<AttackTypeState, AttackType>
{
public:
    static constexpr AttackType kWildcard = AttackType::Any;
    static constexpr const char* kTextPrefix = "AttackTypeState: ";
    AttackTypeState() : CombatCriteriaValueState(AttackType::Primary) {}
    explicit AttackTypeState(AttackType attackType) : CombatCriteriaValueState(attackType) {}
    [[nodiscard]] AttackType CurrentAttackType() const { return m_value; }
};

enum class FootPosition : std::int32_t
{
    None = 0,
    Even = 1,
    LeftFootForward = 2,
    RightFootForward = 3,
    Any = 4,
};

class FootPositionState final : public CombatCriteriaValueState<FootPositionState, FootPosition>
{
public:
    using FootPosition = Presentation::FootPosition;
    static constexpr FootPosition kWildcard = FootPosition::Any;
    static constexpr const char* kTextPrefix = "FootPositionState: ";
    FootPositionState() : CombatCriteriaValueState(FootPosition::Any) {}
    explicit FootPositionState(FootPosition footPosition) : CombatCriteriaValueState(footPosition) {}
    [[nodiscard]] FootPosition CurrentPosition() const { return m_value; }
};

class FightingStyleState final
    : public CombatCriteriaValueState<FightingStyleState, Ruvadi::Core::Constants::FightingStyleType>
{
public:
    static constexpr const char* kTextPrefix = "FightingStyle: ";
    using CombatCriteriaValueState::CombatCriteriaValueState;
    [[nodiscard]] Ruvadi::Core::Constants::FightingStyleType FightingStyle() const { return m_value; }
};

// Character ids compare as ordinal texts; the kind has no text form of its own beyond its id.
class CharacterState final : public CombatCriteriaValueState<CharacterState, std::string>
{
public:
    static constexpr const char* kTextPrefix = "CharacterState: ";
    using CombatCriteriaValueState::CombatCriteriaValueState;
    [[nodiscard]] const std::string& CharacterId() const { return m_value; }
};

} // namespace Ruvadi::Combat::Presentation
