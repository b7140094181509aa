#pragma once
// The difficulty slider of the character-select screen ("Combat_Difficulty_Slider_Controller"): five grade rects,
// one shown, for the grade the difficulty meter gives the active fight against the player's current heroes. It
// follows the start of character selection, every change of the heroes and every consumable used. Without an
// active fight nothing changes. Made once by the UI manager; main thread only.

#include "combat/presentation/api/CombatHelper.h"
#include "core/ChList.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>

namespace Ruvadi::UI::Framework
{
class RectElement;
}

namespace Ruvadi::Combat::Presentation
{

class CombatDifficultySliderScreenController final : public UI::Framework::BaseController
{
public:
    using CombatDifficulty = CombatHelper::CombatDifficulty;

    static constexpr const char* kId = "Combat_Difficulty_Slider_Controller";
    static constexpr int kGradeCount = 5;
    // The grade rects, in grade order (VERY_EASY first).
    static constexpr std::array<const char*, kGradeCount> kGradeRects = {"difficulty_veryeasy", "difficulty_easy",
                                                                         "difficulty_medium", "difficulty_challenging",
                                                                         "difficulty_extrachallenging"};

    CombatDifficultySliderScreenController();
    ~CombatDifficultySliderScreenController() override;
    CombatDifficultySliderScreenController(const CombatDifficultySliderScreenController&) = delete;
    CombatDifficultySliderScreenController& operator=(const CombatDifficultySliderScreenController&) = delete;

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    // Shows the active fight's grade; none without an active fight (nothing changes then).
    std::optional<CombatDifficulty> UpdateDifficulty();

    // The grade's name as the road prints it ("VERY_EASY" ... "VERY_HARD"); empty for another value.
    [[nodiscard]] static std::string_view GradeName(CombatDifficulty grade);

    [[nodiscard]] UI::Framework::RectElement& GradeRect(int grade) const { return *m_gradeRects.at(grade); }

private:
    std::array<std::shared_ptr<UI::Framework::RectElement>, kGradeCount> m_gradeRects;
    Ruvadi::Core::ChList _subscriptions;
};

inline constexpr UI::Framework::ControllerRegistrar kCombatDifficultySliderScreenControllerRow =
    UI::Framework::ControllerRegistrar::Of<CombatDifficultySliderScreenController>(
        "Ruvadi.Combat.Presentation.CombatDifficultySliderScreenController");

} // namespace Ruvadi::Combat::Presentation
