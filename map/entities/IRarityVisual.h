#pragma once
// A part of a map entity's template that shows the entity's rarity: the entity hands every such component under its
// object (inactive ones too) the rarity data of its rarity, and each colours itself from it. Main thread only.
//
//     for (auto* visual : Owner().GetComponentsInChildren<IRarityVisual>(Engine::IncludeInactive::Yes))
//         visual->Configure(rarityData);

#include "protocol/heroes/RarityData.msg.h"

namespace Ruvadi::Map::Entities
{

class IRarityVisual
{
public:
    virtual ~IRarityVisual() = default;
    // ColorRarity is read as 0xAARRGGBB.
    virtual void Configure(const Protos::Gmt::RarityDataProto& data) = 0;
};

} // namespace Ruvadi::Map::Entities
