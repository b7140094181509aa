// The animation step's order: the animators' steps before the graphs', whatever the order added; steps added or
// removed while it runs; a step that throws.

#include "engine/tween/AnimationSteps.h"

#include "engine/tween/tests/TweenTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

TEST(AnimationSteps, RunsTheAnimatorsThenTheGraphsThenTheEventsAndCopesWithStepsThatChangeTheList)
{
    Testing::LogLines log;
    Testing::HeadlessRuntime stage;
    auto& steps = stage.Engine.Extension<AnimationSteps>();
    std::vector<std::string> ran;
    using Group = AnimationSteps::Group;
    steps.Add(Group::Events, "events", [&] { ran.emplace_back("events"); });
    steps.Add(Group::Graphs, "graphs", [&] { ran.emplace_back("graphs"); });
    FrameStageId late = 0;
    steps.Add(Group::Animators, "driver",
              [&]
              {
                  ran.emplace_back("driver");
                  if (late == 0)
                      late = steps.Add(Group::Animators, "late", [&] { ran.emplace_back("late"); });
              });
    steps.Add(Group::Animators, "broken", [] { throw std::runtime_error("animator broke"); });
    FrameStageId removed = 0;
    steps.Add(Group::Animators, "remover", [&] { steps.Remove(removed); });
    removed = steps.Add(Group::Graphs, "removed", [&] { ran.emplace_back("removed"); });

    stage.Tick(0.1);
    EXPECT_EQ(ran, (std::vector<std::string>{"driver", "graphs", "events"})); // "late" waits for the next frame
    EXPECT_EQ(log.Count("animator broke"), 1);
    ran.clear();
    stage.Tick(0.1);
    EXPECT_EQ(ran, (std::vector<std::string>{"driver", "late", "graphs", "events"}));
    ran.clear();
    steps.Remove(late);
    stage.Tick(0.1);
    EXPECT_EQ(ran, (std::vector<std::string>{"driver", "graphs", "events"}));
}

} // namespace
} // namespace Ruvadi::Engine
