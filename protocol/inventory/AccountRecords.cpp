/*
 * Answers small questions about single account records, each from its arguments alone. A null
 * record is accepted wherever a pointer is taken and yields that question's default. Results that
 * are views or pointers borrow from the arguments, so they must not outlive them.
 */
#include "protocol/inventory/AccountRecords.h"

namespace Ruvadi::Protos::Inventory
{

std::int64_t PlayerLevel(const PlayerEntitlement* playerLevel) noexcept
{
    // The cast comes before the addition, so the sum is made in 64 bits: Value 0 gives level 1.
    return playerLevel == nullptr ? 1 : static_cast<std::int64_t>(playerLevel->Value) + 1;
}

std::int32_t EntitlementExpressionValue(const PlayerEntitlement* entitlement) noexcept
{
    return entitlement == nullptr ? -1 : entitlement->Value;
}

bool IsExperienceQueueFinished(const PlayerEntitlement* queueEntitlement) noexcept
{
    return queueEntitlement != nullptr && queueEntitlement->Value > 0;
}

std::string_view CurrentRealityId(const PlayerAltReality* record, std::string_view startingReality) noexcept
{
    if (record == nullptr || record->RefArpCurrentRealityId.empty())
    {
        return startingReality;
    }
    return record->RefArpCurrentRealityId;
}

bool IsOwnedCollectable(const PlayerAvatarCollectableProto& record) noexcept
{
    return !record.RefAvcoId.empty() && !record.IsBlueprint;
}

const Ruvadi::Protos::Common::LocalNotificationDataProto*
FindNotificationHistory(const PlayerLocalNotificationHistoryProto* history, std::string_view gmtId) noexcept
{
    if (history == nullptr)
    {
        return nullptr;
    }
    for (const auto& entry : history->NotificationData)
    {
        if (entry.GmtId == gmtId)
        {
            return &entry;
        }
    }
    return nullptr;
}

std::optional<std::size_t> CandidateToSkip(std::uint32_t chosenIndex, std::size_t candidateCount) noexcept
{
    // With 3 candidates, 1 and 2 are returned while 0 and 3 give nothing; an empty list gives
    // nothing for any index.
    if (chosenIndex == 0 || chosenIndex >= candidateCount)
    {
        return std::nullopt;
    }
    return static_cast<std::size_t>(chosenIndex);
}

bool HasUpgradeSpawn(const LocalMapEntity& entity) noexcept
{
    return entity.MetadataCase() == LocalMapEntity::MetadataOneofCase::UpgradesSpawnMetadata;
}

bool IsUpgradeSpawnHidden(const LocalMapEntity& entity, std::int64_t nowMs) noexcept
{
    if (!HasUpgradeSpawn(entity))
    {
        return false;
    }
    const UpgradesMetadata& spawn = entity.UpgradesSpawnMetadata();
    // A negative nowMs would wrap to a huge unsigned number and expire nearly everything, hence
    // the sign test. The comparison is strict: Expiry 1000 still shows at 1000 and is hidden at
    // 1001.
    const bool expired = nowMs >= 0 && spawn.Expiry < static_cast<std::uint64_t>(nowMs);
    return expired || spawn.ClaimedAt != 0;
}

} // namespace Ruvadi::Protos::Inventory
