#pragma once
// Reads a sprite sheet: the JSON file beside an image that cuts it into named sprites, giving a sprite atlas over
// that image. The format (docs/EngineUI.md):
//
//     {"sprites": [{"name": "icon_gold", "rect": [0, 0, 64, 64], "pivot": [0.5, 0.5], "border": [0, 0, 0, 0],
//                   "pixelsPerUnit": 100}]}
//
// rect is x, y, width, height in the image's pixels (origin bottom left); pivot, border (left, bottom, right, top)
// and pixelsPerUnit are optional. The sheet is outside input: anything malformed, and a rect or border that leaves
// the image, is an error naming the sprite, never a crash.

#include "engine/SpriteAtlas.h"
#include "engine/Texture2D.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{

class SpriteSheet
{
public:
    static constexpr std::size_t kMaxSprites = 65536;

    struct Parsed
    {
        std::shared_ptr<SpriteAtlas> Atlas; // null on failure
        std::string Error;                  // empty on success
    };

    // The atlas named atlasName over the image; the sprites share the image.
    [[nodiscard]] static Parsed Parse(std::string_view json, std::shared_ptr<Texture2D> image, std::string atlasName);
};

} // namespace Ruvadi::Engine
