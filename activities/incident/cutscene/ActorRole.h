#pragma once
// The roles that the actors of an incident cutscene stand for: the hero the player sent, the incident's reward
// hero, and numbered helpers, villains and props. An incident fills the roles with models at playback
// (IncidentCutsceneInstanceContext); the names are data: the incident's entity overrides name their actors by them.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace Ruvadi::Activities::Incident
{

enum class ActorRole
{
    NONE = 0,
    FeaturedCharacter = 1,
    RewardCharacter = 2,
    NPC1 = 3,
    NPC2 = 4,
    NPC3 = 5,
    NPC4 = 6,
    NPC5 = 7,
    Villain1 = 8,
    Villain2 = 9,
    Villain3 = 10,
    Villain4 = 11,
    Villain5 = 12,
    Prop1 = 13,
    Prop2 = 14,
    Prop3 = 15,
    Prop4 = 16,
    Prop5 = 17,
};

namespace Detail
{
inline constexpr std::array<std::string_view, 18> kActorRoleNames = {
    "NONE",     "FeaturedCharacter", "RewardCharacter", "NPC1",     "NPC2",  "NPC3",  "NPC4",  "NPC5",  "Villain1",
    "Villain2", "Villain3",          "Villain4",        "Villain5", "Prop1", "Prop2", "Prop3", "Prop4", "Prop5"};
} // namespace Detail

// The role's name as data writes it; empty for a value outside the enumeration.
[[nodiscard]] constexpr std::string_view ActorRoleName(ActorRole role)
{
    const auto index = static_cast<std::size_t>(static_cast<int>(role));
    return index < Detail::kActorRoleNames.size() ? Detail::kActorRoleNames[index] : std::string_view{};
}

// The role of a name, exactly as ActorRoleName writes it; nothing for any other text.
[[nodiscard]] constexpr std::optional<ActorRole> ActorRoleFromName(std::string_view name)
{
    for (std::size_t i = 0; i < Detail::kActorRoleNames.size(); ++i)
        if (Detail::kActorRoleNames[i] == name)
            return static_cast<ActorRole>(i);
    return std::nullopt;
}

// The role of a stored number; nothing outside 0 to 17.
[[nodiscard]] constexpr std::optional<ActorRole> ActorRoleFromValue(int value)
{
    if (value < 0 || static_cast<std::size_t>(value) >= Detail::kActorRoleNames.size())
        return std::nullopt;
    return static_cast<ActorRole>(value);
}

} // namespace Ruvadi::Activities::Incident
