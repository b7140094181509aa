#pragma once
// What the hero profile shows, gathered anew each time the profile enters its hero state: the player's alias, code
// name and level, the experience held and what the next level costs, the avatar's combat figures, four vault
// quantities and the gear attribute points. Gathering reads the locator's player, inventory, template and roster
// managers at that moment; a missing manager or record counts as nothing held. Main thread only.

#include "protocol/heroes/HeroAttributes.msg.h"

#include <optional>
#include <string>
#include <utility>

namespace Ruvadi::Social::Profile
{

struct HeroProfileData
{
    static constexpr const char* kGold = "Currency_Gold";
    static constexpr const char* kCosmicThreads = "Currency_CosmicThreads";
    static constexpr const char* kNexusPower = "Material_STRT_NexusPower";
    static constexpr const char* kOrvite = "Material_STRT_Orvite_Ranged";

    std::string HeroAlias;
    std::string HeroCodename;
    int HeroLevel = 1;
    // first: the experience held; second: what the next level costs, 0 at the top level (or without the levels).
    std::pair<float, float> XP{0.0F, 0.0F};
    int Attack = 0;
    int Defense = 0;
    int Armor = 0;
    int HP = 0;
    int Coins = 0;
    int CosmicThreads = 0;
    int NexusPower = 0;
    int Orvite = 0;
    std::optional<Protos::Gmt::HeroAttributesProto> HeroAttributes;

    [[nodiscard]] static HeroProfileData Get();
    // The multi-line text Log writes (every field, attributes empty without a record).
    [[nodiscard]] std::string Text() const;
    // Writes Text to the engine's debug log.
    void Log() const;
};

// A float as the hero profile shows it: the shortest text that reads back as the same value ("1200", "12.5").
[[nodiscard]] std::string FormatFloat(float value);

} // namespace Ruvadi::Social::Profile
