/*
 * Touches change a small set of values (_angle, _offset and _camDistance), and PlaceCamera derives
 * the camera's local pose from them at the end of each Update. The pose therefore follows a
 * changed rotation offset even while input is blocked, and a pose written to the camera from
 * elsewhere is replaced. _currOne and _currDist hold the previous finger position and spacing, so
 * each move adds only its own difference. In character mode a one-finger drag turns the character
 * instead and leaves _angle alone.
 */
#include "samples/devscenes/TestCamNav.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputState.h"
#include "samples/devscenes/Angles.h"
#include "samples/devscenes/TestCharacterViewer.h"

#include <algorithm>

namespace Ruvadi::App
{
namespace
{

float Distance(Engine::Vector2 a, Engine::Vector2 b)
{
    return (a - b).Magnitude();
}

} // namespace

void TestCamNav::Start()
{
    _characterViewer = Owner().GetComponent<TestCharacterViewer>();
    _offset = Engine::Vector2(0.0f, 1.0f);
    if (_cam == nullptr)
        return;
    _camTransform = &_cam->Owner().GetTransform();
    m_camLife = _cam->Owner().LifeToken();
    // The distance is the length of the local position: a camera at (0, 3, -4) starts at distance
    // 5.
    _camDistance = _camTransform->LocalPosition.Magnitude();
    const Engine::Vector3 euler = _camTransform->LocalRotation.EulerAngles();
    // The pitch is read in (-180, 180]: a camera tilted 10 degrees up is at -10, not at 350 (which the first
    // vertical drag would clamp to 90, flipping the view).
    _angle = Engine::Vector2(Angles::Signed(euler.x), euler.y);
}

void TestCamNav::Update()
{
    auto& runtime = GetRuntime();
    const auto& touches = runtime.Extension<Engine::InputState>().Touches();
    // Only the first touch can start a block, and only in the frame it begins; after that the
    // block holds while any finger is down, even if the first one has left the interface.
    if (inputBlocked)
        inputBlocked = !touches.empty();
    else
        inputBlocked = !touches.empty() && touches.front().Phase == Engine::TouchPhase::Began &&
                       runtime.Extension<Engine::EventSystem>().IsPointerOverGameObject(touches.front().FingerId);
    if (!inputBlocked)
        HandleTouches();
    PlaceCamera();
}

void TestCamNav::HandleTouches()
{
    auto& runtime = GetRuntime();
    const auto& touches = runtime.Extension<Engine::InputState>().Touches();
    const auto width = static_cast<float>(runtime.Screen().Width);
    const auto height = static_cast<float>(runtime.Screen().Height);
    if (touches.size() == 1)
    {
        const Engine::Touch& touch = touches.front();
        if (touch.Phase == Engine::TouchPhase::Began)
            _currOne = touch.Position;
        else if (touch.Phase == Engine::TouchPhase::Moved)
        {
            // On a screen 1000 pixels wide, a move of 250 pixels gives 250 / 1000 * 200 = 50
            // degrees at the default speed.
            const float yawStep = (touch.Position.x - _currOne.x) / width * _rotationSpeed;
            Engine::GameObject* character = _characterViewer != nullptr ? _characterViewer->Character() : nullptr;
            if (_rotateCharacter && character != nullptr)
            {
                auto& turned = character->GetTransform();
                turned.LocalRotation = turned.LocalRotation * Engine::Quaternion::Euler({0.0f, yawStep, 0.0f});
            }
            else
            {
                // Pitch stops at straight up and straight down so that the view cannot tip over;
                // yaw has no limit.
                _angle.x =
                    std::clamp(_angle.x - _rotationSpeed * (touch.Position.y - _currOne.y) / height, -90.0f, 90.0f);
                _angle.y += yawStep;
            }
            _currOne = touch.Position;
        }
    }
    else if (touches.size() == 2)
    {
        const Engine::Touch& one = touches[0];
        const Engine::Touch& two = touches[1];
        if (one.Phase == Engine::TouchPhase::Began || two.Phase == Engine::TouchPhase::Began)
        {
            // A new finger only sets the reference values; measuring against those of an earlier
            // gesture would make the camera jump.
            _currOne = one.Position;
            _currTwo = two.Position;
            _currDist = Distance(one.Position, two.Position);
        }
        else if (one.Phase == Engine::TouchPhase::Moved || two.Phase == Engine::TouchPhase::Moved)
        {
            // Panning follows the first finger alone, while the zoom uses the spacing of both.
            const Engine::Vector2 moved = one.Position - _currOne;
            _offset = _offset - Engine::Vector2(moved.x / width * _panSpeed, moved.y / height * _panSpeed);
            _currOne = one.Position;
            _currTwo = two.Position;
            const float distance = Distance(one.Position, two.Position);
            // Spreading the fingers by 100 pixels brings the camera 100 * 0.01 = 1 unit closer at
            // the default speed.
            _camDistance -= (distance - _currDist) * _zoomSpeed;
            _currDist = distance;
        }
    }
}

void TestCamNav::PlaceCamera()
{
    if (_camTransform == nullptr || m_camLife.expired())
        return;
    const Engine::Quaternion rotation = Engine::Quaternion::Euler({_angle.x, _angle.y, 0.0f});
    _camTransform->LocalRotation = rotation;
    // The camera's resting point is turned about _rotationOffset: subtract the centre, rotate, add
    // it back. Without rotation the centre cancels out, so offset (0, 1) and distance 5 give (0,
    // 1, -5).
    _camTransform->LocalPosition =
        rotation * Engine::Vector3(_offset.x - _rotationOffset.x, _offset.y - _rotationOffset.y,
                                   -_camDistance - _rotationOffset.z) +
        _rotationOffset;
}

} // namespace Ruvadi::App
