#pragma once
// Reads the account records: the player level and other entitlement values, the current alternate reality,
// owned avatar collectables, the notification history and the upgrade-material spawns of local map entities.
// Pure functions of the records; any thread.

#include "protocol/inventory/MapEntities.msg.h"
#include "protocol/inventory/PlayerAltReality.msg.h"
#include "protocol/inventory/PlayerAvatarCollectable.msg.h"
#include "protocol/inventory/PlayerEntitlement.msg.h"
#include "protocol/inventory/PlayerLocalNotificationHistory.msg.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Ruvadi::Protos::Inventory
{

// The entitlement whose value is the player's level minus one.
inline constexpr std::string_view kPlayerLevelEntitlement = "PlayerLevel";

// The entitlement's Value plus 1, or 1 without the record. 64-bit, so the largest value does not overflow.
[[nodiscard]] std::int64_t PlayerLevel(const PlayerEntitlement* playerLevel) noexcept;

// What a numeric expression of the entitlement kind yields: the Value, or -1 without the record.
[[nodiscard]] std::int32_t EntitlementExpressionValue(const PlayerEntitlement* entitlement) noexcept;

// A player experience queue is finished when the entitlement named after it exists with a Value above 0.
[[nodiscard]] bool IsExperienceQueueFinished(const PlayerEntitlement* queueEntitlement) noexcept;

// The reality the player is in: the record's, or startingReality (the first alternate-reality template marked as
// the starting one, empty when there is none) when the record is missing or names none.
[[nodiscard]] std::string_view CurrentRealityId(const PlayerAltReality* record,
                                                std::string_view startingReality) noexcept;

// A collectable is owned through a record with a name that is not only a blueprint.
[[nodiscard]] bool IsOwnedCollectable(const PlayerAvatarCollectableProto& record) noexcept;

// The first history entry built from the local-notification template gmtId, or null.
[[nodiscard]] const Ruvadi::Protos::Common::LocalNotificationDataProto*
FindNotificationHistory(const PlayerLocalNotificationHistoryProto* history, std::string_view gmtId) noexcept;

// The candidate text or icon to leave out of the next draw: the position that the history chose last time,
// when it is not 0 and lies inside the template's list of candidateCount entries.
[[nodiscard]] std::optional<std::size_t> CandidateToSkip(std::uint32_t chosenIndex,
                                                         std::size_t candidateCount) noexcept;

// Whether the entity carries upgrade-material spawn data.
[[nodiscard]] bool HasUpgradeSpawn(const LocalMapEntity& entity) noexcept;

// An upgrade-material spawn is hidden once its Expiry is earlier than now or once it has been claimed; an
// entity without spawn data is never hidden by this rule.
[[nodiscard]] bool IsUpgradeSpawnHidden(const LocalMapEntity& entity, std::int64_t nowMs) noexcept;

} // namespace Ruvadi::Protos::Inventory
