#pragma once
// The scale assist on a physics chain of a model (a ponytail, a cape's bones): it keeps the authored anchors of every
// physics joint below it, and puts them back each time the model's scale assist reports a scale change, so the
// joints keep their anchors after the model was rescaled. Main thread only.

#include "engine/Component.h"
#include "engine/Vector3.h"

#include <vector>

namespace Ruvadi::Engine
{
class Joint;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Playback
{

class AnimScaleAssistCharacterJoint final : public Engine::Component
{
public:
    // Found when the component first runs; borrowed from the model's tree.
    std::vector<Engine::Transform*> children;
    std::vector<Engine::Joint*> childJoints;

    // Gives each joint back its stored connected anchor and anchor.
    void UpdateAnchors();

protected:
    void Start() override;

private:
    std::vector<Engine::Vector3> _connectedAnchor;
    std::vector<Engine::Vector3> _anchor;
};

} // namespace Ruvadi::Animation::Playback
