#pragma once
// The one ITrainingManager ("training_mgr"): answers the node queries from the tier templates of the template
// manager and sends a tier's completion (COMPLETE_TRAINING_NODE_TIER) to the game server. It keeps no progress of
// its own; the hero's progress is the hero record's. The hero's tiers come from an index per hero, rebuilt when the
// template set changes (EvtGmtReceived, or a set it has not seen at a query), or from a walk of every template per
// query: both give the same answers (the benchmark "Training" measured the two; docs/Progression.md). Booted as
// Ruvadi.Progression.Training.TrainingManager; main thread.

#include "core/ChList.h"
#include "core/ISystem.h"
#include "progression/api/ITrainingManager.h"
#include "progression/training/HeroTrainingTiers.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Progression::Training
{

class TrainingManager final : public ITrainingManager, public Core::ISystem
{
public:
    static constexpr const char* kSystemName = "training_mgr";

    enum class TierLookup
    {
        IndexPerHero,
        WalkEveryQuery,
    };

    // The walk is the default: on the gear tab's 40 cards over 5,000 tier templates it takes under 5 ms, below
    // which the index's speed (about 6x) is not worth its upkeep.
    explicit TrainingManager(TierLookup lookup = TierLookup::WalkEveryQuery);
    TrainingManager(const TrainingManager&) = delete;
    TrainingManager& operator=(const TrainingManager&) = delete;
    ~TrainingManager() override = default;

    // The boot method: installs the manager under ITrainingManager.
    static void Create();

    // --- ITrainingManager
    void CompleteTier(const std::string& characterId, const std::string& nodeId, std::int32_t tierIndex,
                      std::function<void()> onSuccess, TierFailure onFailure) override;
    [[nodiscard]] const TierProto* GetTrainingNodeTier(std::string_view characterId, std::string_view nodeId,
                                                       std::int32_t tierIndex) const override;
    [[nodiscard]] std::vector<std::string> GetAllNodeIdsForCharacter(std::string_view characterId) const override;
    [[nodiscard]] std::vector<std::string> GetAllAvatarItemsForCharacter(std::string_view characterId) const override;
    [[nodiscard]] std::vector<std::string>
    GetAllAvatarItemsNodeIdsForCharacter(std::string_view characterId) const override;
    [[nodiscard]] std::vector<std::string> GetAllRankNodeIdsForCharacter(std::string_view characterId) const override;
    [[nodiscard]] std::vector<std::string>
    GetAllVisibleNodeIdsForCharacter(std::string_view characterId) const override;
    [[nodiscard]] std::int32_t GetNumTiersForNode(std::string_view characterId, std::string_view nodeId) const override;

    // --- ISystem: up at once; the templates may come later.
    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}
    void Dispose() override;

private:
    // The hero's tiers of the current template set; empty without the template manager.
    [[nodiscard]] HeroTiers Tiers(std::string_view characterId) const;
    void RebuildIndex() const;

    TierLookup m_lookup;
    // Rebuilt from queries that meet a template set the index was not built from, so it is a cache of the set.
    mutable TrainingTierIndex m_index;
    // The walk's list, held so the tiers it answers stay valid until the next query.
    mutable State::GmtList<TierProto> m_walked;
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::Progression::Training
