#pragma once
// What the away mission screens read alike from the templates and the player's records: a hero slot's requirement,
// the mission's reward picture, the player's charges, the template of an away mission id (absent with a warning, so
// that the caller leaves the row or panel out) and the one picture address the screens load from a record. Main
// thread (they read the template and inventory managers).

#include "protocol/world/AwayMission.msg.h"

#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Progression::Missions
{

// The key of the vault item whose quantity is the player's charges.
inline constexpr std::string_view kChargeItemId = "Charge";

// The condition id a hero of slot index must meet; empty for an empty entry or an index outside the list.
[[nodiscard]] std::string SlotRequirement(const Protos::Gmt::AwayMissionProto& mission, int index);

// The reward picture: the image of the first item of the reward box when that item is a vault item; nothing when
// the box is not named, missing, empty or starts with another kind of item.
[[nodiscard]] std::optional<std::string> MissionRewardImage(const Protos::Gmt::AwayMissionProto& mission);

// The quantity of the player's "Charge" record; 0 without one (or without an inventory).
[[nodiscard]] int OwnedCharges();

// The template of an away mission id, or null with a warning in logGroup's log naming the id and who asked.
[[nodiscard]] const Protos::Gmt::AwayMissionProto* FindAwayMission(std::string_view awayMissionId,
                                                                   std::string_view who);

// A record's picture address as the screens may load it: an "https://" address, or empty (nothing is loaded) for
// any other scheme, a blank or an address with spaces or control characters (logged at Warning without the
// address, which may carry a token). The image control applies its own size cap to what it loads.
[[nodiscard]] std::string PictureAddress(std::string_view poiImagePath);

} // namespace Ruvadi::Progression::Missions
