/*
 * Follows a log line from EngineLog to its three outlets: the handler, the console writer and the
 * message listeners. EngineLog is static state shared by the whole process, so the fixture swaps
 * in a console writer that records lines and puts the old one back afterwards. Tests remove the
 * listeners they add, since those capture locals of the test.
 */
#include "engine/EngineLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

// Stores lines and exceptions in one list, so a test can check their order as well as their
// content; an exception is filed under "Exception" with its what() text.
class RecordingHandler final : public ILogHandler
{
public:
    void LogFormat(LogType type, std::string_view message) override { Lines.emplace_back(ToString(type), message); }
    void LogException(const std::exception& exception) override { Lines.emplace_back("Exception", exception.what()); }
    std::vector<std::pair<std::string, std::string>> Lines;
};

class EngineLogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_previousWriter = EngineLog::SetConsoleWriter([this](LogType type, std::string_view line)
                                                       { Console.emplace_back(ToString(type), line); });
    }
    // Clears a handler a test may have left behind and gives back the writer saved in SetUp. The
    // recording writer captures this fixture, so it must not stay installed once the fixture is
    // gone.
    void TearDown() override
    {
        EngineLog::SetHandler(nullptr);
        EngineLog::SetConsoleWriter(std::move(m_previousWriter));
    }
    std::vector<std::pair<std::string, std::string>> Console;

private:
    EngineLog::ConsoleWriter m_previousWriter;
};

TEST_F(EngineLogTest, ConsoleOutputWritesLinesAndRaisesTheMessageEvent)
{
    std::vector<LogMessage> seen;
    const auto id = EngineLog::AddMessageReceived([&](const LogMessage& m) { seen.push_back(m); });
    EngineLog::Write(LogType::Warning, "low memory");
    EngineLog::RemoveMessageReceived(id);
    EngineLog::Write(LogType::Log, "after removal");
    // The console received both lines, the listener only the one written before its removal.
    ASSERT_EQ(Console.size(), 2u);
    EXPECT_EQ(Console[0], (std::pair<std::string, std::string>{"Warning", "low memory"}));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Condition, "low memory");
    EXPECT_EQ(seen[0].Type, LogType::Warning);
}

TEST_F(EngineLogTest, TheMessageEventCarriesTheStackItsLineTypeAsksFor)
{
    // These settings outlive the test, so the old values are saved here and put back before the
    // first ASSERT, which could end the test early.
    const auto previousLog = EngineLog::GetStackTraceLogType(LogType::Log);
    const auto previousWarning = EngineLog::GetStackTraceLogType(LogType::Warning);
    EngineLog::SetStackTraceLogType(LogType::Log, StackTraceLogType::ScriptOnly);
    EngineLog::SetStackTraceLogType(LogType::Warning, StackTraceLogType::None);
    std::vector<LogMessage> seen;
    EXPECT_FALSE(EngineLog::HasMessageListeners());
    const auto id = EngineLog::AddMessageReceived([&](const LogMessage& m) { seen.push_back(m); });
    EXPECT_TRUE(EngineLog::HasMessageListeners());
    EngineLog::Write(LogType::Log, "with stack");
    EngineLog::Write(LogType::Warning, "without stack");
    EngineLog::RemoveMessageReceived(id);
    EXPECT_FALSE(EngineLog::HasMessageListeners());
    EngineLog::SetStackTraceLogType(LogType::Log, previousLog);
    EngineLog::SetStackTraceLogType(LogType::Warning, previousWarning);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0].StackTrace.empty());
    EXPECT_TRUE(seen[1].StackTrace.empty());
    EXPECT_EQ(Console.size(), 2u) << "the console prints the line alone either way";
}

TEST_F(EngineLogTest, ReplacedHandlerReceivesLinesInsteadOfTheConsole)
{
    auto handler = std::make_shared<RecordingHandler>();
    const auto previous = EngineLog::SetHandler(handler);
    EngineLog::Write(LogType::Error, "bad");
    EngineLog::WriteException(std::runtime_error("thrown"));
    // A replaced handler takes the line over entirely; nothing is passed on to the console writer.
    EXPECT_TRUE(Console.empty());
    EXPECT_EQ(handler->Lines,
              (std::vector<std::pair<std::string, std::string>>{{"Error", "bad"}, {"Exception", "thrown"}}));
    // SetHandler returns the handler it replaces, which both restores the earlier one and shows
    // that ours was installed until now.
    EXPECT_EQ(EngineLog::SetHandler(previous), handler);
}

TEST_F(EngineLogTest, UnhandledExceptionReachesConsoleAndEventWithStack)
{
    std::vector<LogMessage> seen;
    const auto id = EngineLog::AddMessageReceived([&](const LogMessage& m) { seen.push_back(m); });
    EngineLog::ReportUnhandledException("oops", "Frame.Update()");
    EngineLog::RemoveMessageReceived(id);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Type, LogType::Exception);
    // The stack text given by the caller arrives unchanged in the event.
    EXPECT_EQ(seen[0].StackTrace, "Frame.Update()");
    EXPECT_EQ(Console.size(), 1u);
}

TEST_F(EngineLogTest, ThrowingMessageListenerDoesNotStopTheOthers)
{
    int calls = 0;
    // Added before the counting listener, so its exception is thrown while the other one is still
    // waiting for the message.
    const auto bad = EngineLog::AddMessageReceived([](const LogMessage&) { throw std::runtime_error("listener"); });
    const auto good = EngineLog::AddMessageReceived([&](const LogMessage&) { ++calls; });
    EngineLog::Write(LogType::Log, "x");
    EngineLog::RemoveMessageReceived(bad);
    EngineLog::RemoveMessageReceived(good);
    EXPECT_EQ(calls, 1);
    // The failure is itself written to the console after the "x" line, hence the look at the last
    // entry.
    EXPECT_EQ(Console.back().second, "log message listener failed: listener");
}

} // namespace
} // namespace Ruvadi::Engine
