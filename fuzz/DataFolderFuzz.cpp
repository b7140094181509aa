// Feeds arbitrary bytes to the readers of the data folder, each opening its own file as the client or the fake
// servers open it at start: the login tokens' secure store, the shared login's token store, the device id, the
// pre-login telemetry id, the fake game server's world (as the whole file, and as a body under a header that
// matches it, so that mutations reach the records behind the digest), the fake tracker server's settings, the fake
// newsfeed's read marks, the fake telemetry server's record ids, the stand-in tracker library's configuration and
// the device permissions. The first byte picks the reader, the rest is the file.
//
// Never a crash or a read out of bounds. A file a reader finds damaged is set aside, never left to be written
// over; one it reads whole is read back the same after the reader has written it again (the reader's own change
// then lands in a file that holds everything it read); a world that decodes encodes to bytes that decode to the
// same world, and a world opened on damaged bytes is the seed.
//
// Edges (scripts/fuzz-coverage --functions, 60 s corpus): each reader is entered (FileSecureStore::Load 50/170,
// FakeSharedLoginManagedApi::Load 42/113, LoadOrCreate 25/67, FakeWorldFile::Decode 26/72, the fakes' Keep* 20-50 of
// 52-104); the rest of those files is the servers' answers, writers and threads (798/4249 in all). A function whose
// every line runs shows well under all its edges: UBSan's checks each add a branch to a handler.

#include "app/DeviceIdentifier.h"
#include "engine/DevicePermissionTable.h"
#include "engine/FileSecureStore.h"
#include "engine/ManualClock.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/QuietEngineLog.h"
#include "fuzz/ScratchDataFolder.h"
#include "login/sharedlogin/FakeSharedLoginManagedApi.h"
#include "plugin/fakegame/FakeNewsfeedServer.h"
#include "plugin/fakegame/FakeStrideLinkServer.h"
#include "plugin/fakegame/FakeTelemetryServer.h"
#include "plugin/fakegame/FakeWorld.h"
#include "plugin/fakegame/FakeWorldFile.h"
#include "plugin/fakegame/Sha256Hex.h"
#include "plugin/stridelink/StrideLinkFakeControl.h"
#include "plugin/stridelink/StrideLinkNative.h"
#include "protocol/device/FitnessActions.msg.h"
#include "protocol/device/NewsfeedService.msg.h"
#include "telemetry/LogService.h"
#include "telemetry/TelemetryRecorderUtilities.h"
#include "telemetry/TimeUtil.h"

#include <cstddef>
#include <cstdint>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace
{

namespace FakeGame = Ruvadi::Plugin::FakeGame;
namespace Native = Corvane::Platform::StrideLink::Native;
using Ruvadi::Fuzz::Require;
using Ruvadi::Fuzz::ScratchDataFolder;

// The fixture the world's seeds grew from.
constexpr const char* kFixtureId = "abaef7788928f386";
constexpr std::int64_t kNowMs = 1'700'000'000'000;

std::string Contents(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether nothing is at the file's name: a reader that set its file aside has written no other there yet.
bool NothingAt(const std::filesystem::path& file)
{
    return !std::filesystem::exists(std::filesystem::symlink_status(file));
}

// The copies set aside beside the file ("<name>.damaged-<UTC time>").
int DamagedCopies(const std::filesystem::path& file)
{
    const std::string prefix = file.filename().string() + ".damaged-";
    int copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        copies += entry.path().filename().string().starts_with(prefix) ? 1 : 0;
    return copies;
}

void SecureStore(const std::filesystem::path& file)
{
    const auto clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    const auto quiet = [](const std::string&) {
    };
    Ruvadi::Engine::FileSecureStore store(file, clock, quiet);
    if (!store.DamagedCopy().empty())
        Require(NothingAt(file) && DamagedCopies(file) == 1);
    if (store.IsMemoryOnly())
        return;
    Require(store.SetString("fuzz-key", "fuzz-value"));
    const std::string written = Contents(file);
    Ruvadi::Engine::FileSecureStore again(file, clock, quiet);
    Require(again.DamagedCopy().empty() && again.GetString("fuzz-key") == "fuzz-value");
    Require(again.SetString("fuzz-key", "fuzz-value") && Contents(file) == written);
}

void SharedLoginStore(const std::filesystem::path& file)
{
    using Corvane::Platform::SharedLogin::FakeSharedLoginManagedApi;
    FakeSharedLoginManagedApi api(file);
    if (!api.MovedAsideTo().empty())
        Require(NothingAt(file) && DamagedCopies(file) == 1 && !api.OwnToken() && !api.ExternalCopy());
    if (api.IsMemoryOnly())
        return;
    api.Publish("fuzz", "{}");
    const std::string written = Contents(file);
    FakeSharedLoginManagedApi again(file);
    Require(again.MovedAsideTo().empty() && !again.IsMemoryOnly());
    Require(again.OwnToken() == api.OwnToken() && again.ExternalCopy() == api.ExternalCopy() &&
            again.DeviceId() == api.DeviceId() && again.PublishedToken("fuzz") == "{}");
    again.Publish("fuzz", "{}");
    Require(Contents(file) == written);
}

void DeviceId(const std::filesystem::path& folder, std::string_view bytes)
{
    using Ruvadi::App::DeviceIdentifier;
    std::uint32_t counter = 0;
    const auto random = [&counter]
    {
        return ++counter * 2654435761U;
    };
    const auto id = DeviceIdentifier::LoadOrCreate(folder, random, kNowMs);
    Require(id.HasValue() && DeviceIdentifier::IsWellFormed(*id));
    std::string_view text = bytes;
    if (text.ends_with('\n'))
        text.remove_suffix(1);
    // A kept id is the one the file held; any other file is set aside for a new one.
    const bool kept = DeviceIdentifier::IsWellFormed(text);
    Require((!kept || *id == text) && DamagedCopies(folder / DeviceIdentifier::kFileName) == (kept ? 0 : 1));
    const auto again = DeviceIdentifier::LoadOrCreate(folder, random, kNowMs);
    Require(again.HasValue() && *again == *id);
}

void PreLoginId(const std::filesystem::path& folder)
{
    namespace Telemetry = Corvane::Platform::Analytics::Telemetry;
    const Ruvadi::Engine::ManualClock clock;
    const Telemetry::Utils::TimeUtil time(clock);
    const Telemetry::Logging::LogService log;
    Telemetry::TelemetryRecorderUtilities utilities(time, &log);
    utilities.SetRelativeDirectoryPath(folder.string());
    const std::string read = utilities.GetPreLoginUserId();
    Require(read.empty() || Telemetry::TelemetryRecorderUtilities::IsPreLoginIdText(read));
    const std::string id = utilities.CreatePreLoginUserId();
    Require(Telemetry::TelemetryRecorderUtilities::IsPreLoginIdText(id) && (read.empty() || id == read));
    Telemetry::TelemetryRecorderUtilities again(time, &log);
    again.SetRelativeDirectoryPath(folder.string());
    Require(again.GetPreLoginUserId() == id);
}

bool SameImage(const FakeGame::FakeWorldImage& a, const FakeGame::FakeWorldImage& b)
{
    return a.SavedClientMs == b.SavedClientMs && a.SavedWallMs == b.SavedWallMs && a.InventoryTime == b.InventoryTime &&
           a.Records == b.Records && a.ServerRecords == b.ServerRecords;
}

void World(const std::filesystem::path& folder, const std::string& bytes)
{
    using FakeGame::FakeWorld;
    using FakeGame::FakeWorldFile;
    const auto read = FakeWorldFile::Decode(bytes, kFixtureId);
    if (read.Status == FakeWorldFile::Status::Ok)
    {
        const auto again = FakeWorldFile::Decode(FakeWorldFile::Encode(read.Image, kFixtureId), kFixtureId);
        Require(again.Status == FakeWorldFile::Status::Ok && SameImage(again.Image, read.Image));
    }
    const std::filesystem::path file = folder / FakeWorld::kFileName;
    ScratchDataFolder::Write(file, bytes);
    FakeWorld::Record seed;
    seed.MutablePlayerVaultItem().RefViId = "Credits";
    seed.MutablePlayerVaultItem().Quantity = 1;
    const auto world = FakeWorld::Open(
        file, {{seed.ToByteArray()}, kFixtureId}, [] { return kNowMs; }, [] { return kNowMs + 100'000'000'000; });
    // Whatever the file held, the world holds records only, and one it did not read back is the seed.
    for (const auto& record : world->Records())
        Require(static_cast<bool>(FakeWorld::Record::ParseFrom(record)));
    if (!world->WasRead())
        Require(world->Records() == std::vector<std::string>{seed.ToByteArray()});
}

// The body under the header a sound file of the seeds' fixture has, with the body's own length and digest.
std::string WorldWithHeader(std::string_view body)
{
    using FakeGame::FakeWorldFile;
    return std::string(FakeWorldFile::kMagic) + " " + std::to_string(FakeWorldFile::kFormat) + " " + kFixtureId + " " +
           std::to_string(body.size()) + " " + FakeGame::Sha256Hex(body) + "\n" + std::string(body);
}

// One upload of the anonymous account's settings, through the server's own answer.
void UploadSettings(FakeGame::FakeStrideLinkServer& server)
{
    Corvane::Platform::Internal::Protos::UpdateStrideLinkSettingsRequestProto upload;
    upload.StrideLinkSettings.Mutable().FitnessServiceEnabled = true;
    std::string reply;
    (void)server.Answer(FakeGame::FakeStrideLinkServer::kUpdateSettings, upload.ToByteArray(), reply);
}

void StrideLinkSettings(const std::filesystem::path& file)
{
    using FakeGame::FakeStrideLinkServer;
    FakeStrideLinkServer server({}, nullptr);
    server.KeepSettings(file);
    UploadSettings(server);
    const std::string written = Contents(file);
    FakeStrideLinkServer again({}, nullptr);
    again.KeepSettings(file);
    Require(again.StoredSettings("") == server.StoredSettings(""));
    UploadSettings(again);
    Require(Contents(file) == written);
}

// One mark of a post as read by the anonymous account, through the server's own answer.
void MarkRead(FakeGame::FakeNewsfeedServer& server)
{
    Corvane::Platform::Protos::PlatformMarkNewsfeedReadRequest mark;
    mark.NewsfeedPostId.push_back("fuzz-post");
    std::string reply;
    (void)server.Answer(FakeGame::FakeNewsfeedServer::kMarkNewsfeedReadAction, mark.ToByteArray(), reply);
}

void NewsfeedReadMarks(const std::filesystem::path& file)
{
    using FakeGame::FakeNewsfeedServer;
    FakeNewsfeedServer server({}, "", nullptr);
    server.KeepReadMarks(file);
    MarkRead(server);
    const std::string written = Contents(file);
    FakeNewsfeedServer again({}, "", nullptr);
    again.KeepReadMarks(file);
    Require(again.ReadMarks("") == server.ReadMarks("") && again.ReadMarks("").contains("fuzz-post"));
    MarkRead(again);
    Require(Contents(file) == written);
}

void TelemetryRecordIds(const std::filesystem::path& file)
{
    using FakeGame::FakeTelemetryServer;
    FakeTelemetryServer server({});
    server.KeepRecordIds(file);
    const bool kept = !NothingAt(file);
    FakeTelemetryServer again({});
    again.KeepRecordIds(file);
    // A file read whole is kept as it was; one set aside leaves the count to start afresh.
    Require(!kept || again.DeliveryLine() == server.DeliveryLine());
}

// The stand-in tracker library, opened as the app opens it beside the plug-in.
struct Tracker
{
    Native::StrideLinkFakeControl Control{};
    Native::BGConfigureFn Configure = nullptr;
    Native::BGConfiguredServicesFn Configured = nullptr;

    Tracker()
    {
        void* handle = dlopen(RUVADI_STRIDELINK_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        Require(handle != nullptr);
        auto get =
            reinterpret_cast<Native::GetStrideLinkFakeControlFn>(dlsym(handle, Native::kGetStrideLinkFakeControlName));
        Require(get != nullptr && get(&Control) == Native::kApiSuccess);
        Configure = reinterpret_cast<Native::BGConfigureFn>(dlsym(handle, "BGConfigure"));
        Configured = reinterpret_cast<Native::BGConfiguredServicesFn>(dlsym(handle, "BGConfiguredServices"));
        Require(Configure != nullptr && Configured != nullptr);
    }
};

void TrackerConfiguration(const std::filesystem::path& folder)
{
    static const Tracker tracker;
    const auto file = folder / Native::kStrideLinkConfigurationFile;
    tracker.Control.Reset();
    Require(tracker.Control.SetDataFolder(folder.c_str()) == Native::kApiSuccess);
    // A note says the file was damaged, and then it is set aside and nothing is configured.
    const bool damaged = tracker.Control.DataFolderNote(nullptr, 0) > 0;
    const std::uint64_t services = tracker.Configured();
    Require(!damaged || (NothingAt(file) && services == 0));
    Require(tracker.Configure(services) == Native::kApiSuccess);
    tracker.Control.Reset();
    Require(tracker.Control.SetDataFolder(folder.c_str()) == Native::kApiSuccess);
    Require(tracker.Control.DataFolderNote(nullptr, 0) == 0 && tracker.Configured() == services);
    tracker.Control.Reset();
}

void DevicePermissions(const std::filesystem::path& file)
{
    using Ruvadi::Engine::DevicePermissionTable;
    DevicePermissionTable table;
    if (!table.KeepIn(file))
        Require(NothingAt(file) && DamagedCopies(file) == 1);
    table.Set("fuzz.permission.GRANTED", DevicePermissionTable::State::Granted);
    const std::string written = Contents(file);
    DevicePermissionTable again;
    Require(again.KeepIn(file) && again.StateOf("fuzz.permission.GRANTED") == DevicePermissionTable::State::Granted);
    again.Set("fuzz.permission.GRANTED", DevicePermissionTable::State::Granted);
    Require(Contents(file) == written);
}

} // namespace

// The warnings about damaged inputs are not printed.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Ruvadi::Fuzz::QuietEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The run's scratch folder goes when the fuzzer exits.
    static const ScratchDataFolder scratch("ruvadi_data_folder_fuzz");
    if (size == 0)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::filesystem::path& folder = scratch.Fresh();
    const auto at = [&](std::string_view name)
    {
        const auto file = folder / name;
        ScratchDataFolder::Write(file, bytes);
        return file;
    };
    switch (data[0] % 11)
    {
    case 0:
        SecureStore(at("secure.store"));
        break;
    case 1:
        SharedLoginStore(at(Corvane::Platform::SharedLogin::FakeSharedLoginManagedApi::kFileName));
        break;
    case 2:
        (void)at(Ruvadi::App::DeviceIdentifier::kFileName);
        DeviceId(folder, bytes);
        break;
    case 3:
        (void)at(Corvane::Platform::Analytics::Telemetry::TelemetryRecorderUtilities::GUID_FILE_NAME);
        PreLoginId(folder);
        break;
    case 4:
        World(folder, bytes);
        break;
    case 5:
        World(folder, WorldWithHeader(bytes));
        break;
    case 6:
        StrideLinkSettings(at(FakeGame::FakeStrideLinkServer::kSettingsFileName));
        break;
    case 7:
        NewsfeedReadMarks(at(FakeGame::FakeNewsfeedServer::kReadMarksFileName));
        break;
    case 8:
        TelemetryRecordIds(at(FakeGame::FakeTelemetryServer::kRecordIdsFileName));
        break;
    case 9:
        (void)at(Native::kStrideLinkConfigurationFile);
        TrackerConfiguration(folder);
        break;
    default:
        DevicePermissions(at("device-permissions.txt"));
        break;
    }
    return 0;
}
