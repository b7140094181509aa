/*
 * Checks how log lines travel from the Log front end through the static LogService to the
 * registered streams. The service filters by a default maximum level and by per-channel maximums,
 * formats a line only if it is wanted, and hands it to each registration. It also logs its own
 * changes through the same streams, which is why several cases clear the recorded lines before the
 * call they examine. Its state is shared by the whole process, so the cases build on the fixture
 * from RecordingStream.h.
 */
#include "platform/debugging/LogService.h"

#include "engine/EngineLog.h"
#include "platform/debugging/ConsoleLogger.h"
#include "platform/debugging/Log.h"
#include "platform/tests/RecordingStream.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Corvane::Platform::Debugging
{
namespace
{

using Testing::Line;

class LogServiceTest : public Testing::LogServiceFixture
{
};

// Counts its conversions to text through a pointer, so the test's own counter sees them even if
// the logger formats a copy.
struct Countable
{
    int* Formatted;
    [[nodiscard]] std::string ToString() const
    {
        ++*Formatted;
        return "x";
    }
};

TEST_F(LogServiceTest, WithoutAStreamNothingIsEnabledOrFormatted)
{
    int formatted = 0;
    EXPECT_FALSE(Log::IsErrorEnabled());
    Log::Error("value {0}", Countable{&formatted});
    EXPECT_EQ(formatted, 0);
}

TEST_F(LogServiceTest, DefaultMaximumDeliversVerboseButNotTrace)
{
    auto stream = Record();
    Log::Verbose("v {0}", 1);
    Log::Trace("t");
    // The unnamed default channel is recorded as an empty string. Trace lies beyond the default
    // maximum of Verbose and leaves no line.
    EXPECT_EQ(stream->Lines, (std::vector<Line>{{"", LogLevel::Verbose, "v 1"}}));
}

struct ChannelCase
{
    const char* Name;
    const char* Channel;
    LogLevel Level;
    bool Delivered;
};

class ChannelMaximum : public Testing::LogServiceFixture, public testing::WithParamInterface<ChannelCase>
{
};

TEST_P(ChannelMaximum, ChannelEntriesOverrideTheDefaultForTheirChannelOnly)
{
    auto stream = Record();
    LogService::SetMaxLogLevelForChannel("Auth", LogLevel::Off);
    LogService::SetMaxLogLevelForChannel("Rpc", LogLevel::Trace);
    // Both level changes above are logged themselves and would otherwise be counted with the one
    // line under test.
    stream->Lines.clear();
    Log::LogToChannel(GetParam().Channel, GetParam().Level, "line");
    EXPECT_EQ(stream->Lines.size(), GetParam().Delivered ? 1u : 0u);
}

// "Map" has no entry of its own and follows the default: Fatal passes and Trace does not. A line
// whose own level is Off is delivered even where the channel's maximum is Off, which stops Fatal.
INSTANTIATE_TEST_SUITE_P(Cases, ChannelMaximum,
                         testing::Values(ChannelCase{"SilencedChannelFatal", "Auth", LogLevel::Fatal, false},
                                         ChannelCase{"OtherChannelFatal", "Map", LogLevel::Fatal, true},
                                         ChannelCase{"TraceChannelTrace", "Rpc", LogLevel::Trace, true},
                                         ChannelCase{"DefaultStaysVerbose", "Map", LogLevel::Trace, false},
                                         ChannelCase{"OffPassesEvenASilencedChannel", "Auth", LogLevel::Off, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LogServiceTest, SameStreamRegisteredTwiceGetsEveryLineTwice)
{
    auto stream = std::make_shared<Testing::RecordingStream>();
    LogService::RegisterLogStream(stream);
    LogService::RegisterLogStream(stream);
    // The second registration is announced to the first one, so that line has to go before
    // counting.
    stream->Lines.clear();
    Log::InfoToChannel("Auth", "hello");
    EXPECT_EQ(stream->Lines.size(), 2u);
}

TEST_F(LogServiceTest, LevelChangesAreAnnouncedAtVerbose)
{
    auto stream = Record();
    // Setting the default to the value it already has is silent, but setting a channel again is
    // logged even from 'Info' to 'Info'. Clearing is logged only while there are entries to clear.
    // Seven steps like these would be too many for the four texts expected here, so the silent
    // ones matter.
    LogService::SetMaxLogLevel(LogLevel::Trace);
    LogService::SetMaxLogLevel(LogLevel::Trace);
    LogService::SetMaxLogLevelForChannel("Auth", LogLevel::Info);
    LogService::SetMaxLogLevelForChannel("Auth", LogLevel::Info);
    LogService::ClearChannelMaxLogLevels();
    LogService::ClearChannelMaxLogLevels();
    std::vector<std::string> texts;
    for (const auto& line : stream->Lines)
        texts.push_back(line.Message);
    EXPECT_EQ(texts, (std::vector<std::string>{"[Log] Changed default max log level from 'Verbose' to 'Trace'",
                                               "[Log] Set max log level for channel 'Auth' to 'Info'",
                                               "[Log] Changed max log level for channel 'Auth' from 'Info' to 'Info'",
                                               "[Log] Cleared all channel specific max log levels"}));
}

TEST_F(LogServiceTest, StreamsHearOfLaterStreamsButNotOfThemselves)
{
    auto first = Record();
    EXPECT_TRUE(first->Lines.empty());
    auto second = Record();
    ASSERT_EQ(first->Lines.size(), 1u);
    // rfind with position 0 can match only at the start, which makes this a prefix test that
    // leaves the rest of the line open.
    EXPECT_EQ(first->Lines[0].Message.rfind("[Log] Added log stream '", 0), 0u);
    EXPECT_TRUE(second->Lines.empty());
    LogService::UnregisterLogStream(second);
    EXPECT_EQ(first->Lines.back().Message.rfind("[Log] Removed log stream '", 0), 0u);
}

TEST_F(LogServiceTest, EmptyChannelNameForAChannelMaximumIsAFailedAssertion)
{
    auto stream = Record();
    LogService::SetMaxLogLevelForChannel("", LogLevel::Error);
    ASSERT_FALSE(stream->Lines.empty());
    EXPECT_EQ(stream->Lines[0].Level, LogLevel::Error);
    EXPECT_NE(stream->Lines[0].Message.find("Use LogService.MaxLogLevel to set the default channel max log level"),
              std::string::npos);
    // The assertion reports the misuse but does not stop the call: the entry for the empty name is
    // stored all the same.
    EXPECT_EQ(LogService::TryGetMaxLogLevelForChannel(""), LogLevel::Error);
}

class ThrowingStream final : public ILogStream
{
public:
    void LogMessage(std::string_view, LogLevel, std::string_view) override { throw std::runtime_error("disk full"); }
};

// A stream that throws never reaches the code that logged, and the streams after it still get the line.
TEST_F(LogServiceTest, ThrowingStreamIsContainedAndLaterStreamsStillReceive)
{
    std::vector<std::string> engineLines;
    // The engine console is where the failure of a stream ends up. The previous writer is kept and
    // put back before the first ASSERT, because an early return would leave a writer installed
    // that refers to the local engineLines.
    auto previous = Ruvadi::Engine::EngineLog::SetConsoleWriter([&](Ruvadi::Engine::LogType, std::string_view line)
                                                                { engineLines.emplace_back(line); });
    // Registered ahead of the recording stream, so the exception is thrown before the later stream
    // has had its turn.
    LogService::RegisterLogStream(std::make_shared<ThrowingStream>());
    auto after = Record();
    EXPECT_NO_THROW(Log::ErrorToChannel("Auth", "token {0} expired", 7));
    Ruvadi::Engine::EngineLog::SetConsoleWriter(std::move(previous));
    EXPECT_EQ(after->Lines.back(), (Line{"Auth", LogLevel::Error, "token 7 expired"}));
    ASSERT_FALSE(engineLines.empty());
    // Only the last console line is examined, as the throwing stream may already have failed on
    // the notice about the second stream.
    EXPECT_NE(engineLines.back().find("std::runtime_error: disk full"), std::string::npos);
}

TEST(ConsoleLogger, PrefixesNamedChannelsOnly)
{
    EXPECT_EQ(ConsoleLogger::Line("", "ready"), "ready");
    EXPECT_EQ(ConsoleLogger::Line("Auth", "ready"), "[Auth] ready");
}

} // namespace
} // namespace Corvane::Platform::Debugging
