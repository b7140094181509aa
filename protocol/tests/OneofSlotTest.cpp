// A oneof keeps every member in one slot: copies, moves and assignments carry the held member of each kind (and
// only it), switching members ends the old one, and the encoding puts a held member in field-number order among
// the fields outside the oneofs.

#include "protocol/tests/AllKinds.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <utility>

namespace Ruvadi::Protocol::Tests
{
namespace
{

struct HeldCase
{
    const char* Name;
    std::function<void(AllKinds&)> Hold;
    // What ChoiceCase must report once Hold has run; None when Hold sets nothing.
    AllKinds::ChoiceOneofCase Case;
};

void PrintTo(const HeldCase& row, std::ostream* out)
{
    *out << row.Name;
}

// A long text so that the member's string owns heap storage, which a shallow copy of the slot would share.
const std::string kLongText(100, 'x');

// The rows with a zero number and an empty message matter because their values equal the defaults:
// only the recorded case tells them from a oneof that holds nothing. The bytes row passes an
// explicit length, since a plain literal would end at its first zero byte.
const HeldCase kHeldCases[] = {
    {"none", [](AllKinds&) {}, AllKinds::ChoiceOneofCase::None},
    {"number", [](AllKinds& m) { m.SetChoiceInt(-7); }, AllKinds::ChoiceOneofCase::ChoiceInt},
    {"number at its default", [](AllKinds& m) { m.SetChoiceInt(0); }, AllKinds::ChoiceOneofCase::ChoiceInt},
    {"double", [](AllKinds& m) { m.SetChoiceDouble(2.5); }, AllKinds::ChoiceOneofCase::ChoiceDouble},
    {"flag", [](AllKinds& m) { m.SetChoiceFlag(true); }, AllKinds::ChoiceOneofCase::ChoiceFlag},
    {"enum", [](AllKinds& m) { m.SetChoiceColour(Colour::BLUE); }, AllKinds::ChoiceOneofCase::ChoiceColour},
    {"short text", [](AllKinds& m) { m.SetChoiceText("ab"); }, AllKinds::ChoiceOneofCase::ChoiceText},
    {"long text", [](AllKinds& m) { m.SetChoiceText(kLongText); }, AllKinds::ChoiceOneofCase::ChoiceText},
    {"bytes", [](AllKinds& m) { m.SetChoiceBytes(std::string("\0\1", 2)); }, AllKinds::ChoiceOneofCase::ChoiceBytes},
    {"message", [](AllKinds& m) { m.MutableChoiceNested().Label = kLongText; },
     AllKinds::ChoiceOneofCase::ChoiceNested},
    {"empty message", [](AllKinds& m) { m.SetChoiceNested({}); }, AllKinds::ChoiceOneofCase::ChoiceNested},
};

// Builds the message under test from the current row. Made reads GetParam, so it can be called
// only while a parameterized test runs, and each call gives a fresh, equal message.
class HeldMember : public testing::TestWithParam<HeldCase>
{
protected:
    [[nodiscard]] static AllKinds Made()
    {
        AllKinds message;
        // This field and the second oneof's member are set beside the slot, so a copy or move that
        // loses or overwrites its neighbours shows up in the comparisons too.
        message.Int32Value = 3;
        message.SetSecondNumber(9);
        GetParam().Hold(message);
        return message;
    }
};

TEST_P(HeldMember, CopiesDeeplyAndLeavesTheOriginalAlone)
{
    AllKinds original = Made();
    // Encoded before the copy exists, so the checks at the end do not depend on the message's own
    // equality operator.
    const std::string bytes = original.ToByteArray();
    AllKinds copy = original;
    EXPECT_EQ(copy.ChoiceCase(), GetParam().Case);
    EXPECT_EQ(copy, original);
    EXPECT_EQ(copy.ToByteArray(), bytes);

    // Changing the copy's member, or switching it to another, does not reach the original.
    copy.MutableChoiceText() = "changed";
    // The line above edits the string in place for the text rows and switches member for the
    // others. This one then ends that string and starts a message. If the copy shared storage with
    // the original, one of these steps would reach it.
    copy.MutableChoiceNested().Value = 42;
    EXPECT_EQ(original.ChoiceCase(), GetParam().Case);
    EXPECT_EQ(original.ToByteArray(), bytes);
}

TEST_P(HeldMember, MovesTheHeldMember)
{
    // Built by a second call to Made, because the source cannot serve as the reference once it has
    // been moved from.
    const AllKinds expected = Made();
    AllKinds source = Made();
    AllKinds moved = std::move(source);
    EXPECT_EQ(moved, expected);
    EXPECT_EQ(moved.ToByteArray(), expected.ToByteArray());

    // The moved-from message can still be used and given a new value.
    source.SetChoiceText("again");
    EXPECT_EQ(source.ChoiceText(), "again");
}

TEST_P(HeldMember, AssignmentReplacesWhateverTheTargetHeld)
{
    const AllKinds expected = Made();
    // Pairs each row with each possible earlier content, 11 by 11, for copy and for move. That
    // includes a member replaced by one of the same kind, and a held member that must be cleared
    // because the assigned message holds none.
    for (const HeldCase& before : kHeldCases)
    {
        SCOPED_TRACE(before.Name);
        AllKinds copied;
        before.Hold(copied);
        copied = expected;
        EXPECT_EQ(copied.ChoiceCase(), GetParam().Case);
        EXPECT_EQ(copied, expected);

        AllKinds moved;
        before.Hold(moved);
        // The move takes from this copy, so that expected stays intact for the next round of the
        // loop.
        AllKinds source = expected;
        moved = std::move(source);
        EXPECT_EQ(moved.ChoiceCase(), GetParam().Case);
        EXPECT_EQ(moved.ToByteArray(), expected.ToByteArray());
    }
}

TEST_P(HeldMember, ReadsOfTheOtherMembersGiveTheirDefaults)
{
    const AllKinds message = Made();
    // Each check below is skipped for the row that holds that very member, where the value may
    // differ from the default. The reads go through a const message, so they cannot switch the
    // member.
    const auto held = GetParam().Case;
    if (held != AllKinds::ChoiceOneofCase::ChoiceInt)
    {
        EXPECT_EQ(message.ChoiceInt(), 0);
    }
    if (held != AllKinds::ChoiceOneofCase::ChoiceText)
    {
        EXPECT_EQ(message.ChoiceText(), "");
    }
    if (held != AllKinds::ChoiceOneofCase::ChoiceNested)
    {
        EXPECT_EQ(message.ChoiceNested(), AllKinds::Types::Nested());
    }
    if (held != AllKinds::ChoiceOneofCase::ChoiceColour)
    {
        EXPECT_EQ(message.ChoiceColour(), Colour::COLOUR_UNSET);
    }
    EXPECT_EQ(message.SecondNumber(), 9u);
}

// The row names contain spaces, which test names do not allow, so the tests get the default
// numbering and the name shows through PrintTo.
INSTANTIATE_TEST_SUITE_P(OneofSlot, HeldMember, testing::ValuesIn(kHeldCases));

TEST(OneofSlot, SwitchingMembersStartsTheNewOneAtItsDefault)
{
    AllKinds message;
    message.SetChoiceText(kLongText);
    message.SetChoiceInt(5);
    EXPECT_EQ(message.ChoiceText(), "");
    // Asking for a mutable member that is not held switches to it and starts it empty, so
    // appending gives "a" alone.
    message.MutableChoiceText() += "a";
    EXPECT_EQ(message.ChoiceText(), "a"); // not the old text back
    EXPECT_EQ(message.ChoiceInt(), 0);

    message.MutableChoiceNested().Label = "n";
    message.SetChoiceBytes("b");
    // Setting the bytes ended the earlier message, so this call creates a new one and the label
    // "n" is gone.
    EXPECT_EQ(message.MutableChoiceNested().Label, "");
}

struct OrderCase
{
    const char* Name;
    std::function<void(AllKinds&)> Build;
    const char* Hex;
};

void PrintTo(const OrderCase& row, std::ostream* out)
{
    *out << row.Name;
}

class HeldMemberOrder : public testing::TestWithParam<OrderCase>
{
};

// Fields 19 and 100000 lie outside the oneofs; members 50 to 56 and 60 to 61 inside two of them.
TEST_P(HeldMemberOrder, WritesInFieldNumberOrder)
{
    AllKinds message;
    GetParam().Build(message);
    EXPECT_EQ(Hex(message.ToByteArray()), GetParam().Hex);
    // The size is computed apart from the writing, so the two must be held to each other.
    EXPECT_EQ(message.CalculateSize(), message.ToByteArray().size());
    const auto parsed = AllKinds::ParseFrom(message.ToByteArray());
    // Must stop the test on failure, as the next line dereferences the result.
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, message);
}

// In the first row "98 01" is field 19, "90 03" is field 50 and "80 ea 30" is 800000 = 100000 * 8,
// field 100000; the held member has to come out between the two plain ones. The second row sets
// fields 60, 54 and 1 in that order and expects 1, 54, 60.
INSTANTIATE_TEST_SUITE_P(OneofSlot, HeldMemberOrder,
                         testing::Values(OrderCase{"one member between plain fields",
                                                   [](AllKinds& m)
                                                   {
                                                       m.LowNumber = 1;
                                                       m.SetChoiceInt(2);
                                                       m.HighNumber = 3;
                                                   },
                                                   "98 01 01 90 03 02 80 ea 30 03"},
                                         OrderCase{"two oneofs set in reverse order",
                                                   [](AllKinds& m)
                                                   {
                                                       m.SetSecondNumber(4);
                                                       m.SetChoiceFlag(true);
                                                       m.Int32Value = 5;
                                                   },
                                                   "08 05 b0 03 01 e0 03 04"},
                                         OrderCase{"a member alone", [](AllKinds& m) { m.SetChoiceText("z"); },
                                                   "9a 03 01 7a"}),
                         [](const testing::TestParamInfo<OrderCase>& info)
                         {
                             // Test names take only letters, digits and underscores, so "a member
                             // alone" becomes "a_member_alone". Two row names that differ only in
                             // the replaced characters would collide.
                             std::string name = info.param.Name;
                             for (char& c : name)
                             {
                                 // The cast is needed because isalnum is undefined for negative
                                 // values, which a plain char can have.
                                 c = std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
                             }
                             return name;
                         });

} // namespace
} // namespace Ruvadi::Protocol::Tests
