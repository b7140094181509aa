#pragma once
// What an image draws for a picture the content lacks: a neutral panel in the theme's raised surface colour, framed
// in its muted text colour, with the initial of the missing picture's key in the middle (a 5 x 7 block letter, so
// that it stays sharp at any size and needs no font). It is drawn without a texture, so the content's stand-in
// sprite never shows its own pixels. Main thread only (it writes into a mesh being built).

#include "engine/Color32.h"
#include "engine/Vector4.h"

#include <string_view>

namespace Ruvadi::Engine
{

class VertexHelper;

class PicturePlaceholder
{
public:
    // The theme's "surfaceRaised" and "textMuted" (standin/content/theme.json).
    static constexpr Color32 kFill{0x2A, 0x35, 0x50, 0xFF};
    static constexpr Color32 kInk{0xB8, 0xC2, 0xD6, 0xFF};

    PicturePlaceholder() = delete;

    // The letter that names a picture's key: the first letter or digit of its first word that is not one of the
    // content's naming words ("UI_Portrait_Vexa" gives 'V', "UI_Icon_VaultItem_Gems" 'G',
    // "vs_ui_icon_CST_AGILITY" 'A'), upper case; a key of naming words only gives its last word's; 0 when the key
    // has no ASCII letter or digit (the panel is drawn without a letter).
    [[nodiscard]] static char Initial(std::string_view key);
    // The panel over area (x0, y0, x1, y1), its colours' alpha scaled by alpha (0 to 1), with the letter when it is
    // one the block letters cover (A to Z, 0 to 9).
    static void Draw(VertexHelper& mesh, Vector4 area, char initial, float alpha);
};

} // namespace Ruvadi::Engine
