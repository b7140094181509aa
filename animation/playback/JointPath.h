#pragma once
// One joint of a model, as the path of its transform below the object that carries the rig type helper ("Hips/
// Spine/L_UpperArmTwist"). A data asset authored with the model; shared and never changed once built.

#include "engine/DataAsset.h"

#include <string>
#include <utility>

namespace Ruvadi::Animation::Playback
{

class JointPath final : public Engine::DataAsset
{
public:
    explicit JointPath(std::string path, std::string name = {})
        : Engine::DataAsset(std::move(name)), Path(std::move(path))
    {
    }

    // Segments separated by "/".
    std::string Path;
};

} // namespace Ruvadi::Animation::Playback
