#include "activities/riftrescue/RiftRescueGameplayContent.h"

#include "activities/riftrescue/RiftRescueFixedPlaneTargeting.h"
#include "activities/riftrescue/RiftRescueInputPanel.h"
#include "activities/riftrescue/RiftRescueScene.h"
#include "boot/SceneManager.h"
#include "core/Singleton.h"
#include "engine/AssetTable.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace Ruvadi::RiftRescue
{

namespace
{

// The playing field: the camera looks along +z from behind the cast-from plane; the aim area is the plane z = 6,
// 8 units wide and 6 high, which holds the target's moves about the gameplay root (ranges 3.5 and 2.25 about
// (0, 2, 6)).
constexpr Engine::Vector3 kCameraPosition{0.0f, 2.0f, -8.0f};
constexpr Engine::Vector3 kCastFromPlaneOrigin{0.0f, 2.0f, -5.0f};
constexpr Engine::Vector3 kCastToPlaneOrigin{0.0f, 2.0f, 6.0f};
constexpr Engine::Vector3 kGameplayRootPosition{0.0f, 0.0f, 0.0f};
constexpr float kMaxZDistance = 20.0f; // past the scenery behind the target
constexpr float kMinZDistance = -6.0f; // behind the cast-from plane: a reflected shot coming back ends there
constexpr float kProjectionDistance = 0.5f;
constexpr float kTweenVisibilityTime = 0.25f;
constexpr float kShotImageSize = 220.0f; // pixels of the reference screen

Engine::RectTransform& Rect(Engine::GameObject& object, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax)
{
    auto& rect = object.AddComponent<Engine::RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return rect;
}

} // namespace

void RiftRescueGameplayContent::RegisterOnBoot()
{
    if (auto* runtime = Core::Singleton<Engine::Runtime>::Get()) // Get: none, a boot without an engine
        Register(*runtime);
}

void RiftRescueGameplayContent::Register(Engine::Runtime& runtime)
{
    const std::string name(kSceneName);
    runtime.RegisterSceneBuilder(name, [](Engine::Runtime& engine, Engine::Scene& scene)
                                 { (void)BuildScene(engine, scene); });
    runtime.Content().RegisterScene(std::string(Boot::SceneManager::SCENE_PREFIX) + name, name);
}

Engine::GameObject& RiftRescueGameplayContent::BuildScene(Engine::Runtime& runtime, Engine::Scene& scene)
{
    auto& top = runtime.CreateObject(std::string(kSceneName), &scene);
    top.SetActive(false); // woken whole once every piece is in place

    auto& cameraObject = runtime.CreateObject(Engine::Camera::kMainCameraName, &scene);
    cameraObject.AddComponent<Engine::Camera>();
    cameraObject.GetTransform().LocalPosition = kCameraPosition;
    cameraObject.GetTransform().SetParent(&top.GetTransform());

    auto& gameplayRoot = runtime.CreateObject("GameplayRoot", &scene);
    gameplayRoot.GetTransform().SetParent(&top.GetTransform());
    gameplayRoot.GetTransform().LocalPosition = kGameplayRootPosition;

    auto& aim = runtime.CreateObject("Targeting", &scene);
    aim.GetTransform().SetParent(&top.GetTransform());
    auto& arrow = runtime.CreateObject("Arrow", &scene);
    arrow.GetTransform().SetParent(&aim.GetTransform());
    arrow.SetActive(false);
    auto& line = aim.AddComponent<Engine::LineRenderer>();
    (void)line.SetPositionCount(2);
    auto& targeting = aim.AddComponent<RiftRescueFixedPlaneTargeting>();
    targeting.Configure({.ArrowUi = &arrow,
                         .CastFromPlaneOrigin = kCastFromPlaneOrigin,
                         .CastToPlaneOrigin = kCastToPlaneOrigin,
                         .MaxZDistance = kMaxZDistance,
                         .MinZDistance = kMinZDistance,
                         .XCurve = Engine::AnimationCurve::Linear(0.0f, -4.0f, 1.0f, 4.0f),
                         .YCurve = Engine::AnimationCurve::Linear(0.0f, -2.0f, 1.0f, 4.0f),
                         .ProjectionLine = Engine::MakeWeakRef(&line),
                         .ProjectionDistance = kProjectionDistance});

    // The interface canvas over the screen; its input panel takes the lower half.
    auto& canvasObject = runtime.CreateObject("InterfaceCanvas", &scene);
    canvasObject.GetTransform().SetParent(&top.GetTransform());
    canvasObject.AddComponent<Engine::RectTransform>();
    canvasObject.AddComponent<Engine::Canvas>();
    auto& scaler = canvasObject.AddComponent<Engine::CanvasScaler>();
    scaler.SetScaleMode(Engine::ScaleMode::ScaleWithScreenSize);
    (void)scaler.SetReferenceResolution({1080, 2340});
    scaler.SetScreenMatchMode(Engine::ScreenMatchMode::Expand);
    canvasObject.AddComponent<Engine::GraphicRaycaster>();

    auto& panelObject = runtime.CreateObject("InputPanel", &scene);
    panelObject.GetTransform().SetParent(&canvasObject.GetTransform());
    auto& panelRect = Rect(panelObject, {0.0f, 0.0f}, {1.0f, 0.5f});
    auto& touchArea = panelObject.AddComponent<Engine::Image>();
    (void)touchArea.SetColor(Engine::Color{0.0f, 0.0f, 0.0f, 0.0f}); // unseen, yet it takes the touches

    auto& shotImage = runtime.CreateObject("ShotImage", &scene);
    shotImage.GetTransform().SetParent(&panelObject.GetTransform());
    auto& shotRect = Rect(shotImage, {0.5f, 0.5f}, {0.5f, 0.5f});
    shotRect.SetSizeDelta({kShotImageSize, kShotImageSize});
    auto& shotPicture = shotImage.AddComponent<Engine::Image>();
    (void)shotPicture.SetColor(Engine::Color{0.85f, 0.9f, 1.0f, 0.8f});
    shotPicture.SetRaycastTarget(false);
    auto& shotGroup = shotImage.AddComponent<Engine::CanvasGroup>();
    (void)shotGroup.SetAlpha(0.0f);

    auto& panel = panelObject.AddComponent<RiftRescueInputPanel>();
    panel.Configure({.TouchRect = Engine::MakeWeakRef(&panelRect),
                     .ShotImageGroup = Engine::MakeWeakRef(&shotGroup),
                     .TweenVisibilityTime = kTweenVisibilityTime,
                     .Targeting = Engine::MakeWeakRef(&targeting)});
    panel.SetShotAvailable(false); // until the gameplay logic offers the first shot

    auto& riftScene = top.AddComponent<RiftRescueScene>();
    riftScene.Configure({.GameplayRoot = &gameplayRoot,
                         .Input = Engine::MakeWeakRef(&panel),
                         .Targeting = Engine::MakeWeakRef(&targeting),
                         .AudioManager = {},
                         .UICanvas = &canvasObject});
    top.SetActive(true);
    return top;
}

} // namespace Ruvadi::RiftRescue
