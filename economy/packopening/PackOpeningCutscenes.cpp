/*
 * Forwards the vault's interface to the static reveal helper, so callers need only the singleton
 * set at boot.
 */
#include "economy/packopening/PackOpeningCutscenes.h"

#include "core/Singleton.h"
#include "economy/packopening/PackOpeningCutsceneHelper.h"

#include <memory>
#include <utility>
#include <vector>

namespace Ruvadi::Economy::PackOpening
{

void PackOpeningCutscenes::Create()
{
    Core::Singleton<Vault::IPackOpeningCutscenes>::Set(std::make_shared<PackOpeningCutscenes>());
}

std::string
PackOpeningCutscenes::ExtractHeroIdFromReward(std::span<const Protos::Rpc::RewardBoxResultsProto> rewards) const
{
    // The helper takes a pointer to a vector, so the span is copied into one that lives for this
    // call; an empty span becomes an empty list and gives the empty text.
    const std::vector<Protos::Rpc::RewardBoxResultsProto> list(rewards.begin(), rewards.end());
    return PackOpeningCutsceneHelper::ExtractHeroIdFromReward(&list);
}

void PackOpeningCutscenes::LoadPackOpeningCutscene(const std::string& heroId, const std::string& environment,
                                                   std::function<void()> onCutsceneFinished)
{
    PackOpeningCutsceneHelper::LoadPackOpeningCutscene(heroId, environment, std::move(onCutsceneFinished));
}

} // namespace Ruvadi::Economy::PackOpening
