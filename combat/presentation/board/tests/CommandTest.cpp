/*
 * Checks what a queued copy of a Command takes from its template. Built from a template and a
 * time, the copy keeps the name, type, combo flag and action point cost, while the cast flag
 * starts out false again. An optional third argument gives it either an index or a sub-command.
 */
#include "combat/presentation/runner/Command.h"

#include <gtest/gtest.h>

namespace Ruvadi::Combat::Presentation
{
namespace
{

using Task = Protos::Gmt::Combat::CCOTaskType;

TEST(Command, QueuedCopyTakesTheTemplateAndAFreshTimeButNotItsCastFlag)
{
    Command tap("Tap", Task::CCO_TASK_ATTACK, true, 1);
    // Raised on the template, so the false expected on the copy shows a flag that is not carried
    // over.
    tap.CanCast = true;

    const Command queued(tap, 4.5f);

    EXPECT_EQ(queued.ToString(), "Tap");
    EXPECT_EQ(queued.CommandType, Task::CCO_TASK_ATTACK);
    EXPECT_TRUE(queued.CanCombo);
    EXPECT_EQ(queued.ActionPointCost, 1);
    EXPECT_FLOAT_EQ(queued.TimeStamp, 4.5f);
    EXPECT_FALSE(queued.Index.has_value());
    EXPECT_FALSE(queued.CanCast);
    EXPECT_EQ(queued.SubCommand, nullptr);
}

TEST(Command, QueuedCopyCarriesItsIndexOrItsSubCommand)
{
    const Command character("Character", Task::CCO_TASK_ABILITY_01, false, 1);
    EXPECT_EQ(Command(character, 0.0f, 2).Index, 2);

    const Command swipe("Swipe", Task::CCO_TASK_SWIPE_ATTACK, true, 1);
    const Command switchLeft("SwitchLeft", Task::CCO_TASK_SWITCH_TARGET_LEFT, false, 0);
    const Command queued(swipe, 1.0f, Command::Sub(switchLeft));
    ASSERT_NE(queued.SubCommand, nullptr);
    EXPECT_EQ(queued.SubCommand->CommandName, "SwitchLeft");
    EXPECT_EQ(queued.SubCommand->CommandType, Task::CCO_TASK_SWITCH_TARGET_LEFT);
    EXPECT_EQ(queued.CommandName, "Swipe");
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
