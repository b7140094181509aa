#pragma once
// QR codes for the interface: an image of a text for display, and the text of a code read from a camera frame.
// Installed at boot as Singleton<IQRCodeManager>. GenerateQRCode runs on the main thread (it makes a texture);
// ProcessQRCodeImage runs on the scanner's own scan thread, one call at a time, and touches no engine object.
//
//     auto texture = Singleton<IQRCodeManager>::Require().GenerateQRCode(friendCode);   // 256 x 256, ours
//     // on the scan thread:
//     if (auto text = qr.ProcessQRCodeImage(frame.Pixels(), frame.Width(), frame.Height())) ...

#include "engine/Color32.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Texture2D;
}

namespace Ruvadi::Boot::Services
{

class IQRCodeManager
{
public:
    virtual ~IQRCodeManager() = default;

    // A new 256 x 256 RGBA texture of the text's code, owned by the caller; null when the text cannot be a code
    // (empty, or more than a code holds).
    [[nodiscard]] virtual std::unique_ptr<Engine::Texture2D> GenerateQRCode(std::string_view textToEncode) = 0;
    // The text of a code in the frame (RGBA pixels, row after row), or none: no code found, no pixels, a size that
    // is not positive, or fewer pixels than the size says.
    [[nodiscard]] virtual std::optional<std::string> ProcessQRCodeImage(std::span<const Engine::Color32> imageData,
                                                                        std::int32_t imageWidth,
                                                                        std::int32_t imageHeight) = 0;
};

} // namespace Ruvadi::Boot::Services
