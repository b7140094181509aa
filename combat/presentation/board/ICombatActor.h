#pragma once
// What stands on the combat board: a board position (PositionEntity), and for an actor its bars, action points and
// the simulation entity it mirrors (ICombatActor). CombatActor implements both. Main thread only.

#include "combat/presentation/board/BoardPosition.h"

namespace Ruvadi::Combat::Core
{
class IEntity;
}

namespace Ruvadi::Combat::Presentation
{

class PositionEntity
{
public:
    virtual ~PositionEntity() = default;
    [[nodiscard]] virtual BoardPosition Position() const = 0;
    virtual void SetPosition(BoardPosition position) = 0;
};

class ICombatActor : public PositionEntity
{
public:
    [[nodiscard]] virtual int Id() const = 0;
    [[nodiscard]] virtual int Health() const = 0;
    virtual void SetHealth(int value) = 0;
    [[nodiscard]] virtual int Shield() const = 0;
    virtual void SetShield(int value) = 0;
    [[nodiscard]] virtual int MaxHealth() const = 0;
    [[nodiscard]] virtual int MaxShield() const = 0;
    [[nodiscard]] virtual int ActionPoints() const = 0;
    virtual void SetActionPoints(int value) = 0;
    [[nodiscard]] virtual int MaxActionPoints() const = 0;
    virtual void SetMaxActionPoints(int value) = 0;
    [[nodiscard]] virtual const Core::IEntity* CoreActor() const = 0;
    virtual void SetCoreActor(const Core::IEntity* entity) = 0;
};

} // namespace Ruvadi::Combat::Presentation
