#pragma once
// The still image of --camera-image: read through the engine's bounded reader of regular files, decoded (PNG or
// JPEG) and given to the runtime's device cameras as their frame source; and a made picture of a QR code.

#include "core/Result.h"

#include <string>

namespace Ruvadi::Boot::Services
{
class IQRCodeManager;
}

namespace Ruvadi::Engine
{
class Runtime;
class Texture2D;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

// A missing, unreadable or undecodable file, or an image too large for a camera frame, is an error
// "camera image FILE: reason"; the cameras' source is then left as it was.
[[nodiscard]] Core::Result<void> FeedCameraImage(Engine::Runtime& runtime, const std::string& file);

// A white camera picture of width x height with the QR code of text in its middle (white alone when the code does
// not build or does not fit): what a camera held over another phone's code sees.
[[nodiscard]] Engine::Texture2D QRCodeOnWhite(Boot::Services::IQRCodeManager& codes, const std::string& text, int width,
                                              int height);

} // namespace Ruvadi::App
