/*
 * Finds the template ids of the labels filed under given categories, and cuts the key prefix off
 * the first id in a list of labels.
 */
#include "map/tiles/PouHelper.h"

#include "core/Singleton.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/world/RuvadiPouLabel.msg.h"
#include "state/api/IGmtManager.h"

#include <algorithm>

namespace Ruvadi::Map::Tiles
{

std::vector<std::string> PouHelper::GetPouLabelsFromCategories(std::span<const std::string> categoryIds)
{
    std::vector<std::string> labels;
    // No template manager (a tool without templates): no label matches.
    const auto* templates = Core::Singleton<State::IGmtManager>::Get();
    if (templates == nullptr)
        return labels;
    const auto all = templates->GetAll<Protos::Gmt::RuvadiPouLabel>();
    // The result follows the order of categoryIds, and a label filed under two of the requested
    // categories is listed twice.
    for (const std::string& category : categoryIds)
        for (const auto& [id, label] : all)
            if (std::find(label.Categories.begin(), label.Categories.end(), category) != label.Categories.end())
                labels.emplace_back(id);
    return labels;
}

std::optional<std::string> PouHelper::GetFirstPouLabelStringFromList(std::span<const std::string> pouLabels)
{
    if (pouLabels.empty() || pouLabels.front().empty())
        return std::nullopt;
    // The kind's prefix and the one separator after it, whatever the rest holds.
    const std::size_t cut = State::IGmtManager::KeyOf<Protos::Gmt::RuvadiPouLabel>("").size();
    const std::string& first = pouLabels.front();
    // substr throws when the start lies past the end, hence the min: with a cut of 10, a
    // 6-character id gives an empty string, not nullopt. The prefix is dropped by length alone,
    // never compared.
    return first.substr(std::min(cut, first.size()));
}

} // namespace Ruvadi::Map::Tiles
