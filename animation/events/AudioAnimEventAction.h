#pragma once
// The action that plays sounds: its authored audio action list runs for the source (the model, or the attachable
// an action runs on), placed at the source. Features before the events library hold it as an AnimEventActionBase
// (a map entity's band sounds). Main thread only.
//
//     AudioAnimEventAction hit(list);
//     hit.OnEvent(&model.GetTransform(), nullptr, nullptr, AttachPoint::None);

#include "animation/events/IAnimEventAction.h"
#include "cinematics/audio/api/AudioActionList.h"

namespace Ruvadi::Animation::Events
{

class AudioAnimEventAction final : public IAnimEventAction
{
public:
    AudioAnimEventAction() = default;
    explicit AudioAnimEventAction(Cinematics::Audio::AudioActionList actions);

    // Runs the list for the source with no separate location; nothing without a source.
    void OnEvent(Engine::Transform* src, IAnimEventContextList* ctx, const Engine::FiredAnimationEvent* e,
                 Avatar::Mesh::AttachPoint defaultAttach) const override;

    [[nodiscard]] const Cinematics::Audio::AudioActionList& Actions() const { return _actions; }

private:
    Cinematics::Audio::AudioActionList _actions;
};

} // namespace Ruvadi::Animation::Events
