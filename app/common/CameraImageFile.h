#pragma once
// The still image of --camera-image: read through the engine's bounded reader of regular files, decoded (PNG or
// JPEG) and given to the runtime's device cameras as their frame source; and the picture of a QR code held up to
// the camera, for the roads that scan one.

#include "core/Result.h"
#include "engine/Texture2D.h"

#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Boot::Services
{
class IQRCodeManager;
} // namespace Ruvadi::Boot::Services

namespace Ruvadi::App
{

// A missing, unreadable or undecodable file, or an image too large for a camera frame, is an error
// "camera image FILE: reason"; the cameras' source is then left as it was.
[[nodiscard]] Core::Result<void> FeedCameraImage(Engine::Runtime& runtime, const std::string& file);

// A width x height white picture with the code of the text in its middle (all white when the text cannot be a code
// or the code does not fit).
[[nodiscard]] Engine::Texture2D CodeOnWhite(Boot::Services::IQRCodeManager& codes, std::string_view text, int width,
                                            int height);

} // namespace Ruvadi::App
