/*
 * Drives the sort panel, the hero entries and the small portrait through state they read afresh
 * from the roster manager. A sort button highlights itself, and the unlocked and name sorts then
 * pass a newly sorted id list to the owner's callback. An entry keeps one current hero id, which
 * its click handler, its update subscription and its refresh methods read when they run, so
 * binding it to another hero means changing that id and refreshing. Lock state is settled before
 * the texts, because the level text depends on it.
 */
#include "ui/screens/RosterSubControllers.h"

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "progression/api/ITrainingManager.h"
#include "state/api/EvtPlayerCharacterUpdate.h"
#include "state/api/IRosterManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ButtonGroupElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/RectElementBadge.h"
#include "ui/screens/api/IBadgeDisplayManager.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace Ruvadi::UI::Screens
{
namespace
{

namespace F = Framework;

std::shared_ptr<F::ButtonElement> Button(std::string id, const std::string& parentId, const char* text,
                                         std::function<void()> onClick)
{
    return F::MakeElement<F::ButtonElement>(std::move(id), parentId, std::string(text), std::string(),
                                            std::move(onClick), F::TextReferenceList());
}

} // namespace

bool IsRosterHeroUnlocked(const std::string& heroId)
{
    // Each call fetches the unlocked keys again and scans them, so the answer is current but costs
    // a full lookup per entry refreshed.
    const auto unlocked = Core::Singleton<State::IRosterManager>::Require().GetUnlockedCharacterKeysSet(false);
    return std::find(unlocked.begin(), unlocked.end(), heroId) != unlocked.end();
}

// ---- the sort panel

RosterFilterSubController::RosterFilterSubController(std::string id, const std::string& parentId,
                                                     RosterUpdated onRosterUpdated)
    : BaseSubController(std::move(id)), m_onRosterUpdated(std::move(onRosterUpdated)),
      _filterRect(F::MakeElement<F::RectElement>(ElementId("rect_filter"), parentId, false)),
      _filterButtonUnlocked(
          Button(ElementId("btn_filter_unlocked"), parentId, "Unlocked", [this] { OnFilterSortUnlocked(); })),
      _filterButtonNameAZ(
          Button(ElementId("btn_filter_name_az"), parentId, "Name", [this] { OnFilterSortAlphabetical(); })),
      _filterButtonNew(Button(ElementId("btn_filter_new"), parentId, "New", [this] { OnFilterSortNew(); })),
      _filterButtonUpgrades(
          Button(ElementId("btn_filter_upgrades"), parentId, "Upgrades", [this] { OnFilterSortUpgrades(); })),
      _filterButtonGroup(F::MakeElement<F::ButtonGroupElement>(ElementId("btngroup_filter"), parentId, -1))
{
}

void RosterFilterSubController::SetFilterRectActive(bool active)
{
    _filterRect->SetActive(active, false);
}

void RosterFilterSubController::UpdateSelectedButton(SelectedFilter filter)
{
    // The enumerator is used directly as the button index, NEW giving 2 for instance, so
    // reordering the enumerators moves the highlight.
    _filterButtonGroup->SetButton(static_cast<int>(filter));
}

void RosterFilterSubController::RunRosterUpdated(const std::vector<std::string>& heroIds) const
{
    // The callback is empty after Dispose, and calling an empty std::function throws
    // std::bad_function_call.
    if (m_onRosterUpdated)
        m_onRosterUpdated(heroIds);
}

void RosterFilterSubController::OnFilterSortUnlocked()
{
    // The highlight is set before the list goes out, so the owner's callback already sees the new
    // selection on the panel.
    UpdateSelectedButton(SelectedFilter::UNLOCKED);
    RunRosterUpdated(Core::Singleton<State::IRosterManager>::Require().GetRosterSortedByUnlocked());
}

void RosterFilterSubController::OnFilterSortAlphabetical()
{
    UpdateSelectedButton(SelectedFilter::NAME);
    RunRosterUpdated(Core::Singleton<State::IRosterManager>::Require().GetRosterSortedByAlphabetical());
}

void RosterFilterSubController::OnFilterSortNew()
{
    UpdateSelectedButton(SelectedFilter::NEW);
}

void RosterFilterSubController::OnFilterSortUpgrades()
{
    UpdateSelectedButton(SelectedFilter::UPGRADES);
}

void RosterFilterSubController::Dispose()
{
    m_onRosterUpdated = nullptr;
}

// ---- one hero entry

RosterCharacterEntrySubController::RosterCharacterEntrySubController(std::string id, const std::string& parentId,
                                                                     std::string heroId, ItemPressed itemPressed)
    : BaseSubController(std::move(id)), _charId(std::move(heroId)), _onPressedAction(std::move(itemPressed))
{
    _ch = Core::StaticCh<State::EvtPlayerCharacterUpdate>::Subscribe(
        [this](const State::EvtPlayerCharacterUpdate& evt)
        {
            // The handler compares with the id held at the time of the event, so after
            // UpdateCharId the entry follows its new hero without subscribing again.
            if (evt.Id == _charId)
                SetLockedState();
        });
    _parentRect = F::MakeElement<F::RectElement>(ElementId("rect_parent"), parentId, true);
    _lockedRect = F::MakeElement<F::RectElement>(ElementId("rect_locked"), parentId, true);
    _unlockedInfoRect = F::MakeElement<F::RectElement>(ElementId("rect_unlocked_info"), parentId, true);
    _slotsRect = F::MakeElement<F::RectElement>(ElementId("rect_slots"), parentId, true);
    _rectBadge = std::make_shared<RectElementBadge>(ElementId("rect_badge"), parentId, false);
    _clickArea = Button(ElementId("btn_click_area"), parentId, "", [this] { PressedAction(); });
    _nameText = F::MakeElement<F::TextElement>(ElementId("txt_name"), parentId, std::string());
    _levelText = F::MakeElement<F::TextElement>(ElementId("txt_level"), parentId, std::string());
    // The badge is registered under its own element id, the same key SetBadgeState uses to replace
    // the contexts, so this comes before the first SetBadgeState call below.
    Core::Singleton<IBadgeDisplayManager>::Require().AddFeatureBadgeDisplay(kBadgeFeature, _rectBadge->Id, _rectBadge,
                                                                            std::nullopt);
    _unlocked = IsRosterHeroUnlocked(_charId);
    SetLockedState();
    SetBadgeState();
}

RosterCharacterEntrySubController::~RosterCharacterEntrySubController()
{
    // The subscription's handler captures this, so it is ended here even if nobody called Dispose.
    _ch.Dispose();
}

void RosterCharacterEntrySubController::UpdateCharId(std::string heroId)
{
    // The id is replaced first because both refreshes read it. The click handler needs no change,
    // since PressedAction also reads the id at the moment of the tap.
    _charId = std::move(heroId);
    SetLockedState();
    SetBadgeState();
}

void RosterCharacterEntrySubController::SetEntryVisible(bool visible)
{
    // Only the outer rect is switched. The locked, info and slots rects keep their own state, so
    // hiding an entry and showing it again leaves its lock display intact.
    _parentRect->SetActive(visible, false);
}

bool RosterCharacterEntrySubController::EntryVisible() const
{
    return _parentRect->Visible();
}

void RosterCharacterEntrySubController::SetLockedState()
{
    // Read anew on every call, then used for three rects and the level text. For a locked hero the
    // locked rect is on, the info and slots rects are off and the level is blank; an unlocked hero
    // gets the reverse.
    _unlocked = IsRosterHeroUnlocked(_charId);
    _lockedRect->SetActive(!_unlocked, false);
    _unlockedInfoRect->SetActive(_unlocked, false);
    _slotsRect->SetActive(_unlocked, false);
    ShowHero();
}

void RosterCharacterEntrySubController::ShowHero()
{
    const auto& roster = Core::Singleton<State::IRosterManager>::Require();
    // A hero without a known name gets an empty text, which also clears the name of the hero bound
    // before.
    _nameText->SetText(roster.GetCharacterName(_charId).value_or(std::string()), F::TextReferenceList());
    // Stays empty for a locked hero, so a rebound entry drops the former hero's level; an unlocked
    // hero at level 12 shows "Level 12".
    std::string level;
    if (_unlocked)
        level = "Level " + std::to_string(roster.GetPlayerCharacterLevel(_charId, nullptr));
    _levelText->SetText(std::move(level), F::TextReferenceList());
}

// The craft badge lights only for craft messages about the gear this hero's training can award.
void RosterCharacterEntrySubController::SetBadgeState()
{
    if (_rectBadge == nullptr)
        return;
    Core::Singleton<IBadgeDisplayManager>::Require().ReplaceFeatureContextList(
        _rectBadge->Id,
        Core::Singleton<Progression::ITrainingManager>::Require().GetAllAvatarItemsForCharacter(_charId));
}

void RosterCharacterEntrySubController::PressedAction()
{
    // The callback receives a reference to the entry's own id, not a copy. If it rebinds this
    // entry while running, the string it was given changes too.
    if (_onPressedAction)
        _onPressedAction(_charId);
}

void RosterCharacterEntrySubController::Dispose()
{
    // From here a tap does nothing and hero updates no longer reach the entry; the elements
    // themselves stay alive.
    _onPressedAction = nullptr;
    _ch.Dispose();
}

// ---- the simple portrait

RosterSimplePortraitSubController::RosterSimplePortraitSubController(std::string id, const std::string& parentId,
                                                                     std::string heroId)
    : BaseSubController(std::move(id)), _charId(std::move(heroId)),
      _parentRect(F::MakeElement<F::RectElement>(ElementId("rect_parent"), parentId, true)),
      _lockedRect(F::MakeElement<F::RectElement>(ElementId("rect_locked"), parentId, true)),
      m_unlockedRect(F::MakeElement<F::RectElement>(ElementId("rect_unlocked"), parentId, false))
{
}

void RosterSimplePortraitSubController::SetLockedState()
{
    // The locked rect starts active, so a portrait looks locked until this is called. Nothing here
    // subscribes to hero updates, so it has to be called again after an unlock.
    _lockedRect->SetActive(!IsRosterHeroUnlocked(_charId), false);
}

} // namespace Ruvadi::UI::Screens
