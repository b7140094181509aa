// The QR code scanner on the runtime's device camera stand-in: reports per finished scan until stopped, the first
// text ending a scan without a callback, one camera start for two starts, a binding to an element already scanning,
// the mirrored and turned picture, a stop and a destroy while a decode runs, frames of another size or none, noise
// without a code, and a callback that throws. Frames come from DeviceCameras sources; the scan threads are waited for
// by bounded polling only.

#include "ui/controls/QRCodeScannerUIControl.h"

#include "boot/services/QRCodeManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/DeviceCameras.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/QRCodeScan.h"
#include "ui/controls/tests/EffectTestScene.h"
#include "ui/framework/elements/QRCodeScannerElement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

using Engine::Color32;
using Engine::DeviceCameras;
using Engine::Texture2D;

// Runs the scanner control against scripted camera frames and checks what it reports, logs and
// leaves running. Tests set a frame source, make an element, bind a control to the same id and
// then step scene frames; decoding happens on scan threads meanwhile, so waits go through frame
// polling with a time limit. Decoders are reached through the QR manager singleton, which the
// fixture swaps for the real manager or for a gate that can hold a decode open. Reported texts
// gather in an unlocked vector, so the callback has to run on the thread that steps the frames.
[[maybe_unused]] const Core::LogGroup& s_scannerLog =
    Core::LogGroup::Create(QRCodeScannerUIControl::kLogGroup, Core::LogLevel::Trace);

// The code of `text` on a white border (a reader needs the quiet zone the generated code leaves out).
Texture2D CodeFrame(Boot::Services::IQRCodeManager& qr, const std::string& text, int width = 320, int height = 320)
{
    // The code must fit inside the frame, because left and top would otherwise go negative and the
    // copy would write outside the vector. A 256 pixel code in the default 320 frame gets left =
    // (320 - 256) / 2 = 32, so 32 white pixels stay on each side.
    auto code = qr.GenerateQRCode(text);
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * height, Color32{255, 255, 255, 255});
    const int left = (width - code->Width()) / 2;
    const int top = (height - code->Height()) / 2;
    for (int y = 0; y < code->Height(); ++y)
        for (int x = 0; x < code->Width(); ++x)
            pixels[static_cast<std::size_t>(top + y) * width + left + x] =
                code->Pixels()[static_cast<std::size_t>(y) * code->Width() + x];
    Texture2D frame(width, height);
    EXPECT_TRUE(frame.SetPixels32(width, height, std::move(pixels)));
    return frame;
}

Texture2D Noise(int width, int height)
{
    // The fixed seed makes the picture identical on every run and for every call with the same
    // size, so a test cannot meet a new pattern by chance.
    std::mt19937 random(7);
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * height);
    for (Color32& pixel : pixels)
    {
        // One random byte goes into all three colour channels, which gives opaque grey pixels.
        const auto v = static_cast<std::uint8_t>(random() & 0xFF);
        pixel = {v, v, v, 255};
    }
    Texture2D frame(width, height);
    EXPECT_TRUE(frame.SetPixels32(width, height, std::move(pixels)));
    return frame;
}

// A decoder stand-in: notes each frame's size, holds its thread while closed (at most 30 s), answers `answer`.
class GatedQR final : public Boot::Services::IQRCodeManager
{
public:
    // Makes no codes, so frames that carry a code are drawn with the fixture's real manager, even
    // if this one is swapped in.
    std::unique_ptr<Texture2D> GenerateQRCode(std::string_view) override { return nullptr; }
    std::optional<std::string> ProcessQRCodeImage(std::span<const Color32> pixels, std::int32_t width,
                                                  std::int32_t height) override
    {
        std::unique_lock lock(m_lock);
        // Noted before the wait, so a test that sees the call knows the decode has begun and, with
        // the gate closed, is still being held.
        Calls.push_back({static_cast<int>(pixels.size()), width, height});
        m_changed.notify_all();
        // The wait releases the lock, which lets CallsNow, Open and Close in while a decode is
        // held. With the gate open the condition is true at once and nothing sleeps. After 30 s
        // the answer is returned anyway, so a forgotten Open cannot block the thread forever.
        m_changed.wait_for(lock, std::chrono::seconds(30), [this] { return m_open; });
        return answer;
    }
    // Needs no notification, since waiters only look for the gate to open. It has to be called
    // before scanning starts if the very first decode is to be held.
    void Close()
    {
        std::lock_guard lock(m_lock);
        m_open = false;
    }
    void Open()
    {
        std::lock_guard lock(m_lock);
        m_open = true;
        m_changed.notify_all();
    }
    bool WaitCalls(std::size_t count)
    {
        std::unique_lock lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::seconds(30), [&] { return Calls.size() >= count; });
    }
    struct Call
    {
        int pixels = 0;
        int width = 0;
        int height = 0;
    };
    // Hands out a copy taken under the lock, so a test can walk it while a scan thread adds
    // further calls.
    std::vector<Call> CallsNow()
    {
        std::lock_guard lock(m_lock);
        return Calls;
    }
    // Tests change this without the lock, so it must be set before scanning starts; a scan thread
    // reads it on its way out of the decode.
    std::optional<std::string> answer = "gated text";

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<Call> Calls;
    // Starts open: a test that only wants the frame sizes recorded never has to touch the gate.
    bool m_open = true;
};

class QRCodeScanner : public testing::Test
{
protected:
    // The decoders go before the runtime that holds the scans: every scan ends first.
    ~QRCodeScanner() override
    {
        // A failed ASSERT leaves the test early, possibly with the gate still closed. Without
        // this, the held decode would use up most of the wait below.
        if (m_gated != nullptr)
            m_gated->Open();
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Members are destroyed only after this body, so the decoders are still alive while the
        // threads finish. The count is static and covers every scan in the process, not just those
        // of this fixture's control.
        while (QRCodeScan::Running() > 0 && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void UseGatedDecoder()
    {
        // The shared pointer is kept as well as swapped in, because tests steer the gate through
        // it. The tests call this before they bind a control.
        m_gated = std::make_shared<GatedQR>();
        m_gatedSwap = Core::Singleton<Boot::Services::IQRCodeManager>::Temp(m_gated);
    }
    std::shared_ptr<Framework::QRCodeScannerElement> MakeElement(bool withCallback = true)
    {
        // Left empty without a callback, which is the case where the first text ends scanning.
        Framework::QRCodeScannerElementData::ProcessedAction callback;
        if (withCallback)
            callback = [this](const std::string& text)
            {
                Texts.push_back(text);
            };
        // The two names joined by a dot are the id that Bind gives the control,
        // \"QR_Controller.scanner\". Changing one side alone would leave the control without its
        // element.
        return m_scene.Make<Framework::QRCodeScannerElement>("QR_Controller", "scanner", std::move(callback));
    }
    QRCodeScannerUIControl& Bind()
    {
        auto& object = m_scene.Object("scanner");
        auto& rect = object.AddComponent<Engine::RectTransform>();
        // The square of 100 by 100 is the starting size that the picture test measures growth
        // against.
        rect.SetSizeDelta({100.0f, 100.0f});
        object.AddComponent<Engine::RawImage>();
        auto& control = object.AddComponent<QRCodeScannerUIControl>();
        control.SetId("QR_Controller.scanner");
        EXPECT_TRUE(control.Register(false));
        return control;
    }
    void Source(DeviceCameras::FrameSource source) { Cameras().SetSource(std::move(source)); }
    DeviceCameras& Cameras() { return m_scene.Runtime().Extension<DeviceCameras>(); }
    // Runs frames until the condition holds (at most 30 s of real time for the scan threads).
    template <typename F> bool FramesUntil(F&& condition)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The condition is tested before the first frame, so one that already holds steps no frame
        // at all. It runs on the test's own thread between frames and may read Texts and the
        // control freely.
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > limit)
                return false;
            m_scene.Frame();
            // The pause gives the scan threads real time to decode; frames alone could spin past
            // without any scan getting further.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    [[nodiscard]] int LinesWith(const std::string& part) const
    {
        return static_cast<int>(m_log.Containing(part).size());
    }
    // Every scan thread has ended and none is held.
    bool AllScansEnded()
    {
        return FramesUntil([] { return QRCodeScan::Running() == 0; });
    }

    // Filled by the callback from MakeElement without a lock and read directly by the tests.
    std::vector<std::string> Texts;
    // Declared ahead of the scene, so it is there before the scene is built and still there while
    // the scene is torn down.
    Core::Testing::LogCapture m_log;
    Testing::EffectScene m_scene;
    // The manager registers itself with the scene's system manager.
    std::shared_ptr<Boot::Services::QRCodeManager> m_qr = std::make_shared<Boot::Services::QRCodeManager>();
    Core::Singleton<Boot::Services::IQRCodeManager>::Restore m_qrSwap =
        Core::Singleton<Boot::Services::IQRCodeManager>::Temp(m_qr);
    std::shared_ptr<GatedQR> m_gated;
    // Declared last and therefore destroyed first, so the gate's swap is undone before the swap of
    // the real manager beneath it.
    Core::Singleton<Boot::Services::IQRCodeManager>::Restore m_gatedSwap;
};

TEST_F(QRCodeScanner, WithACallbackEachFinishedScanIsReportedUntilScanningStops)
{
    Source(DeviceCameras::StillImage(CodeFrame(*m_qr, "friend:4711")));
    auto element = MakeElement();
    QRCodeScannerUIControl& control = Bind();
    EXPECT_FALSE(control.Owner().ActiveSelf() && control.CameraTexture() != nullptr);
    element->StartScanning();
    // The picture never changes, so three equal texts show that scanning repeats after a success
    // and that a text already reported is reported again.
    ASSERT_TRUE(FramesUntil([&] { return Texts.size() >= 3; }));
    EXPECT_TRUE(std::ranges::all_of(Texts, [](const std::string& text) { return text == "friend:4711"; }));
    EXPECT_TRUE(control.CameraTexture()->IsPlaying());

    element->StopScanning();
    m_scene.Frame();
    // Counted after the frame that applies the stop, so only reports made later can change the
    // comparison at the end.
    const std::size_t reported = Texts.size();
    EXPECT_FALSE(control.CameraTexture()->IsPlaying());
    EXPECT_FALSE(control.Owner().ActiveSelf());
    EXPECT_FALSE(control.HasScan());
    // Waiting for the threads first means a late result would already exist when the ten frames
    // run, and would show up if the control still picked it up.
    ASSERT_TRUE(AllScansEnded());
    m_scene.Frames(10);
    EXPECT_EQ(Texts.size(), reported) << "nothing is reported after the stop";
}

TEST_F(QRCodeScanner, WithoutACallbackTheFirstTextEndsScanning)
{
    Source(DeviceCameras::StillImage(CodeFrame(*m_qr, "one shot")));
    auto element = MakeElement(/*withCallback*/ false);
    QRCodeScannerUIControl& control = Bind();
    element->StartScanning();
    m_scene.Frame();
    // Checked first because the wait below looks for an inactive object, and one that was never
    // activated would satisfy it at once.
    ASSERT_TRUE(control.Owner().ActiveSelf());
    ASSERT_TRUE(FramesUntil([&] { return !control.Owner().ActiveSelf(); }));
    EXPECT_FALSE(control.Data()._isScanning);
    EXPECT_FALSE(control.CameraTexture()->IsPlaying());
    EXPECT_FALSE(control.HasScan());
}

TEST_F(QRCodeScanner, TurningScanningOnTwiceStartsTheCameraOnceAndOffTwiceStopsOnce)
{
    Source(DeviceCameras::StillImage(Noise(64, 64)));
    auto element = MakeElement();
    QRCodeScannerUIControl& control = Bind();
    element->StartScanning();
    m_scene.Frame();
    element->StartScanning();
    m_scene.Frame();
    // The log serves as the counter here: two starts with a frame after each must leave a single
    // line for creating the texture and a single one for enabling.
    EXPECT_EQ(LinesWith("Creating webcam tex"), 1);
    EXPECT_EQ(LinesWith("OnEnable tex is null"), 1);
    EXPECT_TRUE(control.CameraTexture()->IsPlaying());
    element->StopScanning();
    m_scene.Frame();
    element->StopScanning();
    m_scene.Frame();
    EXPECT_EQ(LinesWith("OnDisable tex is null"), 1);
    // A second start keeps the texture made at the first.
    const auto camera = control.CameraTexture();
    element->StartScanning();
    m_scene.Frame();
    EXPECT_EQ(control.CameraTexture(), camera);
    EXPECT_EQ(LinesWith("Creating webcam tex"), 1);
    EXPECT_TRUE(camera->IsPlaying());
}

TEST_F(QRCodeScanner, BoundToAnElementAlreadyScanningItDecodesFromTheFirstFrames)
{
    Source(DeviceCameras::StillImage(CodeFrame(*m_qr, "already")));
    auto element = MakeElement();
    // Scanning begins and a frame passes before any control exists, so the control cannot rely on
    // seeing the change. It has to read the element's state while registering, and the camera is
    // checked right after Bind with no frame between.
    element->StartScanning();
    m_scene.Frame();
    QRCodeScannerUIControl& control = Bind();
    ASSERT_NE(control.CameraTexture(), nullptr);
    EXPECT_TRUE(control.CameraTexture()->IsPlaying());
    EXPECT_EQ(control.CameraTexture()->RequestedWidth(), m_scene.Runtime().Screen().Width);
    EXPECT_EQ(control.CameraTexture()->RequestedFps(), QRCodeScannerUIControl::REQUESTED_FPS);
    ASSERT_TRUE(FramesUntil([&] { return !Texts.empty(); }));
    EXPECT_EQ(Texts.front(), "already");

    // Unregistering stops the camera; registering again with the element still scanning starts it again.
    control.Unregister();
    EXPECT_FALSE(control.CameraTexture()->IsPlaying());
    EXPECT_FALSE(control.HasScan());
    ASSERT_TRUE(AllScansEnded());
    const std::size_t reported = Texts.size();
    m_scene.Frames(5);
    EXPECT_EQ(Texts.size(), reported);
    ASSERT_TRUE(control.Register(false));
    EXPECT_TRUE(control.CameraTexture()->IsPlaying());
    // Earlier texts are still in the list, so only a count above the remembered one proves that
    // the new registration scans.
    ASSERT_TRUE(FramesUntil([&] { return Texts.size() > reported; }));
}

struct PictureCase
{
    int rotation = 0;
    bool mirrored = false;
    float angle = 0; // the rect's z angle, 0 to 360
    bool negativeX = false;
};

TEST_F(QRCodeScanner, TheRectFollowsTheCameraPictureTurnedAndMirrored)
{
    // The expected angle is 360 minus the camera's rotation, plus a half turn when mirrored,
    // brought back into 0 to 360. For rotation 90 mirrored that is 270 + 180 = 450, so 90; for
    // rotation 270 mirrored it is 90 + 180 = 270. The x scale is negative exactly in the mirrored
    // cases.
    const PictureCase cases[] = {
        {.rotation = 0, .mirrored = false, .angle = 0.0f, .negativeX = false},
        {.rotation = 90, .mirrored = false, .angle = 270.0f, .negativeX = false},
        {.rotation = 90, .mirrored = true, .angle = 90.0f, .negativeX = true},
        {.rotation = 0, .mirrored = true, .angle = 180.0f, .negativeX = true},
        {.rotation = 270, .mirrored = true, .angle = 270.0f, .negativeX = true},
    };
    Source(DeviceCameras::StillImage(Noise(200, 100)));
    auto element = MakeElement();
    QRCodeScannerUIControl& control = Bind();
    element->StartScanning();
    m_scene.Frames(2);
    auto& transform = control.Owner().GetTransform();
    for (const PictureCase& c : cases)
    {
        Cameras().SetVideoRotationAngle(c.rotation);
        Cameras().SetVideoVerticallyMirrored(c.mirrored);
        // Each case starts from a positive scale, so a sign left by the case before cannot pass
        // for this one's result.
        transform.LocalScale.x = 1.0f;
        control.AdjustScannedImageRectTransform();
        EXPECT_EQ(transform.LocalScale.x < 0.0f, c.negativeX) << c.rotation << " " << c.mirrored;
        // A turn may come back as a negative angle, so -90 becomes 270 before it is compared.
        EXPECT_NEAR(std::fmod(transform.LocalRotation.EulerAngles().z + 360.0f, 360.0f), c.angle, 0.01f)
            << c.rotation << " " << c.mirrored;
    }
    // The rect has grown along one axis to the picture's aspect (2 : 1), never shrunk.
    const Engine::Rect area = Engine::RectTransform::Of(control.Owner())->GetRect();
    // The picture is 200 by 100, so the 100 by 100 rect has to become 200 by 100: shrinking the
    // height to 50 would give the same ratio but fail the second check. The rect's own size is
    // measured, which the turn of the last case does not swap.
    EXPECT_NEAR(area.width / area.height, 2.0f, 0.01f);
    EXPECT_GE(area.height, 100.0f - 0.01f);
}

TEST_F(QRCodeScanner, AStopDuringADecodeDropsItsResultWithoutWaitingForIt)
{
    UseGatedDecoder();
    Source(DeviceCameras::StillImage(Noise(40, 30)));
    auto element = MakeElement();
    QRCodeScannerUIControl& control = Bind();
    m_gated->Close();
    element->StartScanning();
    // Once a call is noted, the decode is inside the closed gate, so the stop below is certain to
    // meet a running scan.
    ASSERT_TRUE(FramesUntil([&] { return !m_gated->CallsNow().empty(); }));
    element->StopScanning();
    m_scene.Frame(); // the stop returns while the decode still runs
    EXPECT_FALSE(control.HasScan());
    EXPECT_FALSE(control.CameraTexture()->IsPlaying());
    // The control has let go of its scan, yet the thread is still in the decoder, which shows that
    // the stop did not wait for it.
    EXPECT_EQ(QRCodeScan::Running(), 1);
    m_gated->Open();
    ASSERT_TRUE(AllScansEnded());
    m_scene.Frames(5);
    EXPECT_TRUE(Texts.empty()) << "a result after the stop is dropped";
    // The single call also shows that no new scan was started after the stop.
    EXPECT_EQ(m_gated->CallsNow().size(), 1U);
}

TEST_F(QRCodeScanner, ADestroyDuringADecodeLeavesTheThreadNothingOfTheControl)
{
    UseGatedDecoder();
    Source(DeviceCameras::StillImage(Noise(40, 30)));
    auto element = MakeElement();
    QRCodeScannerUIControl& control = Bind();
    const std::weak_ptr<Engine::DeviceCameraTexture> camera = control.CameraTexture();
    m_gated->Close();
    element->StartScanning();
    ASSERT_TRUE(FramesUntil([&] { return !m_gated->CallsNow().empty(); }));
    // The control goes while the decoder is still held, so the decode ends only after its control
    // is gone and its text must reach nobody.
    m_scene.Runtime().Destroy(control.Owner());
    m_scene.Frame();
    EXPECT_EQ(QRCodeScan::Running(), 1);
    m_gated->Open();
    ASSERT_TRUE(AllScansEnded());
    m_scene.Frames(3);
    EXPECT_TRUE(Texts.empty());
    EXPECT_TRUE(camera.expired() || !camera.lock()->IsPlaying()) << "the camera stopped with its control";
}

TEST_F(QRCodeScanner, FramesAreCopiedWithTheirOwnSize)
{
    UseGatedDecoder();
    m_gated->answer = std::nullopt;
    std::vector<Texture2D> frames;
    frames.push_back(Noise(40, 30));
    frames.push_back(Noise(25, 60));
    Source(DeviceCameras::ImageList(std::move(frames)));
    auto element = MakeElement();
    Bind();
    element->StartScanning();
    // The scan takes the newest frame when the decoder is free, so on a loaded machine several scans in a row can
    // meet the same one of the two frames: wait until both sizes were scanned.
    const auto scanned = [&](int width)
    {
        const auto calls = m_gated->CallsNow();
        return std::any_of(calls.begin(), calls.end(),
                           [width](const GatedQR::Call& call) { return call.width == width; });
    };
    EXPECT_TRUE(FramesUntil([&] { return scanned(40) && scanned(25); })) << "both frames' sizes are scanned";
    for (const GatedQR::Call& call : m_gated->CallsNow())
    {
        // The two sizes hold 1200 and 1500 pixels, so a copy paired with the other frame's width
        // and height would not match.
        EXPECT_EQ(call.pixels, call.width * call.height);
        EXPECT_TRUE((call.width == 40 && call.height == 30) || (call.width == 25 && call.height == 60))
            << call.width << " x " << call.height;
    }
}

TEST_F(QRCodeScanner, ACameraWithoutAPictureStartsNoScan)
{
    UseGatedDecoder();
    // Every frame is empty (a texture refused at 0 x 0): the camera keeps reading as before its first frame.
    Source([](std::int64_t) { return std::optional<Texture2D>(Texture2D(0, 0)); });
    auto element = MakeElement();
    QRCodeScannerUIControl& control = Bind();
    element->StartScanning();
    m_scene.Frames(20);
    // Shows that the missing scans come from the empty picture and not from a stopped camera. The
    // gate is open, so a scan that did start would have left a call.
    EXPECT_TRUE(control.CameraTexture()->IsPlaying());
    EXPECT_TRUE(m_gated->CallsNow().empty());
    EXPECT_FALSE(control.HasScan());
}

TEST_F(QRCodeScanner, NoiseWithoutACodeScansAgainAndReportsNothing)
{
    Source(DeviceCameras::StillImage(Noise(160, 120)));
    auto element = MakeElement();
    Bind();
    element->StartScanning();
    // Noise gives no text to wait for, so repeated log lines are the sign that one scan follows
    // another.
    ASSERT_TRUE(FramesUntil([&] { return LinesWith("Aborting previous scan thread") >= 3; }));
    EXPECT_TRUE(Texts.empty());
    EXPECT_GE(LinesWith("Creating scan thread"), 3);
}

TEST_F(QRCodeScanner, ACallbackThatThrowsIsLoggedAndScanningGoesOn)
{
    Source(DeviceCameras::StillImage(CodeFrame(*m_qr, "thrower")));
    int calls = 0;
    // Built here instead of through MakeElement, because this callback has to throw.
    auto element = m_scene.Make<Framework::QRCodeScannerElement>("QR_Controller", "scanner",
                                                                 [&](const std::string&)
                                                                 {
                                                                     ++calls;
                                                                     throw std::runtime_error("feature broke");
                                                                 });
    QRCodeScannerUIControl& control = Bind();
    element->StartScanning();
    // The second call is the proof: it can only come from a scan that was reported after the first
    // exception.
    ASSERT_TRUE(FramesUntil([&] { return calls >= 2; }));
    EXPECT_GE(LinesWith("QR code callback for element with id QR_Controller.scanner failed: feature broke"), 1);
    EXPECT_TRUE(control.IsRegistered());
    EXPECT_TRUE(control.CameraTexture()->IsPlaying());
}

} // namespace
} // namespace Ruvadi::UI::Controls
