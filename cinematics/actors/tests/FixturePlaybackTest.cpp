// The app's fixture description, read through the scene kinds and played by the cutscene player: the mesh actor's
// wave fades in, the second segment doubles the speed and idles for 60 frames, and the end puts the speed back.

#include "cinematics/CutsceneDescription.h"
#include "cinematics/CutscenePlayer.h"
#include "cinematics/actors/SceneActorKinds.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/tests/CutsceneTestKit.h"
#include "engine/AnimationClip.h"
#include "engine/ManualClock.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace Ruvadi::Cinematics::Actors
{
namespace
{

// Loads the fixture cutscene's JSON, builds it with clips and a hero made in memory, and plays it
// to the end on a hand-driven clock. ReadFile gives an empty string for a file that cannot be
// opened, which the test asserts against. The actor kinds are added before the description is read
// with them; the cutscene it instantiates goes to a CutscenePlayer, which advances as Frames moves
// the clock, the runtime and the update loop together.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class FixturePlaybackTest : public testing::Test
{
protected:
    // Static because it is called while m_runtime is being initialized. Clearing the first scene
    // leaves the runtime with only the objects that the test creates.
    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        return app;
    }
    void Frames(int count)
    {
        for (; count > 0; --count)
        {
            // The clock moves first, so that Tick sees the new time. The pass gets the same plain
            // 1/30 s, whatever the time scale is.
            m_clock->Advance(1.0 / 30.0);
            m_runtime.Tick();
            m_loop.Pass(1.0f / 30.0f);
        }
    }

    // Declaration order matters: the runtime takes the clock, the loop lives on an object of the
    // runtime, and the swap refers to the loop. Destruction runs the other way, so the swap is
    // undone while the loop still exists.
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, NoFirstScene(), Engine::DeviceInfo{}};
    Testing::TestFrameLoop& m_loop = m_runtime.CreateObject("loop").AddComponent<Testing::TestFrameLoop>();
    Core::Singleton<Core::IUpdateManager>::Restore m_loopSwap = Core::Singleton<Core::IUpdateManager>::Temp(m_loop);
    CutsceneKinds m_kinds;
};

TEST_F(FixturePlaybackTest, TheFixturePlaysItsTwoSegmentsOnTheMeshActor)
{
    auto idle = std::make_shared<Engine::AnimationClip>("Idle", 1.0f);
    idle->WrapMode = Engine::ClipWrapMode::Loop;
    auto wave = std::make_shared<Engine::AnimationClip>("Wave", 2.0f);
    auto hero = std::make_shared<Engine::ObjectTemplate>("cine_FixtureHero",
                                                         [](Engine::Runtime& r) -> Engine::GameObject&
                                                         {
                                                             Engine::GameObject& made = r.CreateObject("FixtureHero");
                                                             made.AddComponent<Engine::Animator>();
                                                             return made;
                                                         });
    SceneKindAssets assets;
    // Captures the clips by reference, so it may be called only while this test body runs. An
    // unknown name answers null.
    assets.Clip = [&](std::string_view name) -> AnimationClipRef
    {
        return name == "Idle" ? AnimationClipRef(idle) : name == "Wave" ? AnimationClipRef(wave) : nullptr;
    };
    assets.Template = [&](std::string_view name)
    {
        return name == "cine_FixtureHero" ? std::shared_ptr<const Engine::ObjectTemplate>(hero) : nullptr;
    };
    ASSERT_TRUE(AddSceneActorKinds(m_kinds, assets));
    const std::string text = ReadFile(std::string(RUVADI_APP_CONTENT_DIR) + "/cinematics/cine_Fixture.cutscene.json");
    ASSERT_FALSE(text.empty());
    auto read = CutsceneDescription::Read(text, m_kinds, m_runtime);
    ASSERT_TRUE(read) << read.Error().Message;
    Engine::GameObject& made = (*read)->Instantiate(m_runtime);
    Cutscene* cutscene = made.GetComponent<Cutscene>();
    ASSERT_NE(cutscene, nullptr);

    // A count and not a flag, so a completion reported twice in the last frame would show.
    int completed = 0;
    auto player = CutscenePlayer::Create(*cutscene, {}, [] {});
    player->AddOnPlayComplete([&completed](ICinematicPlayer&) { ++completed; });
    int frames = 0;
    bool sawDoubleSpeed = false;
    // The bound turns a cutscene that never completes into a failed check instead of an endless
    // loop.
    for (; frames < 600 && completed == 0; ++frames)
    {
        Frames(1);
        // Latched, because the scale is back at 1 by the time it could be checked after the loop.
        // 1.5 is halfway up the ramp from 1 to 2.
        sawDoubleSpeed = sawDoubleSpeed || m_runtime.TimeScale() > 1.5f;
    }
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(sawDoubleSpeed);
    // The wave's 60 frames at speed 1 (the fade-in inside them), then 60 idle frames at speed 2, ramped over a second.
    EXPECT_GT(frames, 60);
    // Roughly 98 frames are expected: 60 for the wave, 30 for the ramp, which covers about 45 of
    // the idle frames, and 8 for the other 15 at double speed. At single speed throughout it would
    // be about 120.
    EXPECT_LT(frames, 160);
    EXPECT_FLOAT_EQ(m_runtime.TimeScale(), 1.0f);
    player->Dispose();
}

} // namespace
} // namespace Ruvadi::Cinematics::Actors
