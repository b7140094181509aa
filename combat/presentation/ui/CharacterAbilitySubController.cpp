/*
 * Runs one hero ability button: its images, description panel, charge announcement and the
 * gestures that aim or trigger the ability. The ability type given at construction picks which of
 * the hero's two names and descriptions is used, while SetNewCharacter swaps the hero behind the
 * same button. Holding a finger down shows the description and turns targeting on; lifting it
 * undoes both. The _isPressed flag links these steps, and a loss of application focus ends a hold
 * too.
 */
#include "combat/presentation/ui/CharacterAbilitySubController.h"

#include "combat/presentation/runner/CombatVisualEvents.h"
#include "combat/presentation/ui/CombatHudEvents.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/tween/Animator.h"
#include "state/api/IGmtManager.h"
#include "ui/framework/CombatStringAssembler.h"
#include "ui/framework/api/EvtApplicationFocus.h"
#include "ui/framework/api/TextTypes.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/text/TextManager.h"

#include <utility>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace F = UI::Framework;
using Protos::Gmt::Combat::CCOTaskType;

// The assembled description of an ability at level 0; empty without an ability.
std::string DescriptionOf(const std::string& abilityId)
{
    if (abilityId.empty())
        return {};
    return F::CombatStringAssembler::ParseAbilityToFinalString(abilityId, 0,
                                                               Ruvadi::Core::Singleton<State::IGmtManager>::Require());
}

} // namespace

// The base gets a copy of parentControllerId because pc takes the original by move afterwards.
// Ability names and descriptions are not set here but in SetNewCharacter, so the icons below are
// chosen by the character's name alone.
CharacterAbilitySubController::CharacterAbilitySubController(std::string id, std::int32_t index,
                                                             std::string parentControllerId, std::string characterName,
                                                             float charEnergy, CCOTaskType abilityType)
    : InCombatButtonSubController(std::move(id), parentControllerId, charEnergy), Index(index),
      _characterName(std::move(characterName)), _abilityType(abilityType), _characterEnergy(charEnergy),
      pc(std::move(parentControllerId)), showHash(Engine::Animator::StringToHash(kShowParam))
{
    _portrait = F::MakeElement<F::ImageElement>(ElementId("img_char_portrait"), pc, std::string(), 1.0f);
    _ability1Portrait = F::MakeElement<F::ImageElement>(ElementId("img_ability1_portrait"), pc, std::string(), 1.0f);
    _boostedRect = F::MakeElement<F::RectElement>(ElementId("boosted_rect"), pc, true);
    _abDescriptionRect = F::MakeElement<F::RectElement>(ElementId("desc_rect"), pc, false);
    _abDescriptionName = F::MakeElement<F::TextElement>(ElementId("desc_name"), pc);
    _abDescriptionDetails = F::MakeElement<F::TextElement>(ElementId("desc_details"), pc);
    _abDesctiptionAnimator = F::MakeElement<F::AnimatorElement>(ElementId("desc_animator"), pc);
    if (!_characterName.empty())
    {
        _portrait->SetImagePath(F::UIAssetLoadHelper::GetPortraitId(_characterName), {});
        _ability1Portrait->SetImagePath(_abilityType == CCOTaskType::CCO_TASK_ABILITY_01
                                            ? F::UIAssetLoadHelper::GetAbility1IconId(_characterName)
                                            : F::UIAssetLoadHelper::GetAbility2IconId(_characterName),
                                        {});
    }
    CharacterAbilitySubController::Subscribe();
}

CharacterAbilitySubController::~CharacterAbilitySubController() = default;

void CharacterAbilitySubController::Subscribe()
{
    InCombatButtonSubController::Subscribe();
    // Subscribe runs at construction and again for each new hero; without this test a button still
    // listening would replace its focus subscription each time.
    if (!m_focusList.IsEmpty())
        return;
    m_focusList = Ruvadi::Core::StaticCh<F::EvtApplicationFocus>::Subscribe([this](const F::EvtApplicationFocus& e)
                                                                            { OnApplicationFocus(e); });
}

std::int32_t CharacterAbilitySubController::AbilitySlot() const
{
    // Slot 1 stands for CCO_TASK_ABILITY_01 and slot 2 for any other type, the same split that
    // AbilityName and AbilityDescription make.
    return _abilityType == CCOTaskType::CCO_TASK_ABILITY_01 ? 1 : 2;
}

const std::string& CharacterAbilitySubController::AbilityName() const
{
    return _abilityType == CCOTaskType::CCO_TASK_ABILITY_01 ? _ability01Name : _ability02Name;
}

const std::string& CharacterAbilitySubController::AbilityDescription() const
{
    return _abilityType == CCOTaskType::CCO_TASK_ABILITY_01 ? _ability01Desc : _ability02Desc;
}

void CharacterAbilitySubController::SetNewCharacter(std::string characterName, std::string ability01Name,
                                                    std::string ability02Name, float charEnergy)
{
    // The names must be stored before the descriptions are assembled from them, and both before
    // the portrait and description updates, which read the members rather than the parameters.
    _characterName = std::move(characterName);
    _ability01Name = std::move(ability01Name);
    _ability02Name = std::move(ability02Name);
    _characterEnergy = charEnergy;
    m_readyAnnounced = false; // the new hero's charge is announced when shown, also over a marker still up
    _ability01Desc = DescriptionOf(_ability01Name);
    _ability02Desc = DescriptionOf(_ability02Name);
    UpdatePortraitImage();
    UpdateDescription();
    Enable();
    // A button disposed at the last fight's unload hears the tutorials and the focus again with its new hero.
    Subscribe();
}

void CharacterAbilitySubController::UpdatePortraitImage()
{
    if (!_characterName.empty())
        PerformPortraitSet(AbilityName());
}

void CharacterAbilitySubController::PerformPortraitSet(const std::string& overrideName)
{
    // The ability's own icon wins when its name is known; otherwise the icon is found through the
    // hero, by ability type. Both images get the same address, so the move must stay in the last
    // call.
    std::string address;
    if (!overrideName.empty())
        address = F::UIAssetLoadHelper::GetAbilityIconId(overrideName);
    else if (_abilityType == CCOTaskType::CCO_TASK_ABILITY_01)
        address = F::UIAssetLoadHelper::GetPlayerAbility(_characterName);
    else
        address = F::UIAssetLoadHelper::GetAllyAbility(_characterName);
    _ability1Portrait->SetImagePath(address, {});
    _portrait->SetImagePath(std::move(address), {});
}

void CharacterAbilitySubController::UpdateDescription()
{
    _abDescriptionName->SetText(F::Text::TextManager::Instance().GetGeneralTableTextValueKey(
                                    F::TableEnum::CombatAbilities, F::GeneralFieldEnum::Name, AbilityName()),
                                {});
    _abDescriptionDetails->SetText(AbilityDescription(), {});
}

void CharacterAbilitySubController::Enable()
{
    _rectParent->SetActive(true, false);
}

void CharacterAbilitySubController::Disable()
{
    // Clearing the name also silences the button: UpdateEnergy announces nothing without one, and
    // UpdatePortraitImage leaves the images alone. SetNewCharacter brings the button back.
    _characterName.clear();
    _portrait->SetImagePath(std::string(), {});
    _rectParent->SetActive(false, false);
}

void CharacterAbilitySubController::SetHighlight(bool active)
{
    _boostedRect->SetActive(active, false);
}

void CharacterAbilitySubController::UpdateEnergy(float characterEnergy)
{
    _characterEnergy = characterEnergy;
    UpdateFill(characterEnergy);
    // Readiness is read from the icon's visibility, after the fill update, rather than by
    // comparing the energy with a threshold here.
    const bool ready = _abilityIconParent->Visible();
    if (!ready || _characterName.empty())
    {
        // Losing the charge rearms the announcement. Updates that find the button ready, ready,
        // not ready and ready again therefore send two events: on the first and on the last.
        m_readyAnnounced = false;
        return;
    }
    if (m_readyAnnounced)
        return;
    m_readyAnnounced = true;
    Ruvadi::Core::StaticCh<EvtHudAbilityReady>::Send(
        EvtHudAbilityReady{.Character = _characterName, .Slot = AbilitySlot(), .Button = Id()});
}

void CharacterAbilitySubController::OnPressAction()
{
    // A press that arrives while the finger still counts as down is ignored, so the ability
    // triggers only after OnFingerUp has cleared _isPressed.
    if (!IsPlayerTurn() || _disableInteraction || _isPressed)
        return;
    AnnouncePressed();
    Ruvadi::Core::StaticCh<EvtTriggerCharacterAbility>::Send(
        EvtTriggerCharacterAbility{.CharacterIndex = Index, .Type = _abilityType});
}

void CharacterAbilitySubController::OnFingerDown()
{
    if (!IsPlayerTurn())
        return;
    // Set before the targeting event goes out, so that OnFingerUp knows there is a targeting state
    // to end.
    _isPressed = true;
    ShowDescription(true);
    Ruvadi::Core::StaticCh<EvtAbilityTargetingState>::Send(
        EvtAbilityTargetingState{.Enabled = true, .Index = Index, .TaskType = _abilityType});
}

void CharacterAbilitySubController::OnFingerUp()
{
    if (!IsPlayerTurn())
        return;
    // Only a hold that began with OnFingerDown switches targeting off; a stray finger-up merely
    // hides the description.
    if (_isPressed)
        Ruvadi::Core::StaticCh<EvtAbilityTargetingState>::Send(
            EvtAbilityTargetingState{.Enabled = false, .Index = Index, .TaskType = _abilityType});
    ShowDescription(false);
    _isPressed = false;
}

void CharacterAbilitySubController::OnApplicationFocus(const F::EvtApplicationFocus& e)
{
    // When the application loses focus during a hold, the lift may never be reported, so it is
    // played here; OnFingerUp still applies its own turn check.
    if (!e.HasFocus && _isPressed)
        OnFingerUp();
}

void CharacterAbilitySubController::ShowDescription(bool show)
{
    // The rectangle's active state and the animator's bool are switched together, so the panel and
    // its animation agree.
    _abDescriptionRect->SetActive(show, false);
    _abDesctiptionAnimator->SetBool(showHash, show);
}

void CharacterAbilitySubController::Dispose()
{
    _portrait->SetImagePath(std::string(), {});
    // Rearmed so that a button reused after disposal can announce its charge again. Dropping the
    // focus subscription lets the next Subscribe make a new one.
    m_readyAnnounced = false;
    m_focusList.Dispose();
    InCombatButtonSubController::Dispose();
}

} // namespace Ruvadi::Combat::Presentation
