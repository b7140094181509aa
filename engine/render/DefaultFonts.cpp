#include "engine/render/DefaultFonts.h"

#include "engine/EngineLog.h"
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

} // namespace Ruvadi::Engine
