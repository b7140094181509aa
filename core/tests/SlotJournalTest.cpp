/*
 * Checks that a journal notes the slots filled while its recording guard lives and can later empty
 * just those, newest first. First and Second append a line to one shared list when disposed, so a
 * test reads the order of disposal from that list. Singleton and StaticCh slots are shared between
 * tests too, so the fixture clears the list before a test and empties the three slots after it.
 * Tests that record do so in an inner block, because the recording ends when the guard is
 * destroyed there.
 */
#include "core/SlotJournal.h"

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/TypeName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Core
{
namespace
{

using testing::ElementsAre;
using testing::IsEmpty;

// Services that note, when they are disposed, which of the others are still installed.
std::vector<std::string>& Steps()
{
    // Lives as long as the process, so lines of an earlier test stay in it until SetUp clears
    // them.
    static std::vector<std::string> s_steps;
    return s_steps;
}

// A slot is picked by its type, so two services that are to be installed together need two
// interfaces.
class IFirst
{
public:
    virtual ~IFirst() = default;
    virtual void Dispose() = 0;
};
class ISecond
{
public:
    virtual ~ISecond() = default;
    virtual void Dispose() = 0;
};
class First final : public IFirst
{
public:
    void Dispose() override { Steps().push_back("first"); }
};
class Second final : public ISecond
{
public:
    void Dispose() override
    {
        // Looks at the other slot at the moment of its own disposal. Emptying newest first finds
        // First still installed; the opposite order would give "second (first gone)".
        Steps().push_back(Singleton<IFirst>::Get() != nullptr ? "second (first there)" : "second (first gone)");
    }
};
// A plain value for a StaticCh slot, so that the journal is tried with a value as well as with
// shared services.
struct Rainfall
{
    int Millimetres = 0;
};

class SlotJournalTest : public testing::Test
{
protected:
    void SetUp() override { Steps().clear(); }
    // GoogleTest runs this after a failed ASSERT as well, so a test that stops halfway leaves none
    // of these three slots filled for the next one.
    void TearDown() override
    {
        Singleton<IFirst>::Set(nullptr);
        Singleton<ISecond>::Set(nullptr);
        StaticCh<Rainfall>::Clear();
    }
};

// Three fillings give three entries. Rainfall was filled last and has no Dispose to note, so only
// the two services show up in Steps.
TEST_F(SlotJournalTest, ClearEmptiesWhatWasFilledWhileRecordingNewestFirst)
{
    SlotJournal journal;
    {
        const auto recording = journal.Record();
        Singleton<IFirst>::Set(std::make_shared<First>());
        Singleton<ISecond>::Set(std::make_shared<Second>());
        StaticCh<Rainfall>::Set({12});
    }
    ASSERT_EQ(journal.Entries().size(), 3U);

    journal.Clear();

    EXPECT_EQ(Singleton<IFirst>::Get(), nullptr);
    EXPECT_EQ(Singleton<ISecond>::Get(), nullptr);
    EXPECT_FALSE(StaticCh<Rainfall>::HasValue());
    EXPECT_THAT(Steps(), ElementsAre("second (first there)", "first"));
    EXPECT_THAT(journal.Entries(), IsEmpty());
}

// Refilling a slot must not make it the newest entry: First would then go before Second, and Steps
// would read "first", "second (first gone)". The single "first" also shows that the replaced
// object is not disposed by Set.
TEST_F(SlotJournalTest, RecordsASlotOnceAtItsFirstFilling)
{
    SlotJournal journal;
    {
        const auto recording = journal.Record();
        Singleton<IFirst>::Set(std::make_shared<First>());
        Singleton<ISecond>::Set(std::make_shared<Second>());
        Singleton<IFirst>::Set(std::make_shared<First>()); // replaced: still the older entry
    }
    journal.Clear();
    EXPECT_THAT(Steps(), ElementsAre("second (first there)", "first"));
}

TEST_F(SlotJournalTest, LeavesAloneWhatWasFilledWhileNotRecording)
{
    SlotJournal journal;
    {
        const auto recording = journal.Record();
        Singleton<IFirst>::Set(std::make_shared<First>());
    }
    Singleton<ISecond>::Set(std::make_shared<Second>());

    journal.Clear();

    EXPECT_EQ(Singleton<IFirst>::Get(), nullptr);
    EXPECT_NE(Singleton<ISecond>::Get(), nullptr);
}

// Recordings nest. While the inner guard lives, IFirst goes to the inner journal alone; once it is
// gone the outer one takes over again and gets Rainfall. Clearing one journal therefore leaves the
// other's slot filled.
TEST_F(SlotJournalTest, AnInnerJournalTakesTheRecordsUntilItStops)
{
    SlotJournal outer;
    SlotJournal inner;
    {
        const auto outerRecording = outer.Record();
        {
            const auto innerRecording = inner.Record();
            Singleton<IFirst>::Set(std::make_shared<First>());
        }
        StaticCh<Rainfall>::Set({3});
    }
    ASSERT_EQ(inner.Entries().size(), 1U);
    ASSERT_EQ(outer.Entries().size(), 1U);

    inner.Clear();
    EXPECT_EQ(Singleton<IFirst>::Get(), nullptr);
    EXPECT_TRUE(StaticCh<Rainfall>::HasValue());
    outer.Clear();
    EXPECT_FALSE(StaticCh<Rainfall>::HasValue());
}

TEST_F(SlotJournalTest, ASlotEmptiedSinceIsNotDisposedAgain)
{
    SlotJournal journal;
    {
        const auto recording = journal.Record();
        Singleton<IFirst>::Set(std::make_shared<First>());
    }
    // This already disposes First and writes the one expected "first". The journal still has its
    // entry, but must find the slot empty and skip it, or the line would appear twice.
    Singleton<IFirst>::Clear();
    journal.Clear();
    EXPECT_THAT(Steps(), ElementsAre("first"));
}

TEST_F(SlotJournalTest, FilledSlotsNamesWhatTheProcessStillHolds)
{
    const auto before = SlotJournal::FilledSlots(); // what other tests of this process left
    Singleton<IFirst>::Set(std::make_shared<First>());
    StaticCh<Rainfall>::Set({20});
    const auto names = SlotJournal::FilledSlots();
    EXPECT_NE(std::find(names.begin(), names.end(), TypeName<IFirst>()), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), TypeName<Rainfall>()), names.end());

    // The slots are emptied by hand here because TearDown would come too late for the comparison
    // with the earlier list.
    Singleton<IFirst>::Set(nullptr);
    StaticCh<Rainfall>::Clear();
    EXPECT_EQ(SlotJournal::FilledSlots(), before);
}

TEST_F(SlotJournalTest, EverFilledSlotsKeepsWhatWasEmptiedSince)
{
    StaticCh<Rainfall>::Set({20});
    StaticCh<Rainfall>::Clear();
    const auto names = SlotJournal::EverFilledSlots();
    // Counts instead of searching, so that a name listed twice, for instance because other tests
    // fill the same slot, would fail.
    EXPECT_EQ(std::count(names.begin(), names.end(), TypeName<Rainfall>()), 1);
    const auto held = SlotJournal::FilledSlots();
    EXPECT_EQ(std::count(held.begin(), held.end(), TypeName<Rainfall>()), 0);
}

TEST_F(SlotJournalTest, ALeaseEmptiesItsSlotWhenItGoesAndIsNotRecorded)
{
    // Lives on the stack and is declared before the lease, so it is still there when the lease
    // ends. Lend takes no ownership of it.
    First owned;
    SlotJournal journal;
    {
        const auto recording = journal.Record();
        // Declared after the guard and so destroyed before it: the slot is filled and emptied
        // again while recording is still on, and yet no entry may appear.
        auto lease = Singleton<IFirst>::Lend(owned);
        EXPECT_EQ(Singleton<IFirst>::Get(), &owned);
        EXPECT_TRUE(lease.Lent());
    }
    EXPECT_EQ(Singleton<IFirst>::Get(), nullptr);
    EXPECT_THAT(journal.Entries(), IsEmpty());
    EXPECT_THAT(Steps(), IsEmpty()) << "a lent service is its owner's to dispose";
}

TEST_F(SlotJournalTest, ALeaseLeavesASlotFilledWithAnotherSince)
{
    First owned;
    auto lease = Singleton<IFirst>::Lend(owned);
    auto replacement = std::make_shared<First>();
    Singleton<IFirst>::Set(replacement);

    // Ending the lease may empty the slot only if it still holds the lent object. Here it holds
    // the replacement, which must stay.
    lease.Dispose();

    EXPECT_EQ(Singleton<IFirst>::Get(), replacement.get());
}

} // namespace
} // namespace Ruvadi::Core
