// Feeds arbitrary bytes to the sprite-sheet reader over a 64 x 32 image: an atlas whose sprites all lie inside the
// image, or an error, never a crash.

#include "engine/SpriteSheet.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Ruvadi::Engine;
    const auto image = std::make_shared<Texture2D>(64, 32);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = SpriteSheet::Parse(text, image, "fuzz");
    if (parsed.Atlas == nullptr)
    {
        if (parsed.Error.empty())
            std::abort();
        return 0;
    }
    if (!parsed.Error.empty() || parsed.Atlas->SpriteCount() > static_cast<int>(SpriteSheet::kMaxSprites))
        std::abort();
    for (const auto& sprite : parsed.Atlas->Sprites())
    {
        const Rect r = sprite->TextureRect();
        if (r.x < 0 || r.y < 0 || r.x + r.width > 64 || r.y + r.height > 32)
            std::abort();
    }
    return 0;
}
