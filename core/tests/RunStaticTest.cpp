/*
 * Checks how process-wide state kept in RunStatic works with a SlotJournal: an edit made while the
 * journal records is noted, and clearing the journal puts the state back to its default. Lights is
 * the sample state, and its Release hook leaves evidence in two globals that the tests read
 * afterwards.
 */
#include "core/RunStatic.h"

#include "core/SlotJournal.h"
#include "core/TypeName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Core
{
namespace
{

using testing::Contains;
using testing::IsEmpty;
using testing::Not;

// Counts the releases of what a reset took out, and what the state held while it released.
int g_releases = 0;
std::vector<std::string> g_heldDuringRelease;

struct Lights
{
    std::vector<std::string> Off;
    // Tells whether the state differs from its default. When it is false at the clear, Release is
    // not called.
    [[nodiscard]] bool Held() const { return !Off.empty(); }
    void Release()
    {
        ++g_releases;
        // Reads the slot, not this object: the old state is releasing itself while the slot should
        // already hold a fresh default.
        g_heldDuringRelease = RunStatic<Lights>::Read().Off;
    }
};

class RunStaticTest : public testing::Test
{
protected:
    RunStaticTest()
    {
        g_releases = 0;
        // A placeholder that Release overwrites, so an empty list afterwards proves that the hook
        // ran and saw the default.
        g_heldDuringRelease = {"unset"};
    }
    // The state outlives each test, so it is reset here. That reset may itself call Release, which
    // is why the constructor sets the counter to zero again.
    ~RunStaticTest() override { RunStatic<Lights>::Reset(); }
};

TEST_F(RunStaticTest, TheJournalThatRecordedAnEditPutsTheStateBackToItsDefault)
{
    SlotJournal journal;
    {
        // Edits are noted only while this object lives; the inner scope ends the recording before
        // the journal is examined and cleared.
        const auto recording = journal.Record();
        RunStatic<Lights>::Edit().Off.push_back("lamp");
    }
    ASSERT_EQ(journal.Entries().size(), 1u);
    EXPECT_EQ(journal.Entries().front().Name, TypeName<Lights>());
    EXPECT_THAT(SlotJournal::FilledSlots(), Contains(TypeName<Lights>()));

    journal.Clear();

    EXPECT_THAT(RunStatic<Lights>::Read().Off, IsEmpty());
    EXPECT_EQ(g_releases, 1);
    EXPECT_THAT(g_heldDuringRelease, IsEmpty()) << "the state is the default before the old one is released";
    EXPECT_THAT(SlotJournal::FilledSlots(), Not(Contains(TypeName<Lights>())));
}

TEST_F(RunStaticTest, AStateBackToItsDefaultBeforeTheClearIsNotReleasedAgain)
{
    SlotJournal journal;
    {
        const auto recording = journal.Record();
        RunStatic<Lights>::Edit().Off.push_back("lamp");
        // A second edit of the same state adds no entry, and it leaves Off empty, so Held() is
        // false by the time of the clear.
        RunStatic<Lights>::Edit().Off.clear();
    }
    EXPECT_EQ(journal.Entries().size(), 1u) << "noted once per journal";

    journal.Clear();

    EXPECT_EQ(g_releases, 0);
}

TEST_F(RunStaticTest, ReadingNotesNothing)
{
    SlotJournal journal;
    {
        const auto recording = journal.Record();
        EXPECT_THAT(RunStatic<Lights>::Read().Off, IsEmpty());
    }
    EXPECT_THAT(journal.Entries(), IsEmpty());
}

} // namespace
} // namespace Ruvadi::Core
