/*
 * Checks how MirrinInit brings up the Mirrin plug-in: when it prompts for location permission,
 * which settings it hands to the plug-in starter, and how its static helpers turn plug-in log
 * levels and map entities into the game's own types. Startup is called repeatedly until it answers
 * Done; as long as the permission preference is unset it answers Again and starts nothing. The
 * fixture builds on BootChainFixture, whose m_starter records the starts, and plays the player's
 * part by writing that preference. The log and parser tests call static functions and need no
 * fixture.
 */
#include "boot/MirrinInit.h"

#include "boot/EvtMirrinLocationAndroidPrompt.h"
#include "boot/tests/BootTestFakes.h"
#include "core/ChList.h"
#include "core/PlayerPrefsHelper.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "login/providers/CorvaneAuthPlugin.h"
#include "protocol/inventory/MapObjectEntity.msg.h"
#include "protocol/inventory/PlexoEntity.msg.h"

#include <gtest/gtest.h>

namespace Ruvadi::Boot::Testing
{
namespace
{

namespace Mirrin = Corvane::Platform::Mirrin;

// Gives a view, not a copy, so the string must outlive the span; the callers keep their bytes in a
// named local for that reason.
std::span<const std::uint8_t> Bytes(const std::string& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

class MirrinInitTest : public BootChainFixture
{
protected:
    void SetUp() override
    {
        BootChainFixture::SetUp();
        // The prompt event stays set after a start, so one left by an earlier test would be
        // counted as soon as CountPrompts subscribes.
        Core::StaticCh<EvtMirrinLocationAndroidPrompt>::Clear();
    }
    void TearDown() override
    {
        // The handler captures this, so it is detached before the base fixture is taken down.
        m_prompts.Dispose();
        Core::StaticCh<EvtMirrinLocationAndroidPrompt>::Clear();
        BootChainFixture::TearDown();
    }
    void AcceptPrompt()
    {
        // Writes the preference and nothing else; the prompt event is left as it is, and
        // MirrinInit notices the change on its next Startup.
        Core::PlayerPrefsHelper::SetBool(m_runtime->Prefs(),
                                         Core::PlayerPrefsHelper::LOCATION_PERMISSION_ASKED_ONCE_KEY, true);
    }
    void CountPrompts()
    {
        // Has to run before the first Startup. A channel that is already set calls a new handler
        // at once, so a later subscription would count the stored event instead of how often it
        // was set.
        m_prompts = Core::StaticCh<EvtMirrinLocationAndroidPrompt>::Subscribe(
            [this](const EvtMirrinLocationAndroidPrompt&) { ++m_promptCount; });
    }

    Core::ChList m_prompts;
    int m_promptCount = 0;
};

TEST_F(MirrinInitTest, PromptIsSetOnceAndThePluginStartsOnTheCallAfterAcceptance)
{
    MirrinInit init;
    CountPrompts();
    EXPECT_EQ(init.Startup(0), Core::RepeatCall::Again);
    EXPECT_EQ(init.Startup(0.03F), Core::RepeatCall::Again);
    EXPECT_EQ(init.Startup(0.03F), Core::RepeatCall::Again);
    // Three calls without an answer from the player give one prompt, not three.
    EXPECT_EQ(m_promptCount, 1);
    EXPECT_TRUE(m_starter->Starts.empty());
    AcceptPrompt();
    // A single call after acceptance does the rest: it starts the plug-in and registers both
    // singletons, the device manager being the plug-in's own object and not a separate one.
    EXPECT_EQ(init.Startup(0.03F), Core::RepeatCall::Done);
    EXPECT_EQ(m_starter->Starts.size(), 1U);
    ASSERT_NE(Core::Singleton<Mirrin::IMirrinPlugin>::Get(), nullptr);
    EXPECT_EQ(Core::Singleton<Mirrin::IDeviceManager>::Get(),
              &Core::Singleton<Mirrin::IMirrinPlugin>::Get()->DeviceManager());
    // The prompt event stays set; a later start finds the plug-in running and starts nothing.
    EXPECT_TRUE(Core::StaticCh<EvtMirrinLocationAndroidPrompt>::HasValue());
    EXPECT_EQ(init.Startup(0), Core::RepeatCall::Done);
    EXPECT_EQ(m_starter->Starts.size(), 1U);
    EXPECT_EQ(m_promptCount, 1);
}

TEST_F(MirrinInitTest, AcceptedPromptStartsInTheFirstCallWithoutAPrompt)
{
    AcceptPrompt();
    auto authPlugin = std::make_shared<Corvane::Platform::Auth::CorvaneAuthPlugin>();
    // Given a path beforehand so that the reset can be seen: after Startup the path has to be
    // gone.
    authPlugin->Initialize({std::string("stale.rc")});
    auto authSwap = Core::Singleton<Corvane::Platform::Auth::ICorvaneAuthPlugin>::Temp(authPlugin);
    MirrinInit init;
    CountPrompts();
    EXPECT_EQ(init.Startup(0), Core::RepeatCall::Done);
    EXPECT_EQ(m_promptCount, 0);
    EXPECT_TRUE(init.IsInitialized());
    // The auth plug-in layer starts with an empty context.
    EXPECT_FALSE(authPlugin->DesktopRcPath().has_value());
}

TEST_F(MirrinInitTest, StartSettingsAreTheGamesOwn)
{
    Engine::AppInfo app;
    app.Version = "0.12.0";
    UseApp(app);
    AcceptPrompt();
    MirrinInit init;
    ASSERT_EQ(init.Startup(0), Core::RepeatCall::Done);
    ASSERT_EQ(m_starter->Starts.size(), 1U);
    const auto& info = m_starter->Starts[0];
    EXPECT_EQ(info.ProductName, "Ruvadi");
    EXPECT_EQ(info.ProductVersion, "0.12.0");
    EXPECT_EQ(info.DefaultLogLevel, Mirrin::LogLevel::Verbose);
    // Both callbacks have to be set, while the three settings after them must stay empty or false;
    // turning one of those on would change how the plug-in starts and shows up here.
    EXPECT_TRUE(info.LogHandler);
    EXPECT_TRUE(info.GameEntityParser);
    EXPECT_FALSE(info.OnPlatformSyncRequested);
    EXPECT_FALSE(info.InitializeMapTileStreamService);
    EXPECT_FALSE(info.DeferLocationPermissionRequest);
}

struct HalvoCase
{
    const char* Name;
    bool DevelopmentBuild;
    // Whether the diagnostics call is expected in the call log.
    bool Started;
};

class DiagnosticsPort : public MirrinInitTest, public testing::WithParamInterface<HalvoCase>
{
};

TEST_P(DiagnosticsPort, OpensOnlyInDevelopmentBuilds)
{
    Engine::AppInfo app;
    app.IsDebugBuild = GetParam().DevelopmentBuild;
    UseApp(app);
    AcceptPrompt();
    MirrinInit init;
    ASSERT_EQ(init.Startup(0), Core::RepeatCall::Done);
    // The call is looked up by name and argument together, so a changed port fails the development
    // case. The whole log is printed on failure.
    EXPECT_EQ(CallLog().find("KestroPluginStartHalvo 1234") != std::string::npos, GetParam().Started) << CallLog();
}

INSTANTIATE_TEST_SUITE_P(Cases, DiagnosticsPort,
                         testing::Values(HalvoCase{"Development", true, true}, HalvoCase{"Release", false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct LevelCase
{
    const char* Name;
    Mirrin::LogLevel Plugin;
    Core::LogLevel Game;
};

class LogBridge : public testing::TestWithParam<LevelCase>
{
};

TEST_P(LogBridge, MapsThePluginLevel)
{
    EXPECT_EQ(MirrinInit::GameLevel(GetParam().Plugin), GetParam().Game);
}

// Four levels map to their namesakes. Verbose, Off and a number outside the enum, 42, all end at
// Trace, so the mapping has an answer for a level the game does not know.
INSTANTIATE_TEST_SUITE_P(Cases, LogBridge,
                         testing::Values(LevelCase{"Fatal", Mirrin::LogLevel::Fatal, Core::LogLevel::Fatal},
                                         LevelCase{"Error", Mirrin::LogLevel::Error, Core::LogLevel::Error},
                                         LevelCase{"Warning", Mirrin::LogLevel::Warning, Core::LogLevel::Warning},
                                         LevelCase{"Info", Mirrin::LogLevel::Info, Core::LogLevel::Info},
                                         LevelCase{"Verbose", Mirrin::LogLevel::Verbose, Core::LogLevel::Trace},
                                         LevelCase{"Off", Mirrin::LogLevel::Off, Core::LogLevel::Trace},
                                         LevelCase{"Unknown", static_cast<Mirrin::LogLevel>(42),
                                                   Core::LogLevel::Trace}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(MirrinInitLogBridge, WritesTheLineUnchangedIntoTheMirrinGroup)
{
    Core::Testing::LogCapture capture;
    // A Fatal line from the plug-in is written like any other and does not end the process: the
    // next call still runs.
    MirrinInit::OnMirrinLog(Mirrin::LogLevel::Fatal, "native went away");
    MirrinInit::OnMirrinLog(Mirrin::LogLevel::Verbose, "chatter");
    EXPECT_EQ(capture.Containing("native went away").size(), 1U);
    EXPECT_TRUE(capture.Containing("chatter").empty()); // Trace is below the group's level
    EXPECT_EQ(MirrinInit::MirrinLog().Name(), "mirrin");
}

TEST(MirrinInitEntityParser, GivesTheMessageOfTheKindThatIsSet)
{
    Protos::PlexoMapEntity entity;
    // Touching the poi member also selects it as the kind that is set. ParseEntity then returns
    // the inner message, not the PlexoMapEntity around it.
    entity.MutablePoi().Id = "poi-7";
    const auto bytes = entity.ToByteArray();
    const auto parsed = MirrinInit::ParseEntity("guid", Bytes(bytes));
    const auto* poi = parsed.As<Protos::ClientStaticMapObjectProto>();
    ASSERT_NE(poi, nullptr);
    EXPECT_EQ(poi->Id, "poi-7");
}

TEST(MirrinInitEntityParser, NoKindOrBadBytesGiveNoEntity)
{
    const auto empty = Protos::PlexoMapEntity().ToByteArray();
    EXPECT_FALSE(MirrinInit::ParseEntity("guid", Bytes(empty)).HasValue());
    // Input that ends too early must give an empty result; an exception escaping from ParseEntity
    // would fail the test.
    const std::vector<std::uint8_t> truncated = {0x0A, 0x05, 0x01};
    EXPECT_FALSE(MirrinInit::ParseEntity("guid", truncated).HasValue());
}

} // namespace
} // namespace Ruvadi::Boot::Testing
