#pragma once
// A compact skill row: the skill type's icon and its level. Main thread only.

#include "ui/framework/controllers/BaseSubController.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::UI::Framework
{
class ImageElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{

class CharacterSkillSimpleSubController final : public Framework::BaseSubController
{
public:
    static constexpr std::string_view SkillLevelLocsKey = "UI.SkillListItemSimple.skill_level_text";

    CharacterSkillSimpleSubController(std::string id, const std::string& parentControllerId,
                                      std::string_view skillTypeName, int skillLevel);

    // Only the level changes: the row keeps its key and icon.
    void UpdateSkillLevel(int level);
    void Dispose() override {}

    [[nodiscard]] Framework::TextElement& LevelText() const { return *_levelText; }
    [[nodiscard]] Framework::ImageElement& Icon() const { return *_icon; }

private:
    std::shared_ptr<Framework::TextElement> _levelText;
    std::shared_ptr<Framework::ImageElement> _icon;
};

} // namespace Ruvadi::UI::Screens
