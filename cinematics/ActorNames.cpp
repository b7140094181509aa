/*
 * Turns a model or sprite name into a hero text key or the shown hero name: the markers are
 * stripped, the registered text manager gives the key, and the key is resolved. An empty string
 * means no result at any step.
 */
#include "cinematics/ActorNames.h"

#include "core/Singleton.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/api/TextTypes.h"

namespace Ruvadi::Cinematics
{

std::string ActorNames::WithoutEnt(std::string_view name)
{
    static constexpr std::string_view kMarker = "Ent_";
    std::string out(name);
    // The search resumes where the marker was cut, as the following text has moved there:
    // "Ent_Ent_kael" becomes "Ent_kael", then "kael".
    for (std::size_t at = out.find(kMarker); at != std::string::npos; at = out.find(kMarker, at))
        out.erase(at, kMarker.size());
    return out;
}

std::string ActorNames::LocalizedNameKey(std::string_view name)
{
    const auto* texts = Core::Singleton<UI::Framework::ITextManager>::Get();
    if (texts == nullptr)
        return {};
    return texts->GetCharacterTextValueKey(UI::Framework::CharacterFieldEnum::HeroName, WithoutEnt(name));
}

std::string ActorNames::HeroNameFromCharacterInfo(std::string_view name)
{
    const auto* texts = Core::Singleton<UI::Framework::ITextManager>::Get();
    const std::string key = LocalizedNameKey(name);
    std::string shown;
    if (texts == nullptr || key.empty() || !texts->TryResolveString(key, shown))
        return {};
    return shown;
}

} // namespace Ruvadi::Cinematics
