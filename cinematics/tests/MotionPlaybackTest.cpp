// A description naming the transform and spline kinds, read through the registry and played by the cutscene
// player: the targets of the description's actions find the actors of the cutscene the description builds.

#include "cinematics/CutsceneDescription.h"
#include "cinematics/CutscenePlayer.h"
#include "cinematics/actors/SceneActorKinds.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/tests/CutsceneTestKit.h"
#include "cinematics/tests/MotionTestKit.h"
#include "engine/ManualClock.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace Ruvadi::Cinematics
{
namespace
{

// Approach lists Walk as its predecessor, so it begins from (10, 0, 0). Seen from there the door
// at (10, 0, 10) lies straight along z, and the offset of -2 puts the goal at (10, 0, 8).
constexpr const char* kDescription = R"({"name": "cine_Motion",
 "actors": [
  {"kind": "VirtualActor", "name": "Door", "fields": {},
   "actions": [{"kind": "SetPositionAction", "name": "PlaceDoor", "segment": 0, "fields": {"pos": [10, 0, 10]}}]},
  {"kind": "VirtualActor", "name": "Hero", "fields": {},
   "actions": [
    {"kind": "SimpleSplineAction", "name": "Walk", "segment": 0,
     "fields": {"keyframes": [{"pos": [0, 0, 0]}, {"pos": [10, 0, 0]}], "speed": 5}},
    {"kind": "MoveToAction", "name": "Approach", "segment": 0, "previous": ["Walk"],
     "fields": {"target": {"actor": "Door", "offset": [0, 0, -2], "offsetSpace": 1}, "moveMode": 1, "speed": 6}}]}]})";

// Where each action's actor stood when the action was done, and at which segment frame.
class DoneRecorder final : public ICutscenePlayerObserver
{
public:
    struct Done
    {
        float Frame;
        Engine::Vector3 Position;
    };

    void OnSegmentStart(const CutscenePlayer&, int, float) override {}
    void OnActionState(const CutscenePlayer&, const AbstractActorInstance& actor, const AbstractActionInstance& action,
                       ActionState state, float frame) override
    {
        // The position is read at the moment of the callback. Entries are keyed by ActionName,
        // which the test below looks up by kind, not by the description's "Walk" or "Approach"; a
        // second action with the same key would overwrite the first.
        if (state == ActionState::Done)
            Seen[action.Data().ActionName()] = {frame, actor.GetVector3(Attribute::Position)};
    }

    std::map<std::string, Done> Seen;
};

class MotionPlaybackTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Actors::AddSceneActorKinds(m_kinds, {}));
        // The observer is set for the class, not for one player, so TearDown clears it before the
        // recorder is destroyed with the fixture.
        CutscenePlayer::SetObserver(&m_recorder);
    }
    void TearDown() override { CutscenePlayer::SetObserver(nullptr); }
    // Clock and loop advance by the same thirtieth of a second, and the clock moves first so that
    // the runtime ticks at the new time.
    void Frame()
    {
        m_clock->Advance(1.0 / 30.0);
        m_runtime.Tick();
        m_loop.Pass(1.0f / 30.0f);
    }

    // Declaration order matters: the runtime takes the clock, and the loop is a component inside
    // the runtime. Destruction runs backwards, so m_loopSwap goes before the runtime that holds
    // the loop.
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Testing::NoFirstScene(), Engine::DeviceInfo{}};
    Testing::TestFrameLoop& m_loop = m_runtime.CreateObject("loop").AddComponent<Testing::TestFrameLoop>();
    Core::Singleton<Core::IUpdateManager>::Restore m_loopSwap = Core::Singleton<Core::IUpdateManager>::Temp(m_loop);
    CutsceneKinds m_kinds;
    DoneRecorder m_recorder;
};

TEST_F(MotionPlaybackTest, ADescriptionWalksItsPathThenApproachesTheDoorItNames)
{
    auto read = CutsceneDescription::Read(kDescription, m_kinds, m_runtime);
    ASSERT_TRUE(read) << read.Error().Message;
    Cutscene* cutscene = (*read)->Instantiate(m_runtime).GetComponent<Cutscene>();
    ASSERT_NE(cutscene, nullptr);
    int completed = 0;
    auto player = CutscenePlayer::Create(*cutscene, {}, [] {});
    player->AddOnPlayComplete([&completed](ICinematicPlayer&) { ++completed; });
    // About 100 frames are expected, so 400 leaves room and still ends a playback that never
    // completes.
    for (int frames = 0; frames < 400 && completed == 0; ++frames)
        Frame();
    EXPECT_EQ(completed, 1);

    // Asserted first because at() throws on a missing key.
    ASSERT_EQ(m_recorder.Seen.count("SimpleSplineAction"), 1u);
    ASSERT_EQ(m_recorder.Seen.count("MoveToAction"), 1u);
    const auto& walk = m_recorder.Seen.at("SimpleSplineAction");
    const auto& approach = m_recorder.Seen.at("MoveToAction");
    // Ten units at five a second, then eight (to two short of the door, seen from where the walk ended) at six.
    EXPECT_NEAR(walk.Frame, 60.0f, 1.0f);
    Testing::ExpectNear(walk.Position, {10.0f, 0.0f, 0.0f});
    // Eight units at six a second take 1.33 seconds, or 40 frames. Using the difference keeps a
    // late start of the walk out of this check.
    EXPECT_NEAR(approach.Frame - walk.Frame, 40.0f, 1.5f);
    Testing::ExpectNear(approach.Position, {10.0f, 0.0f, 8.0f}, 0.011f);
    player->Dispose();
}

} // namespace
} // namespace Ruvadi::Cinematics
