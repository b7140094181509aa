#pragma once
// An impact effect whose joints bind to the hit character's skeleton: at start it walks up from its own transform to
// the first one whose name holds "root" (any letter case) or to the topmost, takes that one's parent when it has
// one, and binds every glob joint to the bone of the same name of the first skinned mesh renderer below. When
// destroyed it destroys its joints too (they live under the character's bones by then). Main thread only.

#include "animation/effects/Projectile.h"
#include "engine/Component.h"

#include <vector>

namespace Ruvadi::Engine
{
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Effects
{

class Glob final : public Engine::Component
{
public:
    static constexpr const char* LOG_GROUP = "vfx.glob_behaviour";

    std::vector<TransformRef> _globJointList;      // authored: the effect's joints
    std::vector<TransformRef> _characterJointList; // the hit character's bones, found at start

    // The glob's transform becomes a child of the target (keeping its local values).
    void SetTarget(Engine::Transform& target);

    void Start() override;
    void OnDestroy() override;

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
};

} // namespace Ruvadi::Animation::Effects
