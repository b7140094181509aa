#pragma once
// Beacons: vault items usable in the vault screen whose template carries beacon data (the reward box the beacon
// opens). The test reads the templates at the moment of asking; opening one goes through the installed
// IBeaconOpener (the economy's beacon opening), which sends the trigger request, keeps the granted rewards for the
// reward screens, plays the hero reveal and pushes the screen given. Main thread.
//
//     if (BeaconHelper::IsInventoryItemBeaconType(record)) BeaconHelper::TriggerBeaconOpeningSequence(id, "vault");

#include "core/Singleton.h"
#include "protocol/heroes/VaultItem.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "state/api/IGmtManager.h"

#include <string>
#include <string_view>

namespace Ruvadi::Economy
{

// Sends the trigger-beacon request for one owned beacon; on success it keeps the rewards as simple rewards and plays
// the opening sequence, returning to returnScreenId; on failure it logs the status and changes nothing.
class IBeaconOpener
{
public:
    virtual ~IBeaconOpener() = default;
    virtual void TriggerBeaconOpeningSequence(const std::string& beaconItemId, const std::string& returnScreenId) = 0;
};

class BeaconHelper
{
public:
    // The log line of a failed trigger; the opener appends the status.
    static constexpr std::string_view kTriggerFailed = "[TriggerBeaconOpeningSequence] Trigger Beacon Failed. Err: ";

    // True for a vault record whose template is usable in the vault screen and holds beacon data; false for other
    // records, an unknown item or a run without templates.
    [[nodiscard]] static bool IsInventoryItemBeaconType(const Protos::Inventory::RuvadiInventoryItemProto& record)
    {
        using Kind = Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase;
        if (record.TypeCase() != Kind::PlayerVaultItem)
            return false;
        const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // none in a run without the templates
        if (templates == nullptr)
            return false;
        const auto* item = templates->TryGet<Protos::Gmt::VaultItemProto>(record.PlayerVaultItem().RefViId);
        return item != nullptr && item->UsableInVaultScreen &&
               item->TypeCase() == Protos::Gmt::VaultItemProto::TypeOneofCase::BeaconData;
    }

    // False when no opener is installed (nothing is sent); true when the request was handed to it.
    static bool TriggerBeaconOpeningSequence(const std::string& beaconItemId, const std::string& returnScreenId)
    {
        auto* opener = Core::Singleton<IBeaconOpener>::Get(); // Get: none: false, and the caller reports it
        if (opener == nullptr)
            return false;
        opener->TriggerBeaconOpeningSequence(beaconItemId, returnScreenId);
        return true;
    }
};

} // namespace Ruvadi::Economy
