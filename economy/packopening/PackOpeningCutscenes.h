#pragma once
// The hero reveal as the beacon opening reaches it (Vault::IPackOpeningCutscenes): the calls of
// PackOpeningCutsceneHelper behind the interface. Create installs it at boot. Main thread only.

#include "economy/vault/IPackOpeningCutscenes.h"

namespace Ruvadi::Economy::PackOpening
{

class PackOpeningCutscenes final : public Vault::IPackOpeningCutscenes
{
public:
    // The boot method: installs the one instance as Singleton<Vault::IPackOpeningCutscenes>.
    static void Create();

    [[nodiscard]] std::string
    ExtractHeroIdFromReward(std::span<const Protos::Rpc::RewardBoxResultsProto> rewards) const override;
    void LoadPackOpeningCutscene(const std::string& heroId, const std::string& environment,
                                 std::function<void()> onCutsceneFinished) override;
};

} // namespace Ruvadi::Economy::PackOpening
