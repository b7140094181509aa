/*
 * Checks how the pre-login id is made, filed in Guid.txt, read back and replaced when the file is
 * damaged, and then what the records, request metadata, filters and platform information contain.
 * The id tests point a utilities object at a folder, ask it for the id, have it create one, and
 * compare the returned text with the file on disk. A second object on the same folder stands for a
 * later run or for another user of the id in the same process. Messages are watched on two
 * separate paths: m_log receives what goes through LogService, while LogCapture collects the
 * warnings about damaged or unreadable files.
 */
#include "telemetry/TelemetryRecorderUtilities.h"

#include "core/tests/LogCapture.h"
#include "engine/ManualClock.h"
#include "engine/tests/ScratchFolder.h"
#include "telemetry/LogService.h"
#include "telemetry/RandomId.h"
#include "telemetry/TimeUtil.h"
#include "telemetry/tests/TelemetryFakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace Corvane::Platform::Analytics::Telemetry
{
namespace
{

// The member order matters: m_folder is initialised from m_scratch and m_time from m_clock, so
// each source must stay declared above its user. Members are destroyed in reverse order, so the
// scratch folder goes after the objects declared below it.
class TelemetryRecorderUtilitiesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // All log options are switched on so that a check that a message is absent means it was
        // not written, not that it was filtered out.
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
        // Asking for the id does not make one: with no file the answer is empty until
        // CreatePreLoginUserId runs.
        EXPECT_TRUE(first.GetPreLoginUserId().empty());
        id = first.CreatePreLoginUserId();
        // A second call returns the id already made, so callers may repeat it without changing the
        // player's id.
        EXPECT_EQ(first.CreatePreLoginUserId(), id);
    }
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    // The file holds 33 bytes, the 32 characters of the id and one line break, and the reader has
    // to strip that break again.
    EXPECT_EQ(ReadIdFile(), id + "\n");

    TelemetryRecorderUtilities afterRestart(m_time, &m_logService);
    afterRestart.SetRelativeDirectoryPath(m_folder.string());
    EXPECT_EQ(afterRestart.GetPreLoginUserId(), id);
}

TEST_F(TelemetryRecorderUtilitiesTest, AnIdFileReadableByAllIsMadePrivateWithItsId)
{
    const std::string id = "0123456789ab4def8123456789abcdef";
    Ruvadi::Engine::Testing::WriteFile(m_folder / "Guid.txt", id + "\n");
    // The mode is set explicitly because the mode of a newly created file also depends on the
    // process's umask; chmod does not.
    ASSERT_EQ(::chmod((m_folder / "Guid.txt").c_str(), 0644), 0);
    TelemetryRecorderUtilities utilities(m_time, &m_logService);
    utilities.SetRelativeDirectoryPath(m_folder.string());
    EXPECT_EQ(utilities.GetPreLoginUserId(), id);
    EXPECT_EQ(ReadIdFile(), id + "\n");
    // Merely reading the id has to tighten the mode from 0644 to 0600, as no create call is made
    // here.
    EXPECT_EQ(Ruvadi::Engine::Testing::ModeOf(m_folder / "Guid.txt"), 0600u);
}

TEST_F(TelemetryRecorderUtilitiesTest, EmptyFolderKeepsTheIdInMemoryAndTouchesNoFile)
{
    // An empty folder joined with the file name would give a relative path, so a stray file would
    // turn up in the working directory; that is where the last check looks.
    const auto before = std::filesystem::current_path();
    TelemetryRecorderUtilities utilities(m_time, &m_logService);
    const auto id = utilities.CreatePreLoginUserId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(utilities.GetPreLoginUserId(), id);
    EXPECT_FALSE(std::filesystem::exists(before / "Guid.txt"));
}

TEST_F(TelemetryRecorderUtilitiesTest, FailedWriteIsLoggedKeptInMemoryAndWrittenAgainLater)
{
    // A plain file where a folder of the path belongs stands for a failing disk: the write fails whatever the
    // process's rights.
    const auto blocked = m_folder / "not-yet";
    Ruvadi::Engine::Testing::WriteFile(blocked, "a file, not a folder");
    TelemetryRecorderUtilities utilities(m_time, &m_logService);
    utilities.SetRelativeDirectoryPath((blocked / "ids").string());
    const auto id = utilities.CreatePreLoginUserId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_TRUE(m_log->Contains("[CTEL_PLAT-ERR@CreatePreLoginUserId] [Basic]: Cannot write the pre-login id file"));
    // The other telemetry system of the run, on the same folder, finds no file and stands for the player with the
    // same id.
    TelemetryRecorderUtilities other(m_time, &m_logService);
    // Nothing could be written under the blocked path, so the shared id has to come from what this
    // process remembers for that folder.
    other.SetRelativeDirectoryPath((blocked / "ids").string());
    EXPECT_EQ(other.GetPreLoginUserId(), id);
    EXPECT_EQ(other.CreatePreLoginUserId(), id);

    // With the blocking file gone the folder can be created. The next call for the id is also what
    // retries the write, so it must come before the file is read below.
    std::filesystem::remove(blocked);
    EXPECT_EQ(utilities.GetPreLoginUserId(), id);
    EXPECT_EQ(Ruvadi::Engine::Testing::ReadAll(blocked / "ids" / "Guid.txt"), id + "\n");
    // The late write must give the same private mode as a first write that succeeds.
    EXPECT_EQ(Ruvadi::Engine::Testing::ModeOf(blocked / "ids" / "Guid.txt"), 0600u);
}

TEST_F(TelemetryRecorderUtilitiesTest, OnlyTheFormTheWriterMakesIsAnId)
{
    EXPECT_TRUE(TelemetryRecorderUtilities::IsPreLoginIdText(Utils::RandomId::NewGuidText()));
    // The shape is that of a random version 4 GUID without dashes: counting from 0, character 12
    // is the version digit 4 and character 16 is one of 8, 9, a or b, here b.
    EXPECT_TRUE(TelemetryRecorderUtilities::IsPreLoginIdText("f0f1f2f3f4f546f7b8f9fafbfcfdfeff"));
    // Each text breaks the form in its own way: empty, 31 characters, 33 characters, upper case,
    // version digit 5, c at character 16, dashes, and unrelated text. The last has 30 valid
    // characters and a two-byte UTF-8 letter, so it is 32 bytes long and only a check of the
    // characters themselves can refuse it.
    for (const std::string text : {"", "f0f1f2f3f4f546f7b8f9fafbfcfdfef", "f0f1f2f3f4f546f7b8f9fafbfcfdfeff0",
                                   "F0F1F2F3F4F546F7B8F9FAFBFCFDFEFF", "f0f1f2f3f4f556f7b8f9fafbfcfdfeff",
                                   "f0f1f2f3f4f546f7c8f9fafbfcfdfeff", "f0f1f2f3-4f54-6f7b-8f9f-afbfcfdfeff",
                                   "root:x:0:0:root:/root:/bin/bash", "f0f1f2f3f4f546f7b8f9fafbfcfdfe\xc3\xa9"})
        EXPECT_FALSE(TelemetryRecorderUtilities::IsPreLoginIdText(text)) << text;
}

// What a damaged "Guid.txt" may be; each is set aside (never read as an id, never followed, never opened as a
// FIFO), with one warning, and a new id is made and filed.
struct DamagedIdFile
{
    const char* Name;
    // Puts the damage at the path of the id file, whose parent folder already exists. The second
    // argument is a folder outside the one being searched, for things such as a link's target.
    std::function<void(const std::filesystem::path& file, const std::filesystem::path& scratch)> Plant;
};

// Takes the fixture's folder, clock and logs and adds the parameter, so the same test body runs
// for each kind of damage.
class DamagedIdFileIsSetAside : public TelemetryRecorderUtilitiesTest, public testing::WithParamInterface<DamagedIdFile>
{
};

TEST_P(DamagedIdFileIsSetAside, WithOneWarningAndANewIdIsFiled)
{
    // The id file gets a subfolder of its own, so the count of set-aside copies below sees nothing
    // else that a case plants in the scratch folder.
    const auto file = m_folder / "ids" / "Guid.txt";
    std::filesystem::create_directories(file.parent_path());
    GetParam().Plant(file, m_folder);
    // Capturing starts after the damage is planted and before the first read, so the lines counted
    // below come from the utilities alone.
    Ruvadi::Core::Testing::LogCapture log;
    TelemetryRecorderUtilities utilities(m_time, &m_logService);
    utilities.SetRelativeDirectoryPath(file.parent_path().string());

    // The first read already meets the damage and must answer empty, even where the file contains
    // a well-formed id, as in the TwoLines, LinkToText and HugeSparse cases.
    EXPECT_TRUE(utilities.GetPreLoginUserId().empty());
    const auto id = utilities.CreatePreLoginUserId();
    EXPECT_TRUE(TelemetryRecorderUtilities::IsPreLoginIdText(id)) << id;
    EXPECT_EQ(Ruvadi::Engine::Testing::ReadAll(file), id + "\n");
    std::size_t copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        copies += entry.path().filename().string().starts_with("Guid.txt.damaged-") ? 1 : 0;
    // Exactly one copy shows that the damaged entry was kept rather than deleted, and that the
    // create call after the read did not set anything aside a second time.
    EXPECT_EQ(copies, 1u);
    const auto lines = log.Texts();
    // This has to be an ASSERT, since the checks below index the first line and would read past
    // the end of an empty list.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("W [telemetry.prelogin_id] the pre-login id file is damaged (" + file.string() + " "),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find("; set aside as Guid.txt.damaged-"), std::string::npos) << lines[0];
    // The content of the damaged file must not leak into the log. The OtherText case gives this
    // check its meaning, as its file starts with this text.
    EXPECT_EQ(lines[0].find("root:x"), std::string::npos);

    // A later run takes the new file.
    TelemetryRecorderUtilities afterRestart(m_time, &m_logService);
    afterRestart.SetRelativeDirectoryPath(file.parent_path().string());
    EXPECT_EQ(afterRestart.GetPreLoginUserId(), id);
}

// The Name of each case becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedIdFileIsSetAside,
    testing::Values(DamagedIdFile{"Empty",
                                  [](const auto& file, const auto&)
                                  {
                                      Ruvadi::Engine::Testing::WriteFile(file, "");
                                  }},
                    DamagedIdFile{"OtherText",
                                  [](const auto& file, const auto&)
                                  {
                                      Ruvadi::Engine::Testing::WriteFile(file, "root:x:0:0:root:/root:/bin/bash\n");
                                  }},
                    DamagedIdFile{"FlippedBytes",
                                  [](const auto& file, const auto&)
                                  {
                                      // The first 28 characters are those of a valid id and the
                                      // bytes after them lie outside ASCII, so a check of the
                                      // beginning alone would miss the damage.
                                      Ruvadi::Engine::Testing::WriteFile(file,
                                                                         "f0f1f2f3f4f546f7b8f9fafbfcfd\xfe\xff\xc3\n");
                                  }},
                    DamagedIdFile{"Cut",
                                  [](const auto& file, const auto&)
                                  {
                                      // Only 20 of the 32 characters and no line break, as after a
                                      // write that stopped early.
                                      Ruvadi::Engine::Testing::WriteFile(file, "f0f1f2f3f4f546f7b8f9");
                                  }},
                    DamagedIdFile{"TwoLines",
                                  [](const auto& file, const auto&)
                                  {
                                      // The first line alone would pass as an id, so the file must
                                      // be judged as a whole and not by its first line.
                                      Ruvadi::Engine::Testing::WriteFile(file,
                                                                         "f0f1f2f3f4f546f7b8f9fafbfcfdfeff\nextra\n");
                                  }},
                    DamagedIdFile{"LinkToText",
                                  [](const auto& file, const auto& scratch)
                                  {
                                      // A plain file elsewhere whose text is a well-formed id still is not this file.
                                      const auto target = scratch / "elsewhere.txt";
                                      Ruvadi::Engine::Testing::WriteFile(target, "f0f1f2f3f4f546f7b8f9fafbfcfdfeff\n");
                                      // Setting the entry aside must move the link itself; the new
                                      // id then goes into a plain file at this path and not
                                      // through the link into the target.
                                      std::filesystem::create_symlink(target, file);
                                  }},
                    DamagedIdFile{"Fifo",
                                  [](const auto& file, const auto&)
                                  {
                                      // Opening a FIFO for reading normally blocks until a writer
                                      // appears, and none ever does here, so a reader that simply
                                      // opened it would hang the test.
                                      ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
                                  }},
                    DamagedIdFile{"Folder",
                                  [](const auto& file, const auto&)
                                  {
                                      // A folder in the file's place cannot be read as text, but
                                      // it can be renamed like a file, so it is set aside in the
                                      // same way.
                                      std::filesystem::create_directories(file);
                                  }},
                    DamagedIdFile{"HugeSparse",
                                  [](const auto& file, const auto&)
                                  {
                                      Ruvadi::Engine::Testing::WriteFile(file, "f0f1f2f3f4f546f7b8f9fafbfcfdfeff\n");
                                      // Grows the file to 2^33 bytes, which is 8 GiB, behind a
                                      // valid first line. The added part reads as zeros and takes
                                      // almost no disk space where sparse files are supported, but
                                      // a reader that loaded the whole file would need all that
                                      // memory.
                                      std::filesystem::resize_file(file, 1ULL << 33);
                                  }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TelemetryRecorderUtilitiesTest, AFileThatCannotBeReadIsKeptNeverWrittenAndTheSessionHasItsOwnId)
{
    // A folder path that loops (a link to itself) cannot be read or written whatever the process's rights: it
    // stands for a file that is there but unreadable.
    const auto loop = m_folder / "loop";
    std::filesystem::create_symlink(loop, loop);
    Ruvadi::Core::Testing::LogCapture log;
    TelemetryRecorderUtilities utilities(m_time, &m_logService);
    utilities.SetRelativeDirectoryPath(loop.string());
    // Unlike a damaged file, an unreadable one may still hold a good id, so it is neither set
    // aside nor replaced; the answer is just empty until an id is created for the session.
    EXPECT_TRUE(utilities.GetPreLoginUserId().empty());
    const auto id = utilities.CreatePreLoginUserId();
    EXPECT_TRUE(TelemetryRecorderUtilities::IsPreLoginIdText(id));
    EXPECT_EQ(utilities.CreatePreLoginUserId(), id);
    EXPECT_EQ(utilities.GetPreLoginUserId(), id);
    // Never written over: no write was even tried.
    EXPECT_FALSE(m_log->Contains("Cannot write the pre-login id file"));
    const auto lines = log.Texts();
    // Four calls on the same unreadable path have been made by now, and together they may log one
    // warning only.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("W [telemetry.prelogin_id] the pre-login id file cannot be read ("), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find("it is kept, and this session uses an id of its own"), std::string::npos);

    // A second reader of the same file in this process (the other telemetry system of the run) says nothing more
    // and stands for the player with this session's id.
    TelemetryRecorderUtilities other(m_time, &m_logService);
    other.SetRelativeDirectoryPath(loop.string());
    EXPECT_EQ(other.GetPreLoginUserId(), id);
    EXPECT_EQ(other.CreatePreLoginUserId(), id);
    // The captured lines still include the first object's warning, so a count of 1 means the
    // second object added none.
    EXPECT_EQ(log.Texts().size(), 1u);
    // A reader of another folder has an id of its own.
    TelemetryRecorderUtilities elsewhere(m_time, &m_logService);
    elsewhere.SetRelativeDirectoryPath((m_folder / "elsewhere").string());
    // The session's id is remembered per folder: this folder has neither a file nor a remembered
    // id, so the answer is empty although an id exists for the looping path.
    EXPECT_TRUE(elsewhere.GetPreLoginUserId().empty());
    EXPECT_NE(elsewhere.CreatePreLoginUserId(), id);
}

TEST_F(TelemetryRecorderUtilitiesTest, PreLoginRecordIsQueryableUnlessMinor)
{
    TelemetryRecorderUtilities utilities(m_time, &m_logService);
    const auto adult = utilities.CreateTelemetryEventRecordProto("ab");
    // The flag takes effect when a record is created: the record made before this call stays
    // queryable and the one made after it does not.
    utilities.SetIsMinor(true);
    const auto minor = utilities.CreateTelemetryEventRecordProto("ab");
    EXPECT_TRUE(adult.Common->IsQueryable);
    EXPECT_FALSE(minor.Common->IsQueryable);
    EXPECT_EQ(minor.EncodedMessage, "ab");
    EXPECT_EQ(minor.Common->RecordId.size(), 26u);
    // Both records carry the same message, so the record id cannot be derived from the content
    // alone.
    EXPECT_NE(minor.Common->RecordId, adult.Common->RecordId);
}

TEST_F(TelemetryRecorderUtilitiesTest, RequestMetadataCarriesTheMinorFlagAndNoEnvironment)
{
    TelemetryRecorderUtilities utilities(m_time, &m_logService);
    EXPECT_FALSE(utilities.CreateTelemetryRequestMetadata().IsMinor);
    utilities.SetIsMinor(true);
    const auto metadata = utilities.CreateTelemetryRequestMetadata();
    EXPECT_TRUE(metadata.IsMinor);
    // Compared with the object's own UserId rather than a fixed text, so the test holds whatever
    // the id is before login.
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
    // With no probability passed in, the field stays at 0.0, while the connectivity and country
    // come from the values set on the object above.
    EXPECT_EQ(filters.SamplingProbability, 0.0);
    EXPECT_EQ(filters.NetworkConnectivityType, "wifi");
    EXPECT_EQ(filters.LocaleCountryCode, "US");
    EXPECT_TRUE(filters.LocaleLanguageCode.empty()); // no culture and no fallback code in "qq-zz"
}

TEST(PlatformInformation, WithoutDeviceServicesCountryLanguageZoneAndGraphicsAreEmpty)
{
    // The null pointer stands for a platform without device services: the four texts passed in are
    // still kept, and the fields that depend on the services end up empty instead of failing.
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
