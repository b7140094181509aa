#include "engine/render/DefaultFonts.h"

#include "engine/EngineLog.h"
#include "engine/FontAsset.h"
#include "engine/Runtime.h"
#include "engine/render/FreeTypeFace.h"
#include "engine/ui/FontRegistry.h"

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

std::shared_ptr<FreeTypeFace> DefaultFonts::Install(Runtime& runtime, const std::string& regularPath,
                                                    const std::string& boldPath)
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
    if (!boldPath.empty())
    {
        FontLoad bold = FreeTypeFace::FromFile(boldPath);
        if (bold.Face != nullptr)
        {
            regular.Face->SetBold(bold.Face);
            registry.Register(kBoldName, bold.Face);
        }
        else
            EngineLog::Write(LogType::Warning, "fonts: " + bold.Error + "; bold text is emboldened");
    }
    registry.Register(kFamily, regular.Face);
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
    if (auto fallback = std::dynamic_pointer_cast<const FreeTypeFace>(registry.DefaultShared()))
        loaded.Face->AddFallback(std::move(fallback));
    registry.Register(asset.Name(), loaded.Face);
    return loaded.Face;
}

} // namespace Ruvadi::Engine
