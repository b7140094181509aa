#pragma once
// A set of joint paths of a model (its arm or leg twist joints), in the order the jobs visit them. A data asset
// authored with the model; shared and never changed once built.

#include "animation/playback/JointPath.h"
#include "engine/DataAsset.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Animation::Playback
{

class JointPathCollection final : public Engine::DataAsset
{
public:
    explicit JointPathCollection(std::vector<std::shared_ptr<const JointPath>> jointPaths = {}, std::string name = {})
        : Engine::DataAsset(std::move(name)), JointPaths(std::move(jointPaths))
    {
    }

    std::vector<std::shared_ptr<const JointPath>> JointPaths;
};

} // namespace Ruvadi::Animation::Playback
