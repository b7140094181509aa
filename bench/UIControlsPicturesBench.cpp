// The picture controls' costs on the main thread and on the scan thread.
//
// ScanFrameCopyPaired is one scan's main-thread share: the playing camera's current 1080 x 2340 frame copied out for
// the scan thread to own (its pixels with its width and height), in turns with a memcpy of the same bytes into a
// buffer made beforehand. copy_ms and memcpy_ms are recorded (goal: copy_ms within 2 times memcpy_ms, under 5).
//
// ScanDecodeOnThread is the scan thread's part: the QR manager decodes that frame (a code amid white) on a thread of
// its own, started and joined each run as the scanner's threads are; decode_ms is recorded. The benchmark fails when
// the text does not come back.
//
// ImageFrameUnchangedPaired times the update pass of a screen of 500 image controls in which every element wrote its
// fill again (500 records rendered with nothing changed), in turns with 500 bare comparisons of a record with the
// shown one (the fields the control reads). rendered_ms and compared_ms are recorded.

#include "bench/AllocationCounter.h"
#include "bench/TakingTurns.h"
#include "bench/UIControlsBenchScreen.h"
#include "boot/services/QRCodeManager.h"
#include "core/ISystemManager.h"
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "engine/Color32.h"
#include "engine/DeviceCameraTexture.h"
#include "engine/DeviceCameras.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/controls/UIElementProtoIndex.h"
#include "ui/framework/controls/UISceneRoot.h"
#include "ui/framework/elements/ImageElement.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace Ruvadi;
namespace Framework = UI::Framework;

constexpr int kFrameWidth = 1080;
constexpr int kFrameHeight = 2340;
constexpr const char* kCodeText = "ruvadi-sample";

// The QR manager lists itself with the system manager, as a system does.
class CodeManager
{
public:
    Boot::Services::QRCodeManager& Codes() { return *m_codes; }

private:
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSwap =
        Core::Singleton<Core::ISystemManager>::Temp(std::make_shared<Core::SystemManager>(m_clock));
    std::unique_ptr<Boot::Services::QRCodeManager> m_codes = std::make_unique<Boot::Services::QRCodeManager>();
};

// A phone camera's frame: the code of kCodeText, four times its size, amid white.
Engine::Texture2D CodeFrame(Boot::Services::QRCodeManager& codes)
{
    constexpr Engine::Color32 kWhite{255, 255, 255, 255};
    std::vector<Engine::Color32> pixels(static_cast<std::size_t>(kFrameWidth) * kFrameHeight, kWhite);
    if (const auto code = codes.GenerateQRCode(kCodeText); code != nullptr)
    {
        constexpr int kScale = 3;
        const int left = (kFrameWidth - code->Width() * kScale) / 2;
        const int top = (kFrameHeight - code->Height() * kScale) / 2;
        for (int y = 0; y < code->Height() * kScale; ++y)
            for (int x = 0; x < code->Width() * kScale; ++x)
                pixels[static_cast<std::size_t>(top + y) * kFrameWidth + left + x] =
                    code->Pixels()[static_cast<std::size_t>(y / kScale) * code->Width() + x / kScale];
    }
    Engine::Texture2D frame;
    (void)frame.SetPixels32(kFrameWidth, kFrameHeight, std::move(pixels));
    return frame;
}

// A runtime whose back camera plays the code frame.
class PlayingCamera
{
public:
    PlayingCamera()
    {
        m_runtime.Extension<Engine::DeviceCameras>().SetSource(
            Engine::DeviceCameras::StillImage(CodeFrame(m_codes.Codes())));
        Camera = std::make_shared<Engine::DeviceCameraTexture>(m_runtime, kFrameWidth, kFrameHeight, 30.0f);
        Camera->Play();
        for (int i = 0; i < 10 && Camera->FramesReceived() == 0; ++i)
        {
            m_clock->Advance(1.0 / 30);
            m_runtime.Tick();
        }
    }
    [[nodiscard]] bool HasFrame() const
    {
        return Camera->FramesReceived() > 0 && Camera->Width() == kFrameWidth && Camera->Height() == kFrameHeight;
    }

    std::shared_ptr<Engine::DeviceCameraTexture> Camera;

private:
    CodeManager m_codes;
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
};

// What the scan thread is handed: the frame's pixels and its own size.
struct FrameCopy
{
    std::vector<Engine::Color32> Pixels;
    int Width = 0;
    int Height = 0;
};

void ScanFrameCopyPaired(benchmark::State& state)
{
    PlayingCamera camera;
    if (!camera.HasFrame())
    {
        state.SkipWithError("the camera did not deliver its 1080 x 2340 frame");
        return;
    }
    const std::size_t bytes = static_cast<std::size_t>(kFrameWidth) * kFrameHeight * sizeof(Engine::Color32);
    std::vector<Engine::Color32> target(static_cast<std::size_t>(kFrameWidth) * kFrameHeight);
    const Engine::Color32* source = camera.Camera->Texture().Pixels().data();
    FrameCopy copy;
    const auto copyOut = [&]
    {
        copy = FrameCopy{camera.Camera->GetPixels32(), camera.Camera->Width(), camera.Camera->Height()};
        benchmark::DoNotOptimize(copy.Pixels.data());
    };
    const auto plain = [&]
    {
        std::memcpy(target.data(), source, bytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    };
    Bench::TakeTurns(state, "copy_ms", copyOut, "memcpy_ms", plain);
    state.counters["goal_copy_ms"] = 5;
    state.counters["goal_ratio"] = 2;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes) * 2);
    if (copy.Pixels.size() * sizeof(Engine::Color32) != bytes || copy.Width != kFrameWidth ||
        copy.Height != kFrameHeight || std::memcmp(copy.Pixels.data(), target.data(), bytes) != 0)
        state.SkipWithError("the copied frame is not the camera's frame");
}
BENCHMARK(ScanFrameCopyPaired)->Unit(benchmark::kMillisecond);

void ScanDecodeOnThread(benchmark::State& state)
{
    CodeManager manager;
    Boot::Services::QRCodeManager& codes = manager.Codes();
    const Engine::Texture2D frame = CodeFrame(codes);
    std::optional<std::string> text;
    double seconds = 0;
    for (auto _ : state)
    {
        // The scan thread owns its copy, as the scanner's does.
        state.PauseTiming();
        std::vector<Engine::Color32> pixels = frame.Pixels();
        state.ResumeTiming();
        std::thread scan(
            [&]
            {
                const auto start = std::chrono::steady_clock::now();
                text = codes.ProcessQRCodeImage(pixels, kFrameWidth, kFrameHeight);
                seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            });
        scan.join();
        benchmark::DoNotOptimize(text);
    }
    state.counters["decode_ms"] = seconds / static_cast<double>(state.iterations()) * 1e3;
    if (text != std::optional<std::string>(kCodeText))
        state.SkipWithError("the frame's code did not decode to its text");
}
BENCHMARK(ScanDecodeOnThread)->Unit(benchmark::kMillisecond);

constexpr const char* kController = "Bench_Controller";
constexpr int kImages = 500;

std::string ElementName(int n)
{
    return "img_" + std::to_string(n);
}

std::string FullId(int n)
{
    return std::string(kController) + "." + ElementName(n);
}

class BenchController final : public Framework::BaseController
{
public:
    BenchController() : BaseController(kController) {}
};

// A canvas of 500 image controls bound to their elements (a fill each, no picture to load), registered through the
// scene root.
class ImageScreen : public Bench::UIControlsBenchScreen
{
public:
    ImageScreen() : UIControlsBenchScreen(std::make_shared<BenchController>(), RecordIds())
    {
        for (int n = 0; n < kImages; ++n)
        {
            Elements.push_back(
                Framework::MakeElement<Framework::ImageElement>(ElementName(n), kController, std::string(), 0.5f));
            auto& object = Runtime().CreateObject("image " + ElementName(n));
            object.GetTransform().SetParent(&Canvas->GetTransform());
            object.AddComponent<Engine::RectTransform>();
            auto& control = object.AddComponent<UI::Controls::BasicImageUIControl>();
            control.SetType(Engine::Image::Type::Filled);
            control.SetId(FullId(n));
            Controls.push_back(&control);
        }
        Frame();
        SceneRoot->RegisterUIControls();
        Frame();
    }

    [[nodiscard]] bool AllShow(float fill) const
    {
        for (const auto* control : Controls)
            if (!control->IsRegistered() || control->FillAmount() != fill)
                return false;
        return true;
    }

    std::vector<std::shared_ptr<Framework::ImageElement>> Elements;
    std::vector<UI::Controls::BasicImageUIControl*> Controls;

private:
    static std::vector<std::string> RecordIds()
    {
        std::vector<std::string> ids;
        for (int n = 0; n < kImages; ++n)
            ids.push_back(FullId(n));
        return ids;
    }
};

// The fields of a record the image control compares with the shown one.
bool SameRecord(const Framework::ImageElementData& a, const Framework::ImageElementData& b)
{
    return a._isActive == b._isActive && a._fillValue == b._fillValue && a._fillValueByScale == b._fillValueByScale &&
           a._imagePath == b._imagePath && a._atlasPath == b._atlasPath && a._texture == b._texture &&
           a._color == b._color && a._position == b._position && a._scaleMultiplier == b._scaleMultiplier &&
           a._grayscaleEnabled == b._grayscaleEnabled && a._shadowEnabled == b._shadowEnabled && a._url == b._url &&
           a._forceDownload == b._forceDownload;
}

void ImageFrameUnchangedPaired(benchmark::State& state)
{
    ImageScreen screen;
    if (!screen.AllShow(0.5f))
    {
        state.SkipWithError("the screen did not bind every image with its fill");
        return;
    }
    std::vector<Framework::ImageElementData> shown;
    for (const auto& element : screen.Elements)
        shown.push_back(element->Data());
    std::int64_t same = 0;
    const auto rendered = [&]
    {
        for (const auto& element : screen.Elements)
            element->SetFillAmount(0.5f);
        screen.Frame();
    };
    const auto compared = [&]
    {
        for (std::size_t n = 0; n < shown.size(); ++n)
            same += SameRecord(screen.Elements[n]->Data(), shown[n]) ? 1 : 0;
        benchmark::DoNotOptimize(same);
    };
    Bench::TakeTurns(state, "rendered_ms", rendered, "compared_ms", compared);
    state.SetItemsProcessed(state.iterations() * 2 * kImages);
    if (!screen.AllShow(0.5f) || same != static_cast<std::int64_t>(state.iterations()) * kImages)
        state.SkipWithError("an unchanged record changed what an image shows");
}
BENCHMARK(ImageFrameUnchangedPaired)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
