#include "roads/map/MapTopView.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace Ruvadi::App
{

Engine::Camera& MapTopView::Create(Engine::Runtime& runtime)
{
    Engine::GameObject& object = runtime.CreateObject(Engine::Camera::kMainCameraName);
    runtime.DontDestroyOnLoad(object);
    // Pitched down a quarter turn: forward is -y and the camera's up is north.
    object.GetTransform().LocalRotation = Engine::Quaternion::Euler({90.0f, 0.0f, 0.0f});
    auto& camera = object.AddComponent<Engine::Camera>();
    camera.Orthographic = true;
    camera.NearClipPlane = 1.0f;
    camera.FarClipPlane = 2.0f * kHeightM;
    camera.ClearFlags = Engine::CameraClearFlags::SolidColor;
    camera.BackgroundColor = Engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    // Half the pixel height in metres; taken again as it renders, so that a screen set later still gets 1 px a
    // metre.
    camera.OrthographicSize = static_cast<float>(camera.PixelHeight()) * 0.5f;
    (void)camera.AddBeforeRender([](Engine::Camera& drawn)
                                 { drawn.OrthographicSize = static_cast<float>(drawn.PixelHeight()) * 0.5f; });
    CentreOn(camera, {});
    return camera;
}

void MapTopView::CentreOn(Engine::Camera& camera, Engine::Vector3 point)
{
    camera.Owner().GetTransform().LocalPosition = {point.x, point.y + kHeightM, point.z};
}

} // namespace Ruvadi::App
