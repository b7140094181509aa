#pragma once
// A data asset of the rift rescue content: a faction and the scene objects it brings, each with its scale. Nothing in
// the client reads it yet; it is kept so that content that carries it loads. Main thread only.

#include "engine/DataAsset.h"

#include <string>
#include <vector>

namespace Ruvadi::Activities::RiftRescue
{

struct FactionObject
{
    std::string ObjectId;
    float ObjectScale = 1.0f;
};

class RiftRescueFactionObjectList final : public Engine::DataAsset
{
public:
    using Engine::DataAsset::DataAsset;

    std::string FactionId;
    std::vector<FactionObject> FactionObjects;
};

} // namespace Ruvadi::Activities::RiftRescue
