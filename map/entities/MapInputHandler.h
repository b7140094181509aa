#pragma once
// Turns a tap on the map into the interaction with the map entity under the finger: a component on the map camera's
// object that casts the tap's ray through that camera, takes the first map entity among the hits (in the order the
// physics query gives them, not by distance), lets the tutorial see the tap first and then sends EntityInteraction.
// Taps count only while MapInputState is ENABLED (off until the first value arrives). Main thread only.
//
//     auto& input = mapCamera.Owner().AddComponent<MapInputHandler>();
//     input.SetTapSource(&mapCamera.Owner().AddComponent<Engine::FingerTapSource>());

#include "core/ChList.h"
#include "core/LogGroup.h"
#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/Physics.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Ruvadi::Engine
{
class Camera;
class FingerTapSource;
struct Finger;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map
{
class IMapEntity;
} // namespace Ruvadi::Map

namespace Ruvadi::Map::Entities
{

class MapInputHandler final : public Engine::Component
{
public:
    static constexpr std::string_view kLogGroup = "map.input_handler";
    static constexpr std::size_t kMaxHits = 5;

    // The tap source whose finger taps this handler takes (its own object's when none is set before it is enabled).
    void SetTapSource(Engine::FingerTapSource* source);
    [[nodiscard]] bool MapInputEnabled() const { return _mapInputEnabled; }

    void OnFingerTap(const Engine::Finger& finger);
    // Sends the interaction of the entity, available or not: its receivers decide what an unavailable one does.
    static void SendEntityInteractionEvent(IMapEntity& e);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The first map entity of the hits on an object still standing, and the object that carries it.
    IMapEntity* FirstEntity(int hitCount, Engine::ObjectRef& carrier) const;
    void Listen();
    void StopListening();

    Engine::ObjectRef m_tapSourceObject; // the tap source lives on it; read as gone once it is destroyed
    Engine::FingerTapSource* m_tapSource = nullptr;
    std::uint64_t m_tapListener = 0;
    bool m_listening = false;

    Engine::Camera* _camera = nullptr;
    std::array<Engine::RaycastHit, kMaxHits> _raycastHits{};
    Core::ChList _chMapInput;
    bool _mapInputEnabled = false;
};

} // namespace Ruvadi::Map::Entities
