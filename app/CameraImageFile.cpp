/*
 * Turns an image file into the frame source of the runtime's device cameras. Reading, decoding and
 * the size check run in that order, and the first that fails ends the call with a message naming
 * the file.
 */
#include "app/CameraImageFile.h"

#include "engine/DeviceCameras.h"
#include "engine/FileStore.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"

namespace Ruvadi::App
{

Core::Result<void> FeedCameraImage(Engine::Runtime& runtime, const std::string& file)
{
    const auto fail = [&file](const std::string& reason)
    {
        return Core::Result<void>::Fail(Core::ErrorCode::InvalidInput, "camera image " + file + ": " + reason);
    };
    // Camera pictures are larger than settings files.
    const auto content = Engine::FileStore::Read(file, 64u * 1024u * 1024u);
    if (!content.Result.Ok())
        return fail(content.Result.Message);
    Engine::Texture2D image;
    // A view into content, not a copy: content has to stay alive until LoadImage returns.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(content.Bytes.data());
    if (!image.LoadImage({bytes, content.Bytes.size()}))
        return fail("not a PNG or JPEG image");
    // The sides are known only after decoding. A side of exactly kMaxSide still passes.
    if (image.Width() > Engine::Texture2D::kMaxSide || image.Height() > Engine::Texture2D::kMaxSide)
        return fail("larger than " + std::to_string(Engine::Texture2D::kMaxSide) + " pixels on a side");
    runtime.Extension<Engine::DeviceCameras>().SetSource(Engine::DeviceCameras::StillImage(std::move(image)));
    return Core::Result<void>::Ok();
}

} // namespace Ruvadi::App
