/*
 * Checks which log lines reach the registered handlers and how they read. An InternalLogHandler
 * carries an area and hands its text to the LogService, which compares the area with its enabled
 * options and passes the finished line to its handlers. The fixture registers a recording handler
 * before each test, so a test sets options, logs, and then reads the recorded lines.
 */
#include "telemetry/LogService.h"

#include "telemetry/InternalLogHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::Platform::Analytics::Telemetry::Logging
{
namespace
{

class RecordingHandler final : public ILogHandler
{
public:
    void LogMessage(LogLevel logLevel, std::string_view message) override { Lines.emplace_back(logLevel, message); }
    std::vector<std::pair<LogLevel, std::string>> Lines;
};

// Counts how often an argument is turned into text, to show that a disabled area formats nothing.
struct CountedArgument
{
    // A pointer, so that copies of the argument share one counter and the const ToString() can
    // still raise it.
    int* Formatted;
    [[nodiscard]] std::string ToString() const
    {
        ++*Formatted;
        return "counted";
    }
};

struct OptionsTextCase
{
    const char* Name;
    std::uint32_t Value;
    const char* Text;
};
class LogOptionsText : public testing::TestWithParam<OptionsTextCase>
{
};

TEST_P(LogOptionsText, NamesExactValueOrItsFlagsInAscendingOrder)
{
    EXPECT_EQ(ToString(static_cast<LogOptions>(GetParam().Value)), GetParam().Text);
}
// A value with an exact name gives that name, so 4294967295 reads "All" and not a list of flags.
// Other values are split into bits: 6 is 2 + 4 and reads "Plexo, GameTelemetry", and 289 is 1 + 32
// + 256. A bit without a name, such as 1024, is written as its number.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogOptionsText,
    testing::Values(OptionsTextCase{"None", 0, "None"}, OptionsTextCase{"Single", 16, "Flush"},
                    OptionsTextCase{"Two", 6, "Plexo, GameTelemetry"},
                    OptionsTextCase{"Spread", 1 | 32 | 256, "Basic, Settings, PlatformCoreGameFeatures"},
                    OptionsTextCase{"All", 4294967295u, "All"}, OptionsTextCase{"UnnamedBit", 1024, "1024"}),
    [](const auto& info) { return std::string(info.param.Name); });

class LogServiceTest : public testing::Test
{
protected:
    // Options are left alone here, so each test starts from the service's default until it sets
    // its own.
    void SetUp() override { m_service.RegisterLogHandler(m_handler); }

    LogService m_service;
    std::shared_ptr<RecordingHandler> m_handler = std::make_shared<RecordingHandler>();
};

TEST_F(LogServiceTest, BasicIsTheDefaultAndOtherAreasStaySilent)
{
    EXPECT_EQ(m_service.EnabledLogOptions(), LogOptions::Basic);
    for (const auto area : {LogOptions::Flush, LogOptions::GameTelemetry, LogOptions::CommonTelemetry})
        InternalLogHandler(area, &m_service).Info("not written");
    InternalLogHandler(LogOptions::Basic, &m_service).Info("written {0}", 1);

    // The size is asserted first because the lines below index into the vector. One line also
    // proves that the three disabled areas wrote nothing.
    ASSERT_EQ(m_handler->Lines.size(), 1u);
    EXPECT_EQ(m_handler->Lines[0].first, LogLevel::Info);
    EXPECT_EQ(m_handler->Lines[0].second, "[CTEL_PLAT] [Basic]: written 1");
}

// The area holds two flags and only one is enabled, so a single shared bit is enough. The prefix
// still names the whole area, including Plexo, which is off.
TEST_F(LogServiceTest, CombinedAreaWritesWhenOneOfItsFlagsIsOn)
{
    m_service.SetEnabledLogOptions(LogOptions::GameTelemetry);
    const InternalLogHandler log(LogOptions::Plexo | LogOptions::GameTelemetry, &m_service);
    log.Verbose("v");
    log.Warn("w {0} {1}", "x", 2);

    ASSERT_EQ(m_handler->Lines.size(), 2u);
    EXPECT_EQ(m_handler->Lines[0],
              std::make_pair(LogLevel::Verbose, std::string("[CTEL_PLAT] [Plexo, GameTelemetry]: v")));
    EXPECT_EQ(m_handler->Lines[1],
              std::make_pair(LogLevel::Warning, std::string("[CTEL_PLAT] [Plexo, GameTelemetry]: w x 2")));
}

TEST_F(LogServiceTest, ErrorAndFatalLinesCarryTheirLocation)
{
    m_service.SetEnabledLogOptions(LogOptions::All);
    const InternalLogHandler log(LogOptions::Flush, &m_service);
    // For Error and Fatal the first argument is the location, which goes into the prefix after
    // "-ERR@"; the format text follows it. Info, Verbose and Warn take the format text first.
    log.Error("UploadWithRpc", "failed {0}", 3);
    log.Fatal("Pop", "gone");

    ASSERT_EQ(m_handler->Lines.size(), 2u);
    EXPECT_EQ(m_handler->Lines[0],
              std::make_pair(LogLevel::Error, std::string("[CTEL_PLAT-ERR@UploadWithRpc] [Flush]: failed 3")));
    EXPECT_EQ(m_handler->Lines[1], std::make_pair(LogLevel::Fatal, std::string("[CTEL_PLAT-ERR@Pop] [Flush]: gone")));
}

TEST_F(LogServiceTest, UnknownLevelWritesNothing)
{
    // Basic is enabled and a handler is registered, so the level 7 alone is what keeps the line
    // from being written.
    m_service.Write(LogOptions::Basic, static_cast<LogLevel>(7), "odd", "");
    EXPECT_TRUE(m_handler->Lines.empty());
}

TEST_F(LogServiceTest, HandlerRegisteredTwiceDeliversOnceAndUnregisterStopsIt)
{
    auto second = std::make_shared<RecordingHandler>();
    // SetUp has already registered this handler. "one" must therefore arrive once and not twice.
    m_service.RegisterLogHandler(m_handler);
    m_service.RegisterLogHandler(second);
    // A null handler is accepted without effect: the two Info calls below still reach the real
    // handlers.
    m_service.RegisterLogHandler(nullptr);
    const InternalLogHandler log(LogOptions::Basic, &m_service);
    log.Info("one");
    m_service.UnregisterLogHandler(m_handler);
    // One removal is enough even after two registrations, and removing a handler that is no longer
    // there does nothing.
    m_service.UnregisterLogHandler(m_handler);
    log.Info("two");

    ASSERT_EQ(m_handler->Lines.size(), 1u);
    EXPECT_EQ(m_handler->Lines[0].second, "[CTEL_PLAT] [Basic]: one");
    ASSERT_EQ(second->Lines.size(), 2u);
    EXPECT_EQ(second->Lines[1].second, "[CTEL_PLAT] [Basic]: two");
}

// Formatting is skipped in three situations: the area is off, no handler is registered, or the
// logger has no service. Callers can thus pass costly arguments to a disabled log without paying
// for their text.
TEST_F(LogServiceTest, DisabledAreaOrNoHandlerFormatsNothing)
{
    int formatted = 0;
    const CountedArgument argument{&formatted};
    InternalLogHandler(LogOptions::Flush, &m_service).Info("{0}", argument);
    m_service.UnregisterLogHandler(m_handler);
    InternalLogHandler(LogOptions::Basic, &m_service).Info("{0}", argument);
    InternalLogHandler(LogOptions::Basic, nullptr).Info("{0}", argument);
    EXPECT_EQ(formatted, 0);

    // The counter must also be seen to move, or the zero above would prove little. With the
    // handler back and the area on, the argument is formatted exactly once.
    m_service.RegisterLogHandler(m_handler);
    InternalLogHandler(LogOptions::Basic, &m_service).Info("{0}", argument);
    EXPECT_EQ(formatted, 1);
    EXPECT_EQ(m_handler->Lines.back().second, "[CTEL_PLAT] [Basic]: counted");
}

TEST_F(LogServiceTest, FailingHandlerDoesNotStopTheOthers)
{
    struct Throwing final : ILogHandler
    {
        void LogMessage(LogLevel, std::string_view) override { throw std::runtime_error("handler broke"); }
    };
    LogService service;
    // Registered ahead of m_handler, so that delivery in this order reaches the recording handler
    // only if the exception is caught for each handler separately. The caller of Info must not see
    // it either.
    service.RegisterLogHandler(std::make_shared<Throwing>());
    service.RegisterLogHandler(m_handler);
    EXPECT_NO_THROW(InternalLogHandler(LogOptions::Basic, &service).Info("still"));
    ASSERT_EQ(m_handler->Lines.size(), 1u);
}

} // namespace
} // namespace Corvane::Platform::Analytics::Telemetry::Logging
