#pragma once
// The addressable content that the application carries in code: the dependency catalog object
// ("dependency_catalog", an empty catalog until a content build provides one) and the missing-sprite picture
// ("ui_missing_sprite_indicator", a 4 x 4 square of (255, 0, 255), so that a failed picture shows on screen).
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
