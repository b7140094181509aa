#pragma once
// Defaults of the pack-opening sequence (cutscene ids, hero, environment, screens, stage). Fixed values; text keys and
// ids are case-sensitive and "{0}" marks a positional placeholder.

#include <string_view>

namespace Ruvadi::Core::Constants
{

struct PackOpeningConstants
{
    static constexpr std::string_view DefaultPackOpeningNonARCutscene = "cine_PO_Test";
    static constexpr std::string_view DefaultPackOpeningCutscene = "cine_PO_Test2";
    static constexpr std::string_view DefaultHeroId = "DefaultMapHero";
    static constexpr std::string_view DefaultEnvironment = "empty";
    static constexpr std::string_view ARScreenName = "AR";
    static constexpr std::string_view ARHeroRevealScreenName = "ARHeroReveal";
    static constexpr std::string_view DefaultStageId = "Default";
    static constexpr std::string_view StageAddressPrefix = "PO_Stage_";
};

} // namespace Ruvadi::Core::Constants
