#pragma once
// The content system's form of the rig data ("CharacterParameter_RigTypeData"): a data asset holding the seven rig
// definitions. The character parameters keep the data itself, so it outlives the load. Made in code; shared.

#include "animation/api/RigData.h"
#include "engine/DataAsset.h"

#include <memory>
#include <string>
#include <utility>

namespace Ruvadi::Animation::Playback
{

class RigDataAsset final : public Engine::DataAsset
{
public:
    RigDataAsset(std::string name, std::shared_ptr<const RigData> data)
        : Engine::DataAsset(std::move(name)), Data(std::move(data))
    {
    }

    std::shared_ptr<const RigData> Data;
};

} // namespace Ruvadi::Animation::Playback
