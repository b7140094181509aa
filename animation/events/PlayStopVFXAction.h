#pragma once
// The action that starts or stops the particle effects of the attachables a model holds under an id; stopping
// gives a pooled effect back to its pool. Main thread only.

#include "animation/events/IAnimEventAction.h"
#include "boot/content/AssetReference.h"

#include <cstdint>

namespace Ruvadi::Animation::Events
{

class PlayStopVFXAction final : public IAnimEventAction
{
public:
    enum class VFXActionType : std::int32_t
    {
        PlayVFX = 0,
        StopVFX = 1,
    };

    PlayStopVFXAction(VFXActionType actionType, Boot::Content::AssetReference attachable,
                      Avatar::Mesh::AttachPoint attachableAttachPoint = Avatar::Mesh::AttachPoint::None);

    // For each attachable the source's provider holds under the id, each particle system on its own object plays or
    // stops; after stopping, an object that is pooled goes back to the pooling manager once.
    void OnEvent(Engine::Transform* src, IAnimEventContextList* ctx, const Engine::FiredAnimationEvent* e,
                 Avatar::Mesh::AttachPoint defaultAttach) const override;

private:
    VFXActionType _actionType = VFXActionType::StopVFX;
    Boot::Content::AssetReference _attachable;
    Avatar::Mesh::AttachPoint _attachableAttachPoint;
};

} // namespace Ruvadi::Animation::Events
