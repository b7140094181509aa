#pragma once
// The base of every animation-event action: the component on an action template that does the work of an event
// (spawn or remove a prop, play a sound, pause the character, shake the camera, vibrate the phone, ...). The
// dispatcher runs every action of the template its entry names, in component order. An action is the loaded
// template's own component, shared by every model that uses the template: it keeps no per-model state, and what
// one event needs lives in locals. Load runs once the template has loaded; the loader waits until IsLoaded.
// Main thread only.
//
//     void PerformVibrationAction::OnEvent(Transform*, IAnimEventContextList*, const FiredAnimationEvent*,
//                                          AttachPoint) const { ... }
//     for (const std::string& label : IAnimEventAction::GetRelevantLabels(runtime, e)) ...

#include "animation/api/AnimEventActionBase.h"
#include "engine/Component.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Events
{

class IAnimEventAction : public Engine::Component, public AnimEventActionBase
{
public:
    // The clip events whose text holds the clip's labels per frame and its imported labels.
    static constexpr std::string_view EVENT_ANIM_EVENT_LABELS = "AnimEventLabels";
    static constexpr std::string_view EVENT_IMPORTED_LABELS = "ImportedLabels";
    // How close (seconds, inclusive) a label's frame time must be to the event's time.
    static constexpr float kLabelTimeTolerance = 0.01f;

    // Called by the event loader once the template is loaded; prepares what the first event needs.
    virtual void Load() {}
    // The loader's ready test waits until every loaded action answers true.
    [[nodiscard]] virtual bool IsLoaded() const { return true; }

    // The name of the template object that carries the action (empty while it is on none), for log lines.
    [[nodiscard]] const std::string& ActionName() const;

    // The labels of the first record of the firing clip's "AnimEventLabels" whose frame (at the clip's frame rate)
    // lies within kLabelTimeTolerance of the event's time; empty without an event, a clip or such a record. Read
    // from the clip's cached labels (parsed once per clip); the view lives as long as the clip.
    [[nodiscard]] static std::span<const std::string> GetRelevantLabels(Engine::Runtime& runtime,
                                                                        const Engine::FiredAnimationEvent* e);
    // The firing clip's "ImportedLabels" text as a JSON array of texts; empty when there is none or it is no such
    // array.
    [[nodiscard]] static std::vector<std::string> GetImportLabels(const Engine::FiredAnimationEvent* e);

    // OnEvent of every action of the list that is still there, in list order (the nested actions of the projectile
    // and beam actions: SpawnProjectileAction::RunActions, SpawnBeamAction::RunActions).
    static void RunActions(const std::vector<std::shared_ptr<IAnimEventAction>>& actions, Engine::Transform* src,
                           IAnimEventContextList* ctx, const Engine::FiredAnimationEvent* e,
                           Avatar::Mesh::AttachPoint defaultAttach);
};

} // namespace Ruvadi::Animation::Events
