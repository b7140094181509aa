#pragma once
// Fires an authored effect event on its actor's model: the dispatcher's willing entries run for the model's root
// object with the model's animation-event contexts, as a clip's event would (without the clip). Before playback the
// dispatcher's effect actions are preloaded through the model's event loader, and the playback waits until the
// loader has them. In an authoring preview, without a dispatcher or a model, the action finishes without effect; a
// model without an animation-event handler has no contexts to fire with: nothing fires, and that is logged once.
// Main thread only.
//
//     auto& burst = actionObject.AddComponent<SpawnVFXAction>();
//     burst._animEvent = dispatcherObject.GetComponentShared<Animation::Events::AnimEventDispatcherPrefab>();

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"
#include "engine/WeakRef.h"

#include <memory>
#include <string>

namespace Ruvadi::Animation::Events
{
class AnimEventDispatcherPrefab;
class AnimEventHandler;
} // namespace Ruvadi::Animation::Events

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::Cinematics
{

class IPlaybackContext;

class SpawnVFXAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "SpawnVFXAction";

    Engine::WeakRef<Animation::Events::AnimEventDispatcherPrefab> _animEvent;

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    class Instance;
};

class SpawnVFXAction::Instance final : public AbstractActionInstance
{
public:
    explicit Instance(const SpawnVFXAction& action) : AbstractActionInstance(action), m_action(action) {}

    void Fixup(IPlaybackContext& context) override;
    void Load() override;
    [[nodiscard]] bool IsLoaded() const override;

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;

private:
    // The actor instance's root object (its model); null without one.
    [[nodiscard]] Engine::GameObject* Root() const;
    // The root's handler; null, logged once, when it has none.
    Animation::Events::AnimEventHandler* Handler(Engine::GameObject& root);

    const SpawnVFXAction& m_action;
    IPlaybackContext* m_ctx = nullptr;
    bool m_reportedNoHandler = false;
};

} // namespace Ruvadi::Cinematics
