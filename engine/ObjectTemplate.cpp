#include "engine/ObjectTemplate.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace Ruvadi::Engine
{

GameObject& ObjectTemplate::Instantiate(Runtime& runtime, Transform* parent, InstantiateSpace space) const
{
    GameObject& made = m_builder(runtime);
    ++m_instances;
    auto& transform = made.GetTransform();
    const Vector3 position = transform.Position();
    const Quaternion rotation = transform.Rotation();
    transform.SetParent(parent);
    if (space == InstantiateSpace::KeepWorldPose)
        transform.SetPositionAndRotation(position, rotation);
    return made;
}

GameObject& ObjectTemplate::Instantiate(Runtime& runtime, Vector3 position, Quaternion rotation,
                                        Transform* parent) const
{
    GameObject& made = Instantiate(runtime, parent, InstantiateSpace::KeepLocalPose);
    made.GetTransform().SetPositionAndRotation(position, rotation);
    return made;
}

} // namespace Ruvadi::Engine
