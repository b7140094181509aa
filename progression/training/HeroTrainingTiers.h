#pragma once
// A hero's node tier templates in the template manager's order, taken two ways that give the same answers: a walk
// of every tier template (cheap to keep: nothing to rebuild) and an index per hero built once per template set
// (cheap to ask). The node lists of the training manager are read from such a list. Main thread.
//
//     TrainingTierIndex index;
//     index.Rebuild(gmt.GetAll<TrainingNodeTierProto>());
//     const auto nodes = NodeIdsOf(index.Of("Vexa"), NodeFilter::Any, NodeValue::NodeId);

#include "protocol/heroes/TrainingNodeTier.msg.h"
#include "state/api/GmtList.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Progression::Training
{

using TierProto = Protos::Gmt::TrainingNodeTierProto;
// The hero's tiers in the template manager's order; the pointers live as long as the list they were taken from.
using HeroTiers = std::vector<const TierProto*>;

// Every tier of the list whose hero is characterId (ordinal comparison).
[[nodiscard]] HeroTiers WalkHeroTiers(const State::GmtList<TierProto>& tiers, std::string_view characterId);

// The hero's tiers of one template set, by hero; holds the set so the pointers stay valid.
class TrainingTierIndex
{
public:
    void Rebuild(State::GmtList<TierProto> tiers);
    [[nodiscard]] const HeroTiers& Of(std::string_view characterId) const;
    // The template set the index was built from (compare with a new list's Shared()).
    [[nodiscard]] const State::GmtEnvelopeList* Source() const { return m_tiers.Shared(); }

private:
    State::GmtList<TierProto> m_tiers;
    std::map<std::string, HeroTiers, std::less<>> m_heroes;
};

// Which of the hero's tiers a node list takes, and what it lists of each.
enum class NodeFilter
{
    Any,
    AvatarCollectable,
    Rank,
};
enum class NodeValue
{
    NodeId,
    AvatarCollectableId,
};

// The first tier of each node that passes the filter (tiers with an empty node id are each a node of their own),
// stably sorted by SortOrder ascending, mapped to the value.
[[nodiscard]] std::vector<std::string> NodeIdsOf(const HeroTiers& tiers, NodeFilter filter, NodeValue value);

// The effect case of a tier; an absent effect counts as None.
[[nodiscard]] Protos::Gmt::TierEffect::EffectOneofCase EffectOf(const TierProto& tier);

} // namespace Ruvadi::Progression::Training
