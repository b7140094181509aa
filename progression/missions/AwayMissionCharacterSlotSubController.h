#pragma once
// One hero slot of an away mission, in the details panel ("characters.am_char_slot_{i}") and in a mission row
// ("{list}.am_char_slot_{i}"): the add sign while empty, the hero while filled, the slot's requirement, and a mark
// when none of the player's unlocked heroes meets it. A press runs the owner's action with the slot index. Main
// thread only.

#include "progression/missions/SelfHandle.h"
#include "protocol/world/AwayMission.msg.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class CharacterRequirementsElement;
class RectElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Progression::Missions
{

class AwayMissionCharacterSlotSubController final : public UI::Framework::BaseSubController
{
public:
    using PressAction = std::function<void(int)>;

    // awayMissionProto may be null (no requirement then); charPressedAction may be empty.
    AwayMissionCharacterSlotSubController(std::string id, const std::string& parentControllerId, int slotIndex,
                                          std::string characterId,
                                          std::shared_ptr<const Protos::Gmt::AwayMissionProto> awayMissionProto,
                                          PressAction charPressedAction);

    // True without a template or a requirement; otherwise whether at least one unlocked hero (away or not) passes
    // the slot's condition.
    [[nodiscard]] bool DoCharactersMeetRequirements() const;
    void OnButton();
    void Dispose() override {}

    [[nodiscard]] int SlotIndex() const { return _slotIndex; }
    [[nodiscard]] const std::string& CharacterId() const { return _characterId; }
    [[nodiscard]] const std::string& Requirement() const { return m_requirement; }
    [[nodiscard]] UI::Framework::RectElement& CharRect() const { return *m_charRect; }
    [[nodiscard]] UI::Framework::RectElement& AddRect() const { return *m_addRect; }
    [[nodiscard]] UI::Framework::RectElement& NoReqsMetRect() const { return *m_noReqsMetRect; }
    [[nodiscard]] UI::Framework::ButtonElement& MainButton() const { return *_mainButton; }
    [[nodiscard]] UI::Framework::CharacterRequirementsElement& Requirements() const { return *m_requirements; }

private:
    int _slotIndex;
    std::string _characterId;
    std::shared_ptr<const Protos::Gmt::AwayMissionProto> _mission;
    std::string m_requirement;
    PressAction m_charPressedAction;
    std::shared_ptr<UI::Framework::RectElement> m_charRect;
    std::shared_ptr<UI::Framework::RectElement> m_addRect;
    std::shared_ptr<UI::Framework::RectElement> m_noReqsMetRect;
    std::shared_ptr<UI::Framework::ButtonElement> _mainButton;
    std::shared_ptr<UI::Framework::CharacterRequirementsElement> m_requirements;
    SelfHandle<AwayMissionCharacterSlotSubController> m_self{this};
};

} // namespace Ruvadi::Progression::Missions
