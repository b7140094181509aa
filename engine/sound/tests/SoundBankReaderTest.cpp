/*
 * Checks how a bank's JSON text becomes a bank with hashed ids, and which texts are turned down.
 * Names are hashed without regard to case, and an event's bus and a bus's scaling parameter are
 * compared as those hashes. A good text yields a bank whose fields are checked one by one; a bad
 * one must yield no bank and an error that holds a given fragment, with one faulty text per
 * parameterised case.
 */
#include "engine/sound/SoundBank.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::Engine
{
namespace
{

TEST(SoundIds, HashTheLowerCaseNameWithFnv1a)
{
    EXPECT_EQ(SoundIdFromName(""), 2166136261u);
    // One round of FNV-1a: the offset basis 2166136261 xor 0x61, times 16777619, modulo 2^32.
    EXPECT_EQ(SoundIdFromName("a"), 0xE40C292Cu);
    EXPECT_EQ(SoundIdFromName("Play_UI_Tap"), SoundIdFromName("play_ui_tap"));
    EXPECT_NE(SoundIdFromName("Play_UI_Tap"), SoundIdFromName("Play_UI_Open"));
}

TEST(SoundBankReader, ReadsEventsBusesAndScalings)
{
    const auto read = SoundBankReader::Read(R"({"bank": "Music",
        "buses": [{"name": "Music", "gainDb": -6, "scaledBy": "Music_Volume"}, {"name": "UI"}],
        "events": [{"name": "Play_Music_Map", "bus": "Music", "loop": true},
                   {"name": "Play_UI_Tap", "bus": "UI", "lengthMs": 250, "gainDb": -3.5},
                   {"name": "Play_Pass", "bus": "UI", "loop": true, "lengthMs": 1000}]})");
    // Stops here on a refusal, since the lines below dereference the bank; the reader's error is
    // printed with the failure.
    ASSERT_TRUE(read.Bank) << read.Error;
    const auto& bank = *read.Bank;
    EXPECT_EQ(bank.Name, "Music");
    EXPECT_EQ(bank.Id, SoundIdFromName("Music"));
    ASSERT_EQ(bank.Buses.size(), 2U);
    EXPECT_EQ(bank.Buses[0].GainDb, -6);
    EXPECT_EQ(bank.Buses[0].ScaledById, SoundIdFromName("Music_Volume"));
    // A bus without scaledBy gets the invalid id in place of a parameter's.
    EXPECT_EQ(bank.Buses[1].ScaledById, kInvalidSoundId);
    ASSERT_EQ(bank.Events.size(), 3U);
    EXPECT_TRUE(bank.Events[0].Loop);
    // A loop may leave out its length, which then reads 0; the third event shows that a loop may
    // also have one.
    EXPECT_EQ(bank.Events[0].LengthMs, 0);
    EXPECT_EQ(bank.Events[1].LengthMs, 250);
    EXPECT_EQ(bank.Events[1].GainDb, -3.5);
    EXPECT_EQ(bank.Events[1].BusId, SoundIdFromName("UI"));
    EXPECT_EQ(bank.Events[2].LengthMs, 1000);
}

// Name becomes the suffix of the test's name, so it must be unique and made of letters, digits or
// underscores. Says need only occur somewhere in the error.
struct BadBank
{
    const char* Name;
    std::string Bytes;
    const char* Says;
};

class SoundBankReaderRefuses : public testing::TestWithParam<BadBank>
{
};

TEST_P(SoundBankReaderRefuses, BytesThatAreNoBank)
{
    const auto read = SoundBankReader::Read(GetParam().Bytes);
    EXPECT_FALSE(read.Bank);
    EXPECT_NE(read.Error.find(GetParam().Says), std::string::npos) << read.Error;
}

// A valid events member, spliced into cases whose fault lies elsewhere, so that the text has just
// the one fault its case is named after.
const std::string kEvents = R"("events": [{"name": "E", "bus": "B", "lengthMs": 10}])";

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundBankReaderRefuses,
    testing::Values(
        BadBank{"Empty", "", "not JSON"}, BadBank{"Truncated", R"({"bank": "A", "events": [)", "not JSON"},
        BadBank{"NotAnObject", "[1, 2]", "not an object"}, BadBank{"NoName", "{" + kEvents + "}", "\"bank\""},
        BadBank{"NameNotText", R"({"bank": 5, )" + kEvents + "}", "\"bank\""},
        BadBank{"EmptyName", R"({"bank": "", )" + kEvents + "}", "empty"},
        BadBank{"LongName", R"({"bank": ")" + std::string(300, 'x') + R"(", )" + kEvents + "}", "longer"},
        BadBank{"ControlCharacter", R"({"bank": "a\u0001b", )" + kEvents + "}", "control"},
        BadBank{"NoEvents", R"({"bank": "A"})", "\"events\""},
        BadBank{"EventsNotList", R"({"bank": "A", "events": {}})", "\"events\""},
        BadBank{"EventNotObject", R"({"bank": "A", "events": [3]})", "not an object"},
        BadBank{"EventWithoutBus", R"({"bank": "A", "events": [{"name": "E", "lengthMs": 5}]})", "\"bus\""},
        BadBank{"NeitherLengthNorLoop", R"({"bank": "A", "events": [{"name": "E", "bus": "B"}]})", "neither"},
        BadBank{"LengthZero", R"({"bank": "A", "events": [{"name": "E", "bus": "B", "lengthMs": 0}]})", "lengthMs"},
        BadBank{"LengthFraction", R"({"bank": "A", "events": [{"name": "E", "bus": "B", "lengthMs": 1.5}]})",
                "lengthMs"},
        BadBank{"LengthHuge", R"({"bank": "A", "events": [{"name": "E", "bus": "B", "lengthMs": 1e30}]})", "lengthMs"},
        BadBank{"LoopNotBoolean", R"({"bank": "A", "events": [{"name": "E", "bus": "B", "loop": 1}]})", "loop"},
        BadBank{"GainAboveZero", R"({"bank": "A", "events": [{"name": "E", "bus": "B", "lengthMs": 5, "gainDb": 3}]})",
                "gainDb"},
        BadBank{"GainNotNumber",
                R"({"bank": "A", "events": [{"name": "E", "bus": "B", "lengthMs": 5, "gainDb": "loud"}]})", "gainDb"},
        BadBank{"SameEventTwiceInAnyCase",
                R"({"bank": "A", "events": [{"name": "E", "bus": "B", "loop": true},
                                            {"name": "e", "bus": "B", "loop": true}]})",
                "share an id"},
        BadBank{"BusesNotList", R"({"bank": "A", "buses": 1, )" + kEvents + "}", "\"buses\""},
        BadBank{"ScaledByNotText", R"({"bank": "A", "buses": [{"name": "B", "scaledBy": 2}], )" + kEvents + "}",
                "scaledBy"},
        BadBank{"NestedTooDeeply", R"({"bank": "A", "events": [{"name": [[[]]]}]})", "nested too deeply"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Engine
