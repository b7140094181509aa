/*
 * Supplies pictures for the device camera. One function turns a file into the cameras' still
 * source, passing read, decode and size checks before it touches the runtime. The other paints a
 * QR code onto a white canvas and returns the texture to the caller.
 */
#include "app/common/CameraImageFile.h"

#include "boot/services/IQRCodeManager.h"
#include "engine/DeviceCameras.h"
#include "engine/FileStore.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"

#include <cstddef>
#include <vector>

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
    // This is a view into content, not a copy, so content must stay alive until LoadImage has
    // returned.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(content.Bytes.data());
    if (!image.LoadImage({bytes, content.Bytes.size()}))
        return fail("not a PNG or JPEG image");
    // The sides are known only after decoding, so this check cannot come earlier. A side of
    // exactly kMaxSide passes.
    if (image.Width() > Engine::Texture2D::kMaxSide || image.Height() > Engine::Texture2D::kMaxSide)
        return fail("larger than " + std::to_string(Engine::Texture2D::kMaxSide) + " pixels on a side");
    runtime.Extension<Engine::DeviceCameras>().SetSource(Engine::DeviceCameras::StillImage(std::move(image)));
    return Core::Result<void>::Ok();
}

Engine::Texture2D CodeOnWhite(Boot::Services::IQRCodeManager& codes, std::string_view text, int width, int height)
{
    constexpr Engine::Color32 kWhite{255, 255, 255, 255};
    // Both sides are widened before the multiplication, so the product is not formed in int. The
    // white fill is also the whole result when no code is drawn.
    std::vector<Engine::Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kWhite);
    if (const auto code = codes.GenerateQRCode(text);
        code != nullptr && code->Width() <= width && code->Height() <= height)
    {
        // Integer division puts an odd spare pixel on the right or bottom: a 25-pixel code in a
        // width of 100 starts at 37 and leaves 38 after it.
        const int left = (width - code->Width()) / 2;
        const int top = (height - code->Height()) / 2;
        for (int y = 0; y < code->Height(); ++y)
            for (int x = 0; x < code->Width(); ++x)
                pixels[static_cast<std::size_t>(top + y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(left + x)] =
                    code->Pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(code->Width()) +
                                   static_cast<std::size_t>(x)];
    }
    Engine::Texture2D picture;
    (void)picture.SetPixels32(width, height, std::move(pixels));
    return picture;
}

} // namespace Ruvadi::App
