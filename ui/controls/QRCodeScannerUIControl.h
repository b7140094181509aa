#pragma once
// The view of a QR code scanner element: while the element scans, shows the device camera in the raw image on the
// control's object and decodes its frames, one scan thread at a time, handing each decoded text to the element's
// callback on the main thread in the order of the scans. A scan's result crosses over through the scan's own slot
// (QRCodeScan); a stop, a clean-up or the control's end stops the camera and gives a scan in flight to the
// runtime's joiner, so its result is dropped and the thread never touches the control. Main thread only.
//
//     auto& scanner = object.AddComponent<QRCodeScannerUIControl>();   // object with a RawImage
//     scanner.SetId("Friends_Controller.scanner");
//     scanner.Register(/*registerFromList*/ false);
//     element->StartScanning();                      // camera on; texts reach the element's callback

#include "engine/DeviceCameraTexture.h"
#include "engine/WeakRef.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/QRCodeScan.h"
#include "ui/controls/WorldUIControl.h"
#include "ui/framework/elements/QRCodeScannerElement.h"

#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::UI::Controls
{

class QRCodeScannerUIControl final : public WorldUIControl<Framework::QRCodeScannerElementData>
{
public:
    static constexpr const char* kLogGroup = "ui.qr_code_scanner_ui_control";
    static constexpr float REQUESTED_FPS = 30.0f;
    static constexpr double FLIP_IMAGE_DEGREE = 180.0;
    // A camera texture narrower than this has not delivered its first frame yet.
    static constexpr int INIT_MIN_WEBCAM_TEXT_WIDTH = 17;

    ~QRCodeScannerUIControl() override;

    // Creates the camera texture at the first start (the screen's size at REQUESTED_FPS), activates the object,
    // plays the camera and shows it.
    void StartScanning();
    // Stops the camera, drops a scan in flight (given to the joiner) and deactivates the object.
    void StopScanning();
    // Turns and sizes the raw image's rect to the camera picture: minus the video rotation angle, mirrored
    // (negative x scale, FLIP_IMAGE_DEGREE more) when the picture is, grown along one axis to its aspect.
    void AdjustScannedImageRectTransform();

    [[nodiscard]] const Framework::QRCodeScannerElementData& Data() const { return _data; }
    [[nodiscard]] const std::shared_ptr<Engine::DeviceCameraTexture>& CameraTexture() const { return _webCamTexture; }
    // Whether a scan thread of this control is in flight or waiting to be read.
    [[nodiscard]] bool HasScan() const { return _currentScanThread != nullptr; }

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override;
    void Init() override;
    void OnNewElement() override;
    void OnElementData() override;
    // Stops the camera and drops a scan in flight; the record goes back to the default (not scanning).
    void OnCleanup() override;
    // The per-frame step (while the object is active).
    void Update() override;

private:
    void Render(const Framework::QRCodeScannerElementData& r);
    void StepScan();
    void StartScan();
    void Deliver(std::optional<std::string> text);
    // The camera stops and a scan in flight goes to the joiner; nothing else changes.
    void Halt();

    Framework::QRCodeScannerElementData _data;
    std::shared_ptr<Engine::DeviceCameraTexture> _webCamTexture;
    Engine::WeakRef<Engine::RawImage> _scannedImage;
    Engine::WeakRef<Engine::RectTransform> _scannedImageRectTransform;
    std::unique_ptr<QRCodeScan> _currentScanThread;
    bool m_reportedNoDecoder = false; // the missing manager is logged once, not every frame
};

} // namespace Ruvadi::UI::Controls
