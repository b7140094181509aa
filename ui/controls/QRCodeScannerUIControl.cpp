/*
 * Runs the device camera while the element's record says scanning, shows its picture in the
 * owner's raw image and looks for a code in its frames. Render reacts to a change of the scanning
 * flag against _data, so the old record must stay there until Render returns. Update then drives
 * the work: StepScan collects a finished decode, delivers its text and starts the next one, so
 * this control has at most one decode of its own at a time. The decode runs off the main thread,
 * while delivery and all changes to the image happen on it.
 */
#include "ui/controls/QRCodeScannerUIControl.h"

#include "boot/services/IQRCodeManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"

#include <cmath>
#include <cstddef>
#include <exception>
#include <span>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Controls
{

QRCodeScannerUIControl::~QRCodeScannerUIControl()
{
    // Normally gone through OnDestroy already; a scan still held here is joined by its own destructor.
    if (_webCamTexture != nullptr && _webCamTexture->IsPlaying())
        _webCamTexture->Stop();
}

const Core::LogGroup& QRCodeScannerUIControl::Log() const
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

void QRCodeScannerUIControl::Init()
{
    _scannedImage = Engine::MakeWeakRef(Owner().GetComponent<Engine::RawImage>());
    _scannedImageRectTransform = Engine::MakeWeakRef(Engine::RectTransform::Of(Owner()));
}

void QRCodeScannerUIControl::OnNewElement()
{
    // Starting from a default record makes an element that is already scanning count as a change,
    // so Render starts the camera for it.
    _data = Framework::QRCodeScannerElementData{};
    if (Element() == nullptr)
        return;
    const Framework::QRCodeScannerElementData record = Element()->GetData();
    Render(record);
    _data = record;
}

void QRCodeScannerUIControl::OnElementData()
{
    if (Element() == nullptr)
        return;
    const Framework::QRCodeScannerElementData record = Element()->GetData();
    // Render compares the new record with _data, so storing it first would hide the change.
    Render(record);
    _data = record;
}

void QRCodeScannerUIControl::Render(const Framework::QRCodeScannerElementData& r)
{
    if (!_scannedImage.IsAlive())
    {
        Log().Error("QR Code Scanner UI Control exists, but has no type Raw Image");
        return;
    }
    Log().Trace("Id {0} _data._isScanning = {1}", Id(), r._isScanning);
    // Records that change only other fields, such as the callback, neither restart the camera nor
    // stop it; the caller still stores them in _data.
    if (r._isScanning == _data._isScanning)
        return;
    if (r._isScanning)
        StartScanning();
    else
        StopScanning();
}

void QRCodeScannerUIControl::StartScanning()
{
    if (_webCamTexture == nullptr)
    {
        Log().Trace("Id {0} Creating webcam tex", Id());
        const Engine::ScreenInfo& screen = GetRuntime().Screen();
        // Created on the first start and reused by later ones. The screen size is only what is
        // asked for; scanning and fitting read the texture's actual size.
        _webCamTexture =
            std::make_shared<Engine::DeviceCameraTexture>(GetRuntime(), screen.Width, screen.Height, REQUESTED_FPS);
    }
    Log().Trace("Id {0} OnEnable tex is null: {1}", Id(), _webCamTexture == nullptr);
    Owner().SetActive(true);
    if (_webCamTexture == nullptr)
        return;
    _webCamTexture->Play();
    if (Engine::RawImage* image = _scannedImage.Get())
    {
        // The raw image only reads the texture; the camera replaces its pixels in place with every frame.
        image->SetTexture(const_cast<Engine::Texture2D*>(&_webCamTexture->Texture())); // NOLINT
    }
}

void QRCodeScannerUIControl::StopScanning()
{
    Log().Trace("Id {0} OnDisable tex is null: {1}", Id(), _webCamTexture == nullptr);
    // The camera stops and the scan is given up before the object goes inactive.
    Halt();
    Owner().SetActive(false);
}

void QRCodeScannerUIControl::Halt()
{
    if (_webCamTexture != nullptr && _webCamTexture->IsPlaying())
        _webCamTexture->Stop();
    // Handing over the running scan avoids waiting for its decode here. Its result is dropped, so
    // no text is delivered after a stop.
    if (_currentScanThread != nullptr)
        GetRuntime().Extension<QRCodeScanJoiner>().Adopt(std::move(_currentScanThread));
}

void QRCodeScannerUIControl::OnCleanup()
{
    // Unlike StopScanning, this leaves the object's active state alone. Resetting _data also lets
    // go of the callback.
    Halt();
    _data = Framework::QRCodeScannerElementData{};
}

void QRCodeScannerUIControl::Update()
{
    // Frees the given-up scans that have ended, including those of other scanners on the same
    // runtime, before the checks below can return early.
    if (auto* joiner = GetRuntime().FindExtension<QRCodeScanJoiner>())
        joiner->JoinFinished();
    // Until the camera plays and its texture reaches the minimum width, frames are neither scanned
    // nor used to fit the image.
    if (_webCamTexture == nullptr || _webCamTexture->Width() < INIT_MIN_WEBCAM_TEXT_WIDTH ||
        !_webCamTexture->IsPlaying())
        return;
    if (_data._isScanning)
        StepScan();
    AdjustScannedImageRectTransform();
}

void QRCodeScannerUIControl::StepScan()
{
    if (_currentScanThread != nullptr)
    {
        // The frames that arrive during a decode are skipped, not queued; the next scan takes
        // whatever frame is current then.
        if (!_currentScanThread->Finished())
            return;
        // Moved out of the member first, so a callback that stops scanning finds no scan to give
        // up.
        std::unique_ptr<QRCodeScan> scan = std::move(_currentScanThread);
        scan->Join();
        // Taken before the text and only logged: a failed decode leaves no text, so Deliver does
        // nothing and scanning goes on with a new frame.
        if (std::string failure = scan->TakeFailure(); !failure.empty())
            Log().Error("QR code decode for element with id {0} failed: {1}", Id(), failure);
        std::optional<std::string> text = scan->TakeResult();
        Log().Trace("Id {0} Aborting previous scan thread", Id());
        scan.reset();
        Deliver(std::move(text));
        // The delivery (or the callback through the element) may have ended scanning.
        if (!_data._isScanning || _webCamTexture == nullptr || !_webCamTexture->IsPlaying())
            return;
    }
    StartScan();
}

void QRCodeScannerUIControl::StartScan()
{
    // Shared: the scan thread may outlive this control, and the manager's system may go before it ends.
    auto qr = Core::Singleton<Boot::Services::IQRCodeManager>::GetShared(); // none: nothing can decode, nothing starts
    if (qr == nullptr)
    {
        // Update comes back here every frame while there is no manager, so the error is logged
        // once and again only after a manager has been found in between.
        if (!m_reportedNoDecoder)
            Log().Error("Id {0} cannot scan: no QR code manager", Id());
        m_reportedNoDecoder = true;
        return;
    }
    m_reportedNoDecoder = false;
    // The frame is copied with its own size (the camera reads as its current frame), whatever was asked for.
    Log().Trace("Id {0} Creating scan thread", Id());
    std::vector<Engine::Color32> pixels = _webCamTexture->GetPixels32();
    const int width = _webCamTexture->Width();
    const int height = _webCamTexture->Height();
    // The decoder gets a span and the two sizes, so they must agree: a 640 x 480 frame needs
    // exactly 307200 pixels. The factors are widened first so the product is not computed in int.
    // A mismatched frame is skipped and the next update tries again.
    if (width < 1 || height < 1 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    {
        Log().Trace("Id {0} no scan of a {1} x {2} frame of {3} pixels", Id(), width, height, pixels.size());
        return;
    }
    Log().Trace("Id {0} Starting scan thread", Id());
    // The lambda holds only the manager and not this control, because it runs on the scan thread.
    _currentScanThread =
        std::make_unique<QRCodeScan>(std::move(pixels), width, height,
                                     [qr](std::span<const Engine::Color32> copy, std::int32_t w, std::int32_t h)
                                     { return qr->ProcessQRCodeImage(copy, w, h); });
}

void QRCodeScannerUIControl::Deliver(std::optional<std::string> text)
{
    // A frame without a code ends here, and the next scan follows in the same update.
    if (!text.has_value() || text->empty() || !_data._isScanning)
        return;
    // With a callback, scanning continues after a code is found until a record or the callback
    // ends it. Without one, the first code ends scanning below.
    if (_data._onQRCodeProcessed)
    {
        // A copy: the callback may change the element's record, and with it _data, while it runs.
        const Framework::QRCodeScannerElementData::ProcessedAction callback = _data._onQRCodeProcessed;
        // Whatever the callback throws stops here, so it cannot break off the update.
        try
        {
            callback(*text);
        }
        catch (const std::exception& failure)
        {
            Log().Error("QR code callback for element with id {0} failed: {1}", Id(), failure.what());
        }
        catch (...)
        {
            Log().Error("QR code callback for element with id {0} failed", Id());
        }
        return;
    }
    // Cleared by hand because no record brought this stop; a later record with scanning on then
    // counts as a change and starts the camera again.
    _data._isScanning = false;
    StopScanning();
}

void QRCodeScannerUIControl::AdjustScannedImageRectTransform()
{
    if (_webCamTexture == nullptr)
        return;
    Engine::RectTransform* rect = _scannedImageRectTransform.Get();
    if (rect == nullptr)
        return;
    Engine::Transform& transform = rect->Owner().GetTransform();
    // Negated to turn the picture back: a reported 90 becomes -90, to which a mirrored picture
    // adds FLIP_IMAGE_DEGREE.
    double angle = -static_cast<double>(_webCamTexture->VideoRotationAngle());
    if (_webCamTexture->VideoVerticallyMirrored())
    {
        // Taking the absolute value first keeps the scale negative on every update; a plain
        // negation would flip the image back and forth.
        transform.LocalScale.x = -std::abs(transform.LocalScale.x);
        angle += FLIP_IMAGE_DEGREE;
    }
    transform.LocalRotation = Engine::Quaternion::Euler({0.0f, 0.0f, static_cast<float>(angle)});

    const Engine::Rect area = rect->GetRect();
    const double textureWidth = _webCamTexture->Width();
    const double textureHeight = _webCamTexture->Height();
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // sizes, before the divisions.
    if (!(area.width > 0.0f) || !(area.height > 0.0f) || !(textureWidth > 0.0) || !(textureHeight > 0.0))
        return;
    // The texture's aspect ratio over the area's. An 800 x 400 texture in a 400 x 400 area gives
    // 2, so the width grows to 800; a 400 x 800 texture gives 0.5, so the height grows to 800.
    // Only one side grows and neither shrinks, and once the ratios match d is 1 and the size
    // stays.
    const double d = (textureWidth / textureHeight) / (static_cast<double>(area.width) / area.height);
    if (d > 1.0)
        rect->SetSizeWithCurrentAnchors(Engine::RectAxis::Horizontal, static_cast<float>(area.width * d));
    else if (d < 1.0)
        rect->SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, static_cast<float>(area.height / d));
}

} // namespace Ruvadi::UI::Controls
