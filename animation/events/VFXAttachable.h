#pragma once
// The default attachable of spawned props and effects that bring none of their own: a SimpleAttachable that gives a
// pooled object back to its pool instead of destroying it. Main thread only.

#include "avatar/mesh/SimpleAttachable.h"

#include <memory>

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::Animation::Events
{

class VFXAttachable final : public Avatar::Mesh::SimpleAttachable
{
public:
    // With a pooled-object component on its object: detached when attached, and the object goes back to its pool
    // (when a pooling manager exists). Without one: detached and destroyed.
    void Dispose() override;

    // The object's own attachable, or a new VFXAttachable on it, under a new id drawn from the runtime's random
    // source: how spawned projectiles and beams get the id their holders find them by.
    static Avatar::Mesh::IAttachable& WithNewId(Engine::GameObject& object);

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
};

} // namespace Ruvadi::Animation::Events
