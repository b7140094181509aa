#pragma once
// The action that clears a model's hands: every prop with an id held at the action's attach points goes (the
// permanent props stay). Main thread only.

#include "animation/events/IAnimEventAction.h"
#include "core/LogGroup.h"

#include <vector>

namespace Ruvadi::Animation::Events
{

class DespawnAllAttachableAction final : public IAnimEventAction
{
public:
    // The spine, both hands and both shields.
    static const std::vector<Avatar::Mesh::AttachPoint>& DefaultAttachPoints();

    DespawnAllAttachableAction();
    explicit DespawnAllAttachableAction(std::vector<Avatar::Mesh::AttachPoint> attachableAttachPoints);

    // "vfx.despawn_attachable_action", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    // The source's PropHolder hides every prop at the points; without one, a warning.
    void OnEvent(Engine::Transform* src, IAnimEventContextList* ctx, const Engine::FiredAnimationEvent* e,
                 Avatar::Mesh::AttachPoint defaultAttach) const override;

private:
    std::vector<Avatar::Mesh::AttachPoint> _attachableAttachPoints;
};

} // namespace Ruvadi::Animation::Events
