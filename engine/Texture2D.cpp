/*
 * Holds a texture's pixels as rows from the top and moves them in and out: PNG or JPEG bytes
 * through LoadImage, a ready list through SetPixels32, part of a render texture through
 * ReadPixels, and PNG bytes back out. The decoders check the size a header claims before making
 * room for the pixels. A load fills a separate buffer and replaces size and pixels together at the
 * end, so a failed one leaves the old picture. GetPixel and SetPixel rely on size and pixels
 * agreeing.
 */
#include "engine/Texture2D.h"

#include "engine/EngineLog.h"
#include "engine/RenderTexture.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>

namespace Ruvadi::Engine
{

namespace
{
constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// A decoded image keeps to the sides every texture keeps to. The size is checked as the header claims it, before
// anything is allocated for it: a few hundred bytes can claim any size (a JPEG of 16392 x 15124 pixels took two
// gigabytes to decode, most of it grey filler for the missing data).
bool DecodableSize(std::uint64_t width, std::uint64_t height)
{
    constexpr auto kMaxSide = static_cast<std::uint64_t>(Texture2D::kMaxSide);
    return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide;
}

struct JpegErrorManager
{
    // Must stay the first member: libjpeg hands back a pointer to Base, which OnJpegError casts to
    // the whole struct to reach Jump.
    jpeg_error_mgr Base;
    std::jmp_buf Jump;
};

void OnJpegError(j_common_ptr info)
{
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    // libjpeg's error_exit must not return to its caller, so control goes back to the setjmp in
    // DecodeJpeg.
    std::longjmp(manager->Jump, 1);
}

void OnJpegMessage(j_common_ptr) {}

// Plain C-style decoding so that the longjmp of libjpeg's error path skips no destructor. Fills out with RGB rows.
bool DecodeJpeg(const std::uint8_t* data, unsigned long size, unsigned char** out, int* width, int* height)
{
    jpeg_decompress_struct info;
    JpegErrorManager errors;
    info.err = jpeg_std_error(&errors.Base);
    errors.Base.error_exit = OnJpegError;
    errors.Base.output_message = OnJpegMessage;
    *out = nullptr;
    // setjmp gives 0 on the first pass and 1 when OnJpegError jumps back from a libjpeg call
    // below. The buffer pointer is kept in the caller's variable, so its value survives the jump,
    // which a changed local need not; it is still null if the error came before the allocation,
    // and free accepts that.
    if (setjmp(errors.Jump))
    {
        jpeg_destroy_decompress(&info);
        std::free(*out);
        *out = nullptr;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // The size the header claims is refused before the decoder sets up for it: a progressive image's decoder holds
    // the whole image's coefficients from the start, so a few bytes claiming a huge size would take gigabytes.
    if (!DecodableSize(info.image_width, info.image_height))
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Set after the header, whose reading picks a default, and before the start, which acts on it;
    // a grey image then gives three channels too.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3 || !DecodableSize(info.output_width, info.output_height))
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    const std::size_t stride = static_cast<std::size_t>(info.output_width) * 3;
    *out = static_cast<unsigned char*>(std::malloc(stride * info.output_height));
    if (*out == nullptr)
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Each read advances output_scanline, which both moves the row pointer and ends the loop.
    while (info.output_scanline < info.output_height)
    {
        JSAMPROW row = *out + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    *width = static_cast<int>(info.output_width);
    *height = static_cast<int>(info.output_height);
    jpeg_destroy_decompress(&info);
    return true;
}
} // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear)
    : m_format(format), m_mipChain(mipChain), m_linear(linear)
{
    // A refused size leaves the pixel list empty, and EncodeToPNG then returns no bytes.
    if (!AcceptSize(width, height, "texture"))
        return;
    m_width = width;
    m_height = height;
    m_pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

bool Texture2D::AcceptSize(int width, int height, std::string_view what)
{
    if (width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide)
        return true;
    EngineLog::Write(LogType::Error, std::string(what) + " of " + std::to_string(width) + " x " +
                                         std::to_string(height) + " pixels refused: each side must be 1 to " +
                                         std::to_string(kMaxSide));
    return false;
}

bool Texture2D::SetPixels32(int width, int height, std::vector<Color32> pixels)
{
    if (!AcceptSize(width, height, "texture"))
        return false;
    if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    {
        EngineLog::Write(LogType::Error, "texture pixels refused: " + std::to_string(pixels.size()) + " pixels for " +
                                             std::to_string(width) + " x " + std::to_string(height));
        return false;
    }
    m_width = width;
    m_height = height;
    m_pixels = std::move(pixels);
    return true;
}

bool Texture2D::ReadPixels(const RenderTexture& source, Rect sourceRect, int destX, int destY)
{
    // A NaN would pass through the clamp below and has no integer to be cast to.
    if (!std::isfinite(sourceRect.x) || !std::isfinite(sourceRect.y) || !std::isfinite(sourceRect.width) ||
        !std::isfinite(sourceRect.height))
        return false;
    // Work in 64 bits: a rectangle from a caller can lie anywhere.
    const auto toInt = [](float value)
    {
        // Clamped before the cast, since casting a float beyond the integer's range is undefined.
        return static_cast<std::int64_t>(std::clamp(std::floor(value), -1.0e9f, 1.0e9f));
    };
    std::int64_t x0 = toInt(sourceRect.x);
    std::int64_t y0 = toInt(sourceRect.y);
    // Position and width are floored separately: x 0.6 with width 1.6 gives columns 0 to 1, the
    // end excluded.
    std::int64_t x1 = x0 + toInt(sourceRect.width);
    std::int64_t y1 = y0 + toInt(sourceRect.height);
    std::int64_t dx = destX;
    std::int64_t dy = destY;
    // One axis: the source span [from, to) is cut to the source, then to the destination starting at dest.
    const auto clip =
        [](std::int64_t& from, std::int64_t& to, std::int64_t& dest, std::int64_t sourceSize, std::int64_t destSize)
    {
        if (from < 0)
        {
            dest -= from;
            from = 0;
        }
        to = std::min(to, sourceSize);
        if (dest < 0)
        {
            from -= dest;
            dest = 0;
        }
        to = std::min(to, from + (destSize - dest));
    };
    // With a source 100 wide, this texture 50 wide, x -10, width 40 and destX 0, the span [-10,
    // 30) becomes [0, 30) and the destination moves to 10, so source columns 0 to 29 land in
    // columns 10 to 39.
    clip(x0, x1, dx, source.Width(), m_width);
    clip(y0, y1, dy, source.Height(), m_height);
    // A negative width or height also ends here, as its span ends before it starts.
    if (x1 <= x0 || y1 <= y0)
        return false;
    for (std::int64_t y = y0; y < y1; ++y)
        for (std::int64_t x = x0; x < x1; ++x)
        {
            // Both keep rows from the top; the rectangle counts rows from the bottom.
            const int sourceRow = source.Height() - 1 - static_cast<int>(y);
            // In a texture 4 rows high, row 0 from the bottom is stored row 3.
            const int destRow = m_height - 1 - static_cast<int>(dy + (y - y0));
            SetPixel(static_cast<int>(dx + (x - x0)), destRow, source.GetPixel(static_cast<int>(x), sourceRow));
        }
    return true;
}

Color32 Texture2D::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return {};
    // In a texture 4 wide, (1, 2) is element 2 * 4 + 1 = 9.
    return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)];
}

void Texture2D::SetPixel(int x, int y, Color32 color)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)] = color;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes)
{
    // The leading bytes decide the format; the length is tested first so that a short or empty
    // span is not read past its end.
    if (bytes.size() >= sizeof(kPngSignature) && std::memcmp(bytes.data(), kPngSignature, sizeof(kPngSignature)) == 0)
        return LoadPng(bytes);
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return LoadJpeg(bytes);
    return false;
}

bool Texture2D::LoadPng(std::span<const std::uint8_t> bytes)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0)
        return false;
    if (!DecodableSize(image.width, image.height))
    {
        png_image_free(&image);
        return false;
    }
    // Asks libpng for 8-bit RGBA whatever the file holds, which matches the four bytes of a
    // Color32. It must follow the header read, which fills in the file's own format.
    image.format = PNG_FORMAT_RGBA;
    std::vector<Color32> decoded(static_cast<std::size_t>(image.width) * image.height);
    static_assert(sizeof(Color32) == 4);
    if (png_image_finish_read(&image, nullptr, decoded.data(), 0, nullptr) == 0)
    {
        png_image_free(&image);
        return false;
    }
    m_width = static_cast<int>(image.width);
    m_height = static_cast<int>(image.height);
    m_pixels = std::move(decoded);
    return true;
}

bool Texture2D::LoadJpeg(std::span<const std::uint8_t> bytes)
{
    unsigned char* rgb = nullptr;
    int width = 0;
    int height = 0;
    if (!DecodeJpeg(bytes.data(), static_cast<unsigned long>(bytes.size()), &rgb, &width, &height))
        return false;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<Color32> decoded(count);
    for (std::size_t i = 0; i < count; ++i)
        decoded[i] = Color32{rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2], 255};
    // On success the buffer belongs to this method; it came from malloc, so free releases it.
    std::free(rgb);
    m_width = width;
    m_height = height;
    m_pixels = std::move(decoded);
    return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const
{
    if (m_pixels.empty())
        return {};
    return EncodePng(static_cast<std::uint32_t>(m_width), static_cast<std::uint32_t>(m_height), m_pixels);
}

std::vector<std::uint8_t> EncodePng(std::uint32_t width, std::uint32_t height, std::span<const Color32> pixels)
{
    static_assert(sizeof(Color32) == 4);
    // Multiplied in 64 bits: in 32 bits, 65536 x 65536 would wrap to 0 and match an empty span.
    if (width == 0 || height == 0 || pixels.size() != static_cast<std::uint64_t>(width) * height)
        return {};
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call has no buffer and only reports the size needed; the second writes, and the
    // result is cut to the size it reports.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr) == 0)
        return {};
    std::vector<std::uint8_t> out(size);
    if (png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr) == 0)
        return {};
    out.resize(size);
    return out;
}

} // namespace Ruvadi::Engine
