#pragma once
// The fake game server's answers to the two crafts of avatar collectables: completing a hero's training-node tier
// (280), and crafting a blueprint (510), which takes the collectable's blueprint cost and turns the player's
// blueprint record into the collectable. A tier completes when the hero is the player's, the tier is not complete
// yet, its availability condition holds (the subset TierConditionHolds reads) and the vault pays its cost box; the
// answer then records the tier in the hero's TierProgress (earlier tiers not reached stay 0) and grants an avatar
// collectable effect. The heroes, the vault and the collectables are the server's world's, which the answer changes;
// it carries the changed vault, hero and collectable records as the server's delta. A
// tier or blueprint it does not know answers ERR, an unmet availability ERR, and so does a hero the player lacks, a
// cost the vault cannot pay ERR_INSUFFICIENT_ITEMS_FOR_COST_BOX, a collectable or tier already held
// ERR_TRYING_TO_CRAFT_BLUEPRINT_WHEN_WE_ALREADY_HAVE_ITEM. Each tier call prints "fake game:
// COMPLETE_TRAINING_NODE_TIER {hero}/{node}/{tier} -> {status}". By script the next call of a code answers a status or
// fails in transport. Installed on a FakeGameServer by Install; called on the plug-in's thread, so it locks.

#include "plugin/fakegame/ScriptableHandlers.h"
#include "protocol/core/Rpc.msg.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

class FakeGameServer;
struct FakeGameData;
struct MutatingAnswer;

class FakeCraftHandlers : public ScriptableHandlers
{
public:
    static constexpr std::int32_t kCompleteTier = 280;
    static constexpr std::int32_t kCraftBlueprint = 510;

    // Reads the tiers, collectables and cost boxes of the templates in data, and answers the two codes on server,
    // which must outlive the handlers (it owns them).
    static std::shared_ptr<FakeCraftHandlers> Install(FakeGameServer& server, const FakeGameData& data);

    [[nodiscard]] std::int32_t Held(const std::string& vaultItemId) const;
    [[nodiscard]] bool Owns(const std::string& collectableId) const;

    FakeCraftHandlers() = default;

private:
    struct Tier
    {
        std::string CostBox;
        std::string Collectable; // empty: an effect other than an avatar collectable
        std::string Availability;
    };
    using CostBox = std::vector<std::pair<std::string, std::int32_t>>;

    [[nodiscard]] MutatingAnswer Handle(std::int32_t code, std::string_view request);
    [[nodiscard]] MutatingAnswer CompleteTier(std::string_view request);
    [[nodiscard]] MutatingAnswer CraftBlueprint(std::string_view request);
    // Takes the cost box's items from the vault and writes the changed stacks; false (nothing taken) when the
    // vault cannot pay.
    [[nodiscard]] bool Pay(const std::string& costBoxId, MutatingAnswer& answer);
    void Grant(const std::string& collectableId, MutatingAnswer& answer);
    // The availability condition of a tier for its hero: an empty id holds, an unknown id does not.
    [[nodiscard]] bool Available(const std::string& conditionId, const std::string& heroId) const;
    // Whether the world holds the collectable as the player's own (owned) or as a blueprint still to craft.
    [[nodiscard]] bool HoldsCollectable(const std::string& collectableId, bool blueprint) const;

    FakeGameServer* m_server = nullptr; // outlives the handlers (it owns them)
    // Keyed by hero, node and tier index.
    std::map<std::tuple<std::string, std::string, std::int32_t>, Tier> m_tiers;
    std::map<std::string, std::string> m_blueprintCosts; // collectable id -> cost box id
    std::map<std::string, CostBox> m_costBoxes;
    std::map<std::string, std::string> m_conditions; // condition id -> serialized ConditionalProto
};

} // namespace Ruvadi::Plugin::FakeGame
