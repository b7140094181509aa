#include "samples/ControlsPicturesSample.h"

#include "app/common/CameraImageFile.h"
#include "app/common/WebRequestWait.h"
#include "boot/content/AssetLoadingExtensions.h"
#include "boot/content/BuiltInContent.h"
#include "boot/services/QRCodeManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/AppInfo.h"
#include "engine/AssetTable.h"
#include "engine/Color32.h"
#include "engine/ContentFolder.h"
#include "engine/DeviceCameraTexture.h"
#include "engine/DeviceCameras.h"
#include "engine/FileStore.h"
#include "engine/GameObject.h"
#include "engine/LiveCount.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "samples/ControlsPicturesController.h"
#include "samples/ControlsPicturesScene.h"
#include "samples/ControlsSampleHost.h"
#include "samples/ControlsSampleScene.h"
#include "samples/SampleServers.h"
#include "ui/controls/QRCodeScan.h"
#include "ui/controls/QRCodeScannerUIControl.h"
#include "ui/framework/controls/UIWebSettings.h"
#include "ui/framework/manager/UIManager.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Ruvadi::App
{
namespace
{

namespace Framework = UI::Framework;

const Core::LogGroup& Log()
{
    return ControlsSampleHost::Log();
}

// The sample's texts: the fixture table "UI".
constexpr const char* kTextTable = R"({"ValueTable":[{"Key":"Sample.Title","Value":"Pictures"}]})";

// The most real time the frames wait in a row for the web requests or a scan in flight (a stalled answer lets them
// go on).
constexpr std::chrono::milliseconds kWebWaitBudget{10000};

// The node at the path inside the sample's canvas, or null before the scene is built.
Engine::GameObject* FindNode(Engine::Runtime& runtime, const char* path)
{
    return ControlsSampleScene::FindNode(runtime, ControlsPicturesScene::kScene, ControlsPicturesScene::kCanvas, path);
}

// "WxH" of the picture the node's image shows, "none" without one.
std::string ShownSize(Engine::Runtime& runtime, const char* path)
{
    Engine::GameObject* node = FindNode(runtime, path);
    const auto* image = node != nullptr ? node->GetComponent<Engine::Image>() : nullptr;
    const Engine::Sprite* sprite = image != nullptr ? image->GetSprite() : nullptr;
    if (sprite == nullptr || sprite->Texture() == nullptr)
        return "none";
    return std::to_string(sprite->Texture()->Width()) + "x" + std::to_string(sprite->Texture()->Height());
}

// The content folder gives its PNG files as textures; the badge is loaded as a sprite, so its key gives a sprite over
// the whole picture of its file (read when the key is first loaded, as the folder's own kinds are).
void RegisterBadgeSprite(Engine::Runtime& runtime, const std::string& folder)
{
    const std::string key = ControlsPicturesController::kBadgePath;
    const std::filesystem::path file = std::filesystem::path(folder) / (key + ".png");
    runtime.Content().RegisterLoader(
        key,
        [key, file]() -> Engine::AssetTable::Made
        {
            const auto content = Engine::FileStore::Read(file.string(), Engine::ContentFolder::kMaxFileBytes);
            auto texture = std::make_shared<Engine::Texture2D>();
            if (!content.Result.Ok() ||
                !texture->LoadImage(
                    {reinterpret_cast<const std::uint8_t*>(content.Bytes.data()), content.Bytes.size()}))
                return {nullptr, "Content " + key + ": " + file.string() + " is not a PNG picture"};
            return {Engine::Sprite::FromTexture(key, std::move(texture)), {}};
        });
}

// The camera's picture given none: the code of the sample's text, upright amid white.
Engine::Texture2D CodeOnWhite(Boot::Services::IQRCodeManager& codes)
{
    return App::CodeOnWhite(codes, ControlsPicturesController::kCodeText, ControlsPicturesSample::kCameraWidth,
                            ControlsPicturesSample::kCameraHeight);
}

// The sample's own steps, in the frames they are due.
class PictureSteps final : public Engine::Component
{
public:
    ControlsPicturesController* Controller = nullptr; // borrowed: the UI manager holds it for the run
    std::string PortraitUrl;
    std::string RefusedUrl;

protected:
    void Update() override
    {
        const std::int64_t frame = GetRuntime().FrameCount();
        if (frame >= ControlsPicturesSample::kFirstCodeFrame && frame <= ControlsPicturesSample::kLastCodeFrame)
            Controller->ShowCode();
        if (frame == ControlsPicturesSample::kPortraitFrame || frame == ControlsPicturesSample::kPortraitAgainFrame ||
            frame == ControlsPicturesSample::kPortraitLastFrame)
            Controller->DownloadPortrait(PortraitUrl);
        else if (frame == ControlsPicturesSample::kForceFrame)
            Controller->ForcePortraitDownload();
        else if (frame == ControlsPicturesSample::kHttpFrame)
            Controller->DownloadPortrait(RefusedUrl);
        else if (frame == ControlsPicturesSample::kReplaceFrame)
            Controller->ReplaceMissingPicture();
        else if (frame == ControlsPicturesSample::kArcReportFrame)
            ReportArc();
        else if (frame == ControlsPicturesSample::kScanFrame)
            Controller->StartScanning();
    }

private:
    void ReportArc()
    {
        Engine::GameObject* node = FindNode(GetRuntime(), ControlsPicturesController::kArc);
        const auto* image = node != nullptr ? node->GetComponent<Engine::Image>() : nullptr;
        if (image == nullptr)
        {
            Log().Error("controls-sample: no arc image to report");
            return;
        }
        char fill[32];
        std::snprintf(fill, sizeof fill, "%.3f", static_cast<double>(image->FillAmount()));
        Log().Info("controls-sample: {0} fill {1}",
                   ControlsPicturesController::FullId(ControlsPicturesController::kArc), fill);
    }
};

// Before each frame: waits for the client's transfers and the fake web side's answers in the making, so that every
// run sees each answer in the same frame, then prints the requests the fake web side received.
class WebSteps
{
public:
    WebSteps(Engine::Runtime& runtime, SampleWebSide& web) : m_runtime(runtime), m_web(web) {}

    void BeforeFrame()
    {
        m_wait.BeforeFrame(
            m_runtime, [this] { return m_runtime.WebRequestsInFlight() > 0 || m_web.RequestsInFlight() > 0; }, Log());
        for (const auto& line : m_web.TakeRequestLines())
            Log().Info("{0}", line);
        WaitForScans();
    }

private:
    // A scan thread in flight ends before the frame (bounded in real time like the web wait), so the scanner's
    // per-frame step finds it finished and a run delivers its text in the same frame however fast the frames go.
    void WaitForScans()
    {
        using std::chrono::milliseconds;
        using std::chrono::steady_clock;
        if (UI::Controls::QRCodeScan::Running() == 0)
        {
            m_scanWaitSpent = milliseconds(0);
            return;
        }
        if (m_scanWaitSpent >= kWebWaitBudget)
            return;
        const auto started = steady_clock::now();
        while (UI::Controls::QRCodeScan::Running() > 0 &&
               m_scanWaitSpent + (steady_clock::now() - started) < kWebWaitBudget)
            std::this_thread::sleep_for(milliseconds(1));
        m_scanWaitSpent += std::chrono::duration_cast<milliseconds>(steady_clock::now() - started);
        if (UI::Controls::QRCodeScan::Running() > 0)
            Log().Warning("a scan still decodes after {0} ms; the frames go on without waiting for it",
                          kWebWaitBudget.count());
        else
            m_scanWaitSpent = milliseconds(0);
    }

    Engine::Runtime& m_runtime;
    SampleWebSide& m_web;
    WebRequestWait m_wait{kWebWaitBudget};
    std::chrono::milliseconds m_scanWaitSpent{0};
};

} // namespace

int ControlsPicturesSample::Run(const AppOptions& options, const SampleServers& servers)
{
    const double frameSeconds = options.FrameSecondsGiven ? options.FrameSeconds : kDefaultFrameSeconds;
    ControlsSampleHost host(options, kTextTable, ControlsPicturesScene::kScreenId, ControlsPicturesScene::kScene);
    if (!host.Ready())
        return 1;
    Engine::Runtime& runtime = host.Runtime();

    // The built-in content (the missing-sprite indicator) and the content folder, addressed without extensions too.
    Boot::Content::BuiltInContent::Register(runtime.Content());
    if (const std::string& folder = runtime.App().ContentPath; !folder.empty())
    {
        std::string error;
        (void)Engine::LayoutContent::RegisterFolder(runtime.Content(), folder, &error,
                                                    Engine::ContentFolder::Keys::AlsoWithoutExtension);
        if (!error.empty())
            Log().Error("controls-sample: {0}", error);
        RegisterBadgeSprite(runtime, folder);
    }
    const auto indicator = Boot::Content::AssetLoadingExtensions::SetMissingSpriteIndicator();
    auto codes = std::make_shared<Boot::Services::QRCodeManager>();
    const auto codesSwap = Core::Singleton<Boot::Services::IQRCodeManager>::Temp(codes);
    if (!options.CameraImage.empty())
    {
        if (const auto fed = FeedCameraImage(runtime, options.CameraImage); !fed)
        {
            Log().Error("{0}", fed.Error().Message);
            return 2;
        }
    }
    else
        runtime.Extension<Engine::DeviceCameras>().SetSource(Engine::DeviceCameras::StillImage(CodeOnWhite(*codes)));

    // The fake web side, with a certificate of its own in the data folder; the picture downloads trust it.
    const std::string dataDir = options.DataDir.empty() ? AppOptions::DefaultDataDir() : options.DataDir;
    auto started = servers.StartSampleWebSide((std::filesystem::path(dataDir) / "fake-web").string(), host.Clock());
    if (!started)
    {
        Log().Error("controls-sample: the fake web side did not start: {0}", started.Error().Message);
        return 1;
    }
    const std::unique_ptr<SampleWebSide> web = std::move(*started);
    Log().Info("fake web side answering on 127.0.0.1 with a certificate made for this run");
    const auto webSettingsSwap =
        Core::Singleton<Framework::IUIWebSettings>::Temp(std::make_shared<Framework::UIWebSettings>(web->CaFile()));
    WebSteps webSteps(runtime, *web);

    auto controller = std::make_shared<ControlsPicturesController>(
        [&host](const std::string& what) { host.Tell(what); },
        [&runtime] { return ShownSize(runtime, ControlsPicturesController::kPortrait); });
    host.UI().RegisterController(controller);
    ControlsPicturesScene::Register(runtime);
    auto& steps = runtime.CreateObject("[controls-sample]", &runtime.PersistentScene()).AddComponent<PictureSteps>();
    steps.Controller = controller.get();
    steps.PortraitUrl = "https://" + web->Host() + kPortraitPath;
    steps.RefusedUrl = "http://" + web->Host() + kRefusedPath;
    host.Push();

    host.RunFrames(options.Frames.value_or(kDefaultFrames), frameSeconds, [&webSteps] { webSteps.BeforeFrame(); });
    // The scanner's camera, looked at again once the scene (and the scanner) went.
    std::shared_ptr<Engine::DeviceCameraTexture> camera;
    if (Engine::GameObject* node = FindNode(runtime, ControlsPicturesController::kScanner))
        if (const auto* scanner = node->GetComponent<UI::Controls::QRCodeScannerUIControl>())
            camera = scanner->CameraTexture();
    const bool finished = host.Finish();
    Boot::Content::AssetLoadingExtensions::ReleaseMissingSpriteIndicator(indicator);
    webSteps.BeforeFrame();
    const bool playing = camera != nullptr && camera->IsPlaying();
    camera.reset();
    Log().Info("controls-sample: pictures done, scan threads {0}, camera playing {1}, live textures {2}",
               UI::Controls::QRCodeScan::Running(), playing ? "true" : "false",
               Engine::LiveCount<Engine::Texture2D>::Live());
    return finished ? 0 : 1;
}

} // namespace Ruvadi::App
