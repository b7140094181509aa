#pragma once
// A component of a model that knows the transforms of its attach points. Main thread only.

#include "avatar/api/AttachPoint.h"

namespace Ruvadi::Engine
{
class Transform;
}

namespace Ruvadi::Avatar
{

class IAttachPointProvider
{
public:
    virtual ~IAttachPointProvider() = default;
    // The transform of that attach point on the model; null when the model has none.
    [[nodiscard]] virtual Engine::Transform* QueryTransformComponent(AttachPoint attachPoint) = 0;
};

} // namespace Ruvadi::Avatar
