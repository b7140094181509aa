#pragma once
// Text key format and text keys of heroic choices. Fixed values; text keys and ids are case-sensitive and "{0}" marks a
// positional placeholder.

#include <string_view>

namespace Ruvadi::Core::Constants
{

struct HeroicChoiceLocsKeyConst
{
    static constexpr std::string_view HeroicChoiceCategoryFormat = "HeroicChoice.Category.{0}";
    static constexpr std::string_view HeroicChoiceMapUILabelLocsKey = "UI.HeroicChoice.Label_txt";
    static constexpr std::string_view HeroicChoiceCostLocsKey = "UI.HeroicChoice.Option_cost_label";
};

} // namespace Ruvadi::Core::Constants
