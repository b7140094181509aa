/*
 * Loads the fonts that texts draw with and enters them in the runtime's font registry. Install
 * builds the default face with its bold face and fallbacks, Register adds a font from content, and
 * RegisterContent lists font files in an asset table under a label. Install should come before
 * Register, which links a new face to whatever default the registry has at that moment. A font
 * that fails to load is logged and passed over, and no error is thrown here.
 */
#include "engine/render/DefaultFonts.h"

#include "engine/AssetTable.h"
#include "engine/ContentFolder.h"
#include "engine/EngineLog.h"
#include "engine/FontAsset.h"
#include "engine/Runtime.h"
#include "engine/render/FreeTypeFace.h"
#include "engine/ui/FontRegistry.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace Ruvadi::Engine
{

std::string DefaultFonts::RegularPath()
{
    return RUVADI_FONT_REGULAR;
}

std::string DefaultFonts::BoldPath()
{
    return RUVADI_FONT_BOLD;
}

std::vector<std::string> DefaultFonts::FallbackPaths()
{
    // The build joins the list with '|', which no path of the font folders holds.
    const std::string_view joined = RUVADI_FONT_FALLBACKS;
    std::vector<std::string> paths;
    std::size_t begin = 0;
    while (begin < joined.size())
    {
        // After the last separator find returns npos, which min turns into the list's length;
        // begin then passes the end and the loop stops. For "a|b" the pieces are 0 to 1 and 2 to
        // 3. Empty pieces are skipped.
        const std::size_t end = std::min(joined.find('|', begin), joined.size());
        if (end > begin)
            paths.emplace_back(joined.substr(begin, end - begin));
        begin = end + 1;
    }
    return paths;
}

// Only the regular face is essential: without it the result is null and the registry is left as it
// was. A bold or fallback face that fails costs a warning and nothing more.
std::shared_ptr<FreeTypeFace> DefaultFonts::Install(Runtime& runtime, const std::string& regularPath,
                                                    const std::string& boldPath,
                                                    const std::vector<std::string>& fallbackPaths)
{
    if (regularPath.empty())
    {
        EngineLog::Write(LogType::Error, "fonts: this build found no default font; texts keep the box font");
        return nullptr;
    }
    FontLoad regular = FreeTypeFace::FromFile(regularPath);
    if (regular.Face == nullptr)
    {
        EngineLog::Write(LogType::Error, "fonts: " + regular.Error + "; texts keep the box font");
        return nullptr;
    }
    auto& registry = runtime.Extension<FontRegistry>();
    std::shared_ptr<FreeTypeFace> boldFace;
    if (!boldPath.empty())
    {
        FontLoad bold = FreeTypeFace::FromFile(boldPath);
        if (bold.Face != nullptr)
        {
            boldFace = bold.Face;
            regular.Face->SetBold(bold.Face);
            registry.Register(kBoldName, bold.Face);
        }
        else
            EngineLog::Write(LogType::Warning, "fonts: " + bold.Error + "; bold text is emboldened");
    }
    for (const std::string& path : fallbackPaths)
    {
        FontLoad fallback = FreeTypeFace::FromFile(path);
        if (fallback.Face == nullptr)
        {
            EngineLog::Write(LogType::Warning, "fonts: " + fallback.Error + "; left out of the fallback chain");
            continue;
        }
        // Fallbacks are added in the order of the given paths, so that order matters to the
        // caller.
        regular.Face->AddFallback(fallback.Face);
        // The bold face's fallbacks are the same upright faces; the shaper emboldens what they draw.
        if (boldFace != nullptr)
            boldFace->AddFallback(fallback.Face);
    }
    registry.Register(kFamily, regular.Face);
    // The face becomes the default last, when its bold face and fallbacks are already in place.
    registry.SetDefault(regular.Face);
    return regular.Face;
}

std::shared_ptr<FreeTypeFace> DefaultFonts::Register(Runtime& runtime, const FontAsset& asset)
{
    FontLoad loaded = FreeTypeFace::FromBytes(asset.Name(), asset.Bytes());
    if (loaded.Face == nullptr)
    {
        EngineLog::Write(LogType::Warning, "fonts: " + loaded.Error + "; texts that use it draw with the default face");
        return nullptr;
    }
    auto& registry = runtime.Extension<FontRegistry>();
    // The cast gives null when there is no default or it is of another kind, and the new face then
    // gets no fallback. A default set later does not reach faces registered earlier.
    if (auto fallback = std::dynamic_pointer_cast<const FreeTypeFace>(registry.DefaultShared()))
        loaded.Face->AddFallback(std::move(fallback));
    registry.Register(asset.Name(), loaded.Face);
    return loaded.Face;
}

std::vector<std::string> DefaultFonts::RegisterContent(AssetTable& content, std::string_view label,
                                                       const std::string& regularPath, const std::string& boldPath)
{
    std::vector<std::string> keys;
    // An empty path is skipped and its key left out, so the result holds none, one or both names,
    // regular first.
    for (const auto& [path, name] : {std::pair{regularPath, kFamily}, std::pair{boldPath, kBoldName}})
    {
        if (path.empty())
            continue;
        ContentFolder::RegisterFontFile(content, name, path, name);
        (void)content.AddLabel(label, name);
        keys.emplace_back(name);
    }
    return keys;
}

} // namespace Ruvadi::Engine
