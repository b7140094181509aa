/*
 * Fills one rank row's texts, icons, requirement list and buttons from the tier templates and the
 * hero's progress. The constructor creates the elements once, keyed by suffix; it and UpdateData
 * then both go through ShowData, which looks up the two tiers before showing effects, state and
 * crafting state in that order. The craft rectangles double as stored state, because IsBadgeActive
 * reads its answer from them.
 */
#include "progression/training/RankTrainingNodeSubController.h"

#include "core/Singleton.h"
#include "progression/api/ITrainingManager.h"
#include "progression/training/TrainingViewParts.h"
#include "protocol/gmt/Conditional.msg.h"
#include "protocol/inventory/TrainingProgress.h"
#include "state/api/IGmtManager.h"
#include "state/api/IRosterManager.h"
#include "ui/framework/CombatStringAssembler.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/CharacterRequirementsElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <utility>

namespace Ruvadi::Progression::Training
{
namespace
{

namespace F = UI::Framework;
using Effect = Protos::Gmt::TierEffect::EffectOneofCase;
using Protos::Inventory::TierState;

// The leading dot belongs to the map key that Text, Rect, Button and Image look up with at(),
// which throws for a suffix not created in the constructor.
constexpr const char* kTexts[] = {".node_title_text",
                                  ".node_desc_text",
                                  ".node_complete_flavor_text",
                                  ".node_crafting_available_text",
                                  ".node_tier_title_text",
                                  ".node_equipable_level_text",
                                  ".node_requirements_header_text"};
constexpr const char* kStateRects[] = {".node_complete_rect", ".node_in_progress_rect", ".node_locked_rect"};
// Kept apart from the state rectangles because ShowCraftingState clears this whole group on its
// own, while ShowState clears the other.
constexpr const char* kCraftRects[] = {".node_equipable_locked_rect", ".node_equipable_crafted_rect",
                                       ".node_equipable_badge_rect",  ".node_costume_locked_rect",
                                       ".node_costume_crafted_rect",  ".node_costume_badge_rect"};
constexpr const char* kOtherRects[] = {".node_desc_rect", ".node_requirements_rect", ".node_cost_rect"};
constexpr const char* kImages[] = {".node_equipable_icon", ".node_costume_icon"};

// Moves the references into a shared, read-only vector, the form in which SetText takes its
// tokens.
F::TextReferenceList Tokens(std::vector<F::TextReference> references)
{
    return std::make_shared<const std::vector<F::TextReference>>(std::move(references));
}

} // namespace

// The button callbacks capture this and read the fields when pressed, so after UpdateData a press
// hands over the new hero, nodes and state without the buttons being made again. The row must
// therefore outlive any press.
RankTrainingNodeSubController::RankTrainingNodeSubController(std::string id, std::string controllerId,
                                                             std::string characterId, std::string equipableNodeId,
                                                             std::int32_t tierIdx, std::string avatarItemNodeId,
                                                             TierUIState tierUIState,
                                                             std::function<void()> onHotlinkButtonPress,
                                                             CraftAction onCraftButtonPress)
    : BaseSubController(std::move(id)), _characterId(std::move(characterId)),
      m_equipableNodeId(std::move(equipableNodeId)), m_tierIdx(tierIdx),
      m_avatarItemNodeId(std::move(avatarItemNodeId)), m_tierUIState(tierUIState),
      _onHotlinkButtonPress(std::move(onHotlinkButtonPress)), m_onCraftButtonPress(std::move(onCraftButtonPress)),
      _controllerId(std::move(controllerId))
{
    // Adding 1 skips the dot for the element id only: ".node_title_text" is the key, while
    // "node_title_text" goes to ElementId.
    for (const char* suffix : kTexts)
        _texts[suffix] = F::MakeElement<F::TextElement>(ElementId(suffix + 1), _controllerId);
    for (const char* suffix : kStateRects)
        m_rects[suffix] = F::MakeElement<F::RectElement>(ElementId(suffix + 1), _controllerId, false);
    for (const char* suffix : kCraftRects)
        m_rects[suffix] = F::MakeElement<F::RectElement>(ElementId(suffix + 1), _controllerId, false);
    for (const char* suffix : kOtherRects)
        m_rects[suffix] = F::MakeElement<F::RectElement>(ElementId(suffix + 1), _controllerId, false);
    // Both item buttons share this action. The check happens at press time because Dispose empties
    // the function while the buttons still exist.
    const auto hotlink = [this]
    {
        if (_onHotlinkButtonPress)
            _onHotlinkButtonPress();
    };
    _buttons[".node_equipable_btn"] = F::MakeElement<F::ButtonElement>(
        ElementId("node_equipable_btn"), _controllerId, std::string(), std::string(), hotlink, F::TextReferenceList());
    _buttons[".node_costume_btn"] = F::MakeElement<F::ButtonElement>(
        ElementId("node_costume_btn"), _controllerId, std::string(), std::string(), hotlink, F::TextReferenceList());
    _buttons[".node_equipable_craft_btn"] = F::MakeElement<F::ButtonElement>(
        ElementId("node_equipable_craft_btn"), _controllerId, std::string(), std::string(),
        [this]
        {
            if (m_onCraftButtonPress)
                m_onCraftButtonPress(_characterId, m_equipableNodeId, m_tierIdx, m_tierUIState);
        },
        F::TextReferenceList());
    // The costume is passed with tier 0 whatever the row's own tier index is, matching the tier
    // that ShowData looks up and ShowCraftingState tests.
    _buttons[".node_costume_craft_btn"] = F::MakeElement<F::ButtonElement>(
        ElementId("node_costume_craft_btn"), _controllerId, std::string(), std::string(),
        [this]
        {
            if (m_onCraftButtonPress)
                m_onCraftButtonPress(_characterId, m_avatarItemNodeId, 0, m_tierUIState);
        },
        F::TextReferenceList());
    for (const char* suffix : kImages)
        _images[suffix] = F::MakeElement<F::ImageElement>(ElementId(suffix + 1), _controllerId, std::string(), 1.0F);
    m_requirements =
        F::MakeElement<F::CharacterRequirementsElement>(ElementId("node_requirements_list"), _controllerId);
    // Has to come last: it reaches into the element maps and the requirement list, which must be
    // filled by then.
    ShowData();
}

RankTrainingNodeSubController::~RankTrainingNodeSubController() = default;

// Rebinds the existing elements instead of creating new ones, so references obtained from Text,
// Rect, Button or Image stay valid across updates. All fields are replaced before ShowData, which
// reads them together.
void RankTrainingNodeSubController::UpdateData(const std::string& characterId, const std::string& equipableNodeId,
                                               std::int32_t tierIdx, const std::string& avatarItemNodeId,
                                               TierUIState tierUIState, bool /*isCharacterUnlocked*/)
{
    _characterId = characterId;
    m_equipableNodeId = equipableNodeId;
    m_tierIdx = tierIdx;
    m_avatarItemNodeId = avatarItemNodeId;
    m_tierUIState = tierUIState;
    ShowData();
}

// Both tier pointers are refreshed here before anything reads them. ShowCraftingState dereferences
// the equipable tier without a check and relies on the early return below, so it should only be
// reached through this method.
void RankTrainingNodeSubController::ShowData()
{
    m_equipableTier = FindTier(_characterId, m_equipableNodeId, m_tierIdx, m_warnedFor, "rank node row");
    if (m_equipableTier == nullptr)
        return; // a rank row without its equipable tier shows nothing (logged once)
    const auto* training = Core::Singleton<ITrainingManager>::Get(); // present: the equipable tier came from it
    // May be null, for instance when the row has no matching costume tier; ShowEffect and
    // ShowCraftingState both check for that.
    m_costumeTier = training->GetTrainingNodeTier(_characterId, m_avatarItemNodeId, 0);
    // Tier indices start at 0 but the title counts from 1, so index 2 is shown as 3.
    Text(".node_title_text")
        .SetText("UI.AffinityLevelCell.node_title_text",
                 Tokens({F::TextReference(F::TokenTypeEnum::Number, std::to_string(m_tierIdx + 1))}));
    // The requirement list receives a pointer to this provider below, so the hero id has to be set
    // first. Being a member, the provider lives as long as the row.
    _provider.StringValue = _characterId;
    ShowEffect(m_equipableTier);
    ShowEffect(m_costumeTier);
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // Get: no templates, no requirement list
    if (const auto* condition =
            gmt != nullptr && !m_equipableTier->RefCondAvailabilityCond.empty()
                ? gmt->TryGet<Protos::Gmt::ConditionalProto>(m_equipableTier->RefCondAvailabilityCond)
                : nullptr)
        m_requirements->SetRequirements(*condition, &_provider);
    ShowState();
    ShowCraftingState();
}

// The tier's content, not which of the two pointers was passed, decides what is filled. A combat
// equipable sets the description, level and equipable icon; a reward box without an effect sets
// the costume icon; anything else changes nothing.
void RankTrainingNodeSubController::ShowEffect(const Protos::Gmt::TrainingNodeTierProto* tier)
{
    if (tier == nullptr)
        return;
    const auto effect = tier->TierEffect ? tier->TierEffect->EffectCase() : Effect::None;
    if (effect == Effect::CombatEquipable)
    {
        const auto& equipable = tier->TierEffect->CombatEquipable().RefCcoeqEquipableId;
        // One value feeds both the description and the level label so that they agree: tier index
        // 0 gives level 1.
        const auto level = m_tierIdx + 1;
        if (const auto* gmt = Core::Singleton<State::IGmtManager>::Get()) // Get: no templates, no description
            Text(".node_desc_text")
                .SetText(F::CombatStringAssembler::ParseEquipableToFinalString(equipable, level, *gmt),
                         F::TextReferenceList());
        Text(".node_equipable_level_text")
            .SetText("UI.AffinityLevelCell.node_equipable_level_text",
                     Tokens({F::TextReference(F::TokenTypeEnum::Number, std::to_string(level))}));
        Image(".node_equipable_icon").SetImagePath(F::UIAssetLoadHelper::GetEquipableIconId(equipable), {});
        return;
    }
    // The reward box counts only when the tier has no effect of its own. If it yields no item, the
    // icon keeps its current image.
    if (effect == Effect::None && !tier->RefRbRewardBoxId.empty())
        if (const auto* item = FirstRewardItem(*tier))
            Image(".node_costume_icon").SetImagePath(F::UIAssetLoadHelper::GetIconIdFromItem(item), {});
}

void RankTrainingNodeSubController::ShowState()
{
    // Clearing all three first means at most one is on afterwards, whatever state was shown
    // before.
    for (const char* suffix : kStateRects)
        Rect(suffix).SetActive(false, false);
    // Enabled before the switch so that a row leaving LOCKED gets its hotlinks back; only LOCKED
    // turns them off again.
    Button(".node_equipable_btn").SetInteractable(true);
    Button(".node_costume_btn").SetInteractable(true);
    switch (m_tierUIState)
    {
    case TierUIState::LOCKED:
        Rect(".node_locked_rect").SetActive(true, false);
        Button(".node_equipable_btn").SetInteractable(false);
        Button(".node_costume_btn").SetInteractable(false);
        break;
    case TierUIState::IN_PROGRESS:
        Rect(".node_in_progress_rect").SetActive(true, false);
        break;
    case TierUIState::COMPLETED:
        Rect(".node_complete_rect").SetActive(true, false);
        break;
    // Shows none of the three state rectangles, and the hotlinks stay interactable.
    case TierUIState::HIGHEST_COMPLETED:
        break;
    }
    Text(".node_complete_flavor_text")
        .SetText("UI.AffinityLevelCell.node_complete_text",
                 Tokens({F::TextReference(F::TokenTypeEnum::Character, _characterId)}));
}

// After the reset, each item ends with at most one rectangle on: locked, crafted or badge.
void RankTrainingNodeSubController::ShowCraftingState()
{
    for (const char* suffix : kCraftRects)
        Rect(suffix).SetActive(false, false);
    auto& equipableCraft = Button(".node_equipable_craft_btn");
    auto& costumeCraft = Button(".node_costume_craft_btn");
    // These two states are settled by the host's value alone, for both items, without consulting
    // the hero's progress.
    if (m_tierUIState == TierUIState::LOCKED || m_tierUIState == TierUIState::IN_PROGRESS)
    {
        Rect(".node_equipable_locked_rect").SetActive(true, false);
        Rect(".node_costume_locked_rect").SetActive(true, false);
        equipableCraft.SetInteractable(false);
        costumeCraft.SetInteractable(false);
        return;
    }
    const auto* roster = Core::Singleton<State::IRosterManager>::Get(); // Get: no roster, no hero owned
    const auto* hero = roster != nullptr ? roster->GetPlayerCharacter(_characterId) : nullptr;
    if (hero == nullptr || !hero->TrainingStatus)
        return; // no node map: nothing more to show
    if (!m_equipableNodeId.empty())
    {
        // Enabled first because an earlier pass may have disabled it; a completed tier disables it
        // again. A tier that is neither completed nor affordable stays pressable and just has no
        // badge.
        equipableCraft.SetInteractable(true);
        const auto* node = Protos::Inventory::FindNodeStatus(hero, m_equipableNodeId);
        // The badge marks only the next tier in line. With tier index 2, TierProgress must hold
        // exactly 2 entries; with 1 entry an earlier tier is still due and no badge appears. Index
        // 0 has no predecessor, so it passes even when the node has no status.
        if (Protos::Inventory::TierStateOf(node, m_tierIdx) == TierState::Completed)
        {
            Rect(".node_equipable_crafted_rect").SetActive(true, false);
            equipableCraft.SetInteractable(false);
        }
        else if (IsAffordable(*m_equipableTier) &&
                 (m_tierIdx == 0 ||
                  (node != nullptr && node->TierProgress.size() == static_cast<std::size_t>(m_tierIdx))))
            Rect(".node_equipable_badge_rect").SetActive(true, false);
    }
    if (!m_avatarItemNodeId.empty())
    {
        costumeCraft.SetInteractable(true);
        // Only tier 0 is used for the costume, so there is no earlier tier to test, and
        // affordability alone decides the badge once the tier is known and not completed.
        const auto* node = Protos::Inventory::FindNodeStatus(hero, m_avatarItemNodeId);
        if (Protos::Inventory::TierStateOf(node, 0) == TierState::Completed)
        {
            Rect(".node_costume_crafted_rect").SetActive(true, false);
            costumeCraft.SetInteractable(false);
        }
        else if (m_costumeTier != nullptr && IsAffordable(*m_costumeTier))
            Rect(".node_costume_badge_rect").SetActive(true, false);
    }
}

// Reads what the last ShowCraftingState left on the rectangles rather than checking costs again,
// so a change in the hero's progress or resources counts only after the next UpdateData.
bool RankTrainingNodeSubController::IsBadgeActive() const
{
    return Rect(".node_costume_badge_rect").Visible() || Rect(".node_equipable_badge_rect").Visible();
}

} // namespace Ruvadi::Progression::Training
