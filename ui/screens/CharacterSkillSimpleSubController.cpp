/*
 * Fills a compact skill row: the constructor makes both elements under the parent controller, sets
 * the icon from the skill type name, then hands the first level to the same method that later
 * level changes go through.
 */
#include "ui/screens/CharacterSkillSimpleSubController.h"

#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/TextElement.h"

#include <vector>

namespace Ruvadi::UI::Screens
{

CharacterSkillSimpleSubController::CharacterSkillSimpleSubController(std::string id,
                                                                     const std::string& parentControllerId,
                                                                     std::string_view skillTypeName, int skillLevel)
    : BaseSubController(std::move(id)),
      _levelText(Framework::MakeElement<Framework::TextElement>(ElementId("skill_level_text"), parentControllerId)),
      _icon(Framework::MakeElement<Framework::ImageElement>(ElementId("skill_icon_image"), parentControllerId,
                                                            std::string(), 1.0F))
{
    _icon->SetImagePath(Framework::UIAssetLoadHelper::GetSkillIconId(skillTypeName), {});
    UpdateSkillLevel(skillLevel);
}

void CharacterSkillSimpleSubController::UpdateSkillLevel(int level)
{
    // The key is passed again on each call along with a fresh one-token list, so the text never
    // depends on an earlier call: level 7 gives SkillLevelLocsKey with the Number token "7".
    _levelText->SetText(std::string(SkillLevelLocsKey),
                        std::make_shared<const std::vector<Framework::TextReference>>(std::vector{
                            Framework::TextReference(Framework::TokenTypeEnum::Number, std::to_string(level))}));
}

} // namespace Ruvadi::UI::Screens
