#pragma once
// An authored event dispatcher: the object parameter of a clip's game events. Its entries (every dispatcher
// component of its object and its children, inactive ones included, in hierarchy order, gathered once) are asked in
// order whether they handle the event for this model; the actions of the first willing entry run, or of every
// willing one. Actions come from the model's event loader when preloaded, otherwise their template is loaded now
// and they run when it has loaded. The dispatcher is a shared template: it keeps no per-model state. Cinematic
// actions call it directly, without an event. Main thread only.
//
//     dispatcher.OnAnimEvent(&model.GetTransform(), &handler.ContextList(), &fired);
//     dispatcher.PreloadAnimEventActions(&model.GetTransform(), &handler.ContextList()); // before a cinematic plays

#include "avatar/mesh/AttachPoint.h"
#include "core/LogGroup.h"
#include "engine/Component.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Ruvadi::Engine
{
class Transform;
struct FiredAnimationEvent;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Events
{

class IAnimEventAction;
class IAnimEventContextList;
class IAnimEventDispatcher;
class IAnimEventLoader;

enum class EntryHandlingModes : std::int32_t
{
    HandleFirstValidEntry = 0,
    HandleAllValidEntries = 1,
};

class AnimEventDispatcherPrefab final : public Engine::Component
{
public:
    AnimEventDispatcherPrefab() = default;
    explicit AnimEventDispatcherPrefab(
        EntryHandlingModes entryHandlingMode,
        Avatar::Mesh::AttachPoint defaultAttach = Avatar::Mesh::AttachPoint::_Use_Default);

    // "anim_events.dispatcher", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    // Runs the actions of the willing entries for the model (src, ctx); e is none when a cinematic dispatches.
    void OnAnimEvent(Engine::Transform* src, IAnimEventContextList* ctx, const Engine::FiredAnimationEvent* e);
    // The same with src's event loader already found (the handler keeps its model's).
    void OnAnimEvent(Engine::Transform* src, IAnimEventContextList* ctx, const Engine::FiredAnimationEvent* e,
                     IAnimEventLoader& loader);
    // The same walk, asking src's event loader to load each willing entry's template it has not seen yet.
    void PreloadAnimEventActions(Engine::Transform* src, IAnimEventContextList* ctx);
    // OnEvent of every action on the object that carries actions, in component order, with the default attach point.
    // An action that throws is logged and the next one runs.
    void PerformAllActionsOnPrefab(const IAnimEventAction& actions, Engine::Transform* src, IAnimEventContextList* ctx,
                                   const Engine::FiredAnimationEvent* e) const;

    [[nodiscard]] EntryHandlingModes EntryHandlingMode() const { return _entryHandlingMode; }
    [[nodiscard]] Avatar::Mesh::AttachPoint DefaultAttach() const { return _defaultAttach; }
    // The gathered entries (gathered now when they were not yet).
    [[nodiscard]] const std::vector<IAnimEventDispatcher*>& Dispatchers();

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    void Init();
    // loaderKnown: loader is src's (possibly none); otherwise it is looked up when first needed.
    void Dispatch(Engine::Transform* src, IAnimEventContextList* ctx, const Engine::FiredAnimationEvent* e,
                  bool loaderKnown, IAnimEventLoader* loader);
    // Loads the entry's template now and runs its actions when it has loaded, then lets it go.
    void LoadAndPerform(const IAnimEventDispatcher& entry, Engine::Transform* src,
                        const Engine::FiredAnimationEvent* e) const;

    EntryHandlingModes _entryHandlingMode = EntryHandlingModes::HandleFirstValidEntry;
    Avatar::Mesh::AttachPoint _defaultAttach = Avatar::Mesh::AttachPoint::_Use_Default;
    // The entries are components of this template's own tree, which lives as long as the dispatcher does.
    std::optional<std::vector<IAnimEventDispatcher*>> _dispatch;
};

} // namespace Ruvadi::Animation::Events
