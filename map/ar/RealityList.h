#pragma once
// The looks of one alternate reality (a content asset, at the address its template names): an ordered list of
// Reality looks, each for some hours of the day. The reality visuals load it with every look's assets. Main thread
// only.
//
//     auto list = std::make_shared<RealityList>("RealityList_Mirror");
//     list->realities.push_back(mirrorNight);
//     content.Register("RealityList_Mirror", list);

#include "engine/DataAsset.h"
#include "map/api/Reality.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Map::AR
{

class RealityList final : public Engine::DataAsset
{
public:
    explicit RealityList(std::string name) : DataAsset(std::move(name)) {}

    std::vector<std::shared_ptr<Reality>> realities;
};

} // namespace Ruvadi::Map::AR
