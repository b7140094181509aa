#pragma once
// The client's default font: DejaVu Sans with its bold face and its fallback chain (DejaVu Serif, then DejaVu Sans
// Mono), read from the files found when the build was configured, installed as the font registry's default. A
// regular file missing at run time leaves the box font in place, with one error; a fallback missing is left out of
// the chain, with one warning. Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{

class AssetTable;
class FontAsset;
class FreeTypeFace;
class Runtime;

class DefaultFonts
{
public:
    static constexpr const char* kFamily = "DejaVu Sans";
    static constexpr const char* kBoldName = "DejaVu Sans Bold";

    // The paths of the build (empty when the build found none).
    [[nodiscard]] static std::string RegularPath();
    [[nodiscard]] static std::string BoldPath();
    // The fallback files in the order they are consulted (the build setting RUVADI_FONT_FALLBACKS).
    [[nodiscard]] static std::vector<std::string> FallbackPaths();
    // Loads the faces and makes the regular one the default (registered under kFamily, the bold under kBoldName),
    // the fallbacks behind both of them; the face, or null when the regular file could not be read.
    static std::shared_ptr<FreeTypeFace> Install(Runtime& runtime, const std::string& regularPath = RegularPath(),
                                                 const std::string& boldPath = BoldPath(),
                                                 const std::vector<std::string>& fallbackPaths = FallbackPaths());
    // Registers a font asset's face under its name, with the default face as its fallback. A font that does not
    // load is not registered (one warning naming it), so the texts that name it draw with the default face.
    static std::shared_ptr<FreeTypeFace> Register(Runtime& runtime, const FontAsset& asset);
    // Makes the build's regular and bold files content: font assets named kFamily and kBoldName at keys of the same
    // names, read when first loaded, both listed under `label` (regular first). A path the build did not find is
    // left out; the keys registered, in that order.
    static std::vector<std::string> RegisterContent(AssetTable& content, std::string_view label,
                                                    const std::string& regularPath = RegularPath(),
                                                    const std::string& boldPath = BoldPath());
};

} // namespace Ruvadi::Engine
