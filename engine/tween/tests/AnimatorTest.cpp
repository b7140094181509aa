// Animators: parameters by name and hash, transitions and triggers, state behaviours and the state snapshot.

#include "engine/tween/Animator.h"

#include "engine/AnimationClip.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/tween/AnimationDriver.h"
#include "engine/tween/tests/TweenTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace Ruvadi::Engine
{
namespace
{

using Testing::LogLines;

// A headless runtime with one animated object whose Animator is stepped by an AnimationDriver, so
// a test moves it with Tick as a running game would. Engine belongs to the base, so it exists
// before Driver attaches to it and is destroyed after both members here. Tests that call Advance
// themselves use a bare Animator instead.
struct Stage : Testing::HeadlessRuntime
{
    AnimationDriver Driver;
    std::shared_ptr<Animator> Subject;
    Stage()
    {
        auto& object = Engine.CreateObject("animated");
        object.AddComponent<Animator>();
        // Taken as a shared pointer because that is what Driver.Add is given; tests reach the same
        // component through Subject.
        Subject = object.GetComponentShared<Animator>();
        Driver.AttachTo(Engine);
        Driver.Add(Subject);
    }
};

// A behaviour that sends one notification per visit of its state: when the normalised time passes its point, or
// at the exit at the latest.
class Notifier final : public IStateBehaviour
{
public:
    // The point is in normalised time, a fraction of the state's length: 0.5 in a state of 2 s is
    // reached after 1 s.
    explicit Notifier(float point) : m_point(point) {}
    // Every callback appends to this one string, so a comparison checks the order of the calls as
    // well as their number.
    std::string Trace;

    void OnStateEnter(Animator&, const AnimatorStateInfo&) override
    {
        // Cleared on entry, not on exit, so each visit may send once even if the state was entered
        // before.
        m_sent = false;
        Trace += "enter;";
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& state) override
    {
        // The comparison includes the point itself, so a step that lands exactly on it sends
        // during the update and does not wait for the exit.
        if (!m_sent && state.NormalizedTime >= m_point)
            Send("update", state);
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& state) override
    {
        // Covers a visit that ends before the point was seen by an update; without it that visit
        // would send nothing.
        if (!m_sent)
            Send("exit", state);
        // Written after the possible send, so the trace shows the notification going out before
        // the state is left.
        Trace += "left;";
    }

private:
    // Marks the visit as sent and records the time cut to four characters. std::to_string writes
    // six decimals, so 0.5 becomes "0.500000" and then "0.50"; the text is cut, not rounded.
    void Send(const char* when, const AnimatorStateInfo& state)
    {
        m_sent = true;
        Trace += std::string("sent at ") + when + " " + std::to_string(state.NormalizedTime).substr(0, 4) + ";";
    }
    float m_point;
    bool m_sent = false;
};

// Setting by name and reading by hash must reach the same parameter, and the integer is also set
// by hash, so both forms of setter are covered.
TEST(Animator, ParametersAreReachedByNameAndByTheSameHash)
{
    Animator animator;
    ASSERT_TRUE(animator.AddParameter("speed", AnimatorParameterType::Float));
    ASSERT_TRUE(animator.AddParameter("count", AnimatorParameterType::Int));
    ASSERT_TRUE(animator.AddParameter("open", AnimatorParameterType::Bool));
    // The second string is put together at run time, so the hashes can agree only by content and
    // not by a shared literal. The next check shows that case counts.
    EXPECT_EQ(Animator::StringToHash("speed"), Animator::StringToHash(std::string("spe") + "ed"));
    EXPECT_NE(Animator::StringToHash("speed"), Animator::StringToHash("Speed"));
    EXPECT_TRUE(animator.SetFloat("speed", 2.5f));
    EXPECT_TRUE(animator.SetInteger(Animator::StringToHash("count"), 3));
    EXPECT_TRUE(animator.SetBool("open", true));
    EXPECT_EQ(animator.GetFloat(Animator::StringToHash("speed")), 2.5f);
    EXPECT_EQ(animator.GetInteger(Animator::StringToHash("count")), 3);
    EXPECT_EQ(animator.GetBool(Animator::StringToHash("open")), true);
}

// Each refused call returns false and leaves the stored value alone: the float stays at 0 after
// the NaN, and the bool stays false after being addressed as a float and as a trigger.
TEST(Animator, AParameterOfAnotherKindOrNoneIsAnErrorAndNothingIsSet)
{
    // Declared before the calls it watches, so their errors are counted at the end.
    LogLines log;
    Animator animator;
    animator.AddParameter("open", AnimatorParameterType::Bool);
    animator.AddParameter("speed", AnimatorParameterType::Float);
    EXPECT_FALSE(animator.SetFloat("speed", std::nanf("")));
    EXPECT_EQ(animator.GetFloat(Animator::StringToHash("speed")), 0.0f);
    EXPECT_FALSE(animator.SetFloat("open", 1.0f));
    EXPECT_FALSE(animator.SetTrigger("open"));
    EXPECT_FALSE(animator.SetInteger(12345, 1));
    // A name that is taken is refused even when the requested kind differs, so "open" remains a
    // bool.
    EXPECT_FALSE(animator.AddParameter("open", AnimatorParameterType::Float));
    EXPECT_EQ(animator.GetBool(Animator::StringToHash("open")), false);
    // Two calls treat the bool as another kind, SetFloat and SetTrigger. The unknown hash has its
    // own message, counted below.
    EXPECT_EQ(log.Count("is a bool, not a"), 2);
    EXPECT_EQ(log.Count("no parameter has hash 12345"), 1);
}

// Idle and Run each lead to the other on the same trigger. A trigger that stayed set after firing
// would send the animator back to Idle on the next tick, which the last check would catch.
TEST(Animator, ATriggerIsConsumedByTheTransitionItFires)
{
    Stage s;
    Animator& a = *s.Subject;
    a.AddParameter("go", AnimatorParameterType::Trigger);
    // AddState returns the state's hash, which is why it can be handed to AddTransition and
    // compared with ShortNameHash.
    const int idle = a.AddState("Idle", 1.0f, true);
    const int run = a.AddState("Run", 1.0f, true);
    const AnimatorCondition go{Animator::StringToHash("go"), AnimatorConditionMode::If, 0};
    a.AddTransition(idle, run, {go});
    a.AddTransition(run, idle, {go});
    // A tick of no length enters the first state added, Idle, before the trigger is set.
    s.Tick(0.0);
    a.SetTrigger("go");
    s.Tick(0.1);
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo().ShortNameHash, run);
    // A trigger can be read through GetBool; false here means that the transition has used it up.
    EXPECT_EQ(a.GetBool(Animator::StringToHash("go")), false);
    s.Tick(0.1);
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo().ShortNameHash, run); // no second transition on the same trigger
}

// Walks Idle, Run and Hurt with one step per comparison, and holds each value just short of its
// condition before meeting it.
TEST(Animator, FloatAndIntegerComparisonsChooseTheTransition)
{
    Stage s;
    Animator& a = *s.Subject;
    a.AddParameter("speed", AnimatorParameterType::Float);
    a.AddParameter("hits", AnimatorParameterType::Int);
    const int idle = a.AddState("Idle", 1.0f, true);
    const int run = a.AddState("Run", 1.0f, true);
    const int hurt = a.AddState("Hurt", 1.0f, false);
    a.AddTransition(idle, run, {{Animator::StringToHash("speed"), AnimatorConditionMode::Greater, 0.5f}});
    a.AddTransition(run, hurt, {{Animator::StringToHash("hits"), AnimatorConditionMode::Equals, 2}});
    s.Tick(0.0);
    // Greater is strict: 0.5 is not greater than the threshold 0.5, so the tick stays in Idle,
    // while 0.75 below passes.
    a.SetFloat("speed", 0.5f);
    s.Tick(0.1);
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo().ShortNameHash, idle);
    a.SetFloat("speed", 0.75f);
    // One hit does not equal 2, so the animator stops in Run and does not go on to Hurt.
    a.SetInteger("hits", 1);
    s.Tick(0.1);
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo().ShortNameHash, run);
    a.SetInteger("hits", 2);
    s.Tick(0.1);
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo().ShortNameHash, hurt);
}

// Shown lasts 2 s and the notifier's point is 0.5, so the send is due after 1 s. The first visit
// sends during an update, the second is cut short and sends at its exit.
TEST(Animator, BehavioursHearEnterUpdateAndExitWithTheNormalisedTime)
{
    Stage s;
    Animator& a = *s.Subject;
    a.AddParameter("leave", AnimatorParameterType::Bool);
    const int shown = a.AddState("Shown", 2.0f, false);
    const int hidden = a.AddState("Hidden", 1.0f, false);
    a.AddTransition(shown, hidden, {{Animator::StringToHash("leave"), AnimatorConditionMode::If, 0}});
    a.AddTransition(hidden, shown, {{Animator::StringToHash("leave"), AnimatorConditionMode::IfNot, 0}});
    auto notifier = std::make_shared<Notifier>(0.5f);
    a.AddBehaviour(shown, notifier);
    s.Tick(0.0);
    // 0.5 s of 2 s is 0.25, still before the point, so only the entry is in the trace.
    s.Tick(0.5);
    EXPECT_EQ(notifier->Trace, "enter;");
    s.Tick(0.5); // half of the state's 2 s
    EXPECT_EQ(notifier->Trace, "enter;sent at update 0.50;");
    a.SetBool("leave", true);
    // The notification already went out in this visit, so the exit adds only "left;".
    s.Tick(0.25);
    EXPECT_EQ(notifier->Trace, "enter;sent at update 0.50;left;");
    a.SetBool("leave", false);
    // The tick that enters the state does not count towards its time. The next tick of 0.4 s
    // therefore ends at 0.4 / 2 = 0.20; had this 0.1 s been carried over, the trace would read
    // 0.25.
    s.Tick(0.1); // back in: a new visit
    a.SetBool("leave", true);
    s.Tick(0.4); // left at 0.2, before the point: sent at the exit
    EXPECT_EQ(notifier->Trace, "enter;sent at update 0.50;left;enter;sent at exit 0.20;left;");
}

TEST(Animator, TheSnapshotGivesHashNormalisedTimeAndLength)
{
    Stage s;
    Animator& a = *s.Subject;
    const int loop = a.AddState("Loop", 0.5f, true);
    // Before the first step no state has been entered, and the snapshot's hash is 0.
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo().ShortNameHash, 0);
    s.Tick(0.0);
    s.Tick(0.75);
    const AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo();
    EXPECT_EQ(info.ShortNameHash, loop);
    // The normalised time of a looping state counts whole passes and is not wrapped: 0.75 s over a
    // length of 0.5 s gives 1.5, one full loop and a half.
    EXPECT_FLOAT_EQ(info.NormalizedTime, 1.5f);
    EXPECT_FLOAT_EQ(info.Length, 0.5f);
    EXPECT_TRUE(info.Loop);
}

// Dividing the time by a length of 0 has no useful result, so such a state must report 1, its end,
// even after a step of 0 s.
TEST(Animator, AStateOfNoLengthIsAtItsEndAtOnce)
{
    Animator animator;
    animator.AddState("Instant", 0.0f, false);
    animator.Advance(0.0);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().NormalizedTime, 1.0f);
}

// Ticks are scaled by the engine's time scale before they reach the animator: 0.5 s at scale 0
// adds nothing, and 0.5 s at scale 0.5 adds 0.25 s to the state of 1 s.
TEST(Animator, RunsOnGameTime)
{
    Stage s;
    s.Subject->AddState("Idle", 1.0f, true);
    s.Tick(0.0);
    ASSERT_TRUE(s.Engine.SetTimeScale(0.0));
    s.Tick(0.5);
    EXPECT_EQ(s.Subject->GetCurrentAnimatorStateInfo().NormalizedTime, 0.0f);
    ASSERT_TRUE(s.Engine.SetTimeScale(0.5));
    s.Tick(0.5);
    EXPECT_FLOAT_EQ(s.Subject->GetCurrentAnimatorStateInfo().NormalizedTime, 0.25f);
}

} // namespace
} // namespace Ruvadi::Engine

namespace Ruvadi::Engine
{
namespace
{

// One call of Play on an animator that stands halfway through Idle, with the result it must leave
// behind.
struct PlayCase
{
    const char* Name;
    const char* State;
    // -1 names no particular layer, 0 is the base layer, and 2 does not exist here.
    int Layer;
    // A normalised time, or kKeepTime to give none.
    float Time;
    bool Played;
    float NormalizedAfter; // of the current state once played
};
class AnimatorPlay : public testing::TestWithParam<PlayCase>
{
};

TEST_P(AnimatorPlay, SwitchesByNameOrFullPathAtTheNormalisedTime)
{
    Animator animator;
    animator.AddState("Idle", 1.0f, true);
    animator.AddState("Wave", 2.0f, false);
    // Enters Idle and brings it to 0.5 in one step. That value differs from 0 and 0.25, so keeping
    // the time, restarting and starting elsewhere can be told apart.
    animator.Advance(0.5);
    const PlayCase& c = GetParam();
    EXPECT_EQ(animator.Play(c.State, c.Layer, c.Time), c.Played);
    const AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    // Wave is expected only if the call succeeded and named it. The row with the unknown layer
    // also says "Wave", but is refused, so Idle must still be current at 0.5.
    EXPECT_EQ(info.FullPathHash,
              Animator::StringToHash(c.Played && std::string(c.State).find("Wave") != std::string::npos
                                         ? "Base Layer.Wave"
                                         : "Base Layer.Idle"));
    EXPECT_FLOAT_EQ(info.NormalizedTime, c.NormalizedAfter);
}

// kKeepTime depends on the target: Idle is current and stays at 0.5, while Wave is newly entered
// and starts at 0.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorPlay,
                         testing::Values(PlayCase{"FullPathAtATime", "Base Layer.Wave", -1, 0.25f, true, 0.25f},
                                         PlayCase{"ShortNameFromTheStart", "Wave", 0, Animator::kKeepTime, true, 0.0f},
                                         PlayCase{"TheCurrentStateKeepsItsTime", "Base Layer.Idle", -1,
                                                  Animator::kKeepTime, true, 0.5f},
                                         PlayCase{"TheCurrentStateRestartsAtATime", "Idle", -1, 0.0f, true, 0.0f},
                                         PlayCase{"UnknownState", "Base Layer.Jump", -1, 0.0f, false, 0.5f},
                                         PlayCase{"UnknownLayer", "Wave", 2, 0.0f, false, 0.5f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Animator, OnlyTheBaseLayerHasAState)
{
    Animator animator;
    animator.AddState("Idle", 1.0f, true);
    // Enters the first state without passing any time; no Advance is needed for the snapshot to
    // show it.
    animator.EnterDefaultState();
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).ShortNameHash, Animator::StringToHash("Idle"));
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(1).ShortNameHash, 0);
}

// A finite weight out of range is clamped, 2 becoming 1, while a value that is not finite is
// refused and the last good one stays. One infinite component is enough to refuse a whole
// position.
TEST(Animator, KeepsTheLookAtValuesAndRefusesOnesThatAreNotFinite)
{
    LogLines log;
    Animator animator;
    animator.SetLookAtWeight(2.0f);
    EXPECT_FLOAT_EQ(animator.LookAtWeight(), 1.0f);
    animator.SetLookAtWeight(0.25f);
    animator.SetLookAtWeight(std::nanf(""));
    EXPECT_FLOAT_EQ(animator.LookAtWeight(), 0.25f);
    animator.SetLookAtPosition({1, 2, 3});
    animator.SetLookAtPosition({std::numeric_limits<float>::infinity(), 0, 0});
    EXPECT_EQ(animator.LookAtPosition(), (Vector3{1, 2, 3}));
    // One message for the NaN weight and one for the infinite position; clamping is not reported.
    EXPECT_EQ(log.Count("animator: look-at"), 2);
}

TEST(Animator, KeepsTheBodysAndTheHeadsShareOfTheLookAt)
{
    LogLines log;
    Animator animator;
    // The overall weight alone gives the head the whole look.
    animator.SetLookAtWeight(0.5f);
    EXPECT_FLOAT_EQ(animator.LookAtBodyWeight(), 0.0f);
    EXPECT_FLOAT_EQ(animator.LookAtHeadWeight(), 1.0f);
    animator.SetLookAtWeight(0.8f, 0.1f, 0.9f);
    EXPECT_FLOAT_EQ(animator.LookAtWeight(), 0.8f);
    EXPECT_FLOAT_EQ(animator.LookAtBodyWeight(), 0.1f);
    EXPECT_FLOAT_EQ(animator.LookAtHeadWeight(), 0.9f);
    // Both shares are clamped to 0 and 1 separately: -1 becomes 0 and 3 becomes 1.
    animator.SetLookAtWeight(0.3f, -1.0f, 3.0f);
    EXPECT_FLOAT_EQ(animator.LookAtBodyWeight(), 0.0f);
    EXPECT_FLOAT_EQ(animator.LookAtHeadWeight(), 1.0f);
    // A share that is not finite leaves all three as they were.
    animator.SetLookAtWeight(0.6f, std::nanf(""), 0.5f);
    // The overall weight of 0.6 was valid by itself, yet it is not stored either, so the three
    // values change together or not at all.
    EXPECT_FLOAT_EQ(animator.LookAtWeight(), 0.3f);
    EXPECT_FLOAT_EQ(animator.LookAtHeadWeight(), 1.0f);
    EXPECT_EQ(log.Count("animator: look-at body or head weight"), 1);
}

TEST(Animator, MapsOriginalClipNamesToTheirOverrides)
{
    Animator animator;
    const auto run = std::make_shared<const AnimationClip>("Run_Tall", 1.0f);
    EXPECT_EQ(animator.OverrideClip("Run"), nullptr);
    // Setting a second clip for the same name replaces the first, and a null clip further down
    // removes the entry.
    animator.SetOverrideClip("Run", std::make_shared<const AnimationClip>("Run_Short", 1.0f));
    animator.SetOverrideClip("Run", run);
    // Compares shared pointers, so it must be the very clip that was set, not one of equal name.
    EXPECT_EQ(animator.OverrideClip("Run"), run);
    animator.SetOverrideClip("Run", nullptr);
    EXPECT_EQ(animator.OverrideClip("Run"), nullptr);
}

// Indices are given in the order of first binding: the hand gets 0 and the hero's own object 1.
// Binding the hand again returns 0 and adds nothing, and an object outside the hero's tree gets
// -1.
TEST(Animator, BindsStreamJointsOfItsOwnTreeOnly)
{
    Testing::HeadlessRuntime stage;
    auto& hero = stage.Engine.CreateObject("Hero");
    auto& animator = hero.AddComponent<Animator>();
    auto& hips = stage.Engine.CreateObject("Hips");
    auto& hand = stage.Engine.CreateObject("Hand");
    auto& stranger = stage.Engine.CreateObject("Stranger");
    hips.GetTransform().SetParent(&hero.GetTransform());
    hand.GetTransform().SetParent(&hips.GetTransform());

    EXPECT_EQ(animator.BindStreamJoint(hand.GetTransform()), 0);
    EXPECT_EQ(animator.BindStreamJoint(hero.GetTransform()), 1);
    EXPECT_EQ(animator.BindStreamJoint(hand.GetTransform()), 0);
    EXPECT_EQ(animator.BindStreamJoint(stranger.GetTransform()), -1);
    // Must hold before the elements are indexed below, so it stops the test when it fails.
    ASSERT_EQ(animator.StreamJoints().size(), 2u);
    // The path starts below the animator's object, so "Hero" is not part of it.
    EXPECT_EQ(animator.StreamJoints()[0].Path, "Hips/Hand");
    EXPECT_EQ(animator.StreamJoints()[1].Path, "");
    EXPECT_EQ(animator.FindStreamJoint("Hips/Hand"), 0);
    // Hips lies on the path to the hand but was never bound itself, and lookup finds bound joints
    // only.
    EXPECT_EQ(animator.FindStreamJoint("Hips"), -1);
}

} // namespace
} // namespace Ruvadi::Engine
