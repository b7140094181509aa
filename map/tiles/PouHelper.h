#pragma once
// Labels of points of use (POUs) by location category, from the RuvadiPouLabel templates. Static helpers over the
// template manager in the service locator; main thread only.
//
//     const auto labels = PouHelper::GetPouLabelsFromCategories({"park", "cafe"});
//     const auto first = PouHelper::GetFirstPouLabelStringFromList(labels);   // "Park", without "PL_"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Ruvadi::Map::Tiles
{

class PouHelper
{
public:
    PouHelper() = delete;

    // For each category id in order, the template ids of every label whose categories hold it, in the template
    // manager's order (a label of two of the categories comes twice). Empty without a template manager.
    [[nodiscard]] static std::vector<std::string> GetPouLabelsFromCategories(std::span<const std::string> categoryIds);
    // The first label's name without its kind prefix; none for an empty list or an empty first entry.
    [[nodiscard]] static std::optional<std::string>
    GetFirstPouLabelStringFromList(std::span<const std::string> pouLabels);
};

} // namespace Ruvadi::Map::Tiles
