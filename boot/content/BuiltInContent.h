#pragma once
// The addressable content that the application carries in code: the dependency catalog object
// ("dependency_catalog", an empty catalog until a content build provides one) and the missing-sprite picture
// ("ui_missing_sprite_indicator": a 16 x 16 panel in the placeholder's colours with a one-pixel frame, marked as the
// stand-in for missing pictures, so that an image showing it draws the framed placeholder with the picture's
// initial and a raw image or a sprite renderer a neutral panel, never a loud colour that reads as the game's own).
// Registered by the content start-up's boot method.

namespace Ruvadi::Engine
{
class AssetTable;
}

namespace Ruvadi::Boot::Content
{

class BuiltInContent
{
public:
    static void Register(Engine::AssetTable& content);
};

} // namespace Ruvadi::Boot::Content
