/*
 * Sends a text through the QR service's writer and reader, and can script a back key press.
 * LateUpdate drives the scan: it waits for the service, calls StartScan, then polls the future
 * without blocking the frame. The scan thread works on copied pixels and the service pointer, and
 * its text comes back through the future.
 */
#include "roads/login/QrRoad.h"

#include "app/common/AppLog.h"
#include "boot/services/EvtSystemBackPressed.h"
#include "boot/services/IQRCodeManager.h"
#include "boot/services/QRCodeManager.h"
#include "core/ISystemManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputState.h"
#include "roads/base/RoadSteps.h"

#include <chrono>
#include <cstddef>
#include <utility>

namespace Ruvadi::App
{
namespace
{

constexpr const char* kObjectName = "[qr-road]";

} // namespace

void QrRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (!options.Qr && !options.BackKeyFrame)
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene())
                     .AddComponent<QrRoad>(options.Qr ? Asked::Yes : Asked::No);
    if (options.Qr)
        road.m_text = *options.Qr;
    else
        road.Finish(); // no code to scan
    if (options.BackKeyFrame)
    {
        const std::int64_t frame = *options.BackKeyFrame;
        road.m_backKeyFrame = frame;
        // Added to whatever script the run plays already.
        auto& input = runtime.Extension<Engine::InputState>();
        Engine::InputScript script = input.Script();
        input.Play(std::move(script.KeyPress(frame, Engine::InputState::kBackKey)));
        road.m_subscriptions = Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Subscribe(
            [&runtime](const Boot::Services::EvtSystemBackPressed&)
            { AppLog().Info("EvtSystemBackPressed at frame {0}", runtime.FrameCount()); });
        // Pending up to and including the frame of the press: with frame 50 the step still waits
        // at 50 and is over at 51.
        runtime.Extension<RoadSteps>().Add("back key", [&runtime, frame] { return runtime.FrameCount() <= frame; });
    }
}

std::vector<Engine::Color32> QrRoad::CameraView(const std::vector<Engine::Color32>& pixels, int side)
{
    std::vector<Engine::Color32> view(pixels.size());
    const auto n = static_cast<std::size_t>(side);
    for (std::size_t y = 0; y < n; ++y)
        for (std::size_t x = 0; x < n; ++x)
        {
            const Engine::Color32 p = pixels[y * n + x];
            // Column x of row y lands in column n-1-y of row x. With side 3, index 0 (top of the
            // first column) moves to index 2, and index 2 moves to index 8. Colour channels flip,
            // so 255 becomes 0, while alpha stays.
            view[x * n + (n - 1 - y)] = {static_cast<std::uint8_t>(255 - p.r), static_cast<std::uint8_t>(255 - p.g),
                                         static_cast<std::uint8_t>(255 - p.b), p.a};
        }
    return view;
}

void QrRoad::LateUpdate()
{
    if (Finished())
        return;
    if (m_step == Step::WaitForService && SystemIsUp(Boot::Services::QRCodeManager::kSystemName))
        StartScan();
    // Finished is asked again because StartScan may have ended the road just above. The zero wait
    // only polls, so a slow scan costs no frame time.
    if (!Finished() && m_step == Step::Scanning &&
        m_scan.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    {
        // Taking the result empties the future, so it can be done once; both outcomes below end
        // the road.
        const auto text = m_scan.get();
        if (!text)
            return FinishWithLine("QR round trip failed");
        AppLog().Info("QR round trip: \"{0}\"", *text);
        Finish();
    }
}

void QrRoad::StartScan()
{
    auto* qr = Core::Singleton<Boot::Services::IQRCodeManager>::Get(); // none: reported as no code
    const auto texture = qr != nullptr ? qr->GenerateQRCode(m_text) : nullptr;
    if (!texture)
    {
        FinishWithLine("QR round trip failed");
        return;
    }
    const int side = texture->Width();
    // The scan thread gets its own copy of the pixels and no engine object.
    m_scan = std::async(std::launch::async, [qr, side, frame = CameraView(texture->Pixels(), side)]
                        { return qr->ProcessQRCodeImage(frame, side, side); });
    // Set only after the future holds a scan, because LateUpdate polls m_scan in this step and
    // waiting on an empty future is undefined.
    m_step = Step::Scanning;
}

// The future is empty when no scan started or its result was already taken, hence the check before
// the wait.
void QrRoad::OnDestroy()
{
    // The service outlives the objects of the run; the scan ends before this component does.
    if (m_scan.valid())
        m_scan.wait();
    m_subscriptions.Dispose();
}

} // namespace Ruvadi::App
