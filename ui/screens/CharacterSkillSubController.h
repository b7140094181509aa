#pragma once
// A full skill row of one hero: the skill type's icon, its name and the hero's power in it for one skill set. The
// name and level rows keep the keys their view controls configure and take only their tokens. Main thread only.

#include "protocol/core/CharacterCommon.msg.h"
#include "protocol/core/CharacterSkillSetType.msg.h"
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

class CharacterSkillSubController final : public Framework::BaseSubController
{
public:
    // A skill type the row cannot name (unset, or a number no skill has) leaves the row as it was, with one error;
    // without a roster the level row is left as it was, with one error.
    CharacterSkillSubController(std::string id, const std::string& parentControllerId,
                                Protos::Common::SkillSetType skillSetType, Protos::Common::CharacterSkillType skillType,
                                std::string_view characterId);
    void Dispose() override {}

    [[nodiscard]] Framework::TextElement& NameText() const { return *m_skillNameText; }
    [[nodiscard]] Framework::TextElement& LevelText() const { return *m_skillLevelText; }
    [[nodiscard]] Framework::ImageElement& Icon() const { return *m_skillIcon; }

private:
    std::shared_ptr<Framework::TextElement> m_skillNameText;
    std::shared_ptr<Framework::TextElement> m_skillLevelText;
    std::shared_ptr<Framework::ImageElement> m_skillIcon;
};

} // namespace Ruvadi::UI::Screens
