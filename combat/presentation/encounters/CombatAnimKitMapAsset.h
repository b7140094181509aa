#pragma once
// The content asset "CombatAnimKitMap": the prop-to-animation-kit map every fight shares, held as a data asset so
// the combat visuals manager loads it through an asset list. Plain data after loading; main thread only.
//
//     content.Register("CombatAnimKitMap", std::make_shared<CombatAnimKitMapAsset>("CombatAnimKitMap", map));

#include "animation/events/PropCategoryToAnimKitMap.h"
#include "engine/DataAsset.h"

#include <string>
#include <utility>

namespace Ruvadi::Combat::Presentation
{

class CombatAnimKitMapAsset final : public Engine::DataAsset
{
public:
    explicit CombatAnimKitMapAsset(std::string name, Animation::Events::PropCategoryToAnimKitMap map = {})
        : DataAsset(std::move(name)), Map(std::move(map))
    {
    }

    Animation::Events::PropCategoryToAnimKitMap Map;
};

} // namespace Ruvadi::Combat::Presentation
