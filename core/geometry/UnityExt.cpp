#include "core/geometry/UnityExt.h"

namespace Ruvadi::Core
{

Engine::Vector3 UnityExt::Flatten(Engine::Vector3 v)
{
    if (v.x == 0.0f && v.z == 0.0f)
        return v;
    return Engine::Vector3(v.x, 0.0f, v.z).Normalized();
}

} // namespace Ruvadi::Core
