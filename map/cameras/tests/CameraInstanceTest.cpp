/*
 * Checks how a CameraInstance turns a template object into running camera objects, orders the
 * scripts it finds, and lets at most one of them drive the rendering camera in an update. Tests
 * build their templates through m_world, which also gives access to the runtime and the captured
 * log. Scripts and settings go onto the template before the instance is constructed, since
 * construction works from them; after that the tests act through Update, SetCameraRendering,
 * SetBackupCamera and Dispose. The last tests cover the manager that loads instances and the
 * fallback camera that keeps the screen black when no instance camera renders.
 */
#include "map/cameras/CameraInstance.h"

#include "boot/services/SceneLUTCommandBufferManager.h"
#include "core/Singleton.h"
#include "engine/Camera.h"
#include "engine/render/Renderer.h"
#include "map/cameras/CameraManager.h"
#include "map/cameras/tests/CameraTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::Map::Cameras
{
namespace
{

using Testing::StandingBehavior;

class CameraInstanceTest : public testing::Test
{
protected:
    // Reads each name from the object that the script's camera state sits on. The instance's
    // objects keep the names given on the template, so a test can state an expected order as plain
    // strings.
    std::vector<std::string> Names(const CameraInstance& instance) const
    {
        std::vector<std::string> names;
        for (const ICameraScriptInstance* script : instance.UpdateOrder())
            names.push_back(script->GetCameraState()->Owner().Name());
        return names;
    }

    Testing::CameraWorld m_world;
};

TEST_F(CameraInstanceTest, BuildsItsOwnObjectsAndLeavesTheTemplateAlone)
{
    Engine::GameObject& prefab = m_world.Template("ZoomCamera");
    m_world.Script<StandingBehavior>(prefab, "Overview", 1);
    Engine::GameObject& parent = m_world.Runtime().CreateObject("parent");

    CameraInstance instance(prefab, &parent.GetTransform());

    Engine::GameObject* root = instance.Root();
    // Stops the test on null, because the lines below dereference the root.
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "ZoomCamera");
    EXPECT_EQ(root->GetTransform().Parent(), &parent.GetTransform());
    ASSERT_NE(instance.GetRenderingCamera(), nullptr);
    // The rendering camera sits on an object named after the template plus a suffix, and that same
    // object carries the LUT component.
    EXPECT_EQ(instance.GetRenderingCamera()->Owner().Name(), "ZoomCamera_MainCam");
    EXPECT_NE(instance.GetRenderingCamera()->Owner().GetComponent<Boot::Services::SceneLUTCommandBufferManager>(),
              nullptr);
    EXPECT_EQ(Names(instance), std::vector<std::string>{"Overview"});
    // The one child is the script object added above. A second would mean that the instance had
    // built something under the template itself.
    EXPECT_EQ(prefab.GetTransform().Children().size(), 1u);
}

TEST_F(CameraInstanceTest, TheCameraDescriptionChoosesClearingAndLayers)
{
    struct Case
    {
        bool ForegroundOnly;
        int ClearFlags;
        Engine::CameraClearFlags Expected;
    };
    const Case cases[] = {
        {true, 2, Engine::CameraClearFlags::Depth}, // foreground: depth only, whatever the flags
        {false, 2, Engine::CameraClearFlags::SolidColor},
        {false, 9, Engine::CameraClearFlags::Skybox}, // not a clear mode
    };
    for (const Case& c : cases)
    {
        // Each round makes a new template, and the instance lives only for the round, so it is
        // destroyed before the next one is built.
        Engine::GameObject& prefab = m_world.Template("View", c.ForegroundOnly);
        auto* description = prefab.GetComponent<CameraComponentData>();
        // A raw integer, so it can hold a value that is no clear mode, such as the 9 in the last
        // case, which ends as Skybox.
        description->_clearFlags = c.ClearFlags;
        description->_depth = 4;
        CameraInstance instance(prefab, nullptr);
        const Engine::Camera* camera = instance.GetRenderingCamera();
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->ClearFlags, c.Expected) << c.ClearFlags;
        EXPECT_EQ(camera->Depth, 4.0f);
        // A foreground view must draw exactly these two layers; other views are checked only for
        // leaving out the UI layer.
        if (c.ForegroundOnly)
            EXPECT_EQ(camera->CullingMask, Engine::LayerMask::GetMask({"TransparentFX", "Character"}));
        else
            EXPECT_EQ(camera->CullingMask & Engine::LayerMask::GetMask({"UI"}), 0);
    }
}

TEST_F(CameraInstanceTest, ScriptsUpdateAfterWhatTheyDependOn)
{
    Engine::GameObject& prefab = m_world.Template("View");
    // The scripts are created in the reverse of the order they must run in, so plain creation
    // order would fail the test.
    auto& output = m_world.Script<StandingBehavior>(prefab, "Output", 1);
    auto& framer = m_world.Script<StandingBehavior>(prefab, "Framer", 1);
    auto& source = m_world.Script<StandingBehavior>(prefab, "Source", 1);
    auto& deep = m_world.Script<StandingBehavior>(prefab, "Deep", 1);
    output.Dependencies = {&framer.Owner()};
    framer.Dependencies = {&source.Owner()};
    source.Dependencies = {&deep.Owner()};

    CameraInstance instance(prefab, nullptr);

    // Output waits for Framer, Framer for Source and Source for Deep, so Deep is placed first and
    // Output last. A chain of four without a loop must not be reported as a cycle.
    EXPECT_EQ(Names(instance), (std::vector<std::string>{"Deep", "Source", "Framer", "Output"}));
    EXPECT_TRUE(m_world.Logs().Containing(CameraInstance::kCircularDependency).empty());
}

TEST_F(CameraInstanceTest, ACycleLogsOncePerWalkingScriptAndBothStillUpdate)
{
    Engine::GameObject& prefab = m_world.Template("View");
    auto& first = m_world.Script<StandingBehavior>(prefab, "First", 1);
    auto& second = m_world.Script<StandingBehavior>(prefab, "Second", 1);
    first.Dependencies = {&second.Owner()};
    second.Dependencies = {&first.Owner()};
    // One list serves both scripts. The instance's scripts append to it through the shared
    // pointer, so the test can count their updates from outside.
    auto log = std::make_shared<std::vector<std::string>>();
    first.Log = log;
    second.Log = log;

    CameraInstance instance(prefab, nullptr);
    // One line comes from the walk that starts at First and one from the walk that starts at
    // Second.
    EXPECT_EQ(m_world.Logs().Containing(CameraInstance::kCircularDependency).size(), 2u);
    ASSERT_EQ(instance.UpdateOrder().size(), 2u);
    // The walk from First stops on First's fifth step without placing it; Second is placed on the way back, then
    // First.
    EXPECT_EQ(Names(instance), (std::vector<std::string>{"Second", "First"}));

    instance.Update(0.1f);
    instance.Update(0.1f);
    // Two scripts over two updates make 4 entries, two of them from First. A script placed twice
    // in the order would raise the count.
    EXPECT_EQ(log->size(), 4u);
    EXPECT_EQ(std::count(log->begin(), log->end(), "First"), 2);
}

TEST_F(CameraInstanceTest, TheHighestPriorityDrivesTheCameraAndTheEarlierWinsATie)
{
    struct Case
    {
        // Entry i is the priority of script "S" + i. These scripts have no dependencies, so update
        // order is creation order and Winner can index both.
        std::vector<int> Priorities;
        int Winner; // index, -1 for none
    };
    const Case cases[] = {
        {{-1, -5}, -1}, // below 0 never wins
        {{2, 2}, 0},    // a tie: the earlier in update order
        {{0, 3, 3, 1}, 1},
        {{0}, 0},
    };
    for (const Case& c : cases)
    {
        Engine::GameObject& prefab = m_world.Template("View");
        for (std::size_t i = 0; i < c.Priorities.size(); ++i)
        {
            auto& script = m_world.Script<StandingBehavior>(prefab, "S" + std::to_string(i), c.Priorities[i]);
            // Each script gets its own position and field of view, so the camera itself shows who
            // drove it: a win by S1 leaves x 2 and 31 degrees.
            script.Position = Engine::Vector3(static_cast<float>(i) + 1.0f, 0.0f, 0.0f);
            script.FieldOfView = 30.0f + static_cast<float>(i);
        }
        CameraInstance instance(prefab, nullptr);
        Engine::Camera& camera = *instance.GetRenderingCamera();
        // A position that no script uses; when nobody wins, the camera must still be there after
        // the update.
        camera.Owner().GetTransform().LocalPosition = Engine::Vector3(-7.0f, 0.0f, 0.0f);

        instance.Update(0.1f);

        if (c.Winner < 0)
        {
            EXPECT_EQ(instance.LastWinner(), nullptr);
            EXPECT_EQ(camera.Owner().GetTransform().Position().x, -7.0f);
            // Leaves out the checks below, where -1 cast to an unsigned index would reach far past
            // the end of the order.
            continue;
        }
        EXPECT_EQ(instance.LastWinner(), instance.UpdateOrder()[static_cast<std::size_t>(c.Winner)]);
        EXPECT_EQ(camera.Owner().GetTransform().Position().x, static_cast<float>(c.Winner) + 1.0f);
        EXPECT_EQ(camera.FieldOfView, 30.0f + static_cast<float>(c.Winner));
    }
}

TEST_F(CameraInstanceTest, RenderingAndUpdatingSwitchTogetherOnlyWhenAsked)
{
    Engine::GameObject& prefab = m_world.Template("View");
    // This is the template's script, but its Log is shared with the one the instance runs, so the
    // instance's updates show up here.
    auto& script = m_world.Script<StandingBehavior>(prefab, "Only", 1);
    CameraInstance instance(prefab, nullptr);
    struct Step
    {
        bool Render;
        bool Toggle;
        bool Active;
        bool Updates;
    };
    // The steps run in turn on one instance, so each starts from what the last one left. With
    // Toggle set, updating follows Render; without it, only the rendering changes.
    const Step steps[] = {
        {false, false, false, true}, // hidden, scripts keep moving
        {false, true, false, false}, // hidden and frozen
        {true, true, true, true},
    };
    for (const Step& s : steps)
    {
        instance.SetCameraRendering(s.Render, s.Toggle);
        // The log carries entries over from earlier steps, so only growth across this one Update
        // counts.
        const std::size_t before = script.Log->size();
        instance.Update(0.1f);
        EXPECT_EQ(instance.GetActiveCamera() != nullptr, s.Active);
        EXPECT_EQ(script.Log->size() > before, s.Updates);
    }
}

TEST_F(CameraInstanceTest, AThrowingScriptEndsTheUpdateAndIsNamedOnce)
{
    Engine::GameObject& prefab = m_world.Template("View");
    // Set on the template before construction, so that the instance's own script throws too.
    m_world.Script<StandingBehavior>(prefab, "Broken", 1).Throws = true;
    CameraInstance instance(prefab, nullptr);

    // The exception passes through Update to the caller; the log line comes in addition and tells
    // which script threw.
    EXPECT_THROW(instance.Update(0.1f), std::runtime_error);
    const auto lines = m_world.Logs().Containing("stops updating");
    // Stops the test unless there is a line, because lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Broken"), std::string::npos);
}

TEST_F(CameraInstanceTest, TheLutComesFromTheBackupCameraWhenOneIsSet)
{
    Engine::GameObject& prefab = m_world.Template("View");
    CameraInstance instance(prefab, nullptr);
    Engine::GameObject& mapCamera = m_world.Runtime().CreateObject("MapCamera");
    auto& backup = mapCamera.AddComponent<Engine::Camera>();
    auto& backupLut = mapCamera.AddComponent<Boot::Services::SceneLUTCommandBufferManager>();

    EXPECT_EQ(instance.GetActiveLUT(),
              instance.GetRenderingCamera()->Owner().GetComponent<Boot::Services::SceneLUTCommandBufferManager>());
    // The backup takes precedence even while the instance's own camera is still rendering.
    instance.SetBackupCamera(&backup);
    EXPECT_EQ(instance.GetBackupCamera(), &backup);
    EXPECT_EQ(instance.GetActiveLUT(), &backupLut);
    // With its own camera hidden and the backup removed, no camera is left to supply a LUT, so the
    // answer is null.
    instance.SetCameraRendering(false, false);
    instance.SetBackupCamera(nullptr);
    EXPECT_EQ(instance.GetActiveLUT(), nullptr);
}

TEST_F(CameraInstanceTest, DisposingTwiceIsHarmless)
{
    Engine::GameObject& prefab = m_world.Template("View");
    m_world.Script<StandingBehavior>(prefab, "Only", 1);
    CameraInstance instance(prefab, nullptr);
    instance.Dispose();
    // The second call finds everything already released and must change nothing. The destructor
    // later runs on the disposed instance as well.
    instance.Dispose();
    EXPECT_TRUE(instance.IsDisposed());
    EXPECT_EQ(instance.GetRenderingCamera(), nullptr);
    EXPECT_EQ(instance.Root(), nullptr);
    EXPECT_TRUE(instance.UpdateOrder().empty());
    // Update may still be called after Dispose. It answers Again, so a disposed instance does not
    // end its own repeating call.
    EXPECT_EQ(instance.Update(0.1f), Core::RepeatCall::Again);
}

TEST_F(CameraInstanceTest, TheManagerKeepsTheLastLoadedAndItsShutdownDisposesIt)
{
    CameraManager manager;
    Engine::GameObject& prefab = m_world.Template("View");
    // The test holds both instances itself, so it can still question them after the manager has
    // let go.
    auto first = manager.LoadCameraPrefab(prefab, nullptr);
    auto second = manager.LoadCameraPrefab(prefab, nullptr);
    EXPECT_EQ(manager.CurrentCameraInstance(), second);
    EXPECT_NE(first->GetRenderingCamera(), nullptr); // the first keeps running until its owner disposes it

    // Shutdown disposes only the current instance: second loses its camera, while first, replaced
    // earlier, keeps its own.
    EXPECT_EQ(manager.Shutdown(0.0f), Core::RepeatCall::Done);
    EXPECT_EQ(manager.CurrentCameraInstance(), nullptr);
    EXPECT_EQ(second->GetRenderingCamera(), nullptr);
    EXPECT_NE(first->GetRenderingCamera(), nullptr);
    // Without a current instance the manager has no LUT to pass on.
    EXPECT_EQ(manager.GetActiveLUTComponent(), nullptr);
}

TEST_F(CameraInstanceTest, TheFallbackCameraIsBlackUnderEverythingAndDrawsNothing)
{
    Engine::Camera& camera = FallBackCamera::CreateIn(m_world.Runtime());
    EXPECT_EQ(camera.Owner().Name(), "[FallbackCamera]");
    EXPECT_EQ(camera.Owner().GetScene(), &m_world.Runtime().PersistentScene());
    EXPECT_EQ(camera.ClearFlags, Engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(camera.BackgroundColor, (Engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
    // An empty mask draws no layer, so this camera does nothing but clear. Its depth of -100
    // places it under cameras of higher depth, which then cover its black.
    EXPECT_EQ(camera.CullingMask, 0);
    EXPECT_EQ(camera.Depth, -100.0f);
}

TEST_F(CameraInstanceTest, WhenNoInstanceCameraRendersTheFallbackKeepsTheScreenBlack)
{
    Engine::ScreenInfo screen;
    // Small enough to read back pixel by pixel: 32 x 24 is 768 pixels.
    screen.Width = 32;
    screen.Height = 24;
    ASSERT_TRUE(m_world.Runtime().SetScreen(screen));
    FallBackCamera::CreateIn(m_world.Runtime());
    Engine::GameObject& prefab = m_world.Template("View");
    // 2 selects a solid colour, so the instance's camera wipes the whole screen with its own
    // background when it renders.
    prefab.GetComponent<CameraComponentData>()->_clearFlags = 2;
    m_world.Script<StandingBehavior>(prefab, "Low", -1); // never wins
    CameraInstance instance(prefab, nullptr);
    // White, so that a frame cleared by this camera cannot pass for the fallback's black.
    instance.GetRenderingCamera()->BackgroundColor = Engine::Color{1.0f, 1.0f, 1.0f, 1.0f};

    // Renders a new frame on each call and stops at the first pixel that has any colour; alpha is
    // not looked at.
    const auto blackEverywhere = [&]
    {
        const Engine::RenderSurface shown = m_world.Runtime().Extension<Engine::Renderer>().RenderScreen();
        for (int y = 0; y < shown.Height(); ++y)
            for (int x = 0; x < shown.Width(); ++x)
                if (shown.Pixel(x, y).r != 0 || shown.Pixel(x, y).g != 0 || shown.Pixel(x, y).b != 0)
                    return false;
        return true;
    };
    // Toggle is false, so scripts keep updating while the camera is hidden; the Update below must
    // not bring it back.
    instance.SetCameraRendering(false, false);
    instance.Update(0.1f);
    EXPECT_TRUE(blackEverywhere());
    instance.SetCameraRendering(true, false); // its own camera clears to white over the fallback
    // This also proves that the check can fail, which gives the passing one above its meaning.
    EXPECT_FALSE(blackEverywhere());
}

} // namespace
} // namespace Ruvadi::Map::Cameras
