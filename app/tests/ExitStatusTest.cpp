#include "app/ClientApp.h"
#include "app/DataFolderLock.h"
#include "app/tests/FreshDataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Ruvadi::App
{
namespace
{

using Testing::FreshDataDir;

struct ExitCase
{
    const char* Name;
    std::function<void(AppOptions&, const std::filesystem::path& dataDir)> Arrange;
    int ExitCode;
    const char* LastLine = ""; // the start of the run's last line; empty: not checked
};

class ClientExitStatus : public testing::TestWithParam<ExitCase>
{
};

TEST_P(ClientExitStatus, SaysWhetherTheRunDidItsJob)
{
    const auto dataDir = FreshDataDir(std::string("ruvadi-exit-") + GetParam().Name);
    AppOptions options;
    options.DataDir = dataDir.string();
    GetParam().Arrange(options, dataDir);
    const auto run = Testing::RunCapturingLines(options);
    EXPECT_EQ(run.Exit, GetParam().ExitCode);
    if (*GetParam().LastLine != '\0')
    {
        ASSERT_FALSE(run.Lines.empty());
        EXPECT_EQ(run.Lines.back().rfind(GetParam().LastLine, 0), 0u) << run.Lines.back();
    }
    std::filesystem::remove_all(dataDir);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClientExitStatus,
    testing::Values(
        ExitCase{"RoadComplete", [](AppOptions&, const auto&) {}, 0, "I [app] map ready at frame "},
        ExitCase{"NoSessionAskedFor", [](AppOptions& o, const auto&) { o.Login = "none"; }, 0},
        ExitCase{"RoadCutByTheFrames", [](AppOptions& o, const auto&) { o.Frames = 5; }, 1},
        // Cut while the templates load (a first start pages them in frames 45 to 49): the systems still stop, and
        // the login's auth service goes before the plug-in's session manager it borrows.
        ExitCase{"RoadCutWhileTheTemplatesLoad", [](AppOptions& o, const auto&) { o.Frames = 47; }, 1},
        ExitCase{"PlugInMissing", [](AppOptions& o, const auto&) { o.PluginDir = "/nonexistent"; }, 1},
        ExitCase{"LocationPromptNeverAccepted", [](AppOptions& o, const auto&) { o.Scenario = "no-prompt"; }, 1},
        ExitCase{"ClientUpgradeAskedFor", [](AppOptions& o, const auto&) { o.Scenario = "ccs-upgrade"; }, 1},
        ExitCase{"DataFolderIsAFile",
                 [](AppOptions&, const std::filesystem::path& dir) { std::ofstream(dir.string()) << "x"; }, 1},
        // A step asked for that cannot do its work fails the run even though the landing ran.
        ExitCase{"UnknownFight", [](AppOptions& o, const auto&) { o.Fight = "NoSuchFight"; }, 1,
                 "E [app] step fight failed: fight NoSuchFight: not built: "},
        ExitCase{"UnknownQuest", [](AppOptions& o, const auto&) { o.Quest = "NoSuchQuest"; }, 1,
                 "E [app] step quest failed: quest NoSuchQuest: add failed"},
        ExitCase{"UnknownReality", [](AppOptions& o, const auto&) { o.SwitchReality = "NoSuch"; }, 1,
                 "E [app] step reality switch failed: reality switch to NoSuch failed"},
        // A step still at work when the frames run out did not do its work (the landing's popups are read by then).
        ExitCase{"StepTheFramesCutShort",
                 [](AppOptions& o, const auto&)
                 {
                     o.PlaySeconds = 120;
                     o.Frames = 1200;
                 },
                 1, "E [app] step play seconds failed: still pending after 1200 frames"},
        // An import the frames cut short fails only as the systems stop (its onboarding is cancelled): that failure
        // counts, and its reason is the one given (not the frames that ran out before it).
        ExitCase{"StepFailedWhileTheSystemsStop",
                 [](AppOptions& o, const auto&)
                 {
                     o.ContactImport = "accept";
                     o.Frames = 150;
                 },
                 1, "E [app] step contacts failed: the contact import's onboarding failed"},
        ExitCase{"BundleNotDownloaded",
                 [](AppOptions& o, const auto&)
                 {
                     o.DownloadAll = true;
                     o.ContentFault = "error";
                 },
                 1, "E [app] step download-all failed: 1 bundles failed, "},
        // The fullest text a code holds is a code too fine for the camera's 256 pixels: not read back.
        ExitCase{"QrCodeNotReadBack",
                 [](AppOptions& o, const auto&)
                 {
                     o.Login = "none";
                     o.Qr = std::string(1273, 'q');
                 },
                 1, "E [app] step qr failed: QR round trip failed"},
        ExitCase{"AllBundlesDownloaded", [](AppOptions& o, const auto&) { o.DownloadAll = true; }, 0,
                 "I [app] map ready at frame "},
        // The Google login is the Google provider's fake, in the editor run or not.
        ExitCase{"GoogleWithoutTheEditor", [](AppOptions& o, const auto&) { o.Login = "google"; }, 0,
                 "I [app] map ready at frame "},
        ExitCase{"GoogleInTheEditor",
                 [](AppOptions& o, const auto&)
                 {
                     o.Login = "google";
                     o.Editor = true;
                 },
                 0, "I [app] map ready at frame "},
        // The configuration service is offline once; the product's 60 s retry fits the scenario's own budget.
        ExitCase{"OfflineOnceInItsDefaultRun", [](AppOptions& o, const auto&) { o.Scenario = "ccs-offline"; }, 0,
                 "I [app] map ready at frame "}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(DataFolderLock, MakesTheFolderPrivateToTheUser)
{
    const auto dir = FreshDataDir("ruvadi-lock-mode") / "nested";
    auto lock = DataFolderLock::Acquire(dir.string());
    ASSERT_TRUE(lock) << lock.Error().Message;
    struct stat info
    {
    };
    ASSERT_EQ(::stat(dir.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((dir / DataFolderLock::kLockFile).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    lock->reset();
    std::filesystem::remove_all(dir.parent_path());
}

TEST(DataFolderLock, ASecondHolderIsRefusedUntilTheFirstLetsGo)
{
    const auto dir = FreshDataDir("ruvadi-lock-twice");
    auto first = DataFolderLock::Acquire(dir.string());
    ASSERT_TRUE(first);
    const auto second = DataFolderLock::Acquire(dir.string());
    ASSERT_FALSE(second);
    EXPECT_NE(second.Error().Message.find("in use by another client"), std::string::npos);
    first->reset();
    EXPECT_TRUE(DataFolderLock::Acquire(dir.string()));
    std::filesystem::remove_all(dir);
}

TEST(DataFolderLock, AClientInAnotherProcessIsRefusedAndTheHoldersFilesStay)
{
    const auto dir = FreshDataDir("ruvadi-lock-process");
    auto held = DataFolderLock::Acquire(dir.string());
    ASSERT_TRUE(held);
    std::ofstream(dir / "player.prefs") << "kept\n";

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // A second client on the same folder: it must stop at once with exit status 1.
        AppOptions options;
        options.DataDir = dir.string();
        options.Login = "none";
        ::_exit(ClientApp(options).Run());
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream prefs(dir / "player.prefs");
    std::string line;
    std::getline(prefs, line);
    EXPECT_EQ(line, "kept");
    held->reset();
    std::filesystem::remove_all(dir);
}

struct LockFileCase
{
    const char* Name;
    std::function<void(const std::filesystem::path& lockFile)> Plant;
    const char* Said;
};

class DataFolderLockFile : public testing::TestWithParam<LockFileCase>
{
};

// Something other than a plain file where the lock belongs is refused, named, and left as it is.
TEST_P(DataFolderLockFile, RefusesWhatIsNotAPlainFile)
{
    const auto dir = FreshDataDir(std::string("ruvadi-lock-file-") + GetParam().Name);
    std::filesystem::create_directories(dir);
    const auto lockFile = dir / DataFolderLock::kLockFile;
    GetParam().Plant(lockFile);

    const auto lock = DataFolderLock::Acquire(dir.string());
    ASSERT_FALSE(lock);
    EXPECT_NE(lock.Error().Message.find(lockFile.string()), std::string::npos) << lock.Error().Message;
    EXPECT_NE(lock.Error().Message.find(GetParam().Said), std::string::npos) << lock.Error().Message;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(lockFile)));
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderLockFile,
    testing::Values(
        LockFileCase{"Folder", [](const auto& file) { std::filesystem::create_directory(file); }, "a folder"},
        LockFileCase{"Fifo", [](const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "not a plain file"},
        LockFileCase{"Link",
                     [](const auto& file)
                     {
                         std::ofstream(file.string() + ".target") << "x";
                         std::filesystem::create_symlink(file.string() + ".target", file);
                     },
                     "a symbolic link"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::App
