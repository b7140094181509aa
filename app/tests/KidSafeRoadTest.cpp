/*
 * Runs the whole client with the kid-safe login on a fresh data folder and judges it by its exit
 * code, its captured log lines and the files it leaves. A second run on the same folder shows what
 * the first one stored. The capture has to exist before the run it observes, and the folder lives
 * as long as one test. The last test needs no client: it gives an age gate a fixed device and
 * checks the wording of its log line.
 */
#include "roads/login/KidSafeRoad.h"

#include "app/ClientApp.h"
#include "app/tests/FreshDataDir.h"
#include "app/tests/WebLines.h"
#include "boot/login/LoginState.h"
#include "core/tests/LogCapture.h"
#include "engine/FileStore.h"
#include "login/providers/AgeGate.h"
#include "platform/mirrin/IDeviceManager.h"
#include "plugin/fakegame/web/FakeKidSafeService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace Ruvadi::App
{
namespace
{

using Testing::FreshDataDir;

// The base64url text of an unsigned token's header: the start of every access token the fake issues.
constexpr const char* kUnsignedJwtStart = "eyJhbGciOiJub25l";

AppOptions KidSafeRun(const std::filesystem::path& dataDir)
{
    AppOptions options;
    options.DataDir = dataDir.string();
    options.Login = "kidsafe";
    return options;
}

class KidSafeRoadRun : public testing::Test
{
protected:
    void SetUp() override
    {
        // The test's name is part of the folder's name, so tests of this fixture do not share
        // stored logins.
        m_dataDir = FreshDataDir(std::string("ruvadi-kidsafe-road-") +
                                 testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { std::filesystem::remove_all(m_dataDir); }

    // The index of the first captured line that contains the text; the line count when none does.
    static std::size_t FirstLine(const Core::Testing::LogCapture& capture, std::string_view text)
    {
        const auto texts = capture.Texts();
        // The distance from the start is the index, and a text that is nowhere gives texts.size().
        // In an order check with EXPECT_LT a missing first line therefore fails, as its index is
        // not below any other.
        return static_cast<std::size_t>(std::find_if(texts.begin(), texts.end(),
                                                     [&](const std::string& line)
                                                     { return line.find(text) != std::string::npos; }) -
                                        texts.begin());
    }

    std::filesystem::path m_dataDir;
};

TEST_F(KidSafeRoadRun, TheFirstStartPassesTheAgeGateAndSignsInTheChildTheNextUsesTheStoredToken)
{
    {
        // The inner scope ends this capture before the second run, so the counts further down see
        // only that run's lines.
        Core::Testing::LogCapture capture;
        // The client is a temporary, destroyed at the end of this statement; the second start
        // shares nothing with it but what is on disk and in the process.
        EXPECT_EQ(ClientApp(KidSafeRun(m_dataDir)).Run(), 0);
        EXPECT_EQ(capture.Containing("I [app] fake web: GET /v1/countries/child-age -> 200").size(), 1u);
        EXPECT_EQ(capture.Containing("I [app] age gate: country NL, minimum age 16").size(), 1u);
        EXPECT_EQ(capture.Containing("I [app] fake web: POST /oauth/token -> 200").size(), 1u);
        EXPECT_EQ(capture.Containing("I [app] login super_awesome -> Authorized").size(), 1u);
        // Both lines were counted once above, so neither index is the not-found value and the
        // comparison is a true order of events.
        EXPECT_LT(FirstLine(capture, "age gate: country"), FirstLine(capture, "fake web: POST /oauth/token"))
            << "the login waits for the age gate";
        EXPECT_EQ(capture.Containing("I [app.plugin] session event Authorized").size(), 1u);
    }
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(KidSafeRun(m_dataDir)).Run(), 0);
    EXPECT_EQ(capture.Containing("I [app] login cached super_awesome -> Authorized").size(), 1u);
    // Only the configuration query: the stored token is still valid.
    EXPECT_EQ(Testing::WebLinesBesideTheUploads(capture), 1u);
    EXPECT_EQ(capture.Containing("I [app] fake web: POST /ccs -> 200").size(), 1u);
    EXPECT_TRUE(capture.Containing("age gate:").empty()) << "only before the first login of the data folder";
    EXPECT_EQ(capture.Containing("I [app.plugin] session event Authorized").size(), 1u);
}

TEST_F(KidSafeRoadRun, ThePasswordAndTheTokenAreInNoLineAndNoFileOfTheDataFolder)
{
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(KidSafeRun(m_dataDir)).Run(), 0);
    // The login has to have happened first; without it the searches for the password and the token
    // would find nothing and prove nothing.
    ASSERT_EQ(capture.Containing("login super_awesome -> Authorized").size(), 1u);
    const std::string password(Plugin::FakeGame::FakeKidSafeService::kChildPassword);
    EXPECT_TRUE(capture.Containing(password).empty());
    EXPECT_TRUE(capture.Containing(kUnsignedJwtStart).empty());
    // Counts the files really searched, so that an empty folder cannot pass the loop unnoticed.
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_dataDir))
    {
        if (!entry.is_regular_file())
            continue;
        ++files;
        const auto read = Engine::FileStore::Read(entry.path());
        // A failed read stops the test, because empty bytes would pass the two searches below.
        ASSERT_TRUE(read.Result.Ok()) << entry.path();
        EXPECT_EQ(read.Bytes.find(password), std::string::npos) << entry.path();
        EXPECT_EQ(read.Bytes.find(kUnsignedJwtStart), std::string::npos) << entry.path();
    }
    EXPECT_GT(files, 0);
}

// A device with fixed answers: country US, language en, time zone UTC. Location and heading are
// default values and listeners are dropped, so the country is what the gate's line can show of it.
class DeviceInUs final : public Corvane::Platform::Mirrin::IDeviceManager
{
public:
    std::int64_t AddLocationUpdate(Corvane::Platform::Mirrin::LocationListener) override { return 0; }
    void RemoveLocationUpdate(std::int64_t) override {}
    [[nodiscard]] Corvane::Platform::Mirrin::CompassHeading CurrentHeading() const override { return {}; }
    [[nodiscard]] Corvane::Platform::Mirrin::Location CurrentLocation() const override { return {}; }
    [[nodiscard]] std::string CountryCode() const override { return "US"; }
    [[nodiscard]] std::string LanguageCode() const override { return "en"; }
    [[nodiscard]] std::string Timezone() const override { return "UTC"; }
};

TEST(KidSafeRoad, TheAgeGateLineSaysWhenItFellBackToTheDevice)
{
    const DeviceInUs device;
    // The gate is constructed but never asks the service, so it has no answer and the line takes
    // its fallback form: the device's US with a minimum age of 13, where the run above got NL and
    // 16.
    const Corvane::Platform::Auth::AgeGate gate(device, Boot::Login::LoginState::kAgeGateTimeoutMs);
    EXPECT_EQ(KidSafeRoad::AgeGateLine(gate),
              "age gate: country US, minimum age 13 (the device's country: the kid-safe service gave no answer)");
}

} // namespace
} // namespace Ruvadi::App
