#pragma once
// A map cinematic action that puts its actor at the map camera's pose: on its first tick it follows the map camera
// location (the current pose at once, when one was published, and every later one) until the actor's instance is
// disposed, and is done at once. Main thread only.

#include "cinematics/AbstractAction.h"

#include <memory>
#include <string>

namespace Ruvadi::Map::Screens::Cutscenes
{

class SetPosToMapCamAction final : public Cinematics::AbstractAction
{
public:
    // Also take the camera's rotation.
    bool _useRotation = false;

    [[nodiscard]] std::unique_ptr<Cinematics::AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return "SetPosToMapCamAction"; }
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
};

} // namespace Ruvadi::Map::Screens::Cutscenes
