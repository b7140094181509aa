#pragma once
// The pictures sample's screen controller "Sample_Controller" (--controls-sample pictures): the elements its screen's
// picture controls bind to (a badge from content, a picture whose address is missing, a portrait downloaded from the
// web side (replaced by the badge's later in the run), a radially filled arc, a raw image backdrop, a QR code and a QR scanner), each callback of the feature
// side told to the sample's lines through the tell function it is made with. Main thread only.

#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class ImageElement;
class QRCodeElement;
class QRCodeScannerElement;
class RawImageElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::App
{

class ControlsPicturesController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* kId = "Sample_Controller";
    static constexpr const char* kBadge = "Badge";
    static constexpr const char* kMissing = "Missing";
    static constexpr const char* kPortrait = "Portrait";
    static constexpr const char* kArc = "Arc";
    static constexpr const char* kBackdrop = "Backdrop";
    static constexpr const char* kCode = "Code";
    static constexpr const char* kScanner = "Scanner";

    // The pictures the elements start with: the badge is a PNG of the content folder (addressed without its
    // extension), the missing picture's address names no content.
    static constexpr const char* kBadgePath = "ui_sample_badge";
    static constexpr const char* kMissingPath = "ui_sample_absent";
    // The backdrop shows the badge's picture as a texture: the key with its extension (the short key is the badge's
    // sprite).
    static constexpr const char* kBackdropPath = "ui_sample_badge.png";
    static constexpr float kArcFill = 0.5f;
    static constexpr const char* kCodeText = "ruvadi-sample";

    // What the callbacks say ("Sample_Controller.Badge loaded ui_sample_badge"); the sample prefixes the frame.
    using Tell = std::function<void(const std::string&)>;
    // The size of the picture the portrait shows now ("64x64"); the sample reads it off the screen.
    using PortraitSize = std::function<std::string()>;

    ControlsPicturesController(Tell tell, PortraitSize portraitSize);

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    // The steps of the sample's script that the feature side takes.
    void DownloadPortrait(const std::string& url);
    void ForcePortraitDownload();
    // The missing picture's element given one that exists: it replaces the missing-sprite indicator.
    void ReplaceMissingPicture();
    void ShowCode();
    void StartScanning();
    void StopScanning();

    [[nodiscard]] UI::Framework::ImageElement& Portrait() const { return *m_portrait; }
    [[nodiscard]] UI::Framework::QRCodeScannerElement& Scanner() const { return *m_scanner; }

    // "Sample_Controller.NAME".
    [[nodiscard]] static std::string FullId(const char* name);
    // The text as one printable line in double quotes: quotes and backslashes escaped, control and non-ASCII bytes
    // as \xHH, so a decoded text (outside input) cannot break or forge a line.
    [[nodiscard]] static std::string Quoted(const std::string& text);

private:
    Tell m_tell;
    PortraitSize m_portraitSize;
    std::shared_ptr<UI::Framework::ImageElement> m_badge;
    std::shared_ptr<UI::Framework::ImageElement> m_missing;
    std::shared_ptr<UI::Framework::ImageElement> m_portrait;
    std::shared_ptr<UI::Framework::ImageElement> m_arc;
    std::shared_ptr<UI::Framework::RawImageElement> m_backdrop;
    std::shared_ptr<UI::Framework::QRCodeElement> m_code;
    std::shared_ptr<UI::Framework::QRCodeScannerElement> m_scanner;
};

} // namespace Ruvadi::App
