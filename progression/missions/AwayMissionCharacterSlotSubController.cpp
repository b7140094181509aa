/*
 * Builds the elements of one hero slot and decides in the constructor what each of them shows. The
 * slot's condition id is read from the mission once, and its template is looked up again whenever
 * it is needed. No method here refreshes the elements afterwards, so an owner whose assignments
 * change makes new slots instead of updating old ones. A press goes back to the owner with the
 * slot index, and the slot itself changes nothing.
 */
#include "progression/missions/AwayMissionCharacterSlotSubController.h"

#include "core/Singleton.h"
#include "progression/missions/AwayMissionReading.h"
#include "protocol/gmt/Conditional.msg.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/IRosterManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/CharacterRequirementsElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextReferenceList.h"

#include <utility>

namespace Ruvadi::Progression::Missions
{
namespace
{

namespace F = UI::Framework;

// Null has three causes that look alike to the caller: no template manager, an empty id, or an id
// without a condition template. DoCharactersMeetRequirements therefore tests for an empty
// requirement itself before it calls this.
const Protos::Gmt::ConditionalProto* Condition(const std::string& id)
{
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // Get: absent before the templates
    return templates != nullptr && !id.empty() ? templates->TryGet<Protos::Gmt::ConditionalProto>(id) : nullptr;
}

} // namespace

AwayMissionCharacterSlotSubController::AwayMissionCharacterSlotSubController(
    std::string id, const std::string& parentControllerId, int slotIndex, std::string characterId,
    std::shared_ptr<const Protos::Gmt::AwayMissionProto> awayMissionProto, PressAction charPressedAction)
    : BaseSubController(std::move(id)), _slotIndex(slotIndex), _characterId(std::move(characterId)),
      _mission(std::move(awayMissionProto)), m_charPressedAction(std::move(charPressedAction))
{
    // Must be set before the visibility calls below, because DoCharactersMeetRequirements reads
    // m_requirement.
    m_requirement = _mission != nullptr ? SlotRequirement(*_mission, _slotIndex) : std::string();
    m_charRect = F::MakeElement<F::RectElement>(ElementId("char_rect"), parentControllerId, false);
    m_addRect = F::MakeElement<F::RectElement>(ElementId("add_rect"), parentControllerId, true);
    m_noReqsMetRect = F::MakeElement<F::RectElement>(ElementId("no_reqs_met_rect"), parentControllerId, false);
    _mainButton = F::MakeElement<F::ButtonElement>(
        ElementId("main_btn"), parentControllerId, std::string(), std::string(),
        m_self.Bind([](AwayMissionCharacterSlotSubController& slot) { slot.OnButton(); }), F::TextReferenceList());
    m_requirements =
        F::MakeElement<F::CharacterRequirementsElement>(ElementId("character_requirements"), parentControllerId);

    m_addRect->SetActive(_characterId.empty(), false);
    m_charRect->SetActive(!_characterId.empty(), false);
    // The mark depends on the unlocked heroes as a whole, not on the hero in this slot, so a
    // filled slot can carry it too.
    m_noReqsMetRect->SetActive(!DoCharactersMeetRequirements(), false);
    const auto* condition = Condition(m_requirement);
    if (condition == nullptr)
        m_requirements->SetActive(false);
    else
    {
        m_requirements->SetActive(true);
        m_requirements->SetRequirements(*condition, nullptr);
    }
}

bool AwayMissionCharacterSlotSubController::DoCharactersMeetRequirements() const
{
    if (_mission == nullptr || m_requirement.empty())
        return true;
    const auto* condition = Condition(m_requirement);
    const auto* roster = Core::Singleton<State::IRosterManager>::Get(); // Get: no roster, no hero meets it
    // A requirement that is named but cannot be read counts as unmet, in line with the details
    // panel's picker, which then offers no hero.
    if (condition == nullptr || roster == nullptr)
        return false;
    // Passes false where the details panel's picker passes true, so heroes who are away count
    // here. If the one matching hero is away, the mark stays hidden although the picker lists
    // nobody.
    return !Core::Singleton<State::IConditionalManager>::Require()
                .FilterCharacterSetByCondition(roster->GetUnlockedCharacterKeysSet(false), *condition)
                .empty();
}

void AwayMissionCharacterSlotSubController::OnButton()
{
    // Slots in a mission row are made with an empty action, and calling an empty std::function
    // would throw.
    if (m_charPressedAction)
        m_charPressedAction(_slotIndex);
}

} // namespace Ruvadi::Progression::Missions
