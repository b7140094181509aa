#pragma once
// The training manager answered from the game templates until the training screens land: the node tier templates
// ("STRT_...") that the template set holds, by hero and node; with none it answers nothing. The index is rebuilt
// when the template set changes (a new list from the template manager), so a download is seen at the next query.
// Installed at boot as Singleton<ITrainingManager> by Create; main thread.
//
//     TemplateTrainingManager::Create();   // a boot row, before the screens ask

#include "core/Singleton.h"
#include "progression/api/ITrainingManager.h"
#include "state/api/IGmtManager.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Ruvadi::Progression
{

class TemplateTrainingManager final : public ITrainingManager
{
public:
    static void Create() { Core::Singleton<ITrainingManager>::Set(std::make_shared<TemplateTrainingManager>()); }

    [[nodiscard]] std::vector<std::string> GetAllAvatarItemsForCharacter(std::string_view heroId) const override
    {
        std::vector<std::string> items;
        if (const auto* hero = Hero(heroId))
            for (const auto* tier : hero->AvatarTiers)
                items.push_back(tier->TierEffect->AvatarCollectable().RefAvcoAvatarCollectable);
        return items;
    }

    [[nodiscard]] std::vector<std::string> GetAllAvatarItemsNodeIdsForCharacter(std::string_view heroId) const override
    {
        std::vector<std::string> nodes;
        if (const auto* hero = Hero(heroId))
            for (const auto* tier : hero->AvatarTiers)
                if (std::find(nodes.begin(), nodes.end(), tier->NodeId) == nodes.end())
                    nodes.push_back(tier->NodeId);
        return nodes;
    }

    [[nodiscard]] const Protos::Gmt::TrainingNodeTierProto*
    GetTrainingNodeTier(std::string_view heroId, std::string_view nodeId, int tierIndex) const override
    {
        const auto* hero = Hero(heroId);
        if (hero == nullptr)
            return nullptr;
        const auto found = hero->Tiers.find(std::make_tuple(std::string(nodeId), tierIndex));
        return found != hero->Tiers.end() ? found->second : nullptr;
    }

private:
    struct HeroTiers
    {
        std::map<std::tuple<std::string, int>, const Protos::Gmt::TrainingNodeTierProto*> Tiers;
        // The tiers that award a collectable, by order key (ties keep the template order).
        std::vector<const Protos::Gmt::TrainingNodeTierProto*> AvatarTiers;
    };

    [[nodiscard]] const HeroTiers* Hero(std::string_view heroId) const
    {
        Refresh();
        const auto found = m_heroes.find(heroId);
        return found != m_heroes.end() ? &found->second : nullptr;
    }

    void Refresh() const
    {
        const auto* gmt = Core::Singleton<State::IGmtManager>::Get();
        if (gmt == nullptr)
        {
            m_heroes.clear();
            m_tiers = {};
            return;
        }
        auto tiers = gmt->GetAll<Protos::Gmt::TrainingNodeTierProto>();
        if (tiers.Shared() == m_tiers.Shared())
            return;
        m_tiers = std::move(tiers);
        m_heroes.clear();
        for (const auto& [id, tier] : m_tiers)
        {
            auto& hero = m_heroes[tier.RefCiCharacterId];
            hero.Tiers.emplace(std::make_tuple(tier.NodeId, tier.TierIndex), &tier);
            if (tier.TierEffect &&
                tier.TierEffect->EffectCase() == Protos::Gmt::TierEffect::EffectOneofCase::AvatarCollectable)
                hero.AvatarTiers.push_back(&tier);
        }
        for (auto& [key, hero] : m_heroes)
            std::stable_sort(hero.AvatarTiers.begin(), hero.AvatarTiers.end(),
                             [](const auto* a, const auto* b) { return a->SortOrder < b->SortOrder; });
    }

    mutable State::GmtList<Protos::Gmt::TrainingNodeTierProto> m_tiers;
    mutable std::map<std::string, HeroTiers, std::less<>> m_heroes;
};

} // namespace Ruvadi::Progression
