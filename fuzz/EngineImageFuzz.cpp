// Feeds arbitrary bytes to the texture decoder (PNG and JPEG from files in the data folder): a bad image is refused,
// never a crash, and a refused image leaves the texture as it was. The pixels are decoded by the system's libpng and
// libjpeg, built without the fuzzer's coverage: the fuzzer is steered, and scripts/fuzz-coverage counts, by the
// client's side of the decoder only.

#include "engine/Texture2D.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Ruvadi::Engine::Texture2D texture(1, 1);
    texture.SetPixel(0, 0, {1, 2, 3, 4});
    if (!texture.LoadImage(std::span<const std::uint8_t>(data, size)))
    {
        if (texture.Width() != 1 || texture.GetPixel(0, 0).a != 4)
            std::abort();
        return 0;
    }
    // A decoded image encodes again.
    if (texture.EncodeToPNG().empty())
        std::abort();
    return 0;
}
