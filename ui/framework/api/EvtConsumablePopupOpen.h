#pragma once
// Open the consumables popup in one mode: for an away mission (its id) or for a character's or the player's health
// (the character's id). Sent on its StaticCh; main thread only.
//
//     Core::StaticCh<EvtConsumablePopupOpen>::Send(
//         EvtConsumablePopupOpen(EvtConsumablePopupOpen::ConsumablePopupMode::CHARACTER_HEALTH_INCREASE, heroId));

#include <cstdint>
#include <string>
#include <utility>

namespace Ruvadi::UI::Framework
{

struct EvtConsumablePopupOpen
{
    enum class ConsumablePopupMode : std::int32_t
    {
        UNSET = 0,
        AWAY_MISSION_DECREASE_TIME = 1,
        CHARACTER_HEALTH_INCREASE = 2,
        PLAYER_HEALTH_INCREASE = 3,
    };

    EvtConsumablePopupOpen() = default;
    // Keeps `data` as the away mission's id or as the character's id, as the mode says; with UNSET (or a value that
    // is no mode) both stay empty. The second datum is not used.
    EvtConsumablePopupOpen(ConsumablePopupMode mode, std::string data, const std::string& /*data2*/ = {}) : Mode(mode)
    {
        if (mode == ConsumablePopupMode::AWAY_MISSION_DECREASE_TIME)
            AwayMissionId = std::move(data);
        else if (mode == ConsumablePopupMode::CHARACTER_HEALTH_INCREASE ||
                 mode == ConsumablePopupMode::PLAYER_HEALTH_INCREASE)
            CharacterId = std::move(data);
    }

    ConsumablePopupMode Mode = ConsumablePopupMode::UNSET;
    std::string AwayMissionId;
    std::string CharacterId;
};

} // namespace Ruvadi::UI::Framework
