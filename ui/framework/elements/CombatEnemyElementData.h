#pragma once
// The record of an enemy slot in a combat screen: the enemy to show and the object whose transform marks where it
// is placed. A record only: no element class holds it. Main thread only.

#include "engine/ObjectRef.h"
#include "ui/framework/api/IElementData.h"

#include <string>
#include <utility>

namespace Ruvadi::UI::Framework
{

struct CombatEnemyElementData : IElementData
{
    CombatEnemyElementData() = default;
    explicit CombatEnemyElementData(std::string id) : _elementId(std::move(id)) {}

    std::string _elementId;
    std::string _enemyId;
    Engine::ObjectRef _placeToSpawn; // its transform is the place; reads as gone once the object is destroyed
};

} // namespace Ruvadi::UI::Framework
