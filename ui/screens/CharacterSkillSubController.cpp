/*
 * Fills a full skill row once, in its constructor. The skill type is turned into its enum name
 * first, since both the icon and the name token are built from that name, and the hero's power is
 * then read from the roster for the level token.
 */
#include "ui/screens/CharacterSkillSubController.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "protocol/runtime/EnumNames.h"
#include "state/api/IRosterManager.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/TextElement.h"

#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

const Core::LogGroup& Log()
{
    // The reference is a function-local static, so the group is created on the first call and each
    // later call returns the same one.
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("ui.character_skill_subcontroller", Core::LogLevel::Error);
    return s_log;
}

// Wraps one reference in the shared, read-only list that SetText takes; the name and level rows
// each carry exactly one token.
Framework::TextReferenceList OneToken(Framework::TokenTypeEnum type, std::string key)
{
    return std::make_shared<const std::vector<Framework::TextReference>>(
        std::vector{Framework::TextReference(type, std::move(key))});
}

} // namespace

CharacterSkillSubController::CharacterSkillSubController(std::string id, const std::string& parentControllerId,
                                                         Protos::Common::SkillSetType skillSetType,
                                                         Protos::Common::CharacterSkillType skillType,
                                                         std::string_view characterId)
    : BaseSubController(std::move(id)),
      m_skillNameText(Framework::MakeElement<Framework::TextElement>(ElementId("skill_name_text"), parentControllerId)),
      m_skillLevelText(
          Framework::MakeElement<Framework::TextElement>(ElementId("skill_level_text"), parentControllerId)),
      m_skillIcon(Framework::MakeElement<Framework::ImageElement>(ElementId("skill_icon_image"), parentControllerId,
                                                                  std::string(), 1.0F))
{
    // Rows are built from hero records and list binders: a skill this client cannot name (a newer one from the
    // wire) must not show another skill's icon or a half-filled row.
    const std::string_view skillName = Protocol::EnumName(skillType);
    // Two checks are needed: a number without an enumerator gives an empty name, while CST_UNSET
    // is a declared value and is ruled out by itself.
    if (skillName.empty() || skillType == Protos::Common::CharacterSkillType::CST_UNSET)
    {
        Log().Error("{0}: the skill {1} has no row; the row is left as it was", Id(),
                    Protocol::EnumNameOrNumber(skillType));
        // The elements were already made in the initialiser list, so the accessors still have
        // their elements after this early return.
        return;
    }
    m_skillIcon->SetImagePath(Framework::UIAssetLoadHelper::GetSkillIconId(skillName), {});
    // No text: the configured key stays and only takes the new token.
    m_skillNameText->SetText(std::string(), OneToken(Framework::TokenTypeEnum::Target, std::string(skillName)));
    // Only the level needs the roster. It is read once here and the class has no update method, so
    // a later change of power needs a new row.
    const int power = Core::Singleton<State::IRosterManager>::Require().GetSkillPowerForCharacter(
        characterId, skillSetType, skillType);
    m_skillLevelText->SetText(std::string(), OneToken(Framework::TokenTypeEnum::Number, std::to_string(power)));
}

} // namespace Ruvadi::UI::Screens
