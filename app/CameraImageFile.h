#pragma once
// The still image of --camera-image: read through the engine's bounded reader of regular files, decoded (PNG or
// JPEG) and given to the runtime's device cameras as their frame source.

#include "core/Result.h"

#include <string>

namespace Ruvadi::Engine
{
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

// A missing, unreadable or undecodable file, or an image too large for a camera frame, is an error
// "camera image FILE: reason"; the cameras' source is then left as it was.
[[nodiscard]] Core::Result<void> FeedCameraImage(Engine::Runtime& runtime, const std::string& file);

} // namespace Ruvadi::App
