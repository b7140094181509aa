/*
 * Holds the feature side of the pictures screen: four images, a raw image, a code to show and a
 * scanner. The constructor asks for the pictures with a fixed path, while the portrait, the code
 * and the scan wait for their methods to be called. Results come back through callbacks that
 * capture `this` and report to m_tell, so the controller must stay in place while its elements can
 * call back.
 */
#include "samples/ControlsPicturesController.h"

#include "engine/Color.h"
#include "engine/Rect.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/QRCodeElement.h"
#include "ui/framework/elements/QRCodeScannerElement.h"
#include "ui/framework/elements/RawImageElement.h"

#include <cstdio>
#include <utility>

namespace Ruvadi::App
{

namespace Framework = UI::Framework;

std::string ControlsPicturesController::FullId(const char* name)
{
    return std::string(kId) + "." + name;
}

std::string ControlsPicturesController::Quoted(const std::string& text)
{
    // Works byte by byte and leaves only printable ASCII as it is. A quote or backslash gets a
    // backslash before it, and other bytes become a hex code: a line feed turns into \x0A, and a
    // two-byte UTF-8 letter into two codes.
    std::string quoted = "\"";
    for (const char c : text)
    {
        // Plain char may be signed, which would make bytes from 0x80 up negative and spoil both
        // the range test and the hex digits.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
        {
            quoted += '\\';
            quoted += c;
        }
        else if (byte < 0x20 || byte >= 0x7f)
        {
            // Room for the backslash, the x, two digits and the closing null; a byte never needs
            // more than two digits.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(byte));
            quoted += hex;
        }
        else
            quoted += c;
    }
    return quoted + "\"";
}

ControlsPicturesController::ControlsPicturesController(Tell tell, PortraitSize portraitSize)
    : BaseController(kId), m_tell(std::move(tell)), m_portraitSize(std::move(portraitSize)),
      m_badge(
          Framework::MakeElement<Framework::ImageElement>(std::string(kBadge), std::string(kId), std::string(), 1.0f)),
      m_missing(Framework::MakeElement<Framework::ImageElement>(std::string(kMissing), std::string(kId), std::string(),
                                                                1.0f)),
      m_portrait(Framework::MakeElement<Framework::ImageElement>(std::string(kPortrait), std::string(kId),
                                                                 std::string(), 1.0f)),
      m_arc(Framework::MakeElement<Framework::ImageElement>(std::string(kArc), std::string(kId), std::string(),
                                                            kArcFill)),
      m_backdrop(Framework::MakeElement<Framework::RawImageElement>(std::string(kBackdrop), std::string(kId),
                                                                    std::string(kBackdropPath))),
      m_code(Framework::MakeElement<Framework::QRCodeElement>(std::string(kCode), std::string(kId))),
      m_scanner(Framework::MakeElement<Framework::QRCodeScannerElement>(
          std::string(kScanner), std::string(kId),
          // The first text read ends the scan; the text is outside input and is printed escaped.
          [this](const std::string& text)
          {
              m_tell(FullId(kScanner) + " scanned " + Quoted(text));
              StopScanning();
          }))
{
    // The paths are set here and not in the element's constructor call, because this is where the
    // loaded callback can be given along with the path.
    m_badge->SetImagePath(std::string(kBadgePath),
                          [this](const std::string& key) { m_tell(FullId(kBadge) + " loaded " + key); });
    m_missing->SetImagePath(std::string(kMissingPath),
                            [this](const std::string& key) { m_tell(FullId(kMissing) + " loaded " + key); });
    m_backdrop->SetUVRect(Engine::Rect{0.0f, 0.0f, 0.5f, 0.5f});
}

Framework::FieldElementList ControlsPicturesController::FieldElements() const
{
    return {m_badge, m_missing, m_portrait, m_arc, m_backdrop, m_code, m_scanner};
}

void ControlsPicturesController::DownloadPortrait(const std::string& url)
{
    // The portrait's size is read when the download is done, so the line shows the size after the
    // new picture arrived.
    m_portrait->SetImageURL(
        url,
        [this](const std::string& done) { m_tell(FullId(kPortrait) + " downloaded " + done + " " + m_portraitSize()); },
        [this](const std::string& refused) { m_tell(FullId(kPortrait) + " refused " + refused); });
}

void ControlsPicturesController::ReplaceMissingPicture()
{
    // Loads the badge's picture into the other element, so the line carries this element's id with
    // the badge's key.
    m_missing->SetImagePath(std::string(kBadgePath),
                            [this](const std::string& key) { m_tell(FullId(kMissing) + " loaded " + key); });
}

void ControlsPicturesController::ForcePortraitDownload()
{
    // Passes no address of its own, so DownloadPortrait has to come first.
    m_portrait->ForceDownload();
}

void ControlsPicturesController::ShowCode()
{
    m_code->SetTextToEncode(kCodeText);
}

void ControlsPicturesController::StartScanning()
{
    // One call covers one text: the scanner's callback stops the scan after the first, and another
    // scan needs another call.
    m_scanner->StartScanning();
}

void ControlsPicturesController::StopScanning()
{
    m_scanner->StopScanning();
}

} // namespace Ruvadi::App
