#pragma once
// One step of the encounter reward screen's count-up: for the star at an index, the quantity shown when the step
// begins (the entries 0 to index of the per-star quantities, fewer when the list is shorter) and what the step adds
// (entry index + 1; 0 past the end of the list, so a star count above the list's length counts up by nothing and
// never reads past it). Plain values; the tween sequences read them under the keys below.
//
//     const EncounterRewardCountUp step = EncounterRewardCountUp::At({10, 5, 5}, 1);   // {15, 5}

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Ruvadi::Combat::Presentation
{

struct EncounterRewardCountUp
{
    static constexpr const char* STAR_INDEX_KEY = "star_index";
    static constexpr const char* START_VALUE_KEY = "increment_start_value";
    static constexpr const char* INCREMENT_BY_KEY = "increment_by_value";

    std::int32_t StartValue = 0;
    std::int32_t IncrementBy = 0;

    [[nodiscard]] static EncounterRewardCountUp At(const std::vector<std::int32_t>& perStar, std::int32_t index)
    {
        EncounterRewardCountUp step;
        if (index < 0)
            return step;
        const auto last = static_cast<std::size_t>(index);
        for (std::size_t i = 0; i <= last && i < perStar.size(); ++i)
            step.StartValue += perStar[i];
        if (last + 1 < perStar.size())
            step.IncrementBy = perStar[last + 1];
        return step;
    }
};

} // namespace Ruvadi::Combat::Presentation
