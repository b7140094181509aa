#include "activities/riftrescue/RiftRescueGameplayContent.h"

#include "activities/riftrescue/RiftRescueAddressedContent.h"
#include "activities/riftrescue/RiftRescueCollisionHandlers.h"
#include "activities/riftrescue/RiftRescueConstants.h"
#include "activities/riftrescue/RiftRescueFixedPlaneTargeting.h"
#include "activities/riftrescue/RiftRescueInputPanel.h"
#include "activities/riftrescue/RiftRescueMonsterAnimation.h"
#include "activities/riftrescue/RiftRescueMonsterContent.h"
#include "activities/riftrescue/RiftRescueMonsterLoader.h"
#include "activities/riftrescue/RiftRescueMovers.h"
#include "activities/riftrescue/RiftRescueObject.h"
#include "activities/riftrescue/RiftRescueProjectile.h"
#include "activities/riftrescue/RiftRescueRemovers.h"
#include "activities/riftrescue/RiftRescueScene.h"
#include "activities/riftrescue/RiftRescueSceneObjects.h"
#include "activities/riftrescue/RiftRescueTargetController.h"
#include "boot/SceneManager.h"
#include "boot/services/PoolObject.h"
#include "core/Singleton.h"
#include "engine/AssetTable.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/ObjectTemplate.h"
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

namespace Ruvadi::Activities::RiftRescue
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

// The GUIDs of the code content.
constexpr std::string_view kGameplayRootGuid = "0c0de000000000000000000000ff0101";
constexpr std::string_view kFixtureModuleGuid = "0c0de000000000000000000000ff0102";
constexpr std::string_view kProjectileGuid = "0c0de000000000000000000000ff0103";
constexpr float kTargetRadius = 1.5f;
constexpr float kProjectileRadius = 0.2f;
constexpr float kShieldRadius = 0.5f;
constexpr float kShieldOrbitRadius = 1.8f; // clear of a shot at the target's centre
constexpr float kShieldSpeed = 60.0f;      // degrees per second about world forward
constexpr float kPendulumBobRadius = 0.4f;
constexpr float kPendulumAngle = 30.0f; // either side of hanging straight down
constexpr float kPendulumPeriod = 3.0f; // seconds from one side to the other

Engine::GameObject& Child(Engine::Runtime& runtime, Engine::GameObject& parent, const char* name,
                          Engine::Vector3 localPosition)
{
    auto& child = runtime.CreateObject(name);
    child.GetTransform().SetParent(&parent.GetTransform());
    child.GetTransform().LocalPosition = localPosition;
    return child;
}

} // namespace

// The gameplay root, at the centre of the aim area: the target the controller moves about it (the monster stands on
// it and its sphere takes the shots), the monster loader, and a slow turn of the backdrop as its obstacle controller.
Engine::GameObject& RiftRescueGameplayContent::BuildGameplayRoot(Engine::Runtime& runtime)
{
    auto& root = runtime.CreateObject(std::string(RiftRescueConstants::GameplayRootAddress));
    root.GetTransform().LocalPosition = kCastToPlaneOrigin;
    auto& target = Child(runtime, root, "Target", {});
    target.AddComponent<Engine::SphereCollider>().Radius = kTargetRadius;
    target.AddComponent<RiftRescueObject>(ProjectileReactionType::Destroys, ObjectType::Target);
    auto& health = target.AddComponent<RiftRescueDestructibleObject>();
    target.AddComponent<RiftRescueAnimationController>(&health); // the monster's clips react to the hits
    auto& controller = root.AddComponent<RiftRescueTargetController>();
    controller.SetTarget(&target);
    controller.SetEnabled(false); // the scene starts it once the field is built
    root.AddComponent<RiftRescueMonsterLoader>().SetStartingTransform(&target.GetTransform());
    auto& backdrop = Child(runtime, root, "Backdrop", {0.0f, 0.0f, 8.0f});
    auto& turn = backdrop.AddComponent<RiftRescueAxisRotation>();
    turn._orbitAxis = {0.0f, 0.0f, 1.0f};
    turn._speed = 5.0f;
    return root;
}

// The fixture's module: a pendulum left of the target that destroys what it touches, a shield orbiting the target
// that reflects shots, and a marker that moves to the last shot's contact on the trigger spanning the aim area.
Engine::GameObject& RiftRescueGameplayContent::BuildFixtureModule(Engine::Runtime& runtime)
{
    auto& module = runtime.CreateObject(std::string(RiftRescueGameplayContent::kFixtureModuleAddress));
    auto& pivot = Child(runtime, module, "PendulumPivot", {-2.5f, 4.5f, 0.0f});
    auto& bob = Child(runtime, pivot, "PendulumBob", {0.0f, -2.0f, 0.0f});
    bob.AddComponent<Engine::SphereCollider>().Radius = kPendulumBobRadius;
    bob.AddComponent<RiftRescueObject>(ProjectileReactionType::Destroys, ObjectType::Obstacle);
    auto& pendulum = module.AddComponent<RiftRescuePendulum>();
    pendulum._pivot = &pivot.GetTransform();
    pendulum._fromAngle = -kPendulumAngle;
    pendulum._toAngle = kPendulumAngle;
    pendulum._pendulumMovementCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, kPendulumPeriod, 1.0f);

    auto& shield = Child(runtime, module, "Shield", {kShieldOrbitRadius, 0.0f, 0.0f});
    shield.AddComponent<Engine::SphereCollider>().Radius = kShieldRadius;
    shield.AddComponent<RiftRescueObject>(ProjectileReactionType::Reflects, ObjectType::SecondaryTarget);
    auto& orbit = shield.AddComponent<RiftRescueOrbitTarget>();
    orbit._orbitAxis = {0.0f, 0.0f, 1.0f};
    orbit._speed = kShieldSpeed;

    auto& trigger = Child(runtime, module, "ShotTrigger", {0.0f, 0.0f, 0.5f});
    auto& area = trigger.AddComponent<Engine::BoxCollider>();
    area.Size = {8.0f, 6.0f, 0.1f};
    auto& triggerObject = trigger.AddComponent<RiftRescueTriggerObject>();
    auto& marker = Child(runtime, module, "LastShotMarker", {0.0f, -3.0f, 0.0f});
    marker.AddComponent<RiftRescueMoveToLastShot>(&triggerObject, Engine::AnimationCurve::EaseInOut(0, 0, 0.5f, 1));
    return module;
}

// The default shot's projectile, a pool template: lifetime 0 (its removers return it), a sphere on the projectiles'
// layer (the projectile sets it), the standard handler, and the removers of a hit and of a miss.
Engine::GameObject& RiftRescueGameplayContent::BuildProjectile(Engine::Runtime& runtime)
{
    auto& object = runtime.CreateObject(std::string(RiftRescueConstants::DefaultShotAddress));
    object.SetActive(false);
    object.AddComponent<Engine::SphereCollider>().Radius = kProjectileRadius;
    auto& pool =
        object.AddComponent<Boot::Services::PoolObject>(std::string(RiftRescueConstants::DefaultShotAddress), 0.0f);
    object.AddComponent<RiftRescueStandardProjectileCollisionHandler>();
    object.AddComponent<RiftRescueDestroyAfterTime>()._pooledObject = &pool;
    object.AddComponent<RiftRescueDestroyAfterVFX>()._poolObject = &pool;
    object.AddComponent<RiftRescueProjectile>();
    return object;
}

namespace
{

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
    // Under content GUIDs with their addresses as labels, so that the run's asset list finds them by address.
    RegisterAddressed(runtime.Content(), std::string(kGameplayRootGuid), RiftRescueConstants::GameplayRootAddress,
                      std::make_shared<Engine::ObjectTemplate>(std::string(RiftRescueConstants::GameplayRootAddress),
                                                               &RiftRescueGameplayContent::BuildGameplayRoot));
    RegisterAddressed(runtime.Content(), std::string(kFixtureModuleGuid), kFixtureModuleAddress,
                      std::make_shared<Engine::ObjectTemplate>(std::string(kFixtureModuleAddress),
                                                               &RiftRescueGameplayContent::BuildFixtureModule));
    RegisterAddressed(runtime.Content(), std::string(kProjectileGuid), RiftRescueConstants::DefaultShotAddress,
                      &RiftRescueGameplayContent::BuildProjectile);
    RiftRescueMonsterContent::Register(runtime.Content()); // the monster and the environments' effects
}

Engine::GameObject& RiftRescueGameplayContent::BuildScene(Engine::Runtime& runtime, Engine::Scene& scene)
{
    auto& top = runtime.CreateObject(std::string(kSceneName), &scene);
    top.SetActive(false); // woken whole once every piece is in place

    auto& cameraObject = runtime.CreateObject(Engine::Camera::kMainCameraName, &scene);
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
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
                         .ProjectionDistance = kProjectionDistance,
                         .SceneCamera = Engine::MakeWeakRef(&camera)});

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

} // namespace Ruvadi::Activities::RiftRescue
