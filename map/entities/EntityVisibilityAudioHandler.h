#pragma once
// The sound of a map entity entering or leaving chosen bands while it is in the map camera's view: an enter action
// for the bands that count as entering (Near by default), an exit action for a move from those into the bands that
// count as leaving (Far and Mid by default). Out of view a band change is silent and not recorded, so the sound
// plays once the entity is in view and its band changes again. Loaded by its first band after an Unload; the
// entity unloads it with its visuals. Main thread only.
//
//     auto& audio = entity.AddComponent<EntityVisibilityAudioHandler>(EntityVisibilityAudioHandler::Settings{
//         .EnterState = State::Near, .OnEnterAudioAction = enter, .ExitState = State::Far | State::Mid,
//         .OnExitAudioAction = exit, .HandleEntitySpawning = false});
//     audio.UpdateVisibility(MapEntityInteractionState::NEAR);

#include "animation/api/AnimEventActionBase.h"
#include "core/LogGroup.h"
#include "engine/Component.h"
#include "engine/Vector3.h"
#include "engine/WeakRef.h"
#include "map/api/MapEntityInteractionState.h"
#include "map/entities/EntityVisualAssets.h"

#include <cstdint>
#include <memory>

namespace Ruvadi::Engine
{
class Camera;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::Entities
{

class EntityVisibilityAudioHandler final : public Engine::Component, public IEntityVisibilityAudio
{
public:
    static constexpr const char* MAP_CAMERA_RUNTIME_TAG = "MapCamera";

    // Bands as bits; a set of bands is their union. A band is in a set when it has no bit outside it, so None is in
    // every set.
    enum class State : std::uint32_t
    {
        None = 0,
        Far = 1,
        Mid = 2,
        Near = 4,
    };
    [[nodiscard]] static constexpr bool IsIn(State band, State set)
    {
        return (static_cast<std::uint32_t>(band) & ~static_cast<std::uint32_t>(set)) == 0;
    }

    // An authored audio action, played at the entity's transform with no context, no animation event and attach
    // point None. None: silent.
    using AudioAction = std::shared_ptr<const Animation::AnimEventActionBase>;

    // Authored.
    struct Settings
    {
        State EnterState = State::Near;
        AudioAction OnEnterAudioAction;
        State ExitState = static_cast<State>(3); // Far and Mid
        AudioAction OnExitAudioAction;
        // Whether the first band after loading may already play a sound.
        bool HandleEntitySpawning = false;
    };

    // "VisibilityAudioMap", from Error.
    [[nodiscard]] static const Core::LogGroup& Logger();
    // Far, Mid (the three MID bands) or Near; None, with one Warning, for a value that is no band.
    [[nodiscard]] static State GetInternalStateFromMapEntityState(MapEntityInteractionState state);

    EntityVisibilityAudioHandler() = default;
    explicit EntityVisibilityAudioHandler(Settings settings) : m_settings(std::move(settings)) {}

    void UpdateVisibility(MapEntityInteractionState currentState) override;
    // Not loaded: band None, loaded.
    void Load();
    // Loaded: band None, not loaded.
    void Unload() override;
    [[nodiscard]] bool IsInsideInteractionRange() const { return IsIn(_currentState, m_settings.EnterState); }

    [[nodiscard]] State CurrentState() const { return _currentState; }
    [[nodiscard]] bool IsLoaded() const { return _isLoaded; }

protected:
    void OnDestroy() override;

private:
    // In the map camera's view: on or inside all six planes of its frustum. False without a map camera (Warning).
    [[nodiscard]] bool IsInsideCameraFrustum();
    [[nodiscard]] Engine::Camera* MapCamera();
    // This component's transform while its object is there (during its own OnDestroy too); null otherwise.
    [[nodiscard]] Engine::Transform* OwnTransform() const;
    void TryTriggerAudioAction(const AudioAction& action) const;

    Settings m_settings;
    State _currentState = State::None;
    bool _isLoaded = false;
    bool m_destroying = false;
    Engine::WeakRef<Engine::Camera> _mainCamera; // cached once found
};

[[nodiscard]] constexpr EntityVisibilityAudioHandler::State operator|(EntityVisibilityAudioHandler::State a,
                                                                      EntityVisibilityAudioHandler::State b)
{
    return static_cast<EntityVisibilityAudioHandler::State>(static_cast<std::uint32_t>(a) |
                                                            static_cast<std::uint32_t>(b));
}

} // namespace Ruvadi::Map::Entities
