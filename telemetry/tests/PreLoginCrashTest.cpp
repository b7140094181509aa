// Processes killed with SIGKILL in the middle of an upload: while the POST stalls at the gateway, and while an
// upload run merges the stored files (before and after its merged file is written). A new process on the same
// folder then delivers every record at least once, counted by RecordId at the gateway. The killed processes are
// fresh executables (PreLoginCrashChild), so none inherits a lock of this test's threads.

#include "telemetry/tests/PreLoginCrashProcess.h"
#include "telemetry/tests/PreLoginFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace Corvane::Platform::Analytics::Telemetry::Testing
{
namespace
{
using Answer = Ruvadi::Plugin::FakeGame::FakeWebAnswer;
using Web = Ruvadi::Plugin::FakeGame::FakeWebServer;

class PreLoginCrashTest : public PreLoginFixture
{
protected:
    [[nodiscard]] CrashProcess::Where Where() const { return {Folder(), Endpoint(), m_web->CaFile(), kKey}; }

    // Starts the child in a mode; waitUntil (when given) says when the test kills it; returns its wait status.
    int RunChild(const char* mode, const std::function<bool()>& killWhen = {})
    {
        const auto where = Where();
        const std::string folder = where.Folder.string();
        std::vector<const char*> args = {
            RUVADI_PRELOGIN_CRASH_CHILD, mode,   folder.c_str(), where.Endpoint.c_str(), where.CaFile.c_str(),
            where.Key.c_str(),           nullptr};
        pid_t child = 0;
        EXPECT_EQ(::posix_spawn(&child, args[0], nullptr, nullptr, const_cast<char**>(args.data()), environ), 0);
        if (killWhen)
        {
            // Bounded: a child that never gets there is killed all the same, and the expectations then fail.
            for (int i = 0; i < 30000 && !killWhen(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ::kill(child, SIGKILL);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        return status;
    }
    [[nodiscard]] std::set<std::int64_t> DeliveredTags() const
    {
        std::set<std::int64_t> tags;
        for (const auto& record : m_web->Analytics().Records())
            if (const auto message = CrashTracking::ParseFrom(std::string_view(record.EncodedMessage)))
                tags.insert(message->PreAgeGateMetadata.Get().ClientTimestampMs);
        return tags;
    }
    static bool KilledBySigkill(int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }
};

TEST_F(PreLoginCrashTest, KilledProcessesLoseNoRecord)
{
    // The first child's POST is held by the gateway; it is killed while waiting for the answer.
    m_web->Script(Web::kAnalyticsUploadPath, {Answer::WithFault(Answer::Fault::Stall)});
    EXPECT_TRUE(KilledBySigkill(RunChild("stall", [this] { return m_web->StalledRequests() > 0; })));
    EXPECT_EQ(m_web->StalledRequests(), 1U);
    EXPECT_EQ(StoredFiles(), 1U);

    // The next two die in their first upload run, which merges that file: before the merged file is written, and
    // after it is written but before the file it merged is deleted (which leaves both).
    EXPECT_TRUE(KilledBySigkill(RunChild("merged-write")));
    EXPECT_EQ(StoredFiles(), 1U);
    EXPECT_TRUE(KilledBySigkill(RunChild("first-delete")));
    EXPECT_EQ(StoredFiles(), 2U);

    CrashProcess last(Where(), DyingStorage::DieAt::Never);
    last.Record({30});
    last.Queue->Flush();
    EXPECT_EQ(DeliveredTags(), (std::set<std::int64_t>{1, 2, 3, 30}));
    for (const auto& [id, times] : m_web->Analytics().RecordCounts())
    {
        EXPECT_GE(times, 1) << id;
    }
    EXPECT_EQ(m_web->Analytics().RecordCounts().size(), 4U); // each record once per RecordId, repeats aside
    EXPECT_EQ(StoredFiles(), 0U);
}

} // namespace
} // namespace Corvane::Platform::Analytics::Telemetry::Testing
