/*
 * Routes an animation event from a shared template to the actions its entries name. Both
 * OnAnimEvent overloads end in Dispatch, which walks the gathered entries, filters them by
 * WillHandleEvent and asks the model's loader for the action; PerformAllActionsOnPrefab then runs
 * it with its siblings. When no action is at hand, LoadAndPerform starts an asynchronous load
 * whose callback ends in that same method. PreloadAnimEventActions makes the same walk beforehand
 * without running anything. The gathered entry list is the only state that changes after
 * construction.
 */
#include "animation/events/AnimEventDispatcherPrefab.h"

#include "animation/events/AnimEventHandler.h"
#include "animation/events/ComponentReferenceAnimEventAction.h"
#include "animation/events/IAnimEventAction.h"
#include "animation/events/IAnimEventDispatcher.h"
#include "animation/events/IAnimEventLoader.h"
#include "core/Format.h"
#include "core/Guard.h"
#include "engine/AnimationEvent.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/WeakRef.h"

#include <optional>
#include <string>
#include <utility>

namespace Ruvadi::Animation::Events
{
namespace
{

IAnimEventLoader* LoaderOn(Engine::Transform* src)
{
    return src != nullptr ? src->Owner().GetComponent<IAnimEventLoader>() : nullptr;
}

} // namespace

AnimEventDispatcherPrefab::AnimEventDispatcherPrefab(EntryHandlingModes entryHandlingMode,
                                                     Avatar::Mesh::AttachPoint defaultAttach)
    : _entryHandlingMode(entryHandlingMode), _defaultAttach(defaultAttach)
{
}

const Core::LogGroup& AnimEventDispatcherPrefab::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("anim_events.dispatcher", Core::LogLevel::Error);
    return s_log;
}

void AnimEventDispatcherPrefab::Init()
{
    // A destroyed dispatcher stores an empty list instead of leaving the optional unset, so
    // Dispatchers can dereference it and the gathering is not tried again.
    _dispatch = IsDestroyed() ? std::vector<IAnimEventDispatcher*>()
                              : Owner().GetComponentsInChildren<IAnimEventDispatcher>(Engine::IncludeInactive::Yes);
}

const std::vector<IAnimEventDispatcher*>& AnimEventDispatcherPrefab::Dispatchers()
{
    if (!_dispatch.has_value())
        Init();
    return *_dispatch;
}

void AnimEventDispatcherPrefab::OnAnimEvent(Engine::Transform* src, IAnimEventContextList* ctx,
                                            const Engine::FiredAnimationEvent* e)
{
    Dispatch(src, ctx, e, false, nullptr);
}

void AnimEventDispatcherPrefab::OnAnimEvent(Engine::Transform* src, IAnimEventContextList* ctx,
                                            const Engine::FiredAnimationEvent* e, IAnimEventLoader& loader)
{
    Dispatch(src, ctx, e, true, &loader);
}

void AnimEventDispatcherPrefab::Dispatch(Engine::Transform* src, IAnimEventContextList* ctx,
                                         const Engine::FiredAnimationEvent* e, bool loaderKnown,
                                         IAnimEventLoader* loader)
{
    // Looked up once per event, when a willing entry first needs it.
    bool loaderFound = loaderKnown;
    for (IAnimEventDispatcher* entry : Dispatchers())
    {
        if (!entry->WillHandleEvent(src, ctx))
            continue;
        if (const ComponentReferenceAnimEventAction* reference = entry->EventAction())
        {
            // exchange returns the old flag, so the lookup runs at most once, and a missing loader
            // is remembered just like a found one. In the all-entries mode, with three willing
            // entries that name actions and no loader, the first looks and the other two go
            // straight to LoadAndPerform.
            if (!std::exchange(loaderFound, true))
                loader = LoaderOn(src);
            if (IAnimEventAction* action = loader != nullptr ? loader->GetAnimEventAction(*reference) : nullptr)
                PerformAllActionsOnPrefab(*action, src, ctx, e);
            else
                LoadAndPerform(*entry, src, e);
        }
        // A willing entry gets here even when it names no action, and still ends the walk. Take
        // three entries: unwilling, willing without an action, willing with one. The first-valid
        // mode stops at the second and runs nothing; the other mode runs the third.
        if (_entryHandlingMode == EntryHandlingModes::HandleFirstValidEntry)
            break;
    }
}

void AnimEventDispatcherPrefab::PreloadAnimEventActions(Engine::Transform* src, IAnimEventContextList* ctx)
{
    for (IAnimEventDispatcher* entry : Dispatchers())
    {
        if (!entry->WillHandleEvent(src, ctx))
            continue;
        if (const ComponentReferenceAnimEventAction* reference = entry->EventAction())
            if (IAnimEventLoader* loader = LoaderOn(src);
                loader != nullptr && !loader->ContainsAnimEventKey(*reference))
                loader->LoadAnimEventForComponent(*reference);
        // Has to stop where Dispatch stops, or templates would be loaded for entries whose turn
        // never comes.
        if (_entryHandlingMode == EntryHandlingModes::HandleFirstValidEntry)
            break;
    }
}

void AnimEventDispatcherPrefab::PerformAllActionsOnPrefab(const IAnimEventAction& actions, Engine::Transform* src,
                                                          IAnimEventContextList* ctx,
                                                          const Engine::FiredAnimationEvent* e) const
{
    if (actions.IsDestroyed())
        return;
    const Engine::GameObject& holder = actions.Owner();
    // By index: the template's components do not change, but an action may make the model's ones change.
    for (std::size_t i = 0; i < holder.Components().size(); ++i)
    {
        // The action the loader answered needs no cast; a template mostly carries that one alone.
        const Engine::Component* component = holder.Components()[i].get();
        const auto* action = component == &actions ? &actions : dynamic_cast<const IAnimEventAction*>(component);
        // Tested at each step, not once up front, because an earlier action in this loop may have
        // destroyed a later one.
        if (action == nullptr || action->IsDestroyed())
            continue;
        (void)Core::GuardCall(
            Log(), [&] { action->OnEvent(src, ctx, e, _defaultAttach); },
            [&] { return Core::Format("in action {0} of {1}", Core::TypeNameOf(*action), holder.Name()); });
    }
}

void AnimEventDispatcherPrefab::LoadAndPerform(const IAnimEventDispatcher& entry, Engine::Transform* src,
                                               const Engine::FiredAnimationEvent* e) const
{
    const std::string guid = entry.EventAction()->AssetGUID();
    Log().Warning("Loading component reference {0} at runtime {1}", guid, GetRuntime().RealtimeSinceStartup());
    // The model, the dispatcher and the event may all be gone when the template arrives: the event is kept by value
    // and the others are held weakly. The context list is the model's own, taken again then, so no list that went
    // with its caller is read.
    std::optional<Engine::FiredAnimationEvent> event;
    // The handler clears its slot when its run ends, so e cannot be kept as a pointer. A null e
    // leaves the optional empty and reaches the actions as null again.
    if (e != nullptr)
        event = *e;
    const std::weak_ptr<const void> model = src != nullptr ? src->Owner().LifeToken() : std::weak_ptr<const void>();
    // An empty weak_ptr also reports itself expired, so this flag tells a dispatch without a
    // model, which may still run, from one whose model has gone.
    const bool hadModel = src != nullptr;
    const Engine::WeakRef<AnimEventDispatcherPrefab> self =
        Engine::MakeWeakRef(const_cast<AnimEventDispatcherPrefab*>(this));
    const auto handle = GetRuntime().Content().LoadAssetAsync(guid);
    handle.OnCompleted(
        [event = std::move(event), model, hadModel, self,
         src](const Engine::AsyncOperationHandle<Engine::GameObject>& done)
        {
            Engine::GameObject* loaded = done.Result();
            const AnimEventDispatcherPrefab* dispatcher = self.Get();
            // The order matters: src is a raw pointer, so the life token is tested before src is
            // dereferenced.
            const bool modelLives = !hadModel || (!model.expired() && !src->Owner().IsDestroyed());
            const IAnimEventAction* action = loaded != nullptr ? loaded->GetComponent<IAnimEventAction>() : nullptr;
            if (action != nullptr && dispatcher != nullptr && modelLives)
            {
                auto* handler = src != nullptr ? src->Owner().GetComponent<AnimEventHandler>() : nullptr;
                dispatcher->PerformAllActionsOnPrefab(*action, src,
                                                      handler != nullptr ? &handler->ContextList() : nullptr,
                                                      event.has_value() ? &*event : nullptr);
            }
            // Stands outside the condition so that the hold is also released when the load gave
            // nothing or the model or dispatcher has gone.
            done.Release(); // the load's own hold on the template
        });
}

std::shared_ptr<Engine::Component> AnimEventDispatcherPrefab::Clone() const
{
    // The gathered entries are left out: they point into this template's tree, and the clone has
    // to gather its own on first use.
    return std::make_shared<AnimEventDispatcherPrefab>(_entryHandlingMode, _defaultAttach);
}

} // namespace Ruvadi::Animation::Events
