/*
 * Runs one chosen test scene as a scripted bench inside the running client and logs what it does.
 * Attach places the road component, its first LateUpdate builds the scene's objects and a list of
 * beats, and later frames walk that list one beat at a time. A beat acts in one frame, is polled
 * from the next frame on and reports once its wait is over, so the log lines come out in list
 * order. Input is played through InputState as scripts counted in frames, which ties a beat's wait
 * to the length of its gesture.
 */
#include "samples/TestSceneRoad.h"

#include "animation/api/AnimatedNavigation.h"
#include "animation/api/MagicaClothControl.h"
#include "animation/effects/SmallEffects.h"
#include "animation/playback/AnimScaleAssistCharacterBase.h"
#include "animation/playback/AnimScaleAssistCharacterJoint.h"
#include "animation/playback/ClothControl.h"
#include "animation/playback/CollisionIgnoreLayer.h"
#include "app/common/AppLog.h"
#include "boot/login/LoginScenes.h"
#include "boot/presentation/AnimatedTransform.h"
#include "boot/presentation/CharVisibilityController.h"
#include "boot/presentation/ResizeSpriteToScreen.h"
#include "boot/presentation/UI_Image_Outline_Controller.h"
#include "engine/Camera.h"
#include "engine/Cloth.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Joint.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/Physics.h"
#include "engine/Primitive.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"
#include "engine/ShaderGlobals.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextureAsset.h"
#include "engine/tween/Animator.h"
#include "engine/tween/AnimatorController.h"
#include "engine/tween/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputState.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "samples/devscenes/Avatar_BlendshapeTester.h"
#include "samples/devscenes/CameraCtrl.h"
#include "samples/devscenes/CameraTurntableControlls.h"
#include "samples/devscenes/CharacterTurntable.h"
#include "samples/devscenes/EnvironmentViewer.h"
#include "samples/devscenes/FaceCategory.h"
#include "samples/devscenes/ShapeButton.h"
#include "samples/devscenes/TestCamNav.h"
#include "samples/devscenes/TestCharNav.h"
#include "samples/devscenes/TestCharacterViewer.h"
#include "samples/devscenes/TestCloth.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <memory>

namespace Ruvadi::App
{
namespace
{

using Beat = TestSceneRoad::Beat;
using Engine::Vector2;
using Engine::Vector3;

constexpr const char* kObjectName = "[test-scene]";

// A number as the lines show it: at most two decimals, without trailing zeros ("100", "0.1", "-2.25").
std::string Num(float value)
{
    // Anything that would round to zero becomes plain zero first, so -0.004 is shown as "0".
    if (std::fabs(value) < 0.005f)
        value = 0.0f; // no "-0"
    // The longest finite float has 39 digits before the point; with sign, point and two decimals
    // that makes 43 characters, so 48 are enough.
    std::array<char, 48> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 2);
    if (written.ec != std::errc())
        return "NaN";
    std::string out(text.data(), written.ptr);
    // Two decimals are always written for a finite number, so the point stops this loop before it
    // can eat zeros of the whole part: "100.00" becomes "100." here and "100" below, and "0.10"
    // becomes "0.1".
    while (out.back() == '0')
        out.pop_back();
    if (out.back() == '.')
        out.pop_back();
    return out;
}

// A vector as the lines show it: "(x, y, z)".
std::string Vec(std::initializer_list<float> parts)
{
    std::string out = "(";
    for (const float part : parts)
    {
        // The opening bracket alone has size 1, so the separator is left out before the first
        // number and put in before each later one.
        if (out.size() > 1)
            out += ", ";
        out += Num(part);
    }
    out += ')';
    return out;
}

std::string Vec(Vector3 v)
{
    // The braces pick the initializer_list overload, which needs no conversion, ahead of building
    // a vector again; that is why this does not call itself. The Vector2 overload relies on the
    // same rule.
    return Vec({v.x, v.y, v.z});
}

std::string Vec(Vector2 v)
{
    return Vec({v.x, v.y});
}

std::string Joined(const std::vector<std::string>& parts)
{
    std::string out;
    for (const auto& part : parts)
    {
        // Tests the text built so far, not an index; an empty list gives an empty string.
        if (!out.empty())
            out += ", ";
        out += part;
    }
    return out;
}

// Creates the object straight in the persistent scene, so a scene loaded or dropped by a bench
// does not take the bench's own objects with it. With no parent it stays at the top of that scene,
// where Find can be given its plain name.
Engine::GameObject& Make(Engine::Runtime& runtime, std::string name, Engine::GameObject* parent = nullptr)
{
    auto& object = runtime.CreateObject(std::move(name), &runtime.PersistentScene());
    if (parent != nullptr)
        object.GetTransform().SetParent(&parent->GetTransform());
    return object;
}

// A shape made by the engine, moved into the persistent scene so the client's scene changes leave it.
Engine::GameObject& MakePrimitive(Engine::Runtime& runtime, Engine::PrimitiveType type, std::string name)
{
    // The engine's factory takes no scene, unlike CreateObject in Make, hence the separate move on
    // the next line.
    auto& object = Engine::Primitive::Create(runtime, type, std::move(name));
    runtime.DontDestroyOnLoad(object);
    return object;
}

// The angles are in degrees: Navigation passes {90, 0, 0} to look straight down. The object
// carries the engine's main camera name, so a bench should make one such camera at most.
Engine::Camera& MakeCamera(Engine::Runtime& runtime, Vector3 position, Vector3 euler)
{
    auto& object = Make(runtime, Engine::Camera::kMainCameraName);
    object.GetTransform().LocalPosition = position;
    object.GetTransform().LocalRotation = Engine::Quaternion::Euler(euler);
    return object.AddComponent<Engine::Camera>();
}

// Returns the RectTransform, not the object; callers go through Owner() to add the widget that
// belongs on it.
Engine::RectTransform& MakeRect(Engine::Runtime& runtime, std::string name, Engine::GameObject* parent)
{
    return Make(runtime, std::move(name), parent).AddComponent<Engine::RectTransform>();
}

// Builds a script and hands it over at once. `steps` runs before this returns, so a callback
// passed straight to Play may capture the caller's locals by reference. A new script replaces the
// one still playing, so a beat has to wait until the keys and buttons of its own script are up
// again.
void Play(Engine::Runtime& runtime, const std::function<void(Engine::InputScript&, std::int64_t)>& steps)
{
    Engine::InputScript script;
    // The second argument is the frame for the first step. Beats act in LateUpdate, when this
    // frame's turn for input has gone, so the steps count from the next frame.
    steps(script, runtime.FrameCount() + 1);
    runtime.Extension<Engine::InputState>().Play(std::move(script));
}

using ScriptSteps = std::function<void(Engine::InputScript&, std::int64_t)>;

// Plays input steps from the next frame on and reports once they have run (each gesture lasts 10 frames).
Beat Gesture(Engine::Runtime& runtime, ScriptSteps steps, std::function<void()> report)
{
    // Acting in frame 100 starts the gesture in 101; ten frames later it is over, and the report
    // in frame 114 leaves a few frames for the components to follow. A gesture longer than ten
    // frames needs a larger number here.
    return Beat{[&runtime, steps = std::move(steps)] { Play(runtime, steps); }, {}, std::move(report), {}, 14};
}

// A beat without an action: the road still marks it as acted in its first frame, so the report
// comes `frames` frames after that one.
Beat Wait(int frames, std::function<void()> report)
{
    return Beat{{}, {}, std::move(report), {}, frames};
}

// ---- The character and environment viewer.
std::vector<Beat> Viewer(Engine::Runtime& runtime)
{
    auto& content = runtime.Content();
    for (const char* name : {"Forest", "Cave"})
    {
        const std::string scene = std::string("TestScene ") + name;
        // The name is captured as a std::string because the builder runs later and joins it to a
        // literal, which a bare character pointer could not do.
        runtime.RegisterSceneBuilder(scene, [name = std::string(name)](Engine::Runtime& engine, Engine::Scene& built)
                                     { engine.CreateObject(name + " ground", &built); });
        // Links the content address to the scene name: "testscene/Forest" leads to "TestScene
        // Forest", whose builder makes the single object "Forest ground". That object's name is
        // what the environment report prints.
        content.RegisterScene(std::string("testscene/") + name, scene);
    }
    const auto character = [](const char* name, float height)
    {
        // The pointer captured in the template is kept for later calls, so callers must pass a
        // string that lives on, such as the literals below.
        return std::make_shared<Engine::ObjectTemplate>(
            name,
            [name, height](Engine::Runtime& engine) -> Engine::GameObject&
            {
                auto& body = MakePrimitive(engine, Engine::PrimitiveType::Sphere, name);
                body.GetTransform().LocalScale = Vector3(0.6f, height, 0.6f);
                // Raises the centre by half the height, 0.9 for the knight's 1.8, so that the body
                // stands on the ground plane instead of being sunk into it.
                body.GetTransform().LocalPosition = Vector3(0, height * 0.5f, 0);
                return body;
            });
    };
    content.Register("testscene/knight", character("Knight", 1.8f));
    content.Register("testscene/mage", character("Mage", 1.6f));

    auto& camera = MakeCamera(runtime, {0, 0, -4}, {});
    // A bare object with no light component: the environment report looks just at whether it is
    // active to say that the scene light is on or off.
    auto& light = Make(runtime, "Directional Light");
    auto& canvas = Make(runtime, "Viewer Canvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>();
    auto& characters = MakeRect(runtime, "Characters", &canvas).Owner().AddComponent<Engine::Dropdown>();
    auto& scenes = MakeRect(runtime, "Scenes", &canvas).Owner().AddComponent<Engine::Dropdown>();
    auto& name = MakeRect(runtime, "Name", &canvas).Owner().AddComponent<Engine::Text>();

    auto& holder = Make(runtime, "Viewer");
    // The holder is off while its components are added and their fields filled, and is switched on
    // last, so that their start-up code finds the drop-downs, lists and camera in place. The other
    // benches that use a holder keep the same order.
    holder.SetActive(false);
    auto& environments = holder.AddComponent<EnvironmentViewer>();
    environments.SetAvailableScenes({{"testscene/Forest", {}}, {"testscene/Cave", {}}});
    auto& viewer = holder.AddComponent<TestCharacterViewer>();
    viewer._characterDropDown = &characters;
    viewer._sceneDropDown = &scenes;
    viewer._NameField = &name;
    viewer._baseLight = &light;
    // The characters and their display names are parallel lists, as are the scenes given to
    // EnvironmentViewer and the scene names: entry i of one belongs to entry i of the other, so
    // change them together.
    viewer._characters = {{"testscene/knight", {}}, {"testscene/mage", {}}};
    viewer._characterNames = {"Sir Knight", "Mage"};
    viewer._sceneNames = {"Forest", "Cave"};
    auto& nav = holder.AddComponent<TestCamNav>();
    nav._cam = &camera;
    holder.SetActive(true);

    const auto options = [](const Engine::Dropdown& dropdown)
    {
        std::vector<std::string> texts;
        for (const auto& option : dropdown.Options())
            texts.push_back(option.Text);
        return Joined(texts);
    };
    const auto placed = [&viewer, &name]
    {
        // The pointer is null while no character is shown; the report then says "none" but still
        // prints the index and the name field.
        const auto* shown = viewer.Character();
        AppLog().Info("TestCharacterViewer: character {0} {1}, name '{2}'", viewer.CharacterIndex(),
                      shown != nullptr ? shown->Name() : std::string("none"), name.GetText());
    };
    const auto orbit = [&nav, &camera]
    {
        // Angle() keeps pitch in x and yaw in y, so the two are printed in swapped order.
        AppLog().Info("TestCamNav: yaw {0}, pitch {1}, distance {2}, orbit centre {3}, camera at {4}",
                      Num(nav.Angle().y), Num(nav.Angle().x), Num(nav.CamDistance()), Vec(nav.RotationOffset()),
                      Vec(camera.Owner().GetTransform().LocalPosition));
    };
    const auto environment = [&environments, &light]
    {
        const auto roots = environments.CurrentSceneRoots();
        AppLog().Info("EnvironmentViewer: environment {0} {1}, scene light {2}", environments.CurrentSceneIndex(),
                      roots && !roots->empty() ? roots->front()->Name() : std::string("none"),
                      light.ActiveSelf() ? "on" : "off");
    };
    // Ready check for picking an environment: the update must be over and there must be a root
    // object to name. Going back to entry 0 leaves no roots, so that beat has its own check, which
    // waits for them to be gone; this one would run into the frame limit there.
    const auto loaded = [&environments]
    {
        const auto roots = environments.CurrentSceneRoots();
        return !environments.IsUpdating() && roots && !roots->empty();
    };
    // Read once while building: the gestures below keep these sizes even if the screen changes
    // later in the run.
    const float width = static_cast<float>(runtime.Screen().Width);
    const float height = static_cast<float>(runtime.Screen().Height);
    // The beats outlive this function. Capturing `viewer`, `nav` and the like by reference is fine
    // since they are themselves references to objects the runtime holds, but local closures such
    // as `placed` and `orbit` must be captured by copy, or they would dangle once this returns.
    return {
        Wait(2,
             [&characters, &scenes, options] {
                 AppLog().Info("TestCharacterViewer: characters {0}; scenes {1}", options(characters), options(scenes));
             }),
        Beat{[&viewer] { viewer.OnCharacterSelected(1); }, [&viewer] { return !viewer.IsLoading(); },
             [placed, orbit]
             {
                 placed();
                 orbit();
             }},
        Beat{[&viewer] { viewer.OnSceneSelected(1); }, loaded, environment},
        // Across half the screen's width, up across half its height, then two fingers from 200 to 400 apart.
        Gesture(
            runtime,
            [width, height](Engine::InputScript& script, std::int64_t at) {
                // On a screen 1920 wide this drags from x 480 to x 1440 at mid height, so the yaw
                // in the report depends on how the component scales pixels to degrees.
                script.Drag(at, 0, {width * 0.25f, height * 0.5f}, {width * 0.75f, height * 0.5f}, 10);
            },
            orbit),
        Gesture(
            runtime,
            [width, height](Engine::InputScript& script, std::int64_t at) {
                script.Drag(at, 0, {width * 0.5f, height * 0.25f}, {width * 0.5f, height * 0.75f}, 10);
            },
            orbit),
        Gesture(
            runtime,
            [width, height](Engine::InputScript& script, std::int64_t at) {
                script.Pinch(at, {width * 0.5f, height * 0.5f}, 200, 400, 10);
            },
            orbit),
        Beat{[&viewer] { viewer.OnNextCharacterSelected(); }, [&viewer] { return !viewer.IsLoading(); },
             [placed, orbit]
             {
                 placed();
                 orbit();
             }},
        Beat{[&viewer] { viewer.OnSceneSelected(2); }, loaded, environment},
        Beat{[&viewer] { viewer.OnSceneSelected(0); },
             [&environments] { return !environments.IsUpdating() && !environments.CurrentSceneRoots(); }, environment},
        Beat{[&viewer] { viewer.OnCharacterSelected(0); }, {}, placed},
    };
}

// ---- The character navigation test.
std::vector<Beat> Navigation(Engine::Runtime& runtime)
{
    // Twelve units up and looking straight down, so that a point on the ground can be projected to
    // the screen and clicked there.
    auto& camera = MakeCamera(runtime, {0, 12, 0}, {90, 0, 0});
    auto& ground = MakePrimitive(runtime, Engine::PrimitiveType::Plane, "Ground");
    ground.GetTransform().LocalScale = Vector3(4, 1, 4);
    auto& entity = Make(runtime, "Entity");
    auto& navigation = entity.AddComponent<Animation::AnimatedNavigation>();
    auto& character = Make(runtime, "Character", &entity);
    auto& markers = Make(runtime, "Markers");
    auto& follower = Make(runtime, "Follow Camera");
    follower.AddComponent<CameraCtrl>().SetTarget(&entity);

    auto& holder = Make(runtime, "Navigation");
    holder.SetActive(false);
    auto& nav = holder.AddComponent<TestCharNav>();
    nav._entity = &entity;
    nav._character = &character;
    nav._MarkerContainer = &markers;
    nav._markerMaterial = std::make_shared<Engine::Material>("Marker");
    // A straight line from 1 at 0 to 3 at 10, so 2 at 5. The call below selects style 1, which the
    // first report calls the fixed one.
    nav._defaultSpeedCurve = Engine::AnimationCurve::Linear(0, 1, 10, 3);
    nav.OnSpeedStyleChanged(1);
    holder.SetActive(true);

    // Makes an action that clicks the given ground point with the given mouse button. The point is
    // turned into pixels when the beat acts, not when the list is built, so it fits the camera and
    // the screen as they are then.
    const auto click = [&runtime, &camera](Vector3 world, int button)
    {
        return [&runtime, &camera, world, button]
        {
            const Vector3 screen = camera.WorldToScreenPoint(world);
            Play(runtime,
                 [&](Engine::InputScript& script, std::int64_t at) {
                     // The pointer is moved in the same frame as the press, and the release comes
                     // one frame later so that both edges are seen in separate frames.
                     script.MouseMove(at, {screen.x, screen.y}).MouseDown(at, button).MouseUp(at + 1, button);
                 });
        };
    };
    // Each move the target loop starts, once, as it starts.
    auto lastMove = std::make_shared<Engine::TweenHandle>();
    // Held by shared pointer because the closure is copied into a beat that outlives this
    // function; the copies must go on sharing one counter and one last handle.
    auto ticks = std::make_shared<int>(0);
    const auto eachTick = [&nav, lastMove, ticks]
    {
        // Run once a frame. A tween counts as a new move when it is active and differs from the
        // one seen the frame before, so a move of 30 frames gives one line, not 30, and the tick
        // number goes up by one for each move.
        const auto& tween = nav.Move().tween;
        if (tween.IsActive() && !(tween == *lastMove))
            AppLog().Info("TestCharNav: tick {0}, entity at {1}, moving to {2} in {3} s", ++*ticks,
                          Vec(nav.PlanePosition()), Vec(nav.Move().target), Num(static_cast<float>(tween.Duration())));
        *lastMove = tween;
    };
    const auto where = [&nav, &entity, &navigation]
    {
        AppLog().Info("TestCharNav: entity at {0}, yaw {1}, locomotion speed {2}, trail markers {3}",
                      Vec(entity.GetTransform().Position()), Num(nav.EntityYaw()),
                      Vec(navigation.DestinationLocomotionSpeed()), nav.TempMarkers().size());
    };
    const auto arrived = [&nav]
    {
        // Both parts are needed: between two moves of the loop no tween is active although the
        // entity is still under way, and a tween can be running when the entity is already close
        // to the target.
        return !nav.Move().tween.IsActive() &&
               (nav.CurrentFinalTargetPos() - nav.PlanePosition()).Magnitude() <= TestCharNav::kArrivalDistance;
    };
    const auto turned = [&nav]
    {
        // The target heading is kept in radians while the yaw is in degrees.
        const float heading = nav.CurrentFinalTargetRot() * TestCharNav::kRadiansToDegrees;
        return !nav.Rotation().tween.IsActive() &&
               std::fabs(std::remainder(nav.EntityYaw() - heading, 360.0f)) <= 0.001f;
    };
    // The click beat's minimum of two frames covers the press and the release: before they are
    // played the entity can still count as arrived at its old target, and the beat would report
    // too early. Its limit is 900 frames.
    return {
        Wait(2,
             [&nav]
             {
                 AppLog().Info("TestCharNav: {0} at {1}, speed style fixed, velocity {2}", nav.TargetMarker()->Name(),
                               Vec(nav.TargetMarker()->GetTransform().Position()), Num(nav.MovementVelocity()));
             }),
        Beat{click({3, 0, 0}, 0), arrived, where, eachTick, 2, 900},
        Beat{[&runtime]
             {
                 // Acting in frame 100 presses the key in 101 and lets go in 111. The report after
                 // 5 frames falls in 105, while the key is held; the next beat begins in 106 and
                 // waits 8 frames, to 114, so the key is up when the click after it replaces the
                 // script.
                 Play(runtime, [](Engine::InputScript& script, std::int64_t at)
                      { script.KeyDown(at, "UpArrow").KeyUp(at + 10, "UpArrow"); });
             },
             {},
             where,
             {},
             5},
        // A script played by the next beat replaces this one: the key goes up before it.
        Beat{{}, {}, where, {}, 8},
        Beat{click({3, 0, -4}, 1),
             turned,
             [&nav, where]
             {
                 // This click uses button 1 and is waited for by yaw alone: the check folds the
                 // difference into -180 to 180, so a yaw of 350 matches a heading of -10.
                 AppLog().Info("TestCharNav: heading {0}",
                               Num(nav.CurrentFinalTargetRot() * TestCharNav::kRadiansToDegrees));
                 where();
             },
             {},
             20,
             900},
        Beat{[&runtime]
             {
                 // Two keys are held together for ten frames. Unlike the arrow key beat, this one
                 // waits 15 frames, past the release, and so reports the state after both are up.
                 Play(runtime, [](Engine::InputScript& script, std::int64_t at)
                      { script.KeyDown(at, "A").KeyDown(at, "S").KeyUp(at + 10, "A").KeyUp(at + 10, "S"); });
             },
             {},
             where,
             {},
             15},
        Beat{[&nav]
             {
                 // Sends a zero and a word that is no number before a plain 2. The report prints
                 // the velocity and update rate that the component holds after all three.
                 nav.OnVelocityChanged("0");
                 nav.OnUpdateRateChanged("fast");
                 nav.OnVelocityChanged("2");
             },
             {},
             [&nav]
             {
                 AppLog().Info("TestCharNav: velocity {0}, update rate {1}", Num(nav.MovementVelocity()),
                               Num(nav.UpdateRate()));
             }},
        Beat{{},
             {},
             [&follower]
             {
                 // Turns the rotation into the direction looked in, which is easier to compare by
                 // eye than four quaternion numbers.
                 AppLog().Info("CameraCtrl: at {0}, facing {1}", Vec(follower.GetTransform().Position()),
                               Vec(follower.GetTransform().Rotation() * Vector3::Forward()));
             }},
    };
}

// ---- The cloth bench.
constexpr Vector3 kPonytailAnchor{0.0f, 0.1f, 0.0f};
// The sash's distance at full strength. ScaleAndSoften sets the strength to 0.5 and the report
// then looks for half of this, 0.2; halving a float is exact, so the comparison there can use ==.
constexpr float kSashDistance = 0.4f;
// The layer given to the collision rule on each character, and one side of the pair that the
// report asks the physics about.
constexpr int kClothLayer = 11;

// A template whose function builds a new character with each call. The node names matter:
// ScaleAndSoften and the report find their parts by the paths "Root/ScaleJoint",
// "Root/ScaleJoint/Ponytail" and "Root/Sash".
std::shared_ptr<Engine::ObjectTemplate> ClothCharacter()
{
    return std::make_shared<Engine::ObjectTemplate>(
        "Ranger",
        [](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            auto& root = Make(runtime, "Ranger");
            root.AddComponent<Engine::Animator>();
            auto& cape = Make(runtime, "Cape", &root);
            cape.AddComponent<Engine::Cloth>();
            cape.AddComponent<Engine::Cloth>();
            // Fetched after both cloths are added, so that indexes 0 and 1 below exist. The
            // control gets weak references: the cloths belong to the cape object and are not kept
            // alive by it.
            const auto cloths = cape.GetComponents<Engine::Cloth>();
            // This single entry is what the level of detail report reads through front(), so the
            // list must not be left empty.
            root.AddComponent<Animation::MagicaClothControl>().clothComponents.push_back(
                {Animation::MagicaClothControl::ClothType::Cape,
                 {Engine::MakeWeakRef(cloths[0]), Engine::MakeWeakRef(cloths[1])},
                 0.75f,
                 0,
                 0.75f});
            // What the character templates carry beside the animation: the scale assist over an animated
            // "Root/ScaleJoint" with a ponytail joint chain below it, a sash of the engine's cloth under its
            // strength control (its two leg capsules ignore each other), and the rule that the character layer
            // ignores the cloth layer.
            root.AddComponent<Animation::Playback::AnimScaleAssistCharacterBase>();
            auto& skeleton = Make(runtime, "Root", &root);
            auto& scaleJoint = Make(runtime, "ScaleJoint", &skeleton);
            auto& ponytail = Make(runtime, "Ponytail", &scaleJoint);
            auto& joint = ponytail.AddComponent<Engine::CharacterJoint>();
            joint.Anchor = kPonytailAnchor;
            // The two anchors are mirror images, 0.1 up and 0.1 down; the report checks the first
            // of them against this constant.
            joint.ConnectedAnchor = -kPonytailAnchor;
            ponytail.AddComponent<Animation::Playback::AnimScaleAssistCharacterJoint>();
            auto& sash = Make(runtime, "Sash", &skeleton).AddComponent<Engine::Cloth>();
            // Two entries, the second with half the values of the first. The report looks at the
            // first entry's distance as the measure of the sash's strength.
            sash.SetCoefficients({{kSashDistance, 0.1f}, {kSashDistance / 2.0f, 0.05f}});
            for (const char* leg : {"LegL", "LegR"})
                sash.CapsuleColliders.push_back(
                    Engine::MakeWeakRef(&Make(runtime, leg, &skeleton).AddComponent<Engine::CapsuleCollider>()));
            root.AddComponent<Animation::Playback::ClothControl>()._cloth = Engine::MakeWeakRef(&sash);
            root.AddComponent<Animation::Playback::CollisionIgnoreLayer>().layerToIgnore = kClothLayer;
            return root;
        });
}

// Scales every character's scale joint to 1.2 (its ponytail's anchor moved as a rescaled physics would move it)
// and halves the strength of its sash.
void ScaleAndSoften(const TestCloth& bench)
{
    // Writes the inputs that the components on the character react to in later frames, which is
    // why the beat reports two frames after this. A node or component that is not found is skipped
    // here and simply not counted in the report.
    for (Engine::GameObject* character : bench.Instances())
    {
        if (Engine::Transform* joint = character->GetTransform().Find("Root/ScaleJoint"))
            joint->LocalScale = {1.2f, 1.2f, 1.2f};
        // Moves the anchor from 0.1 to 0.12. The report counts a joint only if it is back at
        // exactly 0.1 by then, so this write is what gives the ponytail's component something to
        // undo.
        if (Engine::Transform* ponytail = character->GetTransform().Find("Root/ScaleJoint/Ponytail"))
            if (auto* joint = ponytail->Owner().GetComponent<Engine::CharacterJoint>())
                joint->Anchor = kPonytailAnchor * 1.2f;
        if (auto* strength = character->GetComponent<Animation::Playback::ClothControl>())
            strength->SimAmount = 0.5f;
    }
}

void ReportScaleAndStrength(const TestCloth& bench, const Engine::Runtime& runtime)
{
    int scaled = 0;
    int anchored = 0;
    int softened = 0;
    for (const Engine::GameObject* character : bench.Instances())
    {
        const Engine::Transform& own = character->GetTransform();
        // The scale was written on "Root/ScaleJoint" but is looked for on its parent "Root": a
        // character counts when the scale assist has carried the 1.2 up to there.
        if (const Engine::Transform* skeleton = own.Find("Root");
            skeleton != nullptr && skeleton->LocalScale == Vector3(1.2f, 1.2f, 1.2f))
            ++scaled;
        if (const Engine::Transform* ponytail = own.Find("Root/ScaleJoint/Ponytail"))
            if (const auto* joint = ponytail->Owner().GetComponent<Engine::CharacterJoint>();
                joint != nullptr && joint->Anchor == kPonytailAnchor)
                ++anchored;
        // Counts a sash when its first distance has gone from 0.4 to 0.2; a cloth with no
        // coefficients is passed over before the index is used.
        if (const Engine::Transform* sash = own.Find("Root/Sash"))
            if (const auto* cloth = sash->Owner().GetComponent<Engine::Cloth>();
                cloth != nullptr && !cloth->Coefficients().empty() &&
                cloth->Coefficients()[0].MaxDistance == kSashDistance / 2.0f)
                ++softened;
    }
    // The 12 stands in this text and again in the query below; the two have to be changed
    // together. It is the character side of the layer pair.
    AppLog().Info("TestCloth: scale 1.2 on {0} of {1} characters, anchors kept on {2}, sash at half strength on {3}, "
                  "layers {4} and 12 {5}",
                  scaled, bench.Instances().size(), anchored, softened, kClothLayer,
                  Engine::Physics::GetIgnoreLayerCollision(runtime, kClothLayer, 12) ? "ignore each other" : "collide");
}

std::vector<Beat> Cloth(Engine::Runtime& runtime)
{
    auto controller = std::make_shared<Engine::AnimatorController>("Locomotion");
    controller->States.push_back({"Idle", 1.0f, true});
    auto& holder = Make(runtime, "Cloth Bench");
    holder.SetActive(false);
    auto& bench = holder.AddComponent<TestCloth>();
    // Templates and controller go in while the holder is inactive, because the bench's first
    // characters are already in place by the time of the first report.
    bench.m_characterTemplates = {ClothCharacter()};
    bench._animator = controller;
    holder.SetActive(true);
    const auto list = [&bench]
    {
        AppLog().Info("TestCloth: {0} characters", bench.Instances().size());
        // The index is the order in the bench's own list, so the lines of the second report can be
        // matched with those of the first.
        for (std::size_t i = 0; i < bench.Instances().size(); ++i)
            AppLog().Info("TestCloth: character {0} at {1}", i, Vec(bench.Instances()[i]->GetTransform().Position()));
    };
    return {
        Wait(2, list),
        Beat{[&bench]
             {
                 bench.IncreaseCharacterCount();
                 bench.IncreaseCharacterCount();
             },
             {},
             list},
        Beat{[&bench] { bench.OnLOD1(); },
             {},
             [&bench]
             {
                 int simulating = 0;
                 // A control counts when its first cloth entry stands at level 1; the total beside
                 // it shows whether some were left behind.
                 for (const auto* control : bench.ClothControls())
                     simulating += control->clothComponents.front().ComponentLOD == 1 ? 1 : 0;
                 AppLog().Info("TestCloth: level of detail 1 on {0} of {1} cloth controls", simulating,
                               bench.ClothControls().size());
             }},
        Beat{[&bench] { ScaleAndSoften(bench); },
             {},
             [&bench, &runtime] { ReportScaleAndStrength(bench, runtime); },
             {},
             2},
    };
}

// ---- The effects bench: the drop-down's effects placed on a grid five wide, as its buttons would.
std::vector<Beat> Vfx(Engine::Runtime& runtime)
{
    auto& holder = Make(runtime, "VFX Bench");
    holder.SetActive(false);
    auto& spawner = holder.AddComponent<Animation::Effects::TestVfxSpawner>();
    // Each template owns a copy of its name, and the effects it makes carry that name unchanged,
    // which the reset check at the end relies on.
    for (const char* name : {"Sparks", "Smoke"})
        spawner.m_vfxTemplates.push_back(std::make_shared<Engine::ObjectTemplate>(
            name,
            [name = std::string(name)](Engine::Runtime& engine) -> Engine::GameObject&
            {
                auto& effect = engine.CreateObject(name, &engine.PersistentScene());
                effect.AddComponent<Engine::ParticleSystem>();
                return effect;
            }));
    holder.SetActive(true);
    // The newest effect and how many the bench has placed.
    const auto newest = [&spawner]
    {
        // With nothing placed, or with the last effect already gone, the report stays silent
        // instead of logging a made-up position.
        if (spawner._instances.empty() || spawner._instances.back() == nullptr)
            return;
        const Engine::GameObject& effect = *spawner._instances.back();
        AppLog().Info("TestVfxSpawner: {0} at {1}, {2} placed", effect.Name(), Vec(effect.GetTransform().Position()),
                      spawner._instances.size());
    };
    return {
        Wait(2, [&spawner] { AppLog().Info("TestVfxSpawner: effects {0}", Joined(spawner.m_dropdownOptions)); }),
        Beat{[&spawner] { spawner.OnSelected(0); }, {}, newest},
        Beat{[&spawner]
             {
                 // Four placements in a single frame; the report names the last of them together
                 // with the total.
                 for (int i = 0; i < 4; ++i)
                     spawner.IncreaseCharacterCount();
             },
             {},
             newest},
        Beat{[&spawner] { spawner.OnSelected(1); }, {}, newest},
        Beat{[&spawner] { spawner.Reset(); },
             {},
             [&spawner, &runtime]
             {
                 // Looks for the objects by name and not just at the bench's list, so an effect
                 // dropped from the list but left in the scene is noticed. The report runs at
                 // least one frame after the reset, which gives removals at the end of a frame
                 // time to happen.
                 const bool gone = runtime.Find("Sparks") == nullptr && runtime.Find("Smoke") == nullptr;
                 AppLog().Info("TestVfxSpawner: reset, {0} placed, {1}", spawner._instances.size(),
                               gone ? "every effect gone" : "effects left behind");
             }},
    };
}

// ---- The presentation scripts that content puts on objects: a drifting floater, a character dissolving by its
// marker, an outlined badge and a backdrop sized to the screen.
std::vector<Beat> Presentation(Engine::Runtime& runtime)
{
    using namespace Boot::Presentation;
    auto& camera = MakeCamera(runtime, {0.0f, 0.0f, -10.0f}, {});
    camera.Orthographic = true;
    // Half the height of the view, so the screen shows 10 units from bottom to top. The backdrop's
    // report repeats the 5 as text.
    camera.OrthographicSize = 5.0f;

    auto& floater = Make(runtime, "Floater");
    // Each subject of this bench is set up switched off and enabled by its own beat, so its
    // start-up happens in a known frame with its fields filled.
    floater.SetActive(false);
    auto& drift = floater.AddComponent<AnimatedTransform>();
    // With a constant height of 1, whatever the floater lacks below 1 comes from the gravity
    // alone, and the samples can be read as 1 - y.
    drift.TranslateYCurve = AnimatedTransform::ConstantCurve(1.0f);
    drift.m_gravity = 1.0f;

    // The character's dissolve material, and the built-in dissolve texture it is given.
    runtime.RegisterResource(CharVisibilityController::kDissolveTextureResource,
                             std::make_shared<Engine::TextureAsset>(CharVisibilityController::kDissolveTextureResource,
                                                                    Engine::Texture2D(2, 2)));
    auto& character = Make(runtime, "Dissolving Character");
    character.SetActive(false);
    auto shader = std::make_shared<Engine::Shader>("RUVADI/Character/Dissolve");
    // These are the names the dissolve material has to offer; the report reads "_DissolveEmission"
    // back through the controller's own list of materials.
    for (const char* property : {"_ObjPos", "_DissolveEmission", "_DissolveTex", "_ScrollSpeed"})
        shader->DeclareProperty(property);
    Make(runtime, "Body", &character)
        .AddComponent<Engine::MeshRenderer>()
        .SetMaterial(std::make_shared<Engine::Material>(shader));
    // A child of the character, so the heights set by the beats are relative to the character and
    // not to the world.
    auto& marker = Make(runtime, "Dissolve Marker", &character);
    character.AddComponent<CharVisibilityController>().objectPosition = &marker.GetTransform();

    auto& badge = Make(runtime, "Outlined Badge");
    badge.AddComponent<Engine::RectTransform>();
    badge.SetActive(false);
    // Kept in a shared pointer that the badge's report captures too, so the report reads the very
    // material that was given to the image.
    auto outlineMaterial = std::make_shared<Engine::Material>("UI/Outline");
    MakeRect(runtime, "Badge Image", &badge).Owner().AddComponent<Engine::Image>().SetMaterial(outlineMaterial);
    badge.AddComponent<UI_Image_Outline_Controller>().yDistance = 3.0f;

    auto sprite = std::make_shared<Engine::Sprite>("Backdrop", std::make_shared<Engine::Texture2D>(100, 100),
                                                   Engine::Rect{0, 0, 100, 100});
    auto& backdrop = Make(runtime, "Backdrop");
    backdrop.SetActive(false);
    // The renderer is handed a plain pointer. The report of the last beat captures `sprite` by
    // copy without using it, and that copy keeps the sprite alive for as long as the beats exist;
    // taking it out as unused would leave the renderer with a dangling pointer.
    backdrop.AddComponent<Engine::SpriteRenderer>().SetSprite(sprite.get());
    backdrop.AddComponent<ResizeSpriteToScreen>();

    const auto keyword = [&runtime](const char* name)
    {
        return runtime.Extension<Engine::ShaderGlobals>().IsKeywordEnabled(name) ? "on" : "off";
    };
    // Shared by the action, the per-frame step and the report of the first beat, which are three
    // separate closures.
    const auto below = std::make_shared<std::vector<std::string>>();
    // Makes a beat that puts the marker at a height and then reports the dissolve. It has to come
    // after the beat that switches the character on, since it reads what the controller set up.
    const auto dissolve = [&marker, &character, keyword](float height)
    {
        return Beat{[&marker, height] {
                        marker.GetTransform().LocalPosition = {0.0f, height, 0.0f};
                    },
                    {},
                    [&character, keyword, height]
                    {
                        const auto* body = character.GetComponent<CharVisibilityController>();
                        const auto& materials = body->Materials();
                        // Falls back to a default colour when the controller has gathered no
                        // materials; the count in the same line tells that case from a real glow
                        // of zero.
                        const Engine::Color grey =
                            materials.empty() ? Engine::Color{} : materials.front()->GetColor("_DissolveEmission");
                        AppLog().Info("CharVisibilityController: marker at {0}, {1} materials, glow {2}, "
                                      "_TRANSITION_ON {3}",
                                      Num(height), materials.size(), Num(grey.r), keyword("_TRANSITION_ON"));
                    }};
    };
    return {
        // Three frames of drift (the first step runs at the enable): each sinks the floater 0.1 further below its
        // curve's height of 1.
        Beat{[&floater, below]
             {
                 // Three samples: this one in the frame of the switch-on and two from the
                 // per-frame step. The road runs that step before the report, so the sample of the
                 // last frame is in the list when it is printed.
                 floater.SetActive(true);
                 below->push_back(Num(1.0f - floater.GetTransform().Position().y));
             },
             {},
             [below] { AppLog().Info("AnimatedTransform: {0} below its curve in successive frames", Joined(*below)); },
             [&floater, below] { below->push_back(Num(1.0f - floater.GetTransform().Position().y)); },
             2},
        Beat{[&character] { character.SetActive(true); }, {}, {}},
        dissolve(0.5f),
        dissolve(0.0f),
        Beat{[&badge] { badge.SetActive(true); },
             {},
             [outlineMaterial, keyword]
             {
                 AppLog().Info("UI_Image_Outline_Controller: _ShadowAngle {0}, _Distance {1}, _DSHADOW_ON {2}",
                               Num(outlineMaterial->GetFloat("_ShadowAngle")),
                               Num(outlineMaterial->GetFloat("_Distance")), keyword("_DSHADOW_ON"));
             }},
        Beat{[&backdrop] { backdrop.SetActive(true); },
             {},
             [&backdrop, &runtime, sprite]
             {
                 AppLog().Info("ResizeSpriteToScreen: a 1 x 1 sprite on a {0} x {1} screen, orthographic size 5, "
                               "scale {2}",
                               runtime.Screen().Width, runtime.Screen().Height,
                               Vec(backdrop.GetTransform().LocalScale));
             }},
    };
}

// ---- The avatar benches: blend shapes, shape buttons, face categories, the turntable and its camera.
std::vector<Beat> Blendshapes(Engine::Runtime& runtime)
{
    // The names come in opposing pairs, two for the nose and two for the mouth, with one brow
    // shape that no beat presses and whose weight shows that others leave it alone.
    static constexpr std::array<const char*, 5> kShapes = {"Morph.Nose_Long", "Morph.Nose_Short", "Mouth_Smile",
                                                           "Mouth_Frown", "Brow_Up"};
    auto mesh = std::make_shared<Engine::Mesh>("Head");
    // Two vertices are enough, but each shape below must then bring two offsets, one for each of
    // them.
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}});
    mesh->UploadMeshData(false);
    for (const char* shape : kShapes)
        (void)mesh->AddBlendShape(shape, {{0, 0, 0.1f}, {0, 0, 0.1f}});
    auto& camera = MakeCamera(runtime, {0, 1, -3}, {});
    auto& avatar = Make(runtime, "Avatar");
    auto& renderer = avatar.AddComponent<Engine::SkinnedMeshRenderer>();
    renderer.SetSharedMesh(mesh);
    avatar.AddComponent<CharacterTurntable>();
    auto& canvas = Make(runtime, "Bench Canvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>();
    auto& slider = MakeRect(runtime, "Slider", &canvas).Owner().AddComponent<Engine::Slider>();
    auto& tester = avatar.AddComponent<Avatar_BlendshapeTester>();
    tester.avatarModelRenderer = &renderer;
    tester.blendshapeSlider = &slider;
    // The listener drops the value it is given; the tester has the slider itself in
    // `blendshapeSlider`. Setting the slider from a beat therefore goes the same way as a user's
    // drag.
    slider.OnValueChanged().AddListener([&tester](float) { tester.OnSliderValueChanged(); });
    auto& buttons = MakeRect(runtime, "Shape Buttons", &canvas).Owner();
    std::vector<ShapeButton*> shapeButtons;
    // Siblings under one parent, named without the "Morph." prefix that the mesh's shapes carry.
    for (const char* shape : {"Nose_Long", "Nose_Short"})
    {
        auto& button = MakeRect(runtime, shape, &buttons).Owner();
        button.AddComponent<Engine::Button>();
        shapeButtons.push_back(&button.AddComponent<ShapeButton>());
    }
    auto& panels = MakeRect(runtime, "Panels", &canvas).Owner();
    // The category is given the mouth panel alone; the nose panel beside it is there so that the
    // report can show what a press does to a sibling.
    auto& nosePanel = MakeRect(runtime, "Nose Panel", &panels).Owner();
    auto& mouthPanel = MakeRect(runtime, "Mouth Panel", &panels).Owner();
    auto& mouthCategory = Make(runtime, "Mouth Category").AddComponent<FaceCategory>();
    mouthCategory.childUIPanel = &mouthPanel;
    auto& controls = Make(runtime, "Camera Controls").AddComponent<CameraTurntableControlls>();
    controls.dragSensitivity = 0.5f;

    const auto shapes = [&tester, &renderer]
    {
        std::vector<std::string> active;
        for (const auto& shape : tester.ActiveShapeList)
            active.push_back(shape.name + " " + Num(shape.amount));
        std::vector<std::string> weights;
        // Lists all of the mesh's weights and not just the active shapes, so that a weight left
        // over from an earlier shape shows up.
        for (int i = 0; i < renderer.SharedMesh()->BlendShapeCount(); ++i)
            weights.push_back(renderer.SharedMesh()->GetBlendShapeName(i) + " " + Num(renderer.GetBlendShapeWeight(i)));
        AppLog().Info("Avatar_BlendshapeTester: active [{0}], editing {1}; weights {2}", Joined(active),
                      tester.ActiveEditingShape().value_or("none"), Joined(weights));
    };
    // Makes an action that presses one shape. The pointer is kept, not the text, so pass literals.
    const auto press = [&tester](const char* shape)
    {
        return [&tester, shape]
        {
            tester.OnShapeButtonPressed(shape);
        };
    };
    const float width = static_cast<float>(runtime.Screen().Width);
    const float height = static_cast<float>(runtime.Screen().Height);
    return {
        Beat{press("Morph.Nose_Long"), {}, shapes},
        Beat{press("Morph.Nose_Short"), {}, shapes},
        Beat{[&slider] { slider.SetValue(0.5f); }, {}, shapes},
        Beat{press("Mouth_Smile"), {}, shapes},
        Beat{press("Morph.Nose_Short"), {}, shapes},
        Beat{[&slider] { slider.SetValue(0.25f); }, {}, shapes},
        Beat{[shapeButtons]
             {
                 // Both are pressed in the same frame, so the report shows what the second press
                 // left of the first.
                 shapeButtons[0]->OnShapeButtonPressed();
                 shapeButtons[1]->OnShapeButtonPressed();
             },
             {},
             [shapeButtons]
             {
                 AppLog().Info("ShapeButton: Nose_Long {0}, Nose_Short {1}",
                               shapeButtons[0]->IsActive() ? "active" : "inactive",
                               shapeButtons[1]->IsActive() ? "active" : "inactive");
             }},
        Beat{[&mouthCategory] { mouthCategory.OnFaceCategoryButtonPressed(); },
             {},
             [&nosePanel, &mouthPanel]
             {
                 AppLog().Info("FaceCategory: Nose Panel {0}, Mouth Panel {1}",
                               nosePanel.ActiveSelf() ? "shown" : "hidden",
                               mouthPanel.ActiveSelf() ? "shown" : "hidden");
             }},
        Beat{[&runtime, width, height]
             {
                 Play(runtime,
                      [&](Engine::InputScript& script, std::int64_t at)
                      {
                          // The pointer is in place one frame before the press, so the drag is
                          // measured from a quarter to half of the width, without a jump from
                          // wherever it was. With the act in frame 100 the release comes in 104
                          // and the report in 105.
                          script.MouseMove(at, {width * 0.25f, height * 0.5f}).MouseDown(at + 1, 0);
                          script.MouseMove(at + 2, {width * 0.5f, height * 0.5f}).MouseUp(at + 3, 0);
                      });
             },
             {},
             [&avatar] {
                 AppLog().Info("CharacterTurntable: model yaw {0}",
                               Num(avatar.GetTransform().Rotation().EulerAngles().y));
             },
             {},
             5},
        Beat{[&runtime, width, height]
             {
                 Play(runtime,
                      [&](Engine::InputScript& script, std::int64_t at)
                      {
                          // The same order with button 2 and a shorter way, a tenth of the width.
                          // The wheel turns one frame after the release, in the fifth frame after
                          // the act, so the report waits six.
                          script.MouseMove(at, {width * 0.5f, height * 0.5f}).MouseDown(at + 1, 2);
                          script.MouseMove(at + 2, {width * 0.6f, height * 0.5f}).MouseUp(at + 3, 2);
                          script.Wheel(at + 4, {0, 1});
                      });
             },
             {},
             [&camera] {
                 AppLog().Info("CameraTurntableControlls: camera at {0}",
                               Vec(camera.Owner().GetTransform().Position()));
             },
             {},
             6},
        Beat{[&runtime]
             { Play(runtime, [](Engine::InputScript& script, std::int64_t at) { script.KeyPress(at, "R"); }); },
             {},
             [&camera] {
                 AppLog().Info("CameraTurntableControlls: camera reset to {0}",
                               Vec(camera.Owner().GetTransform().Position()));
             },
             {},
             2},
    };
}

} // namespace

// Does nothing unless a test scene was asked for, so it can be called on any start.
void TestSceneRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (options.TestScene.empty())
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<TestSceneRoad>();
    // Set after the component exists; this is in time because the name is first read in Build,
    // which waits for the first LateUpdate.
    road.m_scene = options.TestScene;
}

// Picks the builder by name. A name that matches none leaves the list without beats, and the run
// is finished at once instead of waiting for something that never comes.
void TestSceneRoad::Build()
{
    auto& runtime = GetRuntime();
    AppLog().Info("test scene {0}", m_scene);
    if (m_scene == "viewer")
        m_beats = Viewer(runtime);
    else if (m_scene == "navigation")
        m_beats = Navigation(runtime);
    else if (m_scene == "cloth")
        m_beats = Cloth(runtime);
    else if (m_scene == "blendshapes")
        m_beats = Blendshapes(runtime);
    else if (m_scene == "vfx")
        m_beats = Vfx(runtime);
    else if (m_scene == "presentation")
        m_beats = Presentation(runtime);
    // Set before the empty check, so that Build runs once even when it has nothing to play.
    m_built = true;
    if (m_beats.empty())
        Finish();
}

// Drives the beats, one state per frame: build, act, then poll until the report. Hiding the login
// canvas comes first and is repeated in each call, also after the last beat, so a canvas that
// turns up or is switched on later is caught too.
void TestSceneRoad::LateUpdate()
{
    // The test scene owns the screen: the login scene's screens, which a run without a login leaves up, would
    // cover it and take its touches. Their canvas stops drawing and taking touches; the screens stay as they are.
    if (auto* login = GetRuntime().Find(Boot::Login::LoginScenes::kLoginCanvas))
        for (Engine::Component* part :
             {static_cast<Engine::Component*>(login->GetComponent<Engine::Canvas>()),
              static_cast<Engine::Component*>(login->GetComponent<Engine::GraphicRaycaster>())})
            if (part != nullptr && part->Enabled())
                part->SetEnabled(false);
    if (!m_built)
    {
        Build();
        return;
    }
    if (Finished())
        return;
    // A reference into the list, so nothing a beat calls may add to or replace m_beats while it
    // runs.
    Beat& beat = m_beats[m_next];
    const std::int64_t frame = GetRuntime().FrameCount();
    if (!m_acted)
    {
        if (beat.Act)
            beat.Act();
        m_acted = true;
        // The waits count from this frame. The return means that polling begins in the next frame,
        // with `waited` at 1.
        m_actedAt = frame;
        return;
    }
    if (beat.Each)
        beat.Each();
    // Counted in engine frames, the same unit the input scripts use, so a beat's minimum can be
    // worked out from its script.
    const std::int64_t waited = frame - m_actedAt;
    if (waited < beat.MinFrames)
        return;
    // A beat without a Ready check goes on as soon as its minimum is over; one with a check goes
    // on when it holds or at MaxFrames. With 20 and 900, a check that holds from frame 5 still
    // waits until 20.
    if (beat.Ready && !beat.Ready() && waited < beat.MaxFrames)
        return;
    // Asks Ready again in the same frame, so such a check must not change anything. It being false
    // here means the limit was reached; the beat number in the warning counts from 1.
    if (beat.Ready && !beat.Ready())
        AppLog().Warning("test scene {0}: beat {1} gave up after {2} frames", m_scene, m_next + 1, waited);
    // Also runs after a beat gave up, so the log still shows the state it was stuck in and the
    // later beats get their turn.
    if (beat.Report)
        beat.Report();
    // The next beat acts in the following frame, never in this one, so two beats do not share a
    // frame.
    ++m_next;
    m_acted = false;
    if (m_next >= m_beats.size())
        Finish();
}

} // namespace Ruvadi::App
