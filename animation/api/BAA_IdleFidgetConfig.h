#pragma once
// The idle and fidget configuration of a basic animated actor: content (an asset at an address such as
// "Crime" + crime type + "IdleFidgetConfig") listing the actor's idle animation states in the order they play.
// Main thread only.
//
//     if (const auto idles = config.GetAllIdleStates(); !idles.empty())
//         actor.SetAnimState(idles.front(), EndBehaviour::Loop);

#include "animation/api/BAA_AnimCriteriaState.h"
#include "engine/DataAsset.h"

#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Animation
{

class BAA_IdleFidgetConfig final : public Engine::DataAsset
{
public:
    using AnimState = BAA_AnimCriteriaState::AnimState;

    explicit BAA_IdleFidgetConfig(std::string name, std::vector<AnimState> idleStates = {})
        : DataAsset(std::move(name)), m_idleStates(std::move(idleStates))
    {
    }

    [[nodiscard]] const std::vector<AnimState>& GetAllIdleStates() const { return m_idleStates; }

private:
    std::vector<AnimState> m_idleStates;
};

} // namespace Ruvadi::Animation
