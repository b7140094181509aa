#pragma once
// The ids the progression's managers give their templates: the template id without its kind prefix, removed only at
// the front ("CA_ROCA_1" is campaign "ROCA_1"), so two templates never share an id. Stateless.
//
//     RemoveIdPrefix("CA_Story", "CA_");      // "Story"
//     RemoveIdPrefix("Story", "CA_");         // "Story": an id without the prefix stays as it is

#include <string>
#include <string_view>

namespace Ruvadi::Progression
{

inline constexpr std::string_view kCampaignIdPrefix = "CA_";
inline constexpr std::string_view kTutorialIdPrefix = "TUTO_";
inline constexpr std::string_view kExperienceQueueIdPrefix = "PEQ_";

[[nodiscard]] std::string RemoveIdPrefix(std::string_view templateId, std::string_view prefix);

} // namespace Ruvadi::Progression
