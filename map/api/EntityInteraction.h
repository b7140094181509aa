#pragma once
// The one event that starts an interaction with a map entity, sent on its StaticCh by the map input when a tap hits
// an entity and by the player experience queue when a step starts a spawn encounter; the map screen, the entity
// screens and the zoom camera receive it. EntityStopInteraction ends the interaction. Main thread only.
//
//     Core::StaticCh<EntityInteraction>::Send(EntityInteraction(id, MapEntityKind::EncounterSpawn, std::nullopt, {},
//                                                               true, [step] { step.Done(); }, true));
//     interaction.Finish();  // the flow has ended: the finish callback runs once, whichever copy calls it

#include "engine/ObjectRef.h"
#include "map/api/IMapEntity.h"
#include "protocol/world/Spawns.msg.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace Ruvadi::Map
{

// A callback that runs at most once over all copies of the value that holds it: an event is copied on its way to
// every receiver, and a queue step that finished twice would skip the step after it.
class FinishCallback
{
public:
    FinishCallback() = default;
    // Any callable without arguments; an empty std::function holds no callback.
    template <typename F>
    requires(!std::is_same_v<std::decay_t<F>, FinishCallback> && std::is_invocable_v<F&>)
        FinishCallback(F&& callback) // NOLINT: converts like the callback it holds
    {
        std::function<void()> held(std::forward<F>(callback));
        if (held)
            m_state = std::make_shared<State>(State{std::move(held), false});
    }

    [[nodiscard]] bool HasCallback() const { return m_state != nullptr; }
    explicit operator bool() const { return HasCallback(); }
    // Whether some copy has run it.
    [[nodiscard]] bool Called() const { return m_state != nullptr && m_state->Called; }
    // Runs the callback the first time any copy is called; later calls, and calls without a callback, do nothing.
    void operator()() const
    {
        if (m_state == nullptr || m_state->Called)
            return;
        m_state->Called = true;
        // Moved out first: the callback may drop the last copy of this value.
        const auto callback = std::move(m_state->Callback);
        callback();
    }

private:
    struct State
    {
        std::function<void()> Callback;
        bool Called = false;
    };
    std::shared_ptr<State> m_state;
};

struct EntityInteraction
{
    EntityInteraction() = default;
    EntityInteraction(std::string entityId, MapEntityKind entityType,
                      std::optional<Protos::Gmt::MapEntityThresholdSettings> thresholdSettings,
                      Engine::ObjectRef tagHelper, bool isPlayerExperienceQueue, FinishCallback onFinished,
                      bool isInteractionAvailable)
        : EntityId(std::move(entityId)), EntityType(entityType), ThresholdSettings(std::move(thresholdSettings)),
          TagHelper(tagHelper), IsPlayerExperienceQueue(isPlayerExperienceQueue), OnFinished(std::move(onFinished)),
          IsInteractionAvailable(isInteractionAvailable)
    {
    }

    // Tells the sender that the interaction's flow has ended (the queue's step-finished callback): once.
    void Finish() const { OnFinished(); }

    // The map entity's id; for a queued encounter, the encounter spawn's id.
    std::string EntityId;
    MapEntityKind EntityType = MapEntityKind::None;
    // The entity's band at the moment of the interaction (NEAR: close enough to act); none from the queue.
    std::optional<Protos::Gmt::MapEntityThresholdSettings> ThresholdSettings;
    // The tapped object, which carries the entity's RuntimeTagHelper and whose transform is the entity's scene
    // position. Unset from the queue; reads as null once the object is gone, so a receiver that keeps the event
    // never reaches a destroyed object.
    Engine::ObjectRef TagHelper;
    bool IsPlayerExperienceQueue = false;
    // Empty for a tap.
    FinishCallback OnFinished;
    bool IsInteractionAvailable = false;
};

// Ends the running interaction. No fields.
struct EntityStopInteraction
{
};

} // namespace Ruvadi::Map
