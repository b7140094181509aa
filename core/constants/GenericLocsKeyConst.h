/*
 * Compile-time lookup keys for common labels, buttons, difficulty names and a few messages. The
 * keys are spread over the "UI.Label.", "UI.Common.", "UI.Difficulty." and "UI.Location." groups,
 * and the constant names do not show which group a key belongs to.
 */
#pragma once
// Text keys shared by many screens. Fixed values; text keys and ids are case-sensitive and "{0}" marks a positional
// placeholder.

#include <string_view>

namespace Ruvadi::Core::Constants
{

struct GenericLocsKeyConst
{
    static constexpr std::string_view LevelFormatLocsKey = "UI.Label.level_format";
    static constexpr std::string_view QuantityFormatLocsKey = "UI.Label.quantity_format";
    // Easy to swap with the next key: the percentage text uses "progress_bar_format", the fraction
    // text "progress_format".
    static constexpr std::string_view ProgressPercentageFormatKey = "UI.Label.progress_bar_format";
    static constexpr std::string_view ProgressFractionFormatKey = "UI.Label.progress_format";
    static constexpr std::string_view GoButtonKey = "UI.Label.go_btn";
    static constexpr std::string_view AutoButtonKey = "UI.Label.auto_btn";
    static constexpr std::string_view LockedButtonKey = "UI.Label.locked_btn";
    static constexpr std::string_view BuyChargesKey = "UI.Label.buy_charges";
    static constexpr std::string_view RewardsLabelKey = "UI.Label.rewards_txt";
    static constexpr std::string_view CompleteLabelKey = "UI.Label.complete";
    static constexpr std::string_view ConfirmButtonKey = "UI.Common.confirm_txt";
    static constexpr std::string_view EnterButtonKey = "UI.Common.enter_txt";
    static constexpr std::string_view CancelButtonKey = "UI.Common.cancel_txt";
    // The difficulty keys end in capitalised words, unlike the lower-case endings above, and the
    // case must be kept exactly.
    static constexpr std::string_view EasyTextKey = "UI.Difficulty.Easy";
    static constexpr std::string_view MediumTextKey = "UI.Difficulty.Medium";
    static constexpr std::string_view HardTextKey = "UI.Difficulty.Hard";
    // A separate entry from "UI.Difficulty.Hard"; the underscore is part of the key, while
    // "VeryHard" below has none.
    static constexpr std::string_view HardWIPTextKey = "UI.Difficulty.Hard_WIP";
    static constexpr std::string_view VeryHardTextKey = "UI.Difficulty.VeryHard";
    static constexpr std::string_view NormalTextKey = "UI.Difficulty.Normal";
    static constexpr std::string_view NearTextKey = "UI.Location.Near_txt";
    static constexpr std::string_view CloseButtonKey = "UI.Common.CloseButton_label";
    // Sits in the "UI.Common." group although its last part begins with "Label".
    static constexpr std::string_view NumberKey = "UI.Common.Label_number";
    static constexpr std::string_view CharacterLimitReached = "UI.Common.character_limit_reached";
};

} // namespace Ruvadi::Core::Constants
