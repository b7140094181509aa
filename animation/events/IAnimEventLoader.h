#pragma once
// What loads a model's animation-event action templates before its clips play, and answers the loaded action of a
// template. The event loader is its only implementation; the dispatcher, the priority-set list and the cinematic
// actions reach it through this. Component on the model's root object; main thread only.

#include "engine/Component.h"

#include <functional>
#include <vector>

namespace Ruvadi::Engine
{
class AnimationClip;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Events
{

class ComponentReferenceAnimEventAction;
class IAnimEventAction;

class IAnimEventLoader : public Engine::Component
{
public:
    using ReadyCallback = std::function<void()>;

    // Clips whose templates LoadAnimEvents collects; a clip added twice stays twice. They are kept until the loader
    // goes or their owner takes them back, so a request refused for want of a character context loses none.
    virtual void AddAnimations(const std::vector<const Engine::AnimationClip*>& animationClips) = 0;
    // Forgets every copy of these clips: their owner is about to release them.
    virtual void RemoveAnimations(const std::vector<const Engine::AnimationClip*>& animationClips) = 0;
    // Requests the templates of one clip; the ready callbacks already waiting are kept.
    virtual void LoadAnimEventsForAnimation(const Engine::AnimationClip* animationClip) = 0;
    // Requests one template (callers first check ContainsAnimEventKey).
    virtual void
    LoadAnimEventForComponent(const ComponentReferenceAnimEventAction& componentReferenceAnimEventAction) = 0;
    // Requests the templates of every added clip; onReadyCallback runs once, when the loader is next ready.
    virtual void LoadAnimEvents(ReadyCallback onReadyCallback) = 0;
    [[nodiscard]] virtual bool HasFinishedLoading() = 0;
    // The loaded action of the template; null while it loads, when it was never requested or loaded none.
    [[nodiscard]] virtual IAnimEventAction*
    GetAnimEventAction(const ComponentReferenceAnimEventAction& componentReferenceAnimEventAction) const = 0;
    // Whether the template has been requested, loaded or not.
    [[nodiscard]] virtual bool
    ContainsAnimEventKey(const ComponentReferenceAnimEventAction& componentReferenceAnimEventAction) const = 0;
};

} // namespace Ruvadi::Animation::Events
