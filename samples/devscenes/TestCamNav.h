#pragma once
// The viewer's camera navigator: one finger orbits the camera around the orbit centre (or turns the placed
// character when rotating it is on), two fingers pan and pinch-zoom. A touch that begins over the interface blocks
// camera input until every finger is lifted. The camera's local pose is written every frame. Main thread only.

#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

#include <memory>

namespace Ruvadi::Engine
{
class Camera;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class TestCharacterViewer;

class TestCamNav final : public Engine::Component
{
public:
    float _rotationSpeed = 200.0f;  // degrees across the whole screen
    float _panSpeed = 20.0f;        // units across the whole screen
    float _zoomSpeed = 0.01f;       // units per pixel of pinch
    Engine::Camera* _cam = nullptr; // borrowed from the scene

    void ToggleRotate() { _rotateCharacter = !_rotateCharacter; }
    [[nodiscard]] Engine::Vector3 RotationOffset() const { return _rotationOffset; }
    void SetRotationOffset(Engine::Vector3 offset) { _rotationOffset = offset; }

    [[nodiscard]] bool InputBlocked() const { return inputBlocked; }
    [[nodiscard]] bool RotatesCharacter() const { return _rotateCharacter; }
    [[nodiscard]] float CamDistance() const { return _camDistance; }
    // x pitch, y yaw, degrees.
    [[nodiscard]] Engine::Vector2 Angle() const { return _angle; }
    [[nodiscard]] Engine::Vector2 Offset() const { return _offset; }

protected:
    void Start() override;
    void Update() override;

private:
    void HandleTouches();
    void PlaceCamera();

    Engine::Transform* _camTransform = nullptr;
    std::weak_ptr<const void> m_camLife; // expires when the camera's object is freed
    float _camDistance = 0.0f;
    Engine::Vector3 _rotationOffset;
    Engine::Vector2 _offset;
    Engine::Vector2 _angle;
    Engine::Vector2 _currOne;
    Engine::Vector2 _currTwo;
    float _currDist = 0.0f;
    bool inputBlocked = false;
    bool _rotateCharacter = false;
    TestCharacterViewer* _characterViewer = nullptr;
};

} // namespace Ruvadi::App
