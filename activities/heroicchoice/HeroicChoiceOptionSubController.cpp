/*
 * Drives one option's button from its template and the player's vault. The constructor fetches the
 * shared elements by id and makes the cost boxes; InitData then runs for each showing and
 * overwrites the title, boxes, cost state and button look left by the previous option. The cost
 * state it stores is what a press checks before the pick is broadcast with this option's index.
 * Dispose releases the cost boxes, so InitData must not run after it unless InitCostElements has
 * made them again.
 */
#include "activities/heroicchoice/HeroicChoiceOptionSubController.h"

#include "activities/ActivityElements.h"
#include "activities/heroicchoice/HeroicChoiceCostSubController.h"
#include "activities/heroicchoice/HeroicChoiceHelper.h"
#include "cinematics/api/CinematicEvents.h"
#include "core/Format.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "protocol/gmt/CostBoxGmt.msg.h"
#include "protocol/heroes/HeroicChoiceOption.msg.h"
#include "state/api/IGmtManager.h"
#include "state/api/IVaultManager.h"
#include "ui/framework/api/ITextManager.h"

#include <algorithm>

namespace Ruvadi::Activities::HeroicChoice
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("ui.heroic_choice_option_sub_controller", Core::LogLevel::Error);
    return s_log;
}

} // namespace

// The elements are looked up with the member _parentControllerId, not the parameter, which has
// already been moved from. This relies on that member being declared before the element pointers,
// since members are initialized in declaration order.
HeroicChoiceOptionSubController::HeroicChoiceOptionSubController(std::string id, std::string parentControllerId,
                                                                 int choiceIdx)
    : BaseSubController(std::move(id)), _parentControllerId(std::move(parentControllerId)), m_choiceIdx(choiceIdx),
      m_disabledBackground(ActivityElements::Image(ElementId("img_disabled_bg"), _parentControllerId)),
      m_shine(ActivityElements::Image(ElementId("img_bg_shine"), _parentControllerId)),
      m_choiceButton(
          ActivityElements::Button(ElementId("btn_choice"), _parentControllerId, "", [this] { OnChoicePressed(); }))
{
    m_disabledBackground->SetActive(false);
    InitCostElements();
}

HeroicChoiceOptionSubController::~HeroicChoiceOptionSubController() = default;

void HeroicChoiceOptionSubController::InitCostElements()
{
    // Each box id is this option's id plus the formatted suffix, so box 2 gets the id ending in
    // ".cost_2". The choice screen's node names are built from the same format and must stay in
    // step.
    for (int j = 0; j < kMaxCostBoxes; ++j)
        m_costBoxes[static_cast<std::size_t>(j)] = std::make_unique<HeroicChoiceCostSubController>(
            Id() + Core::Format(COST_SUB_CONTROLLER_FORMAT, j), _parentControllerId);
}

HeroicChoiceCostSubController* HeroicChoiceOptionSubController::CostBox(int index) const
{
    // An index outside 0 to 3 gives null rather than reading past the array.
    if (index < 0 || index >= kMaxCostBoxes)
        return nullptr;
    return m_costBoxes[static_cast<std::size_t>(index)].get();
}

std::string_view HeroicChoiceOptionSubController::Name(CostState state)
{
    switch (state)
    {
    case CostState::Free:
        return "free";
    case CostState::Affordable:
        return "affordable";
    case CostState::Unaffordable:
        return "unaffordable";
    }
    // Reached only by a value outside the enumeration, since each named state returns above.
    return "free";
}

void HeroicChoiceOptionSubController::InitData(std::string_view optionId)
{
    // Shown at each showing: an earlier heroic choice with fewer options hid this one.
    SetVisibility(true);
    // The title is set before the template is looked up, so an option without a template still
    // shows under its own title key.
    m_choiceButton->SetText(Core::Singleton<UI::Framework::ITextManager>::Require().GetHeroicChoiceTextValueKey(
                                UI::Framework::HeroicChoiceFieldEnum::Title, optionId),
                            {});
    const auto* option = HeroicChoiceHelper::GetHeroicChoiceOptionProtoById(optionId);
    if (option == nullptr)
    {
        // Nothing of an earlier option's costs stays under this title; the server decides whether it can be chosen.
        for (auto& box : m_costBoxes)
            box->SetVisibility(false);
        // OnChoicePressed reads this state, so an Unaffordable left from the previous showing
        // would swallow presses on this option.
        _state = CostState::Free;
        m_disabledBackground->SetActive(false);
        m_shine->SetActive(true);
        m_choiceButton->SetInteractable(true);
        return;
    }

    // An empty reference is not looked up. It ends the same way as a cost box that is not found:
    // null, zero items, a free option.
    const auto* costBox =
        !option->RefCbpCostBox.empty()
            ? Core::Singleton<State::IGmtManager>::Require().TryGet<Protos::Gmt::CostBoxProto>(option->RefCbpCostBox)
            : nullptr;
    const std::size_t items = costBox != nullptr ? costBox->Items.size() : 0;
    if (items > static_cast<std::size_t>(kMaxCostBoxes))
        Log().Warning("There are {0} cost box items but only {1} Options are supported", items, kMaxCostBoxes);
    const auto& vault = Core::Singleton<State::IVaultManager>::Require();
    bool affordable = true;
    // Runs over all items, not just the four that fit. With six items of which only the last
    // cannot be paid, boxes 0 to 3 are filled as affordable, yet the option ends up Unaffordable.
    for (std::size_t j = 0; j < items; ++j)
    {
        const auto& item = costBox->Items[j];
        const bool canAfford = vault.CanAfford(&item);
        affordable = affordable && canAfford;
        if (j < static_cast<std::size_t>(kMaxCostBoxes))
        {
            m_costBoxes[j]->InitData(item, canAfford);
            m_costBoxes[j]->SetVisibility(true);
        }
    }
    // Hides the boxes this option does not use, which may still show an earlier option's costs.
    // Two items hide boxes 2 and 3; six items start at 4 and hide none.
    for (std::size_t j = std::min(items, static_cast<std::size_t>(kMaxCostBoxes)); j < m_costBoxes.size(); ++j)
        m_costBoxes[j]->SetVisibility(false);

    // Without items the loop never ran and affordable is still true, so the zero check must come
    // first to tell Free from Affordable. Both leave the button usable.
    _state = items == 0 ? CostState::Free : affordable ? CostState::Affordable : CostState::Unaffordable;
    m_disabledBackground->SetActive(!affordable);
    m_shine->SetActive(affordable);
    m_choiceButton->SetInteractable(affordable);
}

void HeroicChoiceOptionSubController::SetVisibility(bool visible)
{
    // Only the button is switched. The shine, the disabled background and the costs are bound
    // below the button's node on the choice screen.
    m_choiceButton->SetActive(visible);
}

bool HeroicChoiceOptionSubController::Visible() const
{
    return m_choiceButton->Visible();
}

void HeroicChoiceOptionSubController::OnChoicePressed() const
{
    // A press that reaches an option the player cannot pay for (its button is not interactable) picks nothing.
    if (_state == CostState::Unaffordable)
        return;
    Core::StaticCh<Cinematics::EvtChoicesPressed>::Send(Cinematics::EvtChoicesPressed{m_choiceIdx, true});
}

void HeroicChoiceOptionSubController::Dispose()
{
    for (auto& box : m_costBoxes)
        box.reset();
}

} // namespace Ruvadi::Activities::HeroicChoice
