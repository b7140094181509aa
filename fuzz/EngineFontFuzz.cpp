// Loads arbitrary bytes as a font, then shapes a short text of mixed scripts (with invalid UTF-8 and the input's
// last bytes) and draws it into a small image: a picture or a clear error, never a crash. An input that starts with
// 'P' is a patch instead: its bytes after the first four overwrite the default font file at the offset those three
// give, so the fuzzer reaches deep into real tables without finding a whole font first. The font's tables are read
// by the system's FreeType and HarfBuzz, built without the fuzzer's coverage: the fuzzer is steered, and
// scripts/fuzz-coverage counts, by the client's side of the reader only (hence the patches).

#include "engine/render/DefaultFonts.h"
#include "engine/render/FreeTypeFace.h"
#include "engine/render/Rasterizer.h"
#include "engine/ui/Utf.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

// The default font file, read once for the whole run (the harness's only state).
const std::vector<std::uint8_t>& DefaultFontBytes()
{
    static const std::vector<std::uint8_t> s_bytes = []
    {
        std::ifstream in(Ruvadi::Engine::DefaultFonts::RegularPath(), std::ios::binary);
        return std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }();
    return s_bytes;
}

std::vector<std::uint8_t> FontFrom(const std::uint8_t* data, std::size_t size)
{
    if (size < 4 || data[0] != 'P' || DefaultFontBytes().empty())
        return {data, data + size};
    std::vector<std::uint8_t> bytes = DefaultFontBytes();
    const std::size_t offset =
        ((static_cast<std::size_t>(data[1]) << 16) | (static_cast<std::size_t>(data[2]) << 8) | data[3]) % bytes.size();
    const std::size_t count = std::min(size - 4, bytes.size() - offset);
    std::copy(data + 4, data + 4 + count, bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Ruvadi::Engine;
    FontLoad loaded = FreeTypeFace::FromBytes("fuzz.ttf", FontFrom(data, size));
    if (loaded.Face == nullptr)
    {
        if (loaded.Error.find("fuzz.ttf") == std::string::npos)
            std::abort(); // a refusal names the font
        return 0;
    }
    std::string text = "Ab \xCE\xA9\xD8\xB9\xD8\xB1 \xE6\xBC\xA2\xF0\x9F\x98\x80 \xFF\xC3(";
    text.append(reinterpret_cast<const char*>(data) + size - std::min<std::size_t>(size, 12),
                std::min<std::size_t>(size, 12));
    const std::u32string points = DecodeUtf8(text);
    std::vector<float> advances(points.size());
    loaded.Face->RunAdvances(points, 16.0f, false, advances);
    (void)loaded.Face->Ascent(16.0f);
    (void)loaded.Face->LineHeight(16.0f);

    RenderSurface surface(64, 32);
    float pen = 0.0f;
    for (const bool bold : {false, true})
        for (const ShapedGlyph& glyph : loaded.Face->Shape(points, bold))
        {
            const GlyphImage& image = glyph.Face->Glyph(glyph.Glyph, 16.0f, glyph.SyntheticBold, bold);
            pen += glyph.Advance * 16.0f;
            if (image.Page < 0)
                continue;
            const float x = std::clamp(pen, -100.0f, 100.0f) + static_cast<float>(image.Left);
            const float y = 24.0f - static_cast<float>(image.Top);
            const float w = static_cast<float>(image.Width);
            const float h = static_cast<float>(image.Height);
            const RasterVertex quad[4] = {{x, y + h, 0, Color::White(), 0, 0},
                                          {x, y, 0, Color::White(), 0, 1},
                                          {x + w, y, 0, Color::White(), 1, 1},
                                          {x + w, y + h, 0, Color::White(), 1, 0}};
            static constexpr int kQuad[6] = {0, 1, 2, 2, 3, 0};
            DrawState state;
            state.Texture = glyph.Face->Page(image.Page);
            (void)Rasterizer::Draw(surface, quad, kQuad, state);
        }
    return 0;
}
