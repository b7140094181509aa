/*
 * Plays the AR hero reveal without a device, in a room built from rectangles. Run checks the
 * hero's name, starts a sample host, swaps in the managers the sequence needs, registers the scene
 * and models, and asks the cutscene helper for the reveal. It then steps the engine one frame at a
 * time: a per-frame function feeds the scanned room, reports planes, turns the camera, confirms
 * the placement and prints what happened. BuildScene wires the objects the sequence runner works
 * on, and the runner's own states move the sequence forward.
 */
#include "samples/ARRevealSample.h"

#include "app/common/AppLog.h"
#include "arkit/ARAnchor.h"
#include "arkit/ARMeshManager.h"
#include "arkit/ARSession.h"
#include "arkit/ARSessionManager.h"
#include "arkit/CapabilityChecker.h"
#include "arkit/ScriptedRoom.h"
#include "arkit/SpatikControl.h"
#include "avatar/mesh/SimpleMeshAssembler.h"
#include "boot/BuiltInScenes.h"
#include "boot/SceneManager.h"
#include "cinematics/CutsceneKinds.h"
#include "cinematics/CutscenePlayer.h"
#include "core/Format.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/Utf8.h"
#include "economy/packopening/ARPlaneVisualisation.h"
#include "economy/packopening/AutoPositioningState.h"
#include "economy/packopening/BeaconCallback.h"
#include "economy/packopening/CapabilityCheckState.h"
#include "economy/packopening/GameMeshController.h"
#include "economy/packopening/PackOpeningCutsceneHelper.h"
#include "economy/packopening/PackOpeningManager.h"
#include "economy/packopening/PlaySequenceState.h"
#include "economy/packopening/PositioningPreview.h"
#include "economy/packopening/SequenceRunner.h"
#include "economy/packopening/Stage.h"
#include "economy/packopening/SurfaceTextureCaptureManager.h"
#include "economy/packopening/SurfaceTextureCapturer.h"
#include "economy/packopening/WaitingForMeshState.h"
#include "engine/AndroidPermissions.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshCollider.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/Primitive.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/WeakRef.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "map/api/IARManager.h"
#include "map/ar/MeshManager.h"
#include "map/ar/Meshing.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/heroes/PlayableCharacter.msg.h"
#include "roads/base/KnownNames.h"
#include "samples/ControlsSampleHost.h"
#include "samples/SampleServers.h"
#include "standin/CinematicContent.h"
#include "state/api/IRosterManager.h"
#include "state/rules/GmtStore.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/controls/UISceneRoot.h"
#include "ui/framework/manager/UIManager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Ruvadi::App
{
namespace
{

namespace PO = Economy::PackOpening;
namespace Spatik = Corvane::Platform::Spatik;
using Engine::Vector3;

constexpr const char* kTextTable = R"({"ValueTable":[]})";
constexpr const char* kRunnerName = "SequenceRunner";
constexpr const char* kBackdropName = "DeviceCameraBackdrop";
// The camera stands at the origin; the room's floor is 1.5 m below it and the wall 3 m ahead (+z).
constexpr float kFloorY = -1.5f;
constexpr float kWallZ = 3.0f;
// The camera's script: it faces the room's back (-z) and turns to the wall at kTurnDegreesPerFrame, looking down
// kLookDownDegrees, then holds still.
constexpr float kTurnDegreesPerFrame = 6.0f;
constexpr float kLookDownDegrees = 40.0f;

// The group is created on the first call and the reference kept for the rest of the run.
const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("app.ar_reveal", Core::LogLevel::Info);
    return s_log;
}

// Two decimals, as the lines show every number ("-1.50").
std::string Num(float value)
{
    if (std::fabs(value) < 0.005f)
        value = 0.0f; // no "-0.00"
    // The longest float in fixed notation has 39 digits before the point; with a sign, the point
    // and two decimals that makes 43 characters, so 48 are enough.
    std::array<char, 48> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 2);
    return written.ec == std::errc() ? std::string(text.data(), written.ptr) : std::string("NaN");
}

std::string Vec(Vector3 v)
{
    return "(" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.z) + ")";
}

// Makes a new material on each call, so recolouring one object does not touch another.
std::shared_ptr<Engine::Material> Colour(std::string name, Engine::Color colour)
{
    auto material = std::make_shared<Engine::Material>(std::move(name));
    material->SetColor(Engine::Material::kMainColor, colour);
    return material;
}

// A shape of the engine's primitives, drawn in one colour, made in the scene under `parent`.
Engine::GameObject& Shape(Engine::Runtime& runtime, Engine::Scene& scene, std::shared_ptr<Engine::Mesh> mesh,
                          std::string name, Engine::Transform* parent, Vector3 position, Vector3 scale,
                          Engine::Color colour)
{
    // The name is used here and only moved into the material further down, so that order has to
    // stay.
    auto& object = runtime.CreateObject(name, &scene);
    if (parent != nullptr)
        object.GetTransform().SetParent(parent);
    // Position and scale are written after the parent is set, so they hold relative to that
    // parent.
    object.GetTransform().LocalPosition = position;
    object.GetTransform().LocalScale = scale;
    object.AddComponent<Engine::MeshFilter>().SharedMesh = mesh;
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.SetSharedMaterials({Colour(std::move(name), colour)});
    return object;
}

// The mode's AR manager: it says AR may be used (what the stage asks before it carves) and has no session of its
// own, the scene's session manager running the one the sequence uses. The game's AR manager keeps answering no.
class DeveloperARManager final : public Map::IARManager
{
public:
    void SetUserARMode(bool) override {}
    [[nodiscard]] bool GetUserARMode() const override { return true; }
    [[nodiscard]] bool GetIsARPossible() const override { return true; }
    [[nodiscard]] bool IsArSessionInitialized() const override { return false; }
    void InitializeSession() override {}
    void RunSession() override {}
    void InitAndRunSession() override {}
    void StopSession() override {}
    [[nodiscard]] std::shared_ptr<Spatik::IARSession> GetARSession() const override { return nullptr; }
    // The return type is a reference, so there is no null to give back as GetARCamera does;
    // calling this is an error.
    Map::AR::ARCameraActor& CreateARCamera(bool) override { throw std::logic_error("the AR reveal has no AR camera"); }
    [[nodiscard]] Map::AR::ARCameraActor* GetARCamera() const override { return nullptr; }
    [[nodiscard]] std::shared_ptr<Spatik::ARCameraFeed> GetCameraFeed() const override { return nullptr; }
    void SetARCameraPosition(Vector3) override {}
    void SetARCameraRotation(Engine::Quaternion) override {}
    [[nodiscard]] Vector3 GetARCameraPosition() const override { return {}; }
    [[nodiscard]] Engine::Quaternion GetARCameraRotation() const override { return Engine::Quaternion::Identity(); }
    void AwaitSession(SessionCallback callback) override
    {
        // Answers within the call, with a null session. There will be no session to wait for, and
        // a caller whose callback never ran would wait forever.
        if (callback)
            callback(nullptr);
    }
};

// The beacon model's content: the animator's "Land" trigger plays "Land", then "Open"; once "Open" has played the
// model raises its BeaconCallback, once. The model steps its own animator.
class BeaconModel final : public Engine::Component
{
public:
    void Update() override
    {
        auto* animator = Owner().GetComponent<Engine::Animator>();
        // Once opened, the model stops advancing its animator and stays in the last pose.
        if (animator == nullptr || m_opened)
            return;
        animator->Advance(GetRuntime().DeltaTime());
        // The state names must match those BuildScene adds to the animator. With another name
        // there, neither branch would be taken and the beacon would never report that it opened.
        const auto state = animator->GetCurrentAnimatorStateInfo();
        if (state.ShortNameHash == Engine::Animator::StringToHash("Land") && state.NormalizedTime >= 1.0f)
            animator->Play("Open", -1, 0.0f);
        else if (state.ShortNameHash == Engine::Animator::StringToHash("Open") && state.NormalizedTime >= 1.0f)
        {
            // Set before the callback runs, so the notice is given once even if the callback leads
            // back here.
            m_opened = true;
            // The callback sits on the parent object, the beacon, and not on the model itself,
            // hence the search upwards; inactive objects are included in it.
            if (auto* callback = Owner().GetComponentInParent<PO::BeaconCallback>(Engine::IncludeInactive::Yes))
                callback->OnOpened();
        }
    }

private:
    bool m_opened = false;
};

// Builds three shapes of one size under an inactive root: red for invalid, green for valid and
// yellow for the alternative. Being children of the root, they go on and off with it.
PO::PositioningPreview& MakePreview(Engine::Runtime& runtime, Engine::Scene& scene, std::string name,
                                    std::shared_ptr<Engine::Mesh> mesh, Vector3 scale)
{
    auto& object = runtime.CreateObject(name, &scene);
    object.SetActive(false);
    auto& preview = object.AddComponent<PO::PositioningPreview>();
    preview.m_Invalid =
        &Shape(runtime, scene, mesh, name + "Invalid", &object.GetTransform(), {}, scale, {0.9f, 0.2f, 0.2f, 0.6f});
    preview.m_Valid =
        &Shape(runtime, scene, mesh, name + "Valid", &object.GetTransform(), {}, scale, {0.2f, 0.9f, 0.3f, 0.6f});
    preview.m_ValidAlt =
        &Shape(runtime, scene, mesh, name + "ValidAlt", &object.GetTransform(), {}, scale, {0.9f, 0.8f, 0.2f, 0.6f});
    return preview;
}

// The room's scene meshes: a mesh, its renderer and its collider, each filled by the meshing.
std::shared_ptr<const Engine::ObjectTemplate> RoomPieceTemplate(std::string name)
{
    // The function inside runs for each piece that is instantiated, so pieces do not share their
    // filter, renderer or collider. BuildScene makes one template for the scan and another for the
    // displayed room.
    return std::make_shared<Engine::ObjectTemplate>(std::move(name),
                                                    [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                    {
                                                        auto& piece = runtime.CreateObject("RoomPiece");
                                                        piece.AddComponent<Engine::MeshFilter>();
                                                        piece.AddComponent<Engine::MeshRenderer>();
                                                        piece.AddComponent<Engine::MeshCollider>();
                                                        return piece;
                                                    });
}

// A 1 x 1 quad in x-y around the origin, its face towards -z (U x V of its edges), so a plane object turned +90
// degrees about x shows it facing up and scaling the object by (x, z, 1) sizes it.
std::shared_ptr<Engine::Mesh> QuadMesh()
{
    auto mesh = std::make_shared<Engine::Mesh>("PlaneQuad");
    mesh->SetVertices({{-0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}});
    mesh->SetNormals({{0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -1.0f}});
    // The winding gives the normal: for the triangle 0, 1, 2 the edges from corner 0 are (0, 1, 0)
    // and (1, 1, 0), whose cross product is (0, 0, -1), the same as the normals above. Reversing
    // the order would turn the face away.
    mesh->SetTriangles(std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3});
    mesh->UploadMeshData(false);
    return mesh;
}

// One tracked plane's visual: the plane (a 1 x 1 quad its visual scales to the extent, lifted a centimetre off the
// surface), its outline and a label that always faces the way the camera looks. A floor plane is marked so.
PO::ARPlaneVisualisation& MakePlaneVisual(Engine::Runtime& runtime, Engine::Scene& scene,
                                          std::shared_ptr<const Spatik::IARPlaneAnchor> anchor)
{
    auto& object = runtime.CreateObject("ARPlane_" + anchor->Identifier().ToString(), &scene);
    auto& visual = object.AddComponent<PO::ARPlaneVisualisation>();
    auto& plane = runtime.CreateObject("Plane", &scene);
    plane.GetTransform().SetParent(&object.GetTransform());
    plane.GetTransform().LocalPosition = {0.0f, 0.01f, 0.0f};
    plane.GetTransform().LocalRotation = Engine::Quaternion::Euler({90.0f, 0.0f, 0.0f}); // its x-y quad on the surface
    auto& quad = plane.AddComponent<Engine::MeshRenderer>();
    quad.SetMesh(QuadMesh());
    auto& bounds = runtime.CreateObject("Bounds", &scene);
    bounds.GetTransform().SetParent(&object.GetTransform());
    // One centimetre above the plane's quad, which keeps the outline from lying in the same
    // surface.
    bounds.GetTransform().LocalPosition = {0.0f, 0.02f, 0.0f};
    auto& line = bounds.AddComponent<Engine::LineRenderer>();
    // The outline's points are relative to the object, so it follows the visual when that moves.
    line.UseWorldSpace = false;
    line.Loop = true;
    line.StartWidth = line.EndWidth = 0.04f;
    auto& label = runtime.CreateObject("Label", &scene);
    label.GetTransform().SetParent(&object.GetTransform());
    label.GetTransform().LocalPosition = {0.0f, 0.3f, 0.0f};
    label.AddComponent<Engine::RectTransform>();
    auto& text = label.AddComponent<Engine::Text>();
    label.AddComponent<PO::FaceCamera>();
    visual.Plane = &plane;
    visual.PlaneRenderer = &quad;
    visual.BoundsLine = &line;
    visual.DebugText = &text;
    visual.PlaneHorizontalMaterial = Colour("PlaneHorizontal", {0.3f, 0.7f, 0.9f, 0.5f});
    visual.PlaneHorizontalFloorMaterial = Colour("PlaneFloor", {0.3f, 0.9f, 0.5f, 0.5f});
    visual.PlaneVerticalMaterial = Colour("PlaneVertical", {0.9f, 0.6f, 0.3f, 0.5f});
    visual.BoundsHorizontalMaterial = Colour("BoundsHorizontal", {0.3f, 0.7f, 0.9f, 1.0f});
    visual.BoundsHorizontalFloorMaterial = Colour("BoundsFloor", {0.3f, 0.9f, 0.5f, 1.0f});
    visual.BoundsVerticalMaterial = Colour("BoundsVertical", {0.9f, 0.6f, 0.3f, 1.0f});
    // Read before the next line moves the anchor away; after that the parameter is null.
    const bool floor = anchor->Classification() == Spatik::PlaneClassification::Floor;
    // Comes after the parts and materials are filled in, as the visual needs them to dress the
    // plane. The line's material is read back just below.
    visual.SetAnchor(std::move(anchor));
    visual.SetFloor(floor);
    // The headless renderer draws a line in its own colours: the outline takes its material's.
    if (!line.Materials.empty() && line.Materials.front() != nullptr)
        line.StartColor = line.EndColor = line.Materials.front()->GetColor(Engine::Material::kMainColor);
    return visual;
}

// Builds the scene in order of need: the kit, the room, the beacon, the portal and the previews
// exist before the runner's settings take pointers to them. Names such as "ARSession",
// "FloorPatch" and the runner's are looked up again by Run, so they must agree with it.
void BuildScene(Engine::Runtime& runtime, Engine::Scene& scene)
{
    // The camera, facing the room's back.
    auto& cameraObject = runtime.CreateObject(Engine::Camera::kMainCameraName, &scene);
    // This is the pose Run's camera script starts from: its yaw of 180 minus the degrees turned is
    // 180 at the beginning.
    cameraObject.GetTransform().LocalRotation = Engine::Quaternion::Euler({0.0f, 180.0f, 0.0f});
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.ClearFlags = Engine::CameraClearFlags::SolidColor;
    // A device shows its camera's image far behind the room; a desktop host has no camera image, so the backdrop
    // takes itself away there.
    auto& backdrop = Shape(runtime, scene, Engine::Primitive::PlaneMesh(), kBackdropName, &cameraObject.GetTransform(),
                           {0.0f, 0.0f, 40.0f}, {10.0f, 1.0f, 10.0f}, {0.3f, 0.3f, 0.3f, 1.0f});
    // Tips the plane's upper side towards -z in the camera's space, so that it faces back at the
    // camera.
    backdrop.GetTransform().LocalRotation = Engine::Quaternion::Euler({-90.0f, 0.0f, 0.0f});
    backdrop.AddComponent<PO::DisableOnNonMobile>();

    // The kit's parts: the session, the capability check, its room meshing and the scene's copy of the room.
    auto& kit = runtime.CreateObject("ARSession", &scene);
    auto& kitMeshing = kit.AddComponent<Spatik::ARMeshManager>();
    auto& sessions = kit.AddComponent<Spatik::ARSessionManager>();
    sessions.Meshing = &kitMeshing;
    kit.AddComponent<Spatik::CapabilityChecker>();
    Map::AR::MeshingSettings meshing;
    // The same kit meshing serves the session manager and this component. Run hands it the scanned
    // room, so both work from one source.
    meshing.KitMeshing = &kitMeshing;
    meshing.MeshTemplate = RoomPieceTemplate("RoomScanPiece");
    meshing.VisibleMaterial = Colour("RoomScanVisible", {0.45f, 0.55f, 0.7f, 1.0f});
    meshing.OcclusionMaterial = Colour("RoomScanOcclude", {0.1f, 0.1f, 0.12f, 1.0f});
    // The room comes from the scan in Run, so a second, mock room must not be added.
    meshing.AddMockRoomAtRuntime = false;
    runtime.CreateObject("RoomScan", &scene).AddComponent<Map::AR::Meshing>(std::move(meshing));

    // The room as the stage carves it.
    auto& display = runtime.CreateObject("MeshDisplay", &scene);
    auto& controller = display.AddComponent<PO::GameMeshController>();
    auto& floorCarver = runtime.CreateObject("FloorCarver", &scene);
    floorCarver.GetTransform().SetParent(&display.GetTransform());
    // The controller keeps plain pointers to the two colliders, which their own objects own; both
    // objects are children of the display and live as long as it does.
    controller.FloorCarver = &floorCarver.AddComponent<Engine::CapsuleCollider>();
    auto& wallCarver = runtime.CreateObject("WallCarver", &scene);
    wallCarver.GetTransform().SetParent(&display.GetTransform());
    controller.WallCarver = &wallCarver.AddComponent<Engine::CapsuleCollider>();
    controller.MeshTemplate = RoomPieceTemplate("RoomDisplayPiece");
    controller.MeshVisible = Colour("RoomVisible", {0.55f, 0.62f, 0.75f, 1.0f});
    controller.MeshOcclude = Colour("RoomOcclude", {0.1f, 0.1f, 0.12f, 1.0f});
    // A device occludes with the room and shows the camera image; headless, the room itself is drawn.
    controller.SetMeshVisible(true);

    // The beacon: its model lands and opens.
    auto& beacon = runtime.CreateObject("Beacon", &scene);
    beacon.SetActive(false);
    // Has to be on the model's parent, since BeaconModel looks for it upwards from itself.
    beacon.AddComponent<PO::BeaconCallback>();
    auto& model = Shape(runtime, scene, Engine::Primitive::SphereMesh(), "BeaconModel", &beacon.GetTransform(),
                        {0.0f, 0.25f, 0.0f}, {0.5f, 0.5f, 0.5f}, {0.95f, 0.75f, 0.2f, 1.0f});
    auto& animator = model.AddComponent<Engine::Animator>();
    animator.AddParameter("Land", Engine::AnimatorParameterType::Trigger);
    // AddState returns the index that the transition below needs. Only Idle to Land is a
    // transition, fired by the trigger; Open has none leading to it and is started by BeaconModel
    // when Land has played through.
    const int idle = animator.AddState("Idle", 1.0f, true);
    const int land = animator.AddState("Land", 0.6f, false);
    animator.AddState("Open", 0.6f, false);
    animator.AddTransition(idle, land,
                           {{Engine::Animator::StringToHash("Land"), Engine::AnimatorConditionMode::If, 0}});
    model.AddComponent<BeaconModel>();

    // The wall portal and the two previews.
    auto& portal = runtime.CreateObject("WallPortal", &scene);
    portal.SetActive(false);
    Shape(runtime, scene, Engine::Primitive::SphereMesh(), "PortalDisc", &portal.GetTransform(), {},
          {1.0f, 0.02f, 1.0f}, {0.5f, 0.3f, 0.95f, 1.0f});
    auto& beaconPreview =
        MakePreview(runtime, scene, "BeaconPreview", Engine::Primitive::SphereMesh(), {1.2f, 0.02f, 1.2f});
    auto& portalPreview =
        MakePreview(runtime, scene, "WallPortalPreview", Engine::Primitive::SphereMesh(), {1.0f, 0.02f, 1.0f});

    // The floor patch's capturer and its manager.
    auto& captures = runtime.CreateObject("SurfaceCapture", &scene);
    captures.AddComponent<PO::SurfaceTextureCaptureManager>();
    auto& patch = runtime.CreateObject("FloorPatch", &scene);
    auto& capturer = patch.AddComponent<PO::SurfaceTextureCapturer>();
    capturer.CaptureDimensions = {1.2f, 1.2f};

    // The screen's document, shown by the UI manager with the screen.
    auto& uiRoot = runtime.CreateObject("ARHeroRevealRoot", &scene);
    uiRoot.SetActive(false);
    uiRoot.AddComponent<UI::Framework::UISceneRoot>();
    // Without a content path there is no document, and the title, tip and button of the
    // positioning state then stay unset. Run does not need the button, as it calls the confirm
    // method directly.
    Engine::GameObject* document = runtime.App().ContentPath.empty()
                                       ? nullptr
                                       : Boot::BuiltInScenes::BuildDocument(runtime, uiRoot, ARRevealSample::kDocument);

    // The runner and its state objects.
    auto& runnerObject = runtime.CreateObject(kRunnerName, &scene);
    PO::SequenceRunnerSettings settings;
    settings.SessionManager = kit.GetComponentShared<Spatik::ARSessionManager>();
    settings.Beacon = &beacon;
    settings.WallPlane = &portal;
    settings.MeshController = display.GetComponentShared<PO::GameMeshController>();
    // Makes one state object under the runner and adds its component to the settings in the order
    // of the calls. The maker returns a reference to its own type, so the caller gets the concrete
    // state back and can go on filling it.
    const auto addState = [&](auto&& make) -> auto&
    {
        auto& object = runtime.CreateObject("State", &scene);
        object.SetActive(false);
        object.GetTransform().SetParent(&runnerObject.GetTransform());
        auto& state = make(object);
        // The name can only be set once the component exists, as it comes from the state's value:
        // a state called "PlaySequence" gives the object "PlaySequenceState".
        object.SetName(std::string(PO::SequenceStateName(state.State())) + "State");
        // The variable is a reference, so its declared type has the reference removed before it
        // can serve as a component type.
        settings.States.push_back(object.template GetComponentShared<std::remove_reference_t<decltype(state)>>());
        return state;
    };
    addState([&](Engine::GameObject & object) -> auto& {
        return object.AddComponent<PO::CapabilityCheckState>(kit.GetComponentShared<Spatik::CapabilityChecker>());
    });
    addState([](Engine::GameObject & object) -> auto& { return object.AddComponent<PO::WaitingForMeshState>(); });
    auto& positioning =
        addState([](Engine::GameObject & object) -> auto& { return object.AddComponent<PO::AutoPositioningState>(); });
    positioning.m_BeaconPositionPreview = beaconPreview.Owner().GetComponentShared<PO::PositioningPreview>();
    positioning.m_WallPortalPositionPreview = portalPreview.Owner().GetComponentShared<PO::PositioningPreview>();
    if (document != nullptr)
    {
        const auto find = [document](const char* path)
        {
            return Engine::LayoutPaths::FindObject(*document, path);
        };
        // Looked up one by one, so a layout that lacks one of these elements leaves just that
        // field unset.
        if (auto* title = find("Prompt/ar_text_title"))
            positioning.m_Title = title->GetComponentShared<Engine::Text>();
        if (auto* tip = find("Prompt/ar_text_tip"))
            positioning.m_Tip = tip->GetComponentShared<Engine::Text>();
        if (auto* confirm = find("ar_btn_confirm"))
            positioning.m_ConfirmButton = confirm->GetComponentShared<Engine::Button>();
    }
    addState([](Engine::GameObject & object) -> auto& { return object.AddComponent<PO::PlaySequenceState>(); });
    addState([](Engine::GameObject & object) -> auto& { return object.AddComponent<PO::SequenceCompleteState>(); });
    // The settings are moved into the runner, so this has to come after the last addState call,
    // which still writes to them.
    runnerObject.AddComponent<PO::SequenceRunner>(std::move(settings));
}

// The reveal's models: a stand-in hero when the content has none, and the default stage, which carves both the
// floor and the wall.
void RegisterModels(Engine::Runtime& runtime)
{
    // Returns a template, not an object. The template's function runs later, after RegisterModels
    // has returned, so it captures its values by copy.
    const auto model =
        [](std::string name, std::shared_ptr<Engine::Mesh> mesh, Vector3 scale, Engine::Color colour, bool stage)
    {
        return std::make_shared<Engine::ObjectTemplate>(
            name,
            [name, mesh, scale, colour, stage](Engine::Runtime& engine) -> Engine::GameObject&
            {
                auto& object = engine.CreateObject(name);
                object.AddComponent<Engine::Animator>();
                // The mesh sits on a child, so the root keeps a scale of 1 and carries the
                // animator.
                auto& body = engine.CreateObject(name + "Body");
                body.GetTransform().SetParent(&object.GetTransform());
                body.GetTransform().LocalScale = scale;
                // Raises the body by half of its y scale: 0.4 for the hero, 0.025 for the stage.
                // For the stage's 0.05 thick cube this puts the underside at the root's height.
                body.GetTransform().LocalPosition = {0.0f, scale.y * 0.5f, 0.0f};
                body.AddComponent<Engine::MeshFilter>().SharedMesh = mesh;
                auto& renderer = body.AddComponent<Engine::MeshRenderer>();
                renderer.SetMesh(mesh);
                renderer.SetSharedMaterials({Colour(name, colour)});
                if (stage)
                {
                    auto& carve = object.AddComponent<PO::Stage>();
                    carve.CarveFloor = true;
                    carve.CarveWall = true;
                }
                return object;
            });
    };
    const auto addAssembler = [&runtime](std::string address, std::shared_ptr<const Engine::ObjectTemplate> mesh)
    {
        // Registers a factory under the address. The outer lambda holds the runtime by reference,
        // which is fine while this function runs; the inner one keeps copies and uses the runtime
        // it is given.
        runtime.Content().Register(address,
                                   [address, mesh](Engine::Runtime& engine) -> Engine::GameObject&
                                   {
                                       auto& object = engine.CreateObject(address);
                                       object.AddComponent<Avatar::Mesh::SimpleMeshAssembler>().Mesh = mesh;
                                       return object;
                                   });
    };
    addAssembler(
        std::string(PO::PackOpeningCutsceneHelper::kDefaultHeroAddress),
        model("ARRevealHero", Engine::Primitive::CapsuleMesh(), {0.3f, 0.8f, 0.3f}, {0.3f, 0.5f, 0.9f, 1}, false));
    addAssembler(
        std::string(PO::PackOpeningCutsceneHelper::kDefaultStageAddress),
        model("ARRevealStage", Engine::Primitive::CubeMesh(), {1.2f, 0.05f, 1.2f}, {0.25f, 0.2f, 0.35f, 1}, true));
}

// The rooms, wound to face the camera's side (U x V is a face's normal): the floor up, the wall towards -z.
Spatik::ScriptedRoom Room(std::string_view name)
{
    Spatik::ScriptedRoom room;
    // The cross product of (0, 0, 7) and (6, 0, 0) is (0, 42, 0), so the floor faces up. Around
    // its centre it spans 6 m in x and z from -3 to 4, so it reaches past the wall at 3.
    room.AddRectangle("Floor", {0.0f, kFloorY, 0.5f}, {0.0f, 0.0f, 7.0f}, {6.0f, 0.0f, 0.0f}, 24);
    // A name other than "wall" gives the floor alone, and the portal then has no wall to go on.
    // The wall is 3 m high around y 0, so its lower edge at -1.5 meets the floor.
    if (name == "wall")
        room.AddRectangle("Wall", {0.0f, 0.0f, kWallZ}, {0.0f, 3.0f, 0.0f}, {6.0f, 0.0f, 0.0f}, 24);
    return room;
}

} // namespace

// The scene needs both registrations: the builder under its plain name, and the prefixed content
// address that leads to that name. Both have to be in place before the reveal loads the scene. The
// second argument is not used.
void ARRevealSample::RegisterContent(Engine::Runtime& runtime, std::string_view)
{
    runtime.RegisterSceneBuilder(std::string(kScene), &BuildScene);
    runtime.Content().RegisterScene(std::string(Boot::SceneManager::SCENE_PREFIX) + std::string(kScene),
                                    std::string(kScene));
    RegisterModels(runtime);
}

// Returns nothing when the hero is known and otherwise the text to print, which also covers
// templates that could not be read.
std::optional<std::string> ARRevealSample::UnknownHero(std::string_view hero, const SampleServers& servers)
{
    auto data = servers.SampleTemplates();
    if (!data)
        return "the game's heroes could not be read: " + data.Error().Message;
    std::vector<Protos::Gmt::RuvadiGMTProto> envelopes;
    // An envelope that does not parse is skipped and does not end the check, so a hero defined in
    // it would be reported as unknown.
    for (const auto& encoded : *data)
        if (auto envelope = Protos::Gmt::RuvadiGMTProto::ParseFrom(encoded))
            envelopes.push_back(std::move(*envelope));
    State::Rules::GmtStore templates;
    templates.SetTemplates(std::move(envelopes));
    // The heroes as the roster keys them: each playable character's character info but the player's avatar.
    std::vector<std::string> heroes;
    for (const auto& [id, playable] : templates.GetAll<Protos::Gmt::PlayableCharacterProto>())
        if (playable.RefCiCharacterInfo != State::IRosterManager::AVATAR_NAME)
            heroes.push_back(playable.RefCiCharacterInfo);
    if (std::find(heroes.begin(), heroes.end(), hero) != heroes.end())
        return std::nullopt;
    // The list may be moved here because the search above is finished with it.
    return Core::Format("no hero {0}; {1}", hero, KnownNames("heroes", std::move(heroes)));
}

// Returns 0 when the completion action ran exactly once, the cutscene's state was reached and the
// host finished successfully; otherwise it returns 1.
int ARRevealSample::Run(const AppOptions& given, const SampleServers& servers)
{
    // The run says last why it did not reveal the hero, as a road's failed step does.
    const auto failed = [](const std::string& why)
    {
        AppLog().Error("step {0} failed: {1}", kStep, why);
        return 1;
    };
    // Checked before the host is created, so a mistyped hero ends the run without starting the
    // engine.
    if (const auto unknown = UnknownHero(given.ARReveal, servers))
        return failed(*unknown);
    AppOptions options = given;
    // Applies only when the caller chose no moment for the picture. The text has to match the line
    // the state observer prints below, so changing one means changing the other.
    if (options.ScreenshotOn.empty() && !options.ScreenshotFrame)
        options.ScreenshotOn = "ar reveal: state PlaySequence"; // the stage standing in the carved room
    ControlsSampleHost host(options, kTextTable, kScreenId, kScene);
    if (!host.Ready())
        return 1;
    // Made once the host's system manager is installed, which takes the manager's registration.
    const auto manager = std::make_shared<PO::PackOpeningManager>();
    // Each swap lasts as long as its variable, so the results must be kept in named variables;
    // dropped, they would end at once. They are declared after the host and are therefore undone
    // before it is destroyed.
    const auto managerSwap = Core::Singleton<PO::IPackOpeningManager>::Temp(manager);
    const auto meshesSwap = Core::Singleton<Map::IMeshManager>::Temp(std::make_shared<Map::AR::MeshManager>());
    const auto arSwap = Core::Singleton<Map::IARManager>::Temp(std::make_shared<DeveloperARManager>());
    const auto playbackSwap =
        Core::Singleton<Cinematics::ICutscenePlayback>::Temp(std::make_shared<Cinematics::CutscenePlayback>());
    const auto kindsSwap =
        Core::Singleton<Cinematics::ICutsceneKinds>::Temp(std::make_shared<Cinematics::CutsceneKinds>());
    Engine::Runtime& runtime = host.Runtime();
    RegisterCinematicContent(runtime);
    Boot::BuiltInScenes::Register(runtime); // the loading screen the reveal shows
    RegisterContent(runtime, options.ARRoom);
    Spatik::SpatikControl control(runtime);
    control.SetCapable(options.ARCapable);
    // Granted up front, since nobody is there to answer a permission request during the run.
    runtime.Extension<Engine::AndroidPermissions>().Grant("android.permission.CAMERA");

    int done = 0;
    bool initPrinted = false;
    bool floorPrinted = false;
    bool confirmed = false;
    bool carvedPrinted = false;
    bool scanned = false;
    bool capturePending = false;
    float turned = 0.0f;
    const std::string hero = options.ARReveal;
    bool cutscene = false; // the sequence reached the cutscene's state
    // The observer captures a local by reference, so it is removed by its id before the function
    // ends. The flag is only ever raised and stays true when the sequence moves on past the
    // cutscene.
    const auto stateId = manager->AddStateChanged(
        [&cutscene](PO::SequenceState, PO::SequenceState next)
        {
            cutscene = cutscene || next == PO::SequenceState::PlaySequence;
            Log().Info("ar reveal: state {0}", PO::SequenceStateName(next));
        });
    // Starts the reveal; the work itself happens in the frames run below. The action counts its
    // calls instead of setting a flag, so that a second call can be noticed at the end.
    PO::PackOpeningCutsceneHelper::LoadARPackOpeningCutscene(hero,
                                                             [&done, &hero]
                                                             {
                                                                 ++done;
                                                                 Log().Info("ar reveal done: {0}", Core::Echo(hero));
                                                             });
    const auto room = Room(options.ARRoom);
    bool planesReported = false;
    bool backdropPrinted = false;
    Spatik::ARSubscription planesAdded;
    // Weak references, because the visuals belong to the scene and may be destroyed with it while
    // this list is still in use.
    std::vector<Engine::WeakRef<PO::ARPlaneVisualisation>> planes;
    // Runs with each frame of the main loop. It must bear being called at any stage of the
    // sequence, so each task has a flag that lets it happen once, when its conditions are met.
    const auto step = [&]
    {
        Engine::GameObject* runnerObject = runtime.Find(kRunnerName);
        auto* runner = runnerObject != nullptr ? runnerObject->GetComponent<PO::SequenceRunner>() : nullptr;
        // The runner is absent until the scene is built and again after it is unloaded; such
        // frames have nothing to do.
        if (runner == nullptr)
            return;
        if (!initPrinted)
        {
            initPrinted = true;
            // The observer hears of changes alone, so the state the runner starts in is printed
            // here.
            Log().Info("ar reveal: state {0}", PO::SequenceStateName(runner->State()));
        }
        auto* kit = runtime.Find("ARSession");
        // Relies on the order of the SequenceState values: a later state also allows the scan, in
        // case the waiting state passed between two frames. The flag takes the scan's result, so a
        // scan that returns false is tried again on the next frame.
        if (!scanned && runner->State() >= PO::SequenceState::WaitingForMesh && kit != nullptr)
            if (auto* meshing = kit->GetComponent<Spatik::ARMeshManager>())
                scanned = control.ScanRoom(*meshing, room);
        // The device tracks the room's flat surfaces along with its mesh: each plane it reports gets its visual.
        if (scanned && !planesReported)
            if (const auto session = control.CurrentSession())
            {
                // The subscription has to be in place before AddAnchors below, or the batch it
                // adds would go by unseen. The flag again takes the call's result and allows
                // another try.
                planesAdded = session->AnchorsAdded().Add(
                    [&runtime, &planes](const Spatik::ARAnchorBatch& batch)
                    {
                        for (const auto& anchor : batch)
                            if (auto plane = std::dynamic_pointer_cast<const Spatik::IARPlaneAnchor>(anchor))
                            {
                                auto& visual = MakePlaneVisual(runtime, runtime.ActiveScene(), plane);
                                planes.push_back(Engine::MakeWeakRef(&visual));
                                Log().Info("ar reveal: plane {0} {1}, floor {2}, {3} x {4} at {5}",
                                           Spatik::PlaneAlignmentName(plane->Alignment()),
                                           Spatik::PlaneClassificationName(plane->Classification()),
                                           visual.IsFloor() ? "True" : "False", Num(plane->Extent().x),
                                           Num(plane->Extent().z), Vec(visual.Owner().GetTransform().Position()));
                            }
                    });
                planesReported = control.AddAnchors(*session, room.PlaneAnchors());
            }
        if (!backdropPrinted)
        {
            backdropPrinted = true;
            const auto* backdrop = runtime.Find(kBackdropName);
            Log().Info("ar reveal: {0} {1}", kBackdropName,
                       backdrop != nullptr && backdrop->ActiveSelf() ? "shown (a mobile platform)"
                                                                     : "off (not a mobile platform)");
        }
        auto* positioning =
            dynamic_cast<PO::AutoPositioningState*>(runner->GetState(PO::SequenceState::AutoPositioning));
        if (runner->State() == PO::SequenceState::AutoPositioning && positioning != nullptr)
        {
            if (auto* camera = Engine::Camera::Main(runtime); camera != nullptr && turned < 180.0f)
            {
                // Runs only while the positioning state is current. At 6 degrees a frame the turn
                // takes 30 frames: after 15 the yaw is 90 and the pitch 20, and at the end the yaw
                // is 0, facing the wall, and the pitch 40. The minimum keeps a step from going
                // past 180.
                turned = std::min(180.0f, turned + kTurnDegreesPerFrame);
                const float pitch = kLookDownDegrees * turned / 180.0f;
                camera->Owner().GetTransform().LocalRotation =
                    Engine::Quaternion::Euler({pitch, 180.0f - turned, 0.0f});
            }
            if (!floorPrinted && positioning->FloorLocated())
            {
                floorPrinted = true;
                Log().Info("ar reveal: floor at y {0}", Num(positioning->FloorHeight()));
            }
            // Either kind of placement will do, so a room without a wall can be confirmed as well.
            const bool placed = positioning->WallPlaneLocated() || positioning->InAirWallPlaneLocated();
            // Confirms once, after the camera has finished turning, so the placement belongs to
            // the final view. The sub-state is tested too, because a press is meant for the moment
            // the state is actually positioning.
            if (!confirmed && turned >= 180.0f && placed &&
                positioning->SubState() == PO::AutoPositioningState::PositioningState::Positioning)
            {
                confirmed = true;
                positioning->OnConfirmButtonPressed();
                Log().Info("ar reveal: portal {0} {1}, beacon {2}", Vec(runner->WallPlane()->GetTransform().Position()),
                           runner->WallPlaneIsInAir() ? "in air" : "on wall",
                           Vec(runner->Beacon()->GetTransform().Position()));
                if (auto* patch = runtime.Find("FloorPatch"))
                {
                    // Puts the floor patch where the beacon now stands, so the capture takes the
                    // floor beneath it.
                    patch->GetTransform().SetPositionAndRotation(runner->Beacon()->GetTransform().Position(),
                                                                 runner->Beacon()->GetTransform().Rotation());
                    // The texture and mesh need not exist yet, so the result is awaited by the
                    // check below, on this and later frames.
                    capturePending = true;
                }
            }
        }
        if (capturePending)
            if (auto* patch = runtime.Find("FloorPatch"))
                if (auto* capturer = patch->GetComponent<PO::SurfaceTextureCapturer>();
                    capturer != nullptr && capturer->OutputTexture() != nullptr && capturer->RenderMesh() != nullptr)
                {
                    capturePending = false;
                    const auto& mesh = *capturer->RenderMesh();
                    // A mesh whose data can no longer be read gives its index count through its
                    // device indices instead.
                    Log().Info("ar reveal: capture {0}x{1}, {2} vertices, {3} indices",
                               capturer->OutputTexture()->Width(), capturer->OutputTexture()->Height(),
                               mesh.VertexCount(),
                               mesh.IsReadable() ? mesh.Triangles().size() : mesh.DeviceIndices().size());
                }
        // The triangle count stays 0 until a carve has been made, so the line waits for real
        // numbers even after the state is reached.
        if (!carvedPrinted && runner->State() >= PO::SequenceState::PlaySequence)
            if (const auto* controller = runner->GetGameMeshController();
                controller != nullptr && controller->LastCarve().Triangles > 0)
            {
                carvedPrinted = true;
                const auto& carve = controller->LastCarve();
                Log().Info("ar reveal: carved {0} of {1} triangles, {2} meshes", carve.Removed, carve.Triangles,
                           carve.Meshes);
            }
    };
    // Frame by frame until the completion action ran, then a few more for the screen to settle.
    std::int64_t frames = 0;
    // One frame per call lets the loop look at the completion count after each. A reveal that
    // never completes ends at kMaxFrames with done still 0.
    for (; done == 0 && frames < kMaxFrames; ++frames)
        host.RunFrames(1, kFrameSeconds, step);
    // No step function is passed, so these frames print no more of the step's lines and leave the
    // camera as it is.
    host.RunFrames(kSettleFrames, kFrameSeconds);
    manager->RemoveStateChanged(stateId);
    // Drops the anchor subscription, whose handler refers to the local list of planes.
    planesAdded = {};
    // The planes' labels turn with the camera, each looking the way it looks.
    if (const auto* camera = Engine::Camera::Main(runtime); camera != nullptr && !planes.empty())
    {
        const Vector3 forward = camera->Owner().GetTransform().Rotation() * Vector3{0.0f, 0.0f, 1.0f};
        const bool facing =
            std::all_of(planes.begin(), planes.end(),
                        [&forward](const Engine::WeakRef<PO::ARPlaneVisualisation>& plane)
                        {
                            // A visual that is gone, or one without a label, counts as not facing.
                            // An empty list never gets here: the test above keeps it from being
                            // answered with yes.
                            const auto* visual = plane.Get();
                            const auto* label = visual != nullptr ? visual->DebugText : nullptr;
                            if (label == nullptr)
                                return false;
                            const Vector3 looks = label->Owner().GetTransform().Rotation() * Vector3{0.0f, 0.0f, 1.0f};
                            // Both are unit vectors, so a difference below 0.001 means an angle of
                            // less than about 0.06 degrees.
                            return (looks - forward).Magnitude() < 1e-3f;
                        });
        Log().Info("ar reveal: plane labels face the camera's way: {0}", facing ? "yes" : "no");
    }
    // Called before the results are judged, so the host is finished on the failing paths below as
    // well.
    const bool pictured = host.Finish();
    // Zero means the frame limit was reached; more than one means the action ran again, which the
    // settling frames give time to show.
    if (done != 1)
        Log().Error("ar reveal: the completion action ran {0} times", done);
    // The action also runs when the sequence ends early, so a single completion alone does not
    // prove that the hero was revealed. The device's capability is added to the message as the
    // reason when it was switched off.
    if (done == 1 && !cutscene)
        return failed(Core::Format("the reveal of {0} ended without its cutscene{1}", hero,
                                   options.ARCapable ? "" : ": the device cannot run an AR session"));
    return done == 1 && pictured ? 0 : 1;
}

} // namespace Ruvadi::App
