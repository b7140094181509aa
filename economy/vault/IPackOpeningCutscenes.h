#pragma once
// The hero reveal a successful beacon opening hands over to: the pack-opening cutscenes take the hero out of the
// reward and play the reveal, calling back exactly once when it is over (or at once when it cannot start). Installed
// as Singleton<IPackOpeningCutscenes> by the pack-opening cutscenes; main thread only.

#include "protocol/gamerpc/RewardSystemRpc.msg.h"

#include <functional>
#include <span>
#include <string>

namespace Ruvadi::Economy::Vault
{

class IPackOpeningCutscenes
{
public:
    virtual ~IPackOpeningCutscenes() = default;

    // The hero id of the first shard among the awarded vault items ("Shard_" removed), empty when there is none.
    [[nodiscard]] virtual std::string
    ExtractHeroIdFromReward(std::span<const Protos::Rpc::RewardBoxResultsProto> rewards) const = 0;
    // Plays the reveal of heroId in environment (the scene "empty" when empty); onCutsceneFinished (may be empty) runs
    // exactly once.
    virtual void LoadPackOpeningCutscene(const std::string& heroId, const std::string& environment,
                                         std::function<void()> onCutsceneFinished) = 0;
};

} // namespace Ruvadi::Economy::Vault
