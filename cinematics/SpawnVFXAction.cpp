/*
 * Takes an effect event through the playback's phases: Fixup stores the context, Load preloads the
 * dispatcher's actions, IsLoaded holds the start back, and DoTick fires the event once. Each phase
 * looks up the root object and the dispatcher afresh, so a model or dispatcher that disappears in
 * between turns the remaining phases into no-ops. The stored context is what tells a simulation
 * from a real playback.
 */
#include "cinematics/SpawnVFXAction.h"

#include "animation/events/AnimEventDispatcherPrefab.h"
#include "animation/events/AnimEventHandler.h"
#include "animation/events/IAnimEventLoader.h"
#include "cinematics/AbstractActorInstance.h"
#include "cinematics/api/IPlaybackContext.h"
#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Ruvadi::Cinematics
{

namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("vfx.spawn_vfx_action", Core::LogLevel::Error);
    return s_log;
}

} // namespace

std::unique_ptr<AbstractActionInstance> SpawnVFXAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

// The context is kept as a plain pointer, so it must outlive the instance. Until this has run,
// Load requests nothing, IsLoaded answers true and DoTick finishes without an effect.
void SpawnVFXAction::Instance::Fixup(IPlaybackContext& context)
{
    AbstractActionInstance::Fixup(context);
    m_ctx = &context;
}

Engine::GameObject* SpawnVFXAction::Instance::Root() const
{
    return Actor() != nullptr ? Actor()->GetRootGameObject() : nullptr;
}

// Load and DoTick both come through here, so the flag keeps one instance from logging the same
// missing handler twice.
Animation::Events::AnimEventHandler* SpawnVFXAction::Instance::Handler(Engine::GameObject& root)
{
    auto* handler = root.GetComponent<Animation::Events::AnimEventHandler>();
    if (handler == nullptr && !m_reportedNoHandler)
    {
        m_reportedNoHandler = true;
        Log().Error("Gameobject {0} has no AnimEventHandler; {1} fires no effect", root.Name(),
                    m_action.Owner().Name());
    }
    return handler;
}

void SpawnVFXAction::Instance::Load()
{
    Engine::GameObject* root = Root();
    auto* dispatcher = m_action._animEvent.Get();
    if (m_ctx == nullptr || m_ctx->IsSimulation() || dispatcher == nullptr || root == nullptr)
        return;
    if (auto* handler = Handler(*root))
        dispatcher->PreloadAnimEventActions(&root->GetTransform(), &handler->ContextList());
}

// A false answer makes the playback wait, so the cases with nothing to wait for answer true: no
// context, a simulation, a dead dispatcher, no model, a disabled action or a model without a
// loader.
bool SpawnVFXAction::Instance::IsLoaded() const
{
    Engine::GameObject* root = Root();
    if (m_ctx == nullptr || m_ctx->IsSimulation() || !m_action._animEvent.IsAlive() || root == nullptr ||
        !m_action.IsEnabled())
        return true;
    auto* loader = root->GetComponent<Animation::Events::IAnimEventLoader>();
    if (loader == nullptr)
    {
        Log().Warning("Gameobject {0} has no IAnimEventLoader", root->Name());
        return true;
    }
    return loader->HasFinishedLoading();
}

ActionState SpawnVFXAction::Instance::DoTick(IAttributeList& /*dest*/, float /*frame*/)
{
    if (m_ctx == nullptr || m_ctx->IsSimulation())
        return ActionState::Done;
    Engine::GameObject* root = Root();
    auto* dispatcher = m_action._animEvent.Get();
    if (dispatcher == nullptr || root == nullptr)
        return ActionState::Done;
    // Uses the same transform and context list that Load passed for preloading.
    if (auto* handler = Handler(*root))
        dispatcher->OnAnimEvent(&root->GetTransform(), &handler->ContextList(), nullptr);
    return ActionState::Done;
}

} // namespace Ruvadi::Cinematics
