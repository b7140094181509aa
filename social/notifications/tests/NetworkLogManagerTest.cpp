// The log forwarding: one non-fatal report per published line while the push client is ready and the reporter
// collects, the errors among them counted apart; nothing for lines that are not published, before the push client
// is ready or with collection off; no report of what the reporter logs while reporting; and reports from several
// threads at once.

#include "social/notifications/NetworkLogManager.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/tests/RecordingSystems.h"
#include "social/notifications/FakeCrashReporter.h"
#include "social/notifications/IFirebaseManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Ruvadi::Social::Notifications
{
namespace
{

// Stands in for the push system. The flag is atomic because reports may read it from several
// threads, and it starts true so that a test must turn readiness off explicitly.
class ReadyFlag final : public IFirebaseManager
{
public:
    [[nodiscard]] std::string PushToken() const override { return {}; }
    [[nodiscard]] bool IsReadyToUse() const override { return Ready.load(); }
    std::atomic<bool> Ready{true};
};

// A line logged through Errors or Verbose reaches Manager, which passes it to Reporter if Push is
// ready and collection is on. The replacements are declared before Manager so that they exist when
// it is constructed and are still there when it is destroyed.
class NetworkLogManagerTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(Manager.Startup(0.0f), Core::RepeatCall::Done); }

    Core::Testing::RecordingSystems Systems;
    Core::Singleton<Core::ISystemManager>::Restore SystemsSwap = Core::Singleton<Core::ISystemManager>::Temp(Systems);
    std::shared_ptr<FakeCrashReporter> Reporter = std::make_shared<FakeCrashReporter>();
    std::shared_ptr<ReadyFlag> Push = std::make_shared<ReadyFlag>();
    Core::Singleton<ICrashReporter>::Restore ReporterSwap = Core::Singleton<ICrashReporter>::Temp(Reporter);
    Core::Singleton<IFirebaseManager>::Restore PushSwap = Core::Singleton<IFirebaseManager>::Temp(Push);
    NetworkLogManager Manager;
    // The two groups differ in level: Errors drops whatever is below Error, while Verbose lets
    // through even Trace, leaving any further filtering to what is published.
    const Core::LogGroup& Errors = Core::LogGroup::Create("test.forwarded_errors", Core::LogLevel::Error);
    const Core::LogGroup& Verbose = Core::LogGroup::Create("test.forwarded_verbose", Core::LogLevel::Trace);
};

TEST_F(NetworkLogManagerTest, RegistersAfterTheAuthSystem)
{
    EXPECT_EQ(Systems.Dependencies["network_log_manager"], (std::vector<std::string>{"auth_manager"}));
}

TEST_F(NetworkLogManagerTest, ReportsEachPublishedLineOnceWithItsText)
{
    // The report carries the finished text, with {0} already replaced by 12.
    Errors.Error("lost the map tile {0}", 12);
    Verbose.Info("an info line");
    EXPECT_EQ(Reporter->Reports(), (std::vector<std::string>{"lost the map tile 12", "an info line"}));
}

struct ErrorCountCase
{
    const char* Name;
    Core::LogLevel Level;
    // Either 0 or 1, as the test logs one line per case.
    std::size_t ErrorReports;
};

class ForwardedLevels : public NetworkLogManagerTest, public testing::WithParamInterface<ErrorCountCase>
{
};

// Every published line is a report; only those of Error and above count as the errors the reporter is for.
TEST_P(ForwardedLevels, EveryLineIsReportedAndOnlyErrorsCountAsErrors)
{
    // Logged through Verbose so that the group's own level holds back none of the cases.
    Verbose.Log(GetParam().Level, "a line");
    EXPECT_EQ(Reporter->Reports(), std::vector<std::string>{"a line"});
    EXPECT_EQ(Reporter->ErrorReportCount(), GetParam().ErrorReports);
}

// The border lies between Warning, which counts 0, and Error, which counts 1.
INSTANTIATE_TEST_SUITE_P(Cases, ForwardedLevels,
                         testing::Values(ErrorCountCase{"Info", Core::LogLevel::Info, 0},
                                         ErrorCountCase{"Warning", Core::LogLevel::Warning, 0},
                                         ErrorCountCase{"Error", Core::LogLevel::Error, 1},
                                         ErrorCountCase{"Assert", Core::LogLevel::Assert, 1},
                                         ErrorCountCase{"Exception", Core::LogLevel::Exception, 1},
                                         ErrorCountCase{"Fatal", Core::LogLevel::Fatal, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(FakeCrashReporter, CountsAnExceptionThatIsNoForwardedLineAsAnError)
{
    FakeCrashReporter reporter;
    // A plain runtime_error carries no log level, so it counts as an error. The Info line after it
    // does not, giving two reports and one error.
    reporter.LogException(std::runtime_error("thrown"));
    reporter.LogException(NetworkLogManager::ClientException("a line", Core::LogLevel::Info));
    EXPECT_EQ(reporter.ReportCount(), 2U);
    EXPECT_EQ(reporter.ErrorReportCount(), 1U);
}

TEST_F(NetworkLogManagerTest, LinesThatAreNotPublishedAreNotReported)
{
    // Verbose accepts these two levels, so they are missing because they are not published. The
    // warning below is missing for another reason: its group's level.
    Verbose.Trace("trace");
    Verbose.Debug("debug");
    Errors.Warning("below the group's level");
    EXPECT_EQ(Reporter->ReportCount(), 0U);
}

TEST_F(NetworkLogManagerTest, NothingIsReportedBeforeThePushClientIsReadyOrWithCollectionOff)
{
    Push->Ready = false;
    Errors.Error("before ready");
    // Turning readiness on does not bring back the earlier line: it was dropped, not queued, and
    // the count stays 0.
    Push->Ready = true;
    Reporter->SetCrashlyticsCollectionEnabled(false);
    Errors.Error("collection off");
    EXPECT_EQ(Reporter->ReportCount(), 0U);
    {
        // Replaces the push system with null for this block only. Collection is switched on again,
        // so the missing push system is the one obstacle left.
        const auto noPush = Core::Singleton<IFirebaseManager>::Temp(std::shared_ptr<IFirebaseManager>());
        Reporter->SetCrashlyticsCollectionEnabled(true);
        Errors.Error("no push system");
    }
    EXPECT_EQ(Reporter->ReportCount(), 0U);
}

TEST_F(NetworkLogManagerTest, WhatTheReporterLogsWhileReportingIsNotReportedAgain)
{
    // The reporter logs an error through a group that is itself forwarded. Without a guard in the
    // manager this would report itself without end.
    Reporter->SetOnReport([this](const std::string& text) { Errors.Error("reported: {0}", text); });
    Errors.Error("the game's line");
    EXPECT_EQ(Reporter->Reports(), (std::vector<std::string>{"the game's line"}));
}

TEST_F(NetworkLogManagerTest, StopsAtShutdown)
{
    // Shutdown undoes the forwarding that SetUp started; the line is still logged but reaches no
    // reporter.
    ASSERT_EQ(Manager.Shutdown(0.0f), Core::RepeatCall::Done);
    Errors.Error("after shutdown");
    EXPECT_EQ(Reporter->ReportCount(), 0U);
}

TEST_F(NetworkLogManagerTest, FourThreadsReportEveryLineOnce)
{
    constexpr int kThreads = 4;
    constexpr int kLines = 2'000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [t]
            {
                for (int i = 0; i < kLines; ++i)
                    NetworkLogManager::Report(Core::LogGroup::EvtLog{
                        .Level = Core::LogLevel::Error, .Message = std::to_string(t), .Group = "g", .Stack = {}});
            });
    // All threads are joined before the reports are read, so the copy taken below is complete.
    for (auto& thread : threads)
        thread.join();
    const auto reports = Reporter->Reports();
    ASSERT_EQ(reports.size(), static_cast<std::size_t>(kThreads * kLines));
    // The total of 8000 could hide one thread's lost line behind another's duplicate; 2000 per
    // thread cannot.
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(std::count(reports.begin(), reports.end(), std::to_string(t)), kLines);
}

} // namespace
} // namespace Ruvadi::Social::Notifications
