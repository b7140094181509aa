/*
 * Selects one hero's tiers from a template list and turns them into a sorted list of ids. The walk
 * and the index both yield pointers into the list in its own order, so NodeIdsOf gives the same
 * result from either.
 */
#include "progression/training/HeroTrainingTiers.h"

#include <algorithm>
#include <set>

namespace Ruvadi::Progression::Training
{

using Effect = Protos::Gmt::TierEffect::EffectOneofCase;

HeroTiers WalkHeroTiers(const State::GmtList<TierProto>& tiers, std::string_view characterId)
{
    HeroTiers hero;
    for (const auto& [id, tier] : tiers)
        if (tier.RefCiCharacterId == characterId)
            hero.push_back(&tier);
    return hero;
}

void TrainingTierIndex::Rebuild(State::GmtList<TierProto> tiers)
{
    m_tiers = std::move(tiers);
    // The old pointers refer to the previous set, and the new ones must point into the member
    // list, so it is filled before the loop.
    m_heroes.clear();
    for (const auto& [id, tier] : m_tiers)
        m_heroes[tier.RefCiCharacterId].push_back(&tier);
}

const HeroTiers& TrainingTierIndex::Of(std::string_view characterId) const
{
    // An unknown hero gets this shared empty list, so the returned reference stays valid.
    static const HeroTiers kNone;
    const auto found = m_heroes.find(characterId);
    return found != m_heroes.end() ? found->second : kNone;
}

Effect EffectOf(const TierProto& tier)
{
    return tier.TierEffect ? tier.TierEffect->EffectCase() : Effect::None;
}

std::vector<std::string> NodeIdsOf(const HeroTiers& tiers, NodeFilter filter, NodeValue value)
{
    HeroTiers kept;
    std::set<std::string_view> seen;
    // Filtering comes before merging: if a node's tiers have RankCond 0 and 3, Rank keeps the
    // second.
    for (const auto* tier : tiers)
    {
        if (filter == NodeFilter::AvatarCollectable && EffectOf(*tier) != Effect::AvatarCollectable)
            continue;
        if (filter == NodeFilter::Rank && tier->RankCond <= 0)
            continue;
        // An empty node id never merges with another tier.
        if (!tier->NodeId.empty() && !seen.insert(tier->NodeId).second)
            continue;
        kept.push_back(tier);
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const TierProto* a, const TierProto* b) { return a->SortOrder < b->SortOrder; });
    std::vector<std::string> values;
    values.reserve(kept.size());
    // A kept tier without an avatar collectable still adds an entry, an empty string.
    for (const auto* tier : kept)
        values.push_back(value == NodeValue::NodeId ? tier->NodeId
                         : EffectOf(*tier) == Effect::AvatarCollectable
                             ? tier->TierEffect->AvatarCollectable().RefAvcoAvatarCollectable
                             : std::string());
    return values;
}

} // namespace Ruvadi::Progression::Training
