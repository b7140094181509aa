#pragma once
// A data folder of this test process alone, removed before use: ctest runs the cases of one suite in parallel
// processes, and each run of the client holds its folder with a lock. RoadTest gives each case of a road's tests
// its own such folder and the options of a run on it.

#include "app/ClientApp.h"
#include "app/common/AppOptions.h"
#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace Ruvadi::App::Testing
{

inline std::filesystem::path FreshDataDir(const std::string& name)
{
    const auto dir = std::filesystem::path(testing::TempDir()) / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

// One whole run of the client: every line it logged and its exit code.
struct CapturedRun
{
    std::vector<std::string> Lines;
    int Exit = -1;
};

inline CapturedRun RunCapturingLines(const AppOptions& options)
{
    Core::Testing::LogCapture capture;
    CapturedRun run;
    run.Exit = ClientApp(options).Run();
    run.Lines = capture.Texts();
    return run;
}

// A guest's run on the given data folder.
inline CapturedRun RunGuest(const std::filesystem::path& dataDir)
{
    AppOptions options;
    options.DataDir = dataDir.string();
    options.Login = "guest";
    return RunCapturingLines(options);
}

// The fixture of the road tests: a fresh data folder per case (named after the suite's prefix and the case),
// removed afterwards, and Options(login) for a run on it.
class RoadTest : public testing::Test
{
protected:
    explicit RoadTest(std::string prefix) : m_prefix(std::move(prefix)) {}
    void SetUp() override
    {
        m_dataDir = FreshDataDir(m_prefix + testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { std::filesystem::remove_all(m_dataDir); }

    [[nodiscard]] AppOptions Options(const char* login) const
    {
        AppOptions options;
        options.DataDir = m_dataDir.string();
        options.Login = login;
        return options;
    }

    std::filesystem::path m_dataDir;

private:
    std::string m_prefix;
};

} // namespace Ruvadi::App::Testing
