#pragma once
// The common contract of the fight's two sides (CombatFriendlyPlayer, CombatOpponentPlayer): set up the side's
// board, take actors on and off it, build its visuals under a parent from an actor view template, and move one of
// its actors to another cell. Main thread only.

#include "combat/presentation/board/BoardPosition.h"

#include <memory>
#include <span>

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::Combat::Core
{
class IEntity;
}

namespace Ruvadi::Combat::Presentation
{

class CombatActor;

class ICombatVisualsPlayer
{
public:
    virtual ~ICombatVisualsPlayer() = default;

    // The energies are per character of the entities, in their order; a list shorter than the characters gives 0.
    virtual void InitializeBoard(std::span<const Core::IEntity* const> coreEntities,
                                 std::span<const int> maxCharEnergies, std::span<const int> maxObEnergies,
                                 std::span<const int> startCharEnergies, std::span<const int> startObEnergies) = 0;
    virtual void RemoveActor(CombatActor& actor) = 0;
    virtual void AddActor(std::shared_ptr<CombatActor> actor) = 0;
    virtual void InitPlayerVisuals(Engine::GameObject& parent, const Engine::GameObject& actorVisualsTemplate) = 0;
    virtual void RepositionCharacter(const Core::IEntity& actor, BoardPosition newPosition) = 0;
};

} // namespace Ruvadi::Combat::Presentation
