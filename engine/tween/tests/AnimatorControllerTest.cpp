// Animation controller assets given to animators, and the runtime's own tween library.

#include "engine/tween/AnimatorController.h"

#include "engine/GameObject.h"
#include "engine/tween/AnimationDriver.h"
#include "engine/tween/RuntimeTweens.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/tests/TweenTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

using Testing::LogLines;

// Builds a fresh controller on each call. Its last transition leads to a state that is not in the
// list, and the first test counts the messages this causes, so adding a Run state here would break
// that count.
std::shared_ptr<AnimatorController> WalkController()
{
    auto controller = std::make_shared<AnimatorController>("Walk");
    controller->Parameters.push_back({"speed", AnimatorParameterType::Float});
    controller->States.push_back({"Idle", 1.0f, true});
    controller->States.push_back({"Walk", 0.5f, true});
    // Taken once speed is above 0.1: the tests set 1.0 on one animator and leave the other's speed
    // alone, which keeps that one in Idle.
    controller->Transitions.push_back(
        {"Idle", "Walk", {{Animator::StringToHash("speed"), AnimatorConditionMode::Greater, 0.1f}}});
    controller->Transitions.push_back({"Walk", "Run", {}});
    return controller;
}

// Two animators share one controller, but only the first gets a speed. The second staying in Idle
// shows that parameters and current state are kept per animator.
TEST(AnimatorController, GivesEveryAnimatorItsOwnCopyOfTheStatesAndTransitions)
{
    LogLines log;
    Testing::HeadlessRuntime stage;
    AnimationDriver driver;
    driver.AttachTo(stage.Engine);
    const auto controller = WalkController();
    std::shared_ptr<Animator> animators[2];
    for (auto& animator : animators)
    {
        auto& object = stage.Engine.CreateObject("walker");
        // Added before the controller is assigned, so that the last check can show the assignment
        // replaces existing states instead of adding to them.
        object.AddComponent<Animator>().AddState("Old", 1.0f, true);
        animator = object.GetComponentShared<Animator>();
        animator->SetRuntimeAnimatorController(controller);
        driver.Add(animator);
    }
    // One bad transition times two animators gives 2, logged on assignment, before the first tick.
    EXPECT_EQ(log.Count("names a state it lacks"), 2);
    stage.Tick(0.0);
    animators[0]->SetFloat("speed", 1.0f);
    stage.Tick(0.1);
    EXPECT_EQ(animators[0]->GetCurrentAnimatorStateInfo().ShortNameHash, Animator::StringToHash("Walk"));
    EXPECT_EQ(animators[1]->GetCurrentAnimatorStateInfo().ShortNameHash, Animator::StringToHash("Idle"));
    EXPECT_EQ(animators[1]->RuntimeAnimatorController(), controller);
    // The old state went with the old set.
    EXPECT_FALSE(animators[1]->Play("Old"));
}

// Assigns a filled controller first, so the null has something to clear: afterwards the speed
// parameter is refused and there is no state to enter.
TEST(AnimatorController, NoControllerLeavesTheAnimatorEmpty)
{
    LogLines log;
    Testing::HeadlessRuntime stage;
    auto& animator = stage.Engine.CreateObject("walker").AddComponent<Animator>();
    animator.SetRuntimeAnimatorController(WalkController());
    animator.SetRuntimeAnimatorController(nullptr);
    EXPECT_EQ(animator.RuntimeAnimatorController(), nullptr);
    EXPECT_FALSE(animator.SetFloat("speed", 1.0f));
    // No driver steps this animator, so the default state is entered by hand; a hash of 0 means no
    // current state.
    animator.EnterDefaultState();
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().ShortNameHash, 0);
}

// Counts the entries of its state; one instance per animator.
class EntryCounter final : public IStateBehaviour
{
public:
    void OnStateEnter(Animator&, const AnimatorStateInfo&) override { ++Entries; }
    void OnStateUpdate(Animator&, const AnimatorStateInfo&) override {}
    void OnStateExit(Animator&, const AnimatorStateInfo&) override {}
    int Entries = 0;
};

// Covers three factories: one that works and records what it makes, one for a state the controller
// lacks, and one that returns null for a state that exists. Each failure is logged once per
// animator.
TEST(AnimatorController, GivesEveryAnimatorItsOwnInstanceOfTheStatesBehaviours)
{
    LogLines log;
    Testing::HeadlessRuntime stage;
    AnimationDriver driver;
    driver.AttachTo(stage.Engine);
    auto controller = WalkController();
    std::vector<std::shared_ptr<EntryCounter>> made;
    controller->StateBehaviours.push_back({"Walk", [&made]
                                           {
                                               // The lambda returns a copy of the shared pointer,
                                               // so the test and the animator hold the same
                                               // counter, and growth of the vector does no harm.
                                               return made.emplace_back(std::make_shared<EntryCounter>());
                                           }});
    controller->StateBehaviours.push_back({"Swim", []
                                           {
                                               return std::make_shared<EntryCounter>();
                                           }});
    controller->StateBehaviours.push_back({"Idle", []
                                           {
                                               return std::shared_ptr<EntryCounter>();
                                           }});
    std::shared_ptr<Animator> animators[2];
    for (auto& animator : animators)
    {
        animator = stage.Engine.CreateObject("walker").AddComponent<Animator>().Owner().GetComponentShared<Animator>();
        animator->SetRuntimeAnimatorController(controller);
        driver.Add(animator);
    }
    // An assertion that stops the test, because both elements are indexed below. The factories
    // have already run during assignment, in loop order, so the second counter belongs to the
    // second animator.
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(log.Count("a behaviour of state Swim could not be added"), 2);
    EXPECT_EQ(log.Count("a behaviour of state Idle could not be added"), 2);
    stage.Tick(0.0);
    animators[1]->SetFloat("speed", 1.0f);
    stage.Tick(0.1);
    // Only the second animator was given a speed; a counter shared by both would show the entry
    // here too.
    EXPECT_EQ(made[0]->Entries, 0);
    EXPECT_EQ(made[1]->Entries, 1);
}

// Drives a tween purely through the runtime's ticks, with no call that steps the library directly.
TEST(RuntimeTweens, StepsItsLibraryInTheRuntimesTweenStage)
{
    Testing::HeadlessRuntime stage;
    auto& mover = stage.Engine.CreateObject("mover");
    auto& tweens = stage.Engine.Extension<RuntimeTweens>().Library();
    EXPECT_TRUE(tweens.IsInitialised());
    bool completed = false;
    Move(tweens, mover.GetTransform(), {4, 0, 0}, 1.0).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    stage.Tick(0.0);
    stage.Tick(0.5);
    // Half of the one-second move with a linear ease: 0 + (4 - 0) * 0.5 = 2. Another ease could
    // give a different value here.
    EXPECT_FLOAT_EQ(mover.GetTransform().Position().x, 2.0f);
    stage.Tick(0.5);
    EXPECT_TRUE(completed);
    // Asking for the extension again must give the same library, not a new one.
    EXPECT_EQ(&stage.Engine.Extension<RuntimeTweens>().Library(), &tweens);
}

} // namespace
} // namespace Ruvadi::Engine
