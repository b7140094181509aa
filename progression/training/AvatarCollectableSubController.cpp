/*
 * Drives one avatar collectable card, which shows either a hero's training tier or a blueprint.
 * The tier path looks up the tier, its collectable template and its availability condition,
 * derives the state from them and registers a badge; the blueprint path shows the data and state
 * its caller supplies. Both end in the same drawing step, which reads the stored state, so the
 * state has to be settled before it runs. A press clears the badge and passes the card's current
 * data to the owner's callback.
 */
#include "progression/training/AvatarCollectableSubController.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "progression/api/ITrainingManager.h"
#include "protocol/gmt/Conditional.msg.h"
#include "protocol/inventory/TrainingProgress.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/IRosterManager.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ConditionalRequirementHelper.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/RectElementBadge.h"
#include "ui/screens/api/IBadgeDisplayManager.h"

#include <utility>

namespace Ruvadi::Progression::Training
{
namespace
{

namespace F = UI::Framework;
using Effect = Protos::Gmt::TierEffect::EffectOneofCase;

// Created on first use and kept for the life of the program, so repeated calls share one group.
const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.avatar_collectable_sub", Core::LogLevel::Error);
    return s_log;
}

} // namespace

// ElementId reads _id, so _id has to be initialised before any element is made. The kind of card
// is read from the stored data, since the parameter has been moved from by then. The button's
// handler captures this, so it must not be run once the controller is gone.
AvatarCollectableSubController::AvatarCollectableSubController(std::string id, const std::string& parentControllerId,
                                                               AvatarCollectableUIData avatarCollectableUIData,
                                                               CraftAction onCraftButtonPress)
    : _id(std::move(id)), _parentControllerId(parentControllerId),
      _avatarCollectableUIData(std::move(avatarCollectableUIData)),
      _isAllyReward(!_avatarCollectableUIData.CharacterId.empty()),
      _levelText(F::MakeElement<F::TextElement>(ElementId("node_level_text"), parentControllerId)),
      _craftedRect(F::MakeElement<F::RectElement>(ElementId("node_crafted_rect"), parentControllerId, false)),
      _lockedRect(F::MakeElement<F::RectElement>(ElementId("node_locked_rect"), parentControllerId, false)),
      m_craftButton(F::MakeElement<F::ButtonElement>(
          ElementId("node_btn"), parentControllerId, std::string(), std::string(), [this] { OnCraftButtonPressed(); },
          F::TextReferenceList())),
      _icon(F::MakeElement<F::ImageElement>(ElementId("avatar_item_icon"), parentControllerId, std::string(), 1.0F)),
      m_blueprintBg(
          F::MakeElement<F::ImageElement>(ElementId("blueprint_bg"), parentControllerId, std::string(), 1.0F)),
      m_craftedBg(F::MakeElement<F::ImageElement>(ElementId("crafted_bg"), parentControllerId, std::string(), 1.0F)),
      m_craftedVeil(
          F::MakeElement<F::ImageElement>(ElementId("crafted_veil"), parentControllerId, std::string(), 1.0F)),
      _badge(std::make_shared<UI::Screens::RectElementBadge>(ElementId("badge_rect"), parentControllerId, false))
{
    // A non-empty CharacterId at construction selects the tier path. The flag is set once here and
    // the update methods do not change it.
    if (_isAllyReward)
        ShowTrainingTierData();
    else
        ShowBlueprintData();
    // Stored last: nothing the first showing does presses the button.
    m_onCraftButtonPress = std::move(onCraftButtonPress);
}

AvatarCollectableSubController::~AvatarCollectableSubController() = default;

// Prefixes the name with the card's id, so several cards can share one parent: "card3" and
// "node_btn" give "card3.node_btn".
std::string AvatarCollectableSubController::ElementId(std::string_view name) const
{
    std::string elementId = _id;
    elementId.append(".").append(name);
    return elementId;
}

// Replaces only the three values that locate the tier; the collectable id, its template and the
// state are then looked up again. ShowLevel keeps its earlier value.
void AvatarCollectableSubController::UpdateDataTrainingTierNode(const std::string& characterId,
                                                                const std::string& nodeId, std::int32_t tierIdx)
{
    _avatarCollectableUIData.CharacterId = characterId;
    _avatarCollectableUIData.NodeId = nodeId;
    _avatarCollectableUIData.TierIdx = tierIdx;
    ShowTrainingTierData();
}

// The template is copied, so the caller's pointer is not needed after the call, and null becomes
// an empty template. The state is taken as given because the blueprint path does not compute one.
void AvatarCollectableSubController::UpdateDataBlueprint(
    const std::string& avatarCollectableId, const Protos::Gmt::AvatarCollectableProto* avatarCollectableProto,
    TierUIState uiState)
{
    _avatarCollectableUIData.AvatarCollectableId = avatarCollectableId;
    _avatarCollectableUIData.AvatarCollectableProto =
        avatarCollectableProto != nullptr ? *avatarCollectableProto : Protos::Gmt::AvatarCollectableProto();
    _avatarCollectableUIData.TierUIState = uiState;
    ShowBlueprintData();
}

bool AvatarCollectableSubController::IsBadgeActive() const
{
    return _badge->Visible();
}

// Works in dependent steps: the tier gives the collectable id, and the id gives the template. If
// either is missing, the method logs and returns before the icon, state and badge steps, so those
// elements keep what they showed before.
void AvatarCollectableSubController::ShowTrainingTierData()
{
    auto& data = _avatarCollectableUIData;
    _levelText->SetActive(data.ShowLevel);
    const auto* training = Core::Singleton<ITrainingManager>::Get(); // Get: without it the card has no tier
    // The tier is held by pointer and not copied, so it relies on the training manager keeping it;
    // ComputeTierState reads it again later.
    m_tier = training != nullptr ? training->GetTrainingNodeTier(data.CharacterId, data.NodeId, data.TierIdx) : nullptr;
    // The checks run left to right, so the collectable is read only when the tier has an effect of
    // that kind. Any other effect gives an empty id, which ends the showing below.
    data.AvatarCollectableId =
        m_tier != nullptr && m_tier->TierEffect && m_tier->TierEffect->EffectCase() == Effect::AvatarCollectable
            ? m_tier->TierEffect->AvatarCollectable().RefAvcoAvatarCollectable
            : std::string();
    if (data.AvatarCollectableId.empty())
    {
        Log().Error("avatar collectable ref is empty {0}", data.CharacterId);
        return;
    }
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // Get: without templates the card shows nothing
    const auto* proto =
        gmt != nullptr ? gmt->TryGet<Protos::Gmt::AvatarCollectableProto>(data.AvatarCollectableId) : nullptr;
    if (proto == nullptr)
    {
        Log().Error("avatar collectable proto not found {0}", data.AvatarCollectableId);
        return;
    }
    data.AvatarCollectableProto = *proto;
    // Set before the requirements are read and before ComputeTierState, because both evaluate the
    // condition for the character this provider names.
    _provider.StringValue = data.CharacterId;
    // Only the first character level requirement is shown: a value of "12" gives "Lv 12", and a
    // missing value leaves just the prefix. Without such a requirement the text is not touched.
    // The template manager cannot be null here, since the template above was found through it.
    if (const auto* condition = gmt->TryGet<Protos::Gmt::ConditionalProto>(m_tier->RefCondAvailabilityCond))
        for (const auto& requirement :
             F::ConditionalRequirementHelper::GetRequirementsFromConditional(*condition, &_provider))
            if (requirement.Requirement() == F::RequirementType::CharacterLevel)
            {
                _levelText->SetText("Lv " + requirement.Value().value_or(std::string()), F::TextReferenceList());
                break;
            }
    SetIcon();
    // Has to come before ShowTierState, which draws whatever state is stored.
    ComputeTierState();
    ShowTierState();
    if (auto* badges = Core::Singleton<UI::Screens::IBadgeDisplayManager>::Get()) // Get: a run without badges
        badges->AddOrUpdateBadgeDisplay(kBadgeFeature, data.AvatarCollectableId, _badge);
}

// Draws the caller's state without checking conditions or training progress, and registers no
// badge.
void AvatarCollectableSubController::ShowBlueprintData()
{
    _levelText->SetActive(false);
    SetIcon();
    ShowTierState();
}

void AvatarCollectableSubController::SetIcon()
{
    _icon->SetImagePath(F::UIAssetLoadHelper::GetAvatarCollectableIcon(_avatarCollectableUIData.AvatarCollectableId),
                        {});
}

// Updates the stored state for a tier with a known availability condition. If the tier, the
// condition's name, the template manager or the condition's template is missing, the state set
// earlier stays.
void AvatarCollectableSubController::ComputeTierState()
{
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // Get: no templates, the state stays
    if (m_tier == nullptr || m_tier->RefCondAvailabilityCond.empty() || gmt == nullptr ||
        gmt->TryGet<Protos::Gmt::ConditionalProto>(m_tier->RefCondAvailabilityCond) == nullptr)
        return;
    auto& data = _avatarCollectableUIData;
    const auto* roster = Core::Singleton<State::IRosterManager>::Get(); // Get: no roster, no hero owned
    const auto* hero = roster != nullptr ? roster->GetPlayerCharacter(data.CharacterId) : nullptr;
    // Training progress is checked before the condition, so a node already trained stays COMPLETED
    // even if its condition does not hold now.
    if (Protos::Inventory::HasTrainingProgress(Protos::Inventory::FindNodeStatus(hero, data.NodeId)))
    {
        data.TierUIState = TierUIState::COMPLETED;
        return;
    }
    const auto* conditions = Core::Singleton<State::IConditionalManager>::Get(); // Get: none, nothing holds
    // Without a conditional manager the tier counts as LOCKED, the same as when the condition
    // fails.
    data.TierUIState = conditions != nullptr && conditions->Holds(m_tier->RefCondAvailabilityCond, &_provider)
                           ? TierUIState::IN_PROGRESS
                           : TierUIState::LOCKED;
}

// First puts every element back to the in-progress look, then applies what differs for the state,
// so the result does not depend on what was drawn before. The button stays interactable in every
// state, locked and completed included.
void AvatarCollectableSubController::ShowTierState()
{
    _craftedRect->SetActive(false, false);
    _lockedRect->SetActive(false, false);
    m_craftButton->SetInteractable(true);
    m_blueprintBg->SetActive(true);
    m_craftedBg->SetActive(false);
    m_craftedVeil->SetActive(false);
    switch (_avatarCollectableUIData.TierUIState)
    {
    case TierUIState::LOCKED:
        _lockedRect->SetActive(true, false);
        break;
    case TierUIState::COMPLETED:
        // Completed swaps the blueprint background for the crafted one and its veil; the other
        // states keep the blueprint background.
        _craftedRect->SetActive(true, false);
        m_craftedBg->SetActive(true);
        m_craftedVeil->SetActive(true);
        m_blueprintBg->SetActive(false);
        break;
    // Both states use the look set above the switch, so nothing is left to change.
    case TierUIState::HIGHEST_COMPLETED:
    case TierUIState::IN_PROGRESS:
        break;
    }
}

// The badge is cleared before the callback, so the owner's code runs with it already gone. An
// empty collectable id skips only the badge step; the callback still runs.
void AvatarCollectableSubController::OnCraftButtonPressed()
{
    const auto& data = _avatarCollectableUIData;
    if (!data.AvatarCollectableId.empty())
        if (auto* badges = Core::Singleton<UI::Screens::IBadgeDisplayManager>::Get()) // Get: a run without badges
            badges->ClearBadgeAndRemoveBadgeDisplay(kBadgeFeature, data.AvatarCollectableId);
    // The callback is empty until the constructor's last step and may also be passed in empty; a
    // press then does nothing further. It receives the card's own data by reference.
    if (m_onCraftButtonPress)
        m_onCraftButtonPress(data);
}

// Installs the factory as the shared instance, through which other code can make cards by
// interface alone.
void AvatarCollectableCardFactory::Create()
{
    Core::Singleton<IAvatarCollectableCardFactory>::Set(std::make_shared<AvatarCollectableCardFactory>());
}

std::shared_ptr<IAvatarCollectableCard>
AvatarCollectableCardFactory::MakeAvatarCollectableCard(std::string id, const std::string& parentControllerId,
                                                        AvatarCollectableUIData data,
                                                        IAvatarCollectableCard::CraftAction onCraftButtonPress) const
{
    // Each call makes a new card, already showing its data when returned; the caller holds the
    // returned shared pointer, as the factory keeps none.
    return std::make_shared<AvatarCollectableSubController>(std::move(id), parentControllerId, std::move(data),
                                                            std::move(onCraftButtonPress));
}

} // namespace Ruvadi::Progression::Training
