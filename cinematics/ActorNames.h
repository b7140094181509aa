#pragma once
// How cutscene actors name themselves for dialogue speakers and road lines: a model's or sprite's name without its
// "Ent_" markers, or the hero text its id maps to. Main thread only (the text system is read).
//
//     ActorNames::WithoutEnt("Ent_hero_kael");           // "hero_kael"
//     ActorNames::LocalizedNameKey("Ent_hero_kael");     // "CharacterInfo.hero_kael.HeroName", or "" without texts

#include <string>
#include <string_view>

namespace Ruvadi::Cinematics
{

class ActorNames
{
public:
    ActorNames() = delete;
    // The name with every "Ent_" removed.
    [[nodiscard]] static std::string WithoutEnt(std::string_view name);
    // The hero-name text key of the name's id (without "Ent_"); empty when no text system is registered.
    [[nodiscard]] static std::string LocalizedNameKey(std::string_view name);
    // The hero name the text system resolves for the name's id; empty when there is none.
    [[nodiscard]] static std::string HeroNameFromCharacterInfo(std::string_view name);
};

} // namespace Ruvadi::Cinematics
