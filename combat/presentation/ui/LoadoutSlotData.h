#pragma once
// One slot of a loadout as the loadout screens and the start-combat screen show it: whose loadout, the hero or
// ability in it, what the slot displays and the action of its button. Plain record; main thread only.

#include "protocol/combat/CombatcoreTraits.msg.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{

struct LoadoutSlotData
{
    std::string OwnerId; // "PlayerAvatar" for the player's hero loadout, else a hero id
    std::string Id;      // the hero or ability in the slot
    std::int32_t Slot = 0;
    std::string Name;
    std::string Description;
    std::string IconPath;
    bool ShowDailyLimit = true;
    std::int32_t CurrDailyLimit = 0;
    std::int32_t MaxDailyLimit = 0; // -1: unlimited
    std::string ValueHeaderText;    // e.g. "Lvl"
    std::int32_t Value = 0;
    std::optional<std::vector<Protos::Gmt::Combat::CombatTraits>> FactionBonuses;
    bool ShowTooltip = true;
    std::function<void()> OnPress; // none: the slot's button does nothing
};

} // namespace Ruvadi::Combat::Presentation
