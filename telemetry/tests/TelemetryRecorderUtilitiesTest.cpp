#include "telemetry/TelemetryRecorderUtilities.h"

#include "engine/ManualClock.h"
#include "engine/tests/ScratchFolder.h"
#include "telemetry/LogService.h"
#include "telemetry/TimeUtil.h"
#include "telemetry/tests/TelemetryFakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace Corvane::Platform::Analytics::Telemetry
{
namespace
{

class TelemetryRecorderUtilitiesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_logService.SetEnabledLogOptions(Logging::LogOptions::All);
        m_logService.RegisterLogHandler(m_log);
    }

    [[nodiscard]] std::string ReadIdFile() const { return Ruvadi::Engine::Testing::ReadAll(m_folder / "Guid.txt"); }

    Ruvadi::Engine::Testing::ScratchFolder m_scratch{"ruvadi-telemetry-utilities-"};
    std::filesystem::path m_folder = m_scratch.Path();
    Ruvadi::Engine::ManualClock m_clock{1'700'000'000'000};
    Utils::TimeUtil m_time{m_clock};
    Logging::LogService m_logService;
    std::shared_ptr<Testing::RecordingLogHandler> m_log = std::make_shared<Testing::RecordingLogHandler>();
};

TEST_F(TelemetryRecorderUtilitiesTest, PreLoginIdIsFiledWithALineBreakAndReadBackWithoutIt)
{
    std::string id;
    {
        TelemetryRecorderUtilities first(m_time, &m_logService);
        first.SetRelativeDirectoryPath(m_folder.string());
        EXPECT_TRUE(first.GetPreLoginUserId().empty());
        id = first.CreatePreLoginUserId();
        EXPECT_EQ(first.CreatePreLoginUserId(), id);
    }
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(ReadIdFile(), id + "\n");

    TelemetryRecorderUtilities afterRestart(m_time, &m_logService);
    afterRestart.SetRelativeDirectoryPath(m_folder.string());
    EXPECT_EQ(afterRestart.GetPreLoginUserId(), id);
}

TEST_F(TelemetryRecorderUtilitiesTest, EmptyFolderKeepsTheIdInMemoryAndTouchesNoFile)
{
    const auto before = std::filesystem::current_path();
    TelemetryRecorderUtilities utilities(m_time, &m_logService);
    const auto id = utilities.CreatePreLoginUserId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(utilities.GetPreLoginUserId(), id);
    EXPECT_FALSE(std::filesystem::exists(before / "Guid.txt"));
}

TEST_F(TelemetryRecorderUtilitiesTest, FailedWriteIsLoggedKeptInMemoryAndWrittenAgainLater)
{
    // A folder that does not exist stands for a failing disk: the write fails whatever the process's rights.
    const auto missing = m_folder / "not-yet";
    TelemetryRecorderUtilities utilities(m_time, &m_logService);
    utilities.SetRelativeDirectoryPath(missing.string());
    const auto id = utilities.CreatePreLoginUserId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_TRUE(m_log->Contains("[CTEL_PLAT-ERR@CreatePreLoginUserId] [Basic]: Cannot write the pre-login id file"));

    std::filesystem::create_directories(missing);
    EXPECT_EQ(utilities.GetPreLoginUserId(), id);
    std::ifstream file(missing / "Guid.txt");
    std::string line;
    std::getline(file, line);
    EXPECT_EQ(line, id);
}

TEST_F(TelemetryRecorderUtilitiesTest, UnreadableIdFileIsLoggedAndANewIdIsMade)
{
    // A folder in place of the file cannot be read as one.
    std::filesystem::create_directories(m_folder / "Guid.txt");
    TelemetryRecorderUtilities utilities(m_time, &m_logService);
    utilities.SetRelativeDirectoryPath(m_folder.string());
    EXPECT_TRUE(utilities.GetPreLoginUserId().empty());
    EXPECT_EQ(utilities.CreatePreLoginUserId().size(), 32u);
    EXPECT_TRUE(m_log->Contains("[CTEL_PLAT-ERR@"));
}

TEST_F(TelemetryRecorderUtilitiesTest, PreLoginRecordIsQueryableUnlessMinor)
{
    TelemetryRecorderUtilities utilities(m_time, &m_logService);
    const auto adult = utilities.CreateTelemetryEventRecordProto("ab");
    utilities.SetIsMinor(true);
    const auto minor = utilities.CreateTelemetryEventRecordProto("ab");
    EXPECT_TRUE(adult.Common->IsQueryable);
    EXPECT_FALSE(minor.Common->IsQueryable);
    EXPECT_EQ(minor.EncodedMessage, "ab");
    EXPECT_EQ(minor.Common->RecordId.size(), 26u);
    EXPECT_NE(minor.Common->RecordId, adult.Common->RecordId);
}

TEST_F(TelemetryRecorderUtilitiesTest, RequestMetadataCarriesTheMinorFlagAndNoEnvironment)
{
    TelemetryRecorderUtilities utilities(m_time, &m_logService);
    EXPECT_FALSE(utilities.CreateTelemetryRequestMetadata().IsMinor);
    utilities.SetIsMinor(true);
    const auto metadata = utilities.CreateTelemetryRequestMetadata();
    EXPECT_TRUE(metadata.IsMinor);
    EXPECT_EQ(metadata.UserId, utilities.UserId());
    EXPECT_TRUE(metadata.EnvId.empty());
}

TEST_F(TelemetryRecorderUtilitiesTest, FiltersWithoutProbabilityTakeSharedValues)
{
    TelemetryRecorderUtilities utilities(m_time, &m_logService);
    utilities.SetPlatformInformation(
        PlatformInformation("app", "os", "model", "US", "qq-zz", "low", "", "", "", "", ""));
    utilities.SetNetworkConnectivityType("wifi");
    const auto filters = utilities.CreateCommonFiltersProto();
    EXPECT_EQ(filters.SamplingProbability, 0.0);
    EXPECT_EQ(filters.NetworkConnectivityType, "wifi");
    EXPECT_EQ(filters.LocaleCountryCode, "US");
    EXPECT_TRUE(filters.LocaleLanguageCode.empty()); // no culture and no fallback code in "qq-zz"
}

TEST(PlatformInformation, WithoutDeviceServicesCountryLanguageZoneAndGraphicsAreEmpty)
{
    const PlatformInformation information("app", "os", "model", "high", nullptr);
    EXPECT_EQ(information.ApplicationIdentifier, "app");
    EXPECT_EQ(information.QualityLevel, "high");
    EXPECT_TRUE(information.LocaleCountryCode.empty());
    EXPECT_TRUE(information.LocaleLanguageCode.empty());
    EXPECT_TRUE(information.Timezone.empty());
    EXPECT_TRUE(information.GraphicsDeviceVendor.empty());
    EXPECT_TRUE(information.GraphicsShaderLevel.empty());
}

} // namespace
} // namespace Corvane::Platform::Analytics::Telemetry
