#pragma once
// A physics joint on a body of a chain (a ponytail, a cape's bones): where it attaches on its own body (Anchor) and
// on the body it is connected to (ConnectedAnchor), both in the local space of the respective body. There is no
// simulation: the values are kept for a device's physics, and code that rescales a model puts the authored anchors
// back. Main thread only.

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace Ruvadi::Engine
{

class Joint : public Component
{
public:
    Vector3 Anchor;
    Vector3 ConnectedAnchor;
    // Whether the physics derives the connected anchor from the anchor when the joint starts.
    bool AutoConfigureConnectedAnchor = true;

protected:
    Joint() = default;
};

// A ball-and-socket joint with twist and swing limits (the limits are the device's and not kept here).
class CharacterJoint final : public Joint
{
};

// A joint whose every axis is configured on its own (idem).
class ConfigurableJoint final : public Joint
{
};

} // namespace Ruvadi::Engine
