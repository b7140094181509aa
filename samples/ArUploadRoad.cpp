#include "samples/ArUploadRoad.h"

#include "arupload/BackendTopology.h"
#include "arupload/ChaffwindUploadData.h"
#include "arupload/GcsSignedUrlUploadService.h"
#include "arupload/SignedUploadDescription.h"
#include "arupload/UnlimitedRate.h"
#include "core/LogGroup.h"
#include "engine/AppInfo.h"
#include "engine/FileStore.h"
#include "engine/ManualClock.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"
#include "engine/WebRequest.h"
#include "samples/SampleServers.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("app.ar_upload", Core::LogLevel::Info);
    return s_log;
}

constexpr double kFrameSeconds = 1.0 / 30;
// A seed of the run's own: the session UUIDs and the stage replay alike on every run.
constexpr std::uint64_t kSeed = 0xA7C0FFEE;
// The comparison reads the file whole; a chunk may hold at most the service's maximum.
constexpr std::size_t kMaxCompareBytes = 256u * 1024 * 1024;

// One request to the fake web side, waited for (the frame after it completes delivers it).
Engine::WebResponse Fetch(Engine::Runtime& runtime, Engine::ManualClock& clock, const ArUploadStandIns& standIns,
                          const std::string& method, const std::string& path, std::string body)
{
    auto request = Engine::WebRequest::Create(method, standIns.BaseUrl() + path);
    // Has to be tested before the body is moved into the request below. The read-back GET passes
    // an empty body and so carries no content type.
    if (!body.empty())
        request->SetRequestHeader("Content-Type", "application/json");
    request->SetUploadBody(std::move(body));
    request->SetCaCertificateFile(standIns.CaFile());
    std::optional<Engine::WebResponse> answer;
    // The callback writes a local by reference, which holds because Wait and the tick both run
    // before this function returns. If no answer was delivered, the caller gets a default response
    // and judges it by its status code.
    request->Send(runtime, [&answer](const Engine::WebResponse& response) { answer = response; });
    request->Wait();
    clock.Advance(kFrameSeconds);
    runtime.Tick();
    return answer.value_or(Engine::WebResponse{});
}

// What the library's callbacks tell, kept for the main thread to print.
struct Heard
{
    std::mutex Mutex;
    std::vector<std::string> Lines;
    // Stays empty until the session's completion callback has run; Upload counts an empty value as
    // a failed upload.
    std::optional<bool> Finished;
};

void PrintHeard(Heard& heard, ArUploadStandIns& standIns)
{
    for (const auto& line : standIns.TakeRequestLines())
        Log().Info("{0}", line);
    std::vector<std::string> lines;
    {
        // Held just for the swap, so a callback does not have to wait for the logging below.
        std::lock_guard lock(heard.Mutex);
        lines.swap(heard.Lines);
    }
    for (const auto& line : lines)
        Log().Info("{0}", line);
}

int Upload(const AppOptions& options, Engine::Runtime& runtime, Engine::ManualClock& clock, ArUploadStandIns& standIns)
{
    const std::filesystem::path file = options.ArUpload;
    const int chunks = options.ArUploadChunks;
    const auto content = Engine::FileStore::ReadRange(file, 0, kMaxCompareBytes);
    if (!content.Result.Ok())
    {
        Log().Error("ar upload: {0}", content.Result.Message);
        return 1;
    }
    if (options.Scenario == "ar-reject")
        standIns.RejectChunkOnce(1);

    // For a local file /tmp/scan.bin this gives the target /ar/scan.bin: the file's own directory
    // is dropped.
    const std::string target = std::string(ArUploadRoad::kTargetFolder) + file.filename().string();
    const auto signedAnswer =
        Fetch(runtime, clock, standIns, "POST", "/storage/sign",
              nlohmann::json{{"bucket", ArUploadRoad::kBucket}, {"target", target}, {"chunks", chunks}}.dump());
    // No session exists yet, so an empty Heard is enough to print the requests the servers have
    // recorded so far.
    PrintHeard(*std::make_unique<Heard>(), standIns);
    auto description = Spatik::Chaffwind::ReadSignedUploadDescription(signedAnswer.Body, chunks);
    // Either condition leads here, so the branch inside tests for status 200 first: with that
    // status it must be the description that failed, and only then does it hold an error to read.
    if (signedAnswer.StatusCode != 200 || !description)
    {
        // A description with a member of another type is named; any other answer is said as a missing one.
        if (signedAnswer.StatusCode == 200 && description.Error().Code == Core::ErrorCode::InvalidInput)
            Log().Error("ar upload: the store signed a malformed description: {0}", description.Error().Message);
        else
            Log().Error("ar upload: the store signed no description (HTTP {0})", signedAnswer.StatusCode);
        return 1;
    }
    const auto data = std::move(*description);

    std::mt19937_64 stages(kSeed);
    Engine::RandomSource random(kSeed);
    Spatik::Chaffwind::BackendTopology topology(stages);
    Chaffwind::UnlimitedRate unlimited;
    const std::vector<Chaffwind::Rate*> rates = {&unlimited};
    Spatik::Chaffwind::GcsSignedUrlUploadService service(random);
    // Declared before the session and therefore destroyed after it; both callbacks below keep a
    // reference to it.
    Heard heard;
    auto session = service.CreateChaffwindUploadSession(
        topology.Stage(), file, data, chunks, &rates,
        [&heard](bool success)
        {
            std::lock_guard lock(heard.Mutex);
            heard.Finished = success;
        },
        [&heard](const Spatik::Chaffwind::IChaffwindUploadChunkResponse& response)
        {
            const auto index = response.ChunkIndex();
            std::lock_guard lock(heard.Mutex);
            heard.Lines.push_back(
                Core::Format("ar upload: chunk {0} -> {1} \"{2}\"", index ? std::to_string(*index) : std::string("?"),
                             Tulm::Schema::Upload::EnumName(response.Status()), response.StatusMessage().value_or("")));
        });
    // The frame limit ends the loop for a session that does not finish. If no completion was heard
    // by then, the run reports finished false instead of hanging.
    for (int frame = 0; frame < ArUploadRoad::kMaxFrames && !session->IsFinished(); ++frame)
    {
        session->Process();
        clock.Advance(kFrameSeconds);
        runtime.Tick();
        PrintHeard(heard, standIns);
    }
    PrintHeard(heard, standIns);
    bool finished = false;
    {
        std::lock_guard lock(heard.Mutex);
        finished = heard.Finished.value_or(false);
    }
    Log().Info("ar upload: finished {0}", finished ? "true" : "false");

    // Drops the leading slash, which the request path supplies itself: /ar/scan.bin becomes
    // ar/scan.bin and is fetched from /storage/BUCKET/ar/scan.bin.
    const std::string object = data->ComposeData().TargetFilePath.substr(1);
    const auto composed = Fetch(runtime, clock, standIns, "GET", "/storage/" + data->GcsBucket() + "/" + object, "");
    PrintHeard(heard, standIns);
    const bool equal = composed.StatusCode == 200 && composed.Body == content.Bytes;
    Log().Info("ar upload: object {0}/{1}, {2} bytes, equal to the file: {3}", data->GcsBucket(), object,
               composed.StatusCode == 200 ? composed.Body.size() : 0, equal ? "yes" : "no");

    // The session goes first because it was created with the rate and the topology's stage. The
    // holds are counted after all three are disposed, so the number shows what is left once they
    // have let go.
    session->Dispose();
    unlimited.Dispose();
    topology.Dispose();
    Log().Info("ar upload: holds outstanding {0}", standIns.OutstandingHolds());
    return finished && equal ? 0 : 1;
}

} // namespace

int ArUploadRoad::Run(const AppOptions& options, const SampleServers& servers)
{
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime runtime{clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    const std::string dataDir = options.DataDir.empty() ? AppOptions::DefaultDataDir() : options.DataDir;
    auto started = servers.StartArUploadStandIns((std::filesystem::path(dataDir) / "ar-upload-web").string(), *clock);
    if (!started)
    {
        Log().Error("ar upload: the stand-ins did not start: {0}", started.Error().Message);
        return 1;
    }
    try
    {
        return Upload(options, runtime, *clock, **started);
    }
    catch (const std::exception& e)
    {
        // A failure the native library reported, or the service's own refusal: the road ends on it.
        Log().Error("ar upload: {0}", e.what());
        return 1;
    }
}

} // namespace Ruvadi::App
