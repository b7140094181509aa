#pragma once
// The segment boundaries of a health or shield bar, authored as a data asset; the combat settings name one for
// health and one for shields, and the actors hand the thresholds to their visuals' bar callbacks. Content data;
// main thread only.

#include "engine/DataAsset.h"

#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Combat::Presentation
{

class CombatUISegmentData final : public Engine::DataAsset
{
public:
    explicit CombatUISegmentData(std::string name, std::vector<int> segmentThresholds = {})
        : DataAsset(std::move(name)), SegmentThresholds(std::move(segmentThresholds))
    {
    }

    std::vector<int> SegmentThresholds;

    // The thresholds of a bar's data, none without data.
    [[nodiscard]] static const std::vector<int>& ThresholdsOf(const CombatUISegmentData* data)
    {
        static const std::vector<int> s_none;
        return data != nullptr ? data->SegmentThresholds : s_none;
    }
};

} // namespace Ruvadi::Combat::Presentation
