// Feeds arbitrary bytes to the texture decoder (PNG and JPEG from files in the data folder): a bad image is refused,
// never a crash, and a refused image leaves the texture as it was. The pixels are decoded by the system's libpng and
// libjpeg, built without the fuzzer's coverage: the fuzzer is steered, and scripts/fuzz-coverage counts, by the
// client's side of the decoder only.
//
// Edges (scripts/fuzz-coverage --functions, 60 s corpus): LoadImage 9/13, LoadPng 7/12, LoadJpeg 5/13, DecodeJpeg
// 7/21; the rest of the file is the texture's pixels, its PNG writer and sizes no decoded image reaches (46/238 in
// all). A function whose every line runs shows well under all its edges: UBSan's checks each add a branch to a
// handler.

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
