#pragma once
// Marks the object of a rarity particle effect on a map entity's template, so SpawnRarityVFX finds the effect it
// colours. No data. Main thread only.

#include "engine/Component.h"

namespace Ruvadi::Map::Entities
{

class RarityVFXInstance final : public Engine::Component
{
};

} // namespace Ruvadi::Map::Entities
