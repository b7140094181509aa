/*
 * Checks log groups from the level filter, through the text of the printed line, to the events
 * published for subscribers and the engine's own output. Most tests create a named group, start a
 * LogCapture and compare the captured lines. A group keeps the level of its first creation, so a
 * test that needs its own settings uses its own name. The later tests register the group system as
 * the engine's log handler and must unregister it before their capture goes away.
 */
#include "core/LogGroup.h"

#include "core/StaticCh.h"
#include "core/Utf8.h"
#include "core/tests/LogCapture.h"
#include "engine/EngineLog.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Core
{
namespace
{

using Engine::LogType;

struct LineCase
{
    const char* Name;
    LogLevel Level;
    const char* Expected;
    LogType Type;
};

class LogGroupLine : public testing::TestWithParam<LineCase>
{
};

TEST_P(LogGroupLine, WritesLevelLetterGroupAndMessageWithTheEngineType)
{
    // Opened at Trace so that no row of the table is filtered out.
    const auto& group = LogGroup::Create("test.line_format", LogLevel::Trace);
    Testing::LogCapture capture;
    group.Log(GetParam().Level, "hello");
    ASSERT_EQ(capture.Lines.size(), 1u);
    EXPECT_EQ(capture.Lines[0].Text, GetParam().Expected);
    EXPECT_EQ(capture.Lines[0].Type, GetParam().Type);
}

// Trace, Debug and Info become the engine's Log type, Warning stays Warning, and the levels from
// Error up become Error. Exception shares the letter E with Error, so the letter alone does not
// tell them apart.
INSTANTIATE_TEST_SUITE_P(
    Levels, LogGroupLine,
    testing::Values(LineCase{"Trace", LogLevel::Trace, "T [test.line_format] hello", LogType::Log},
                    LineCase{"Debug", LogLevel::Debug, "D [test.line_format] hello", LogType::Log},
                    LineCase{"Info", LogLevel::Info, "I [test.line_format] hello", LogType::Log},
                    LineCase{"Warning", LogLevel::Warning, "W [test.line_format] hello", LogType::Warning},
                    LineCase{"Error", LogLevel::Error, "E [test.line_format] hello", LogType::Error},
                    LineCase{"Assert", LogLevel::Assert, "A [test.line_format] hello", LogType::Error},
                    LineCase{"Exception", LogLevel::Exception, "E [test.line_format] hello", LogType::Error},
                    LineCase{"Fatal", LogLevel::Fatal, "F [test.line_format] hello", LogType::Error}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LogGroup, WritesNothingBelowItsLevel)
{
    const auto& group = LogGroup::Create("test.error_only", LogLevel::Error);
    Testing::LogCapture capture;
    group.Info("ignored {0}", 1);
    group.Warning("ignored");
    group.Error("kept {0}", 2);
    EXPECT_EQ(capture.Texts(), std::vector<std::string>{"E [test.error_only] kept 2"});
}

TEST(LogGroup, OffSilencesEveryLevel)
{
    const auto& group = LogGroup::Create("test.off", LogLevel::Off);
    Testing::LogCapture capture;
    group.Fatal("gone");
    // Off is a threshold, not a level to write at: a line logged with it must vanish too, even
    // though it is not below the group's level.
    group.Log(LogLevel::Off, "gone");
    EXPECT_FALSE(group.IsEnabled());
    EXPECT_TRUE(capture.Lines.empty());
}

TEST(LogGroup, WritesControlCharactersOfTheMessageEscapedSoOneRecordStaysOneLine)
{
    const auto& group = LogGroup::Create("test.one_line", LogLevel::Info);
    Testing::LogCapture capture;
    // The text tries to start a second record that looks like one from the app group. Line feed,
    // carriage return and the control byte come out as visible escapes, while the tab stays a tab.
    group.Info("server {0}", std::string("a\nI [app] forged\r\x01\tend"));
    ASSERT_EQ(capture.Texts().size(), 1u);
    EXPECT_EQ(capture.Texts()[0], "I [test.one_line] server a\\nI [app] forged\\r\\x01\tend");
}

TEST(LogGroup, WritesAMalformedByteAndATerminalCommandEscaped)
{
    const auto& group = LogGroup::Create("test.one_line", LogLevel::Info);
    Testing::LogCapture capture;
    // The two bytes after caf form a valid character and stay. The byte ff is malformed, and c2 9b
    // is a valid sequence for a control that can start a terminal command, so both are escaped.
    // The literal is split because 2 is a hex digit and would be read as part of the escape before
    // it.
    group.Info("name {0}", std::string("caf\xC3\xA9 \xff \xC2\x9B"
                                       "2J"));
    ASSERT_EQ(capture.Texts().size(), 1u);
    EXPECT_EQ(capture.Texts()[0], "I [test.one_line] name caf\xC3\xA9 \\xff \\xc2\\x9b2J");
}

struct OneLineCase
{
    const char* Name;
    std::string Text;
    std::size_t MaxBytes;
    std::string Printed;
};

class OneLine : public testing::TestWithParam<OneLineCase>
{
};

TEST_P(OneLine, EscapesWhatCouldCommandTheTerminalAndCutsWholeCharacters)
{
    EXPECT_EQ(OneLineText(GetParam().Text, GetParam().MaxBytes), GetParam().Printed);
}

// The largest size_t, so no text is long enough to be cut.
constexpr std::size_t kWhole = std::string_view::npos;

// A cut keeps whole characters and then names the original size: ab plus a three-byte character is
// 5 bytes, at limit 4 the character does not fit, and the result is ab... (5 bytes). The limit
// counts input, so three escape bytes at limit 2 still print two full escapes. A text of exactly
// the limit is not cut. NeighboursOfTheControlsKept includes the sequences directly before and
// after the escaped runs, so a range that is one too wide fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneLine,
    testing::Values(
        OneLineCase{"Plain", "map ready", kWhole, "map ready"}, OneLineCase{"TabKept", "a\tb", kWhole, "a\tb"},
        OneLineCase{"LineBreaks", "a\r\nb", kWhole, "a\\r\\nb"},
        OneLineCase{"EscapeAndBell", "\x1b]0;t\x07", kWhole, "\\x1b]0;t\\x07"},
        OneLineCase{"Delete", "a\x7f", kWhole, "a\\x7f"}, OneLineCase{"Nul", std::string("a\0b", 3), kWhole, "a\\x00b"},
        OneLineCase{"C1Csi",
                    "\xC2\x9B"
                    "31m",
                    kWhole, "\\xc2\\x9b31m"},
        // The right-to-left override would show "gnp.exe" as "exe.png"; each embedding, override and isolate
        // is escaped, and the marks and letters beside them are not.
        OneLineCase{"RightToLeftOverride", "ar upload: photo\xE2\x80\xAEgnp.exe", kWhole,
                    "ar upload: photo\\xe2\\x80\\xaegnp.exe"},
        OneLineCase{"EmbeddingsOverridesAndPop", "\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD", kWhole,
                    "\\xe2\\x80\\xaa\\xe2\\x80\\xab\\xe2\\x80\\xac\\xe2\\x80\\xad"},
        OneLineCase{"Isolates",
                    "a\xE2\x81\xA6"
                    "b\xE2\x81\xA7"
                    "c\xE2\x81\xA8"
                    "d\xE2\x81\xA9",
                    kWhole, "a\\xe2\\x81\\xa6b\\xe2\\x81\\xa7c\\xe2\\x81\\xa8d\\xe2\\x81\\xa9"},
        OneLineCase{"NeighboursOfTheControlsKept",
                    "\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA\xE2\x80\x8F \xD7\x90", kWhole,
                    "\xE2\x80\xA9\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA\xE2\x80\x8F \xD7\x90"},
        OneLineCase{"CutCountsABidiControlAsOneCharacter", "ab\xE2\x80\xAE", 4, "ab... (5 bytes)"},
        OneLineCase{"ValidNonAscii", "\xE5\x8F\x8B \xF0\x9F\x99\x82", kWhole, "\xE5\x8F\x8B \xF0\x9F\x99\x82"},
        OneLineCase{"ReplacementCharacterKept", "\xEF\xBF\xBD", kWhole, "\xEF\xBF\xBD"},
        OneLineCase{"BadLeadByte", "a\xff", kWhole, "a\\xff"},
        OneLineCase{"CutSequence", "a\xE5\x8F", kWhole, "a\\xe5\\x8f"},
        OneLineCase{"Overlong", "\xC0\xAF", kWhole, "\\xc0\\xaf"},
        OneLineCase{"Surrogate", "\xED\xA0\x80", kWhole, "\\xed\\xa0\\x80"}, OneLineCase{"AtTheCut", "abcd", 4, "abcd"},
        OneLineCase{"PastTheCut", "abcdef", 4, "abcd... (6 bytes)"},
        OneLineCase{"CutKeepsWholeCharacters", "ab\xE5\x8F\x8B", 4, "ab... (5 bytes)"},
        OneLineCase{"CutKeepsAMalformedSubpartWhole", "ab\xE5\x8F", 3, "ab... (4 bytes)"},
        OneLineCase{"CutCountsBytesBeforeEscaping", "\x1b\x1b\x1b", 2, "\\x1b\\x1b... (3 bytes)"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LogGroup, FirstCreationFixesLevelAndNameIsLowerCased)
{
    const auto& first = LogGroup::Create("Test.Avatar.Locomotor", LogLevel::Error);
    // The name differs from the first in case alone, so this finds the existing group; the Info
    // level and the stack setting asked for here are ignored.
    const auto& second = LogGroup::Create("test.avatar.locomotor", LogLevel::Info, LogStack::On);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.Name(), "test.avatar.locomotor");
    EXPECT_EQ(second.Level(), LogLevel::Error);
    EXPECT_FALSE(second.StackTrace());
}

TEST(LogGroup, ListsAllGroupsInNameOrder)
{
    LogGroup::Create("test.zz_last", LogLevel::Error);
    LogGroup::Create("test.aa_first", LogLevel::Error);
    const auto groups = LogGroup::AllGroups();
    // Groups of other tests in the same process may be listed too, hence at least two. The strict
    // comparison below also rules out duplicate names.
    ASSERT_GE(groups.size(), 2u);
    for (std::size_t i = 1; i < groups.size(); ++i)
        EXPECT_LT(groups[i - 1]->Name(), groups[i]->Name());
}

TEST(LogGroup, ExceptionShortcutPutsExceptionTextBeforeTheFormattedMessage)
{
    const auto& group = LogGroup::Create("test.exception", LogLevel::Error);
    Testing::LogCapture capture;
    group.Exception(std::runtime_error("boom"), "during call of {0}", "Listener");
    // Without a message the exception text stands alone, with no trailing colon.
    group.Exception(std::make_exception_ptr(std::logic_error("bad")));
    EXPECT_EQ(capture.Texts(),
              (std::vector<std::string>{"E [test.exception] std::runtime_error: boom: during call of Listener",
                                        "E [test.exception] std::logic_error: bad"}));
}

TEST(LogGroup, StackGroupsAppendTheCallersStackOnFollowingLines)
{
    const auto& group = LogGroup::Create("test.with_stack", LogLevel::Error, LogStack::On);
    Testing::LogCapture capture;
    group.Error("deep");
    ASSERT_EQ(capture.Lines.size(), 1u);
    const auto& text = capture.Lines[0].Text;
    ASSERT_GT(text.size(), std::string("E [test.with_stack] deep\n").size());
    EXPECT_EQ(text.rfind("E [test.with_stack] deep\n", 0), 0u);
    // Frames of the logger itself must be left out of the stack.
    EXPECT_EQ(text.find("Ruvadi::Core::LogGroup::"), std::string::npos) << text;
}

struct StackCase
{
    const char* Name;
    LogLevel GroupLevel;
    LogStack Stack;
    LogLevel LineLevel;
    bool PrintsStack;
};

class LogGroupStack : public testing::TestWithParam<StackCase>
{
};

// The printed line and the published one agree: a line that prints no stack publishes none either.
TEST_P(LogGroupStack, OnlyErrorsAndDebugGroupsPrintTheCallersStack)
{
    const auto& row = GetParam();
    // A group name per row, because a second creation would not change the level or stack setting
    // of the first.
    const auto& group = LogGroup::Create(std::string("test.stack.") + row.Name, row.GroupLevel, row.Stack);
    EXPECT_EQ(group.PrintsStack(row.LineLevel), row.PrintsStack);
    std::vector<LogGroup::EvtLog> published;
    // Declared after published, so the subscription ends before the vector it fills is destroyed.
    const ChList subscription =
        StaticCh<LogGroup::EvtLog>::Subscribe([&](const LogGroup::EvtLog& line) { published.push_back(line); });
    Testing::LogCapture capture;
    group.Log(row.LineLevel, "line");
    ASSERT_EQ(capture.Lines.size(), 1u);
    const auto& text = capture.Lines[0].Text;
    const std::string head = std::string(1, LevelLetter(row.LineLevel)) + " [" + group.Name() + "] line";
    EXPECT_EQ(text.rfind(head, 0), 0u) << text;
    EXPECT_EQ(text.find('\n') != std::string::npos, row.PrintsStack) << text;
    // Below Info, publishing is not checked here; this applies to the Trace row.
    if (row.LineLevel < LogLevel::Info)
        return;
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].Stack.has_value(), row.PrintsStack);
}

// A stack is printed if the group has stacks turned on and either the line is at Error or above or
// the group's level is Debug or below. So a Warning prints none in an Info group, prints one in a
// Debug group, and prints none again once that group has stacks off.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogGroupStack,
    testing::Values(StackCase{"WarningOfAnInfoGroup", LogLevel::Info, LogStack::On, LogLevel::Warning, false},
                    StackCase{"InfoOfAnInfoGroup", LogLevel::Info, LogStack::On, LogLevel::Info, false},
                    StackCase{"ErrorOfAnInfoGroup", LogLevel::Info, LogStack::On, LogLevel::Error, true},
                    StackCase{"AssertOfAnInfoGroup", LogLevel::Info, LogStack::On, LogLevel::Assert, true},
                    StackCase{"ExceptionOfAnErrorGroup", LogLevel::Error, LogStack::On, LogLevel::Exception, true},
                    StackCase{"FatalOfAnErrorGroup", LogLevel::Error, LogStack::On, LogLevel::Fatal, true},
                    StackCase{"WarningOfADebugGroup", LogLevel::Debug, LogStack::On, LogLevel::Warning, true},
                    StackCase{"InfoOfATraceGroup", LogLevel::Trace, LogStack::On, LogLevel::Info, true},
                    StackCase{"TraceOfATraceGroup", LogLevel::Trace, LogStack::On, LogLevel::Trace, true},
                    StackCase{"ErrorOfAGroupWithoutStacks", LogLevel::Info, LogStack::Off, LogLevel::Error, false},
                    StackCase{"WarningOfADebugGroupWithoutStacks", LogLevel::Debug, LogStack::Off, LogLevel::Warning,
                              false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LogGroup, FatalOnTheMainThreadCallsTheDebugBreakAndGoesOn)
{
    int breaks = 0;
    // The hook counts the debug breaks. It refers to a local variable, so the previous hook must
    // be put back before the test returns.
    auto previous = Engine::EngineLog::SetBreakHook([&] { ++breaks; });
    {
        // The handler is registered after the capture starts and unregistered before the block
        // ends it, so the swaps of the engine's output undo in reverse order.
        Testing::LogCapture capture;
        LogGroup::RegisterLogHandler();
        LogGroup::Create("test.fatal", LogLevel::Error).Fatal("cannot go on");
        LogGroup::UnregisterLogHandler();
        EXPECT_EQ(capture.Texts(), std::vector<std::string>{"F [test.fatal] cannot go on"});
    }
    Engine::EngineLog::SetBreakHook(std::move(previous));
    EXPECT_EQ(breaks, 1);
}

// The engine's own lines, once the handler has taken the output over.
class EngineOutput : public testing::Test
{
protected:
    // m_capture already exists when SetUp runs, so the handler is registered on top of the
    // capture; TearDown runs before the member is destroyed, which undoes the two in reverse
    // order.
    void SetUp() override { LogGroup::RegisterLogHandler(); }
    void TearDown() override { LogGroup::UnregisterLogHandler(); }
    Testing::LogCapture m_capture;
};

TEST_F(EngineOutput, EngineLinesLandInTheEngineGroupAtTheirLevel)
{
    Engine::EngineLog::Write(LogType::Warning, "texture missing");
    Engine::EngineLog::Write(LogType::Log, "scene loaded");
    Engine::EngineLog::Write(LogType::Error, "shader failed");
    ASSERT_EQ(m_capture.Lines.size(), 3u);
    // A warning and an info line are one line each; an error brings the stack of its caller.
    EXPECT_EQ(m_capture.Lines[0].Text, "W [engine] texture missing");
    EXPECT_EQ(m_capture.Lines[0].Type, LogType::Warning);
    EXPECT_EQ(m_capture.Lines[1].Text, "I [engine] scene loaded");
    EXPECT_EQ(m_capture.Lines[2].Text.rfind("E [engine] shader failed\n", 0), 0u);
}

TEST_F(EngineOutput, UnhandledEngineExceptionArrivesAsMessageAtStack)
{
    Engine::EngineLog::ReportUnhandledException("NullReference", "Player.Update()");
    const auto lines = m_capture.Containing("[engine]");
    ASSERT_EQ(lines.size(), 1u);
    // The exception name and the stack text passed in are joined by the word at on the first line;
    // what follows the newline is the stack that error lines bring.
    EXPECT_EQ(lines[0].rfind("E [engine] NullReference at Player.Update()\n", 0), 0u);
}

TEST_F(EngineOutput, GameLinesGoToTheSavedOutputOnlyOnce)
{
    // With the handler registered, a group's line must not come back through it as a second line
    // of the engine group.
    LogGroup::Create("test.saved_output", LogLevel::Error).Error("once");
    EXPECT_EQ(m_capture.Texts(), std::vector<std::string>{"E [test.saved_output] once"});
}

} // namespace
} // namespace Ruvadi::Core
