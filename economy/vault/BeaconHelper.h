#pragma once
// Beacon opening: asks the server to open a held beacon (TRIGGER_BEACON); a success caches the reward for the reward
// presentation (one EvtCacheSimpleReward, without background, before anything loads), plays the pack-opening reveal
// of the hero won and then pushes the screen given. A refusal or a failed call is one error line and nothing else.
// The opening's only state is that screen id, held by its own completion action, so several openings may be in
// flight. Installed as the Economy::IBeaconOpener the earlier folders reach through economy/api's BeaconHelper. Log
// group "helper.beacon"; main thread.
//
//     BeaconHelper::TriggerBeaconOpeningSequence("Beacon_Heroes", uiManager.CurrScreen());

#include "economy/api/BeaconHelper.h"

#include <string>

namespace Ruvadi::Economy::Vault
{

class BeaconHelper
{
public:
    // Installs an opener that runs TriggerBeaconOpeningSequence as Singleton<Economy::IBeaconOpener>.
    static void Create();

    // True for a PlayerVaultItem record whose template is usable in the vault screen and holds beacon data.
    [[nodiscard]] static bool
    IsInventoryItemBeaconType(const Protos::Inventory::RuvadiInventoryItemProto& inventoryItemProto)
    {
        return Economy::BeaconHelper::IsInventoryItemBeaconType(inventoryItemProto);
    }

    // Sends the trigger request for beaconItemId; see above. Without a game RPC client it logs the failure.
    static void TriggerBeaconOpeningSequence(const std::string& beaconItemId,
                                             const std::string& onCutsceneFinishedSceneId);
};

} // namespace Ruvadi::Economy::Vault
