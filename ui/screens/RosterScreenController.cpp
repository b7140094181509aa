/*
 * Keeps the roster's hero grid: entries are made as the roster grows, re-bound by position when
 * the order changes, and kept until the destructor. After the first build, roster events and the
 * filter both go through UpdateRosterList, which re-binds the entries, tells the list control the
 * new order and applies the remembered search again. The search only shows or hides entries.
 * Giving the rows to the list control is a separate step, repeated when the layout has to be
 * worked out anew. Choosing an entry pushes the character info screen.
 */
#include "ui/screens/RosterScreenController.h"

#include "boot/services/EvtSystemBackPressed.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/constants/UIScreenConst.h"
#include "state/api/EvtPlayableCharacterSetLoaded.h"
#include "state/api/EvtPlayerCharacterUnlocked.h"
#include "state/api/EvtUnlockedCharacterSetLoaded.h"
#include "state/api/IRosterManager.h"
#include "ui/framework/api/EvtCurrentCharacter.h"
#include "ui/framework/api/EvtScreenClosed.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TextInputElement.h"
#include "ui/screens/RosterSearch.h"
#include "ui/screens/api/EvtRosterListUpdate.h"
#include "ui/screens/api/IBadgeDisplayManager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace Ruvadi::UI::Screens
{
namespace
{

namespace F = Framework;
using Core::Constants::UIScreenConst;

std::string Controller()
{
    return RosterScreenController::CONTROLLER_ID;
}

std::shared_ptr<F::RectElement> Rect(const char* id, bool active)
{
    return F::MakeElement<F::RectElement>(std::string(id), Controller(), active);
}

std::shared_ptr<F::TextElement> Text(const char* id)
{
    return F::MakeElement<F::TextElement>(std::string(id), Controller(), std::string());
}

std::shared_ptr<F::ButtonElement> Button(const char* id, std::function<void()> onClick)
{
    return F::MakeElement<F::ButtonElement>(std::string(id), Controller(), std::string(), std::string(),
                                            std::move(onClick), F::TextReferenceList());
}

// False when there is no current screen. Events about other screens reach this controller too, so
// its handlers ask this before acting for the roster.
bool IsCurrentScreen()
{
    const auto screen = Core::Singleton<F::IUIManager>::Require().CurrScreen();
    return screen != nullptr && screen->ScreenId() == UIScreenConst::RosterId;
}

} // namespace

const Core::LogGroup& RosterScreenController::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.roster_screen_controller", Core::LogLevel::Error);
    return s_log;
}

// The tab and header rects start as SetTabs(true) would leave them. The filter's callback goes
// straight to UpdateRosterList, so a filter result re-binds the entries without changing
// _rosterCharacterList.
RosterScreenController::RosterScreenController()
    : BaseController(CONTROLLER_ID), _background(F::MakeElement<F::ImageElement>(std::string("roster_img_background"),
                                                                                 Controller(), std::string(), 1.0F)),
      _headerText(Text("roster_txt_scenename")), _filterSelectTextUnlocked(Text("roster_txt_filter_select_unlocked")),
      _filterSelectTextName(Text("roster_txt_filter_select_name")),
      _filterSelectTextNew(Text("roster_txt_filter_select_new")),
      _filterSelectTextUpgrades(Text("roster_txt_filter_select_upgrades")),
      _rosterListRect(Rect("roster_rect_list", true)),
      _filterSelectRectUnlocked(Rect("roster_rect_filter_select_unlocked", false)),
      _filterSelectRectName(Rect("roster_rect_filter_select_name", false)),
      _filterSelectRectNew(Rect("roster_rect_filter_select_new", false)),
      _filterSelectRectUpgrades(Rect("roster_rect_filter_select_upgrades", false)),
      _alliesTabDisabledRect(Rect("roster_tab_allies_disabled_rect", false)),
      _alliesTabEnabledRect(Rect("roster_tab_allies_enabled_rect", true)),
      _gearTabDisabledRect(Rect("roster_gear_tab_disabled_rect", true)),
      _gearTabEnabledRect(Rect("roster_gear_tab_enabled_rect", false)),
      _alliesRectHeader(Rect("roster_allies_rect_header", true)),
      _gearRectHeader(Rect("roster_gear_rect_header", false)),
      _searchBar(
          F::MakeElement<F::TextInputElement>(std::string("roster_input_search"), Controller(), std::string("Search"))),
      _filterButton(Button("roster_btn_filter", [this] { OnFilterClicked(); })),
      _alliesTabButton(Button("roster_allies_tab_btn", [this] { OnAlliesButtonPressed(); })),
      _gearTabButton(Button("roster_gear_tab_btn", [this] { OnGearButtonPressed(); })),
      _backButton(Button("back_button", [this] { OnBackButtonPressed(); })),
      _rosterCharacterSubControllerList(F::MakeElement<F::ListElement>(std::string(kListId), Controller())),
      _rosterFilterSubController(kFilterId, Controller(),
                                 [this](const std::vector<std::string>& heroIds) { UpdateRosterList(heroIds); })
{
    _searchBar->SetOnInputChangedListener([this](const std::string& text) { OnSearchInputChanged(text); });
    _ch.Move(Core::StaticCh<State::EvtPlayerCharacterUnlocked>::Subscribe(
        [this](const State::EvtPlayerCharacterUnlocked&) { OnPlayerCharacterUnlocked(); }));
    // The controller is made when the UI framework starts, which may be before the hero templates and the
    // player's heroes arrive: each new set re-populates the grid, so that it never stays empty or stale.
    _ch.Move(Core::StaticCh<State::EvtPlayableCharacterSetLoaded>::Subscribe(
        [this](const State::EvtPlayableCharacterSetLoaded&) { PopulateRoster(); }));
    _ch.Move(Core::StaticCh<State::EvtUnlockedCharacterSetLoaded>::Subscribe(
        [this](const State::EvtUnlockedCharacterSetLoaded&) { PopulateRoster(); }));
    _ch.Move(Core::StaticCh<F::EvtScreenOpened>::Subscribe([this](const F::EvtScreenOpened&) { OnScreenOpened(); }));
    _ch.Move(Core::StaticCh<F::EvtScreenClosed>::Subscribe([this](const F::EvtScreenClosed& evt)
                                                           { OnScreenClosed(evt.ScreenId); }));
    _ch.Move(Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Subscribe(
        [this](const Boot::Services::EvtSystemBackPressed&) { OnSystemBackPressed(); }));
    // Runs after the subscriptions, so a set that loads later comes through the same method. With
    // no heroes yet this makes zero entries but still marks the first build as done; a later set
    // of 30 then takes the growing path.
    PopulateRoster();
}

RosterScreenController::~RosterScreenController()
{
    // Subscriptions go first so that no event reaches entries already disposed, then the filter,
    // whose callback would re-bind them.
    _ch.Dispose();
    _rosterFilterSubController.Dispose();
    for (const auto& entry : _subControllers)
        entry->Dispose();
    _subControllers.clear();
    _rosterCharacterList.clear();
}

F::FieldElementList RosterScreenController::FieldElements() const
{
    return {_background,
            _headerText,
            _filterSelectTextUnlocked,
            _filterSelectTextName,
            _filterSelectTextNew,
            _filterSelectTextUpgrades,
            _rosterListRect,
            _filterSelectRectUnlocked,
            _filterSelectRectName,
            _filterSelectRectNew,
            _filterSelectRectUpgrades,
            _alliesTabDisabledRect,
            _alliesTabEnabledRect,
            _gearTabDisabledRect,
            _gearTabEnabledRect,
            _alliesRectHeader,
            _gearRectHeader,
            _searchBar,
            _filterButton,
            _alliesTabButton,
            _gearTabButton,
            _backButton,
            _rosterCharacterSubControllerList};
}

std::size_t RosterScreenController::UnlockedCount() const
{
    return static_cast<std::size_t>(std::count_if(_subControllers.begin(), _subControllers.end(),
                                                  [](const auto& entry) { return entry->Unlocked(); }));
}

std::size_t RosterScreenController::ShownCount() const
{
    // Counts what the search left visible, whether or not the roster is on screen.
    return static_cast<std::size_t>(std::count_if(_subControllers.begin(), _subControllers.end(),
                                                  [](const auto& entry) { return entry->EntryVisible(); }));
}

void RosterScreenController::AddEntries(const std::vector<std::string>& heroIds)
{
    // Starts at the current size, so existing entries are left as they are: 10 entries and 12 ids
    // make only entries 10 and 11. The callback is passed the hero id by the entry, so it does not
    // depend on the hero given here.
    for (std::size_t i = _subControllers.size(); i < heroIds.size(); ++i)
        _subControllers.push_back(std::make_shared<RosterCharacterEntrySubController>(
            kEntryPrefix + std::to_string(i), Controller(), heroIds[i],
            [this](const std::string& heroId) { DisplayCharacter(heroId); }));
}

void RosterScreenController::GiveEntriesToList()
{
    // Rows and ids run in parallel: position i in one must describe position i in the other.
    // Entries hidden by the search are included in both.
    auto rows = std::make_shared<std::vector<std::shared_ptr<F::ISubController>>>(_subControllers.begin(),
                                                                                  _subControllers.end());
    auto ids = std::make_shared<std::vector<std::string>>();
    ids->reserve(_subControllers.size());
    for (const auto& entry : _subControllers)
        ids->push_back(entry->GetCharId());
    _rosterCharacterSubControllerList->SetListData(std::move(rows), std::move(ids));
}

void RosterScreenController::PopulateRoster()
{
    _rosterCharacterList = Core::Singleton<State::IRosterManager>::Require().GetRosterSortedByUnlocked();
    // With enough entries on hand, re-binding will do. The flag keeps the first call out of this
    // branch even with no heroes, so that the list control is given its rows once.
    if (_initialRosterCreated && _rosterCharacterList.size() <= _subControllers.size())
    {
        UpdateRosterList(_rosterCharacterList);
        return;
    }
    // First build, or heroes joined the playable set since: the grid gets entries for every hero, so that none is
    // left out, and the list is handed the whole set again.
    if (_initialRosterCreated)
        UpdateRosterList(_rosterCharacterList);
    // Older entries were re-bound above because the new order may shift them. With 10 entries and
    // 12 heroes, entries 0 to 9 take the first ten heroes and only 10 and 11 are made here.
    // Without the re-bind a hero could show twice and another be left out.
    AddEntries(_rosterCharacterList);
    GiveEntriesToList();
    _initialRosterCreated = true;
    // The search run inside UpdateRosterList saw only the older entries, and on a first build it
    // did not run, so the new ones are matched here.
    if (m_searchText)
        OnSearchInputChanged(*m_searchText);
}

void RosterScreenController::UpdateRosterList(const std::vector<std::string>& heroIds)
{
    // Neither side may be read past its end. Ids beyond the entries are ignored here;
    // PopulateRoster makes entries for them afterwards.
    const std::size_t bound = std::min(heroIds.size(), _subControllers.size());
    for (std::size_t i = 0; i < bound; ++i)
    {
        _subControllers[i]->UpdateCharId(heroIds[i]); // refreshes its lock and badge
    }
    // The order the grid shows is the entries' own: entries past the end of the list keep their hero, and the
    // list control wants as many ids as rows.
    auto ids = std::make_shared<std::vector<std::string>>();
    ids->reserve(_subControllers.size());
    for (const auto& entry : _subControllers)
        ids->push_back(entry->GetCharId());
    _rosterCharacterSubControllerList->ReorderList(std::move(ids));
    // The entries now show other heroes: what the search hides follows the heroes, not the positions.
    if (m_searchText)
        OnSearchInputChanged(*m_searchText);
}

void RosterScreenController::DisplayCharacter(const std::string& heroId)
{
    Core::Singleton<F::IUIManager>::Require().Push(
        std::make_shared<F::UIScreenData>(std::string(UIScreenConst::CharacterInfoId), F::UIScreenData::ContextMap(),
                                          true, std::nullopt, false, std::string()));
    // The list sent is the full order from the last PopulateRoster, not the filter's order or the
    // part the search left visible.
    Core::StaticCh<EvtRosterListUpdate>::Send(EvtRosterListUpdate(_rosterCharacterList));
    Core::StaticCh<F::EvtCurrentCharacter>::Set(F::EvtCurrentCharacter(heroId));
}

void RosterScreenController::OnSearchInputChanged(const std::string& text)
{
    // UpdateRosterList and PopulateRoster pass in m_searchText's own string, so this can be a
    // self-assignment, which leaves the text unchanged. Keeping the text, even an empty one, lets
    // later re-binds repeat the search.
    m_searchText = text;
    const auto& roster = Core::Singleton<State::IRosterManager>::Require();
    bool changed = false;
    for (const auto& entry : _subControllers)
    {
        // The name is that of the hero the entry shows now. A missing or empty name hides the
        // entry whatever the text is, an empty text included.
        const auto name = roster.GetCharacterName(entry->GetCharId());
        const bool visible = name.has_value() && !name->empty() && RosterSearch::NameMatches(*name, text);
        // Compared before SetEntryVisible, since afterwards the two should agree. A change made
        // while the roster is not current is laid out later by OnScreenOpened.
        changed = changed || visible != entry->EntryVisible();
        entry->SetEntryVisible(visible);
    }
    // The grid holds the layout it computed when its rows were given: given again, the shown entries close up.
    if (changed && IsCurrentScreen())
        GiveEntriesToList();
}

void RosterScreenController::OnFilterClicked()
{
    _filterRectVisible = !_filterRectVisible;
    _rosterFilterSubController.SetFilterRectActive(_filterRectVisible);
}

// One value drives six rects, so the two tabs cannot both be lit: true turns on the allies tab,
// its header and the gear tab's disabled rect, and turns the other three off.
void RosterScreenController::SetTabs(bool allies)
{
    _alliesTabEnabledRect->SetActive(allies, false);
    _gearTabDisabledRect->SetActive(allies, false);
    _gearTabEnabledRect->SetActive(!allies, false);
    _alliesTabDisabledRect->SetActive(!allies, false);
    _alliesRectHeader->SetActive(allies, false);
    _gearRectHeader->SetActive(!allies, false);
}

void RosterScreenController::OnAlliesButtonPressed()
{
    SetTabs(true);
}

void RosterScreenController::OnGearButtonPressed()
{
    SetTabs(false);
}

void RosterScreenController::OnBackButtonPressed()
{
    Core::Singleton<F::IUIManager>::Require().Pop(false);
}

void RosterScreenController::OnPlayerCharacterUnlocked()
{
    // The roster is sorted by unlocked state, so an unlock can move heroes. If their number is
    // unchanged, this only re-binds the entries.
    PopulateRoster();
}

void RosterScreenController::OnScreenOpened()
{
    if (!IsCurrentScreen())
        return;
    // The grid lays its cells out once, when its rows are given, and then holds the layout: given again on a
    // shown screen, its cells are sized and placed where the player sees them.
    if (_initialRosterCreated)
        GiveEntriesToList();
    Core::Singleton<IBadgeDisplayManager>::Require().UpdateBadges({RosterCharacterEntrySubController::kBadgeFeature});
}

void RosterScreenController::OnScreenClosed(const std::string& screenId)
{
    if (screenId != UIScreenConst::RosterId)
        return;
    // Panel and flag are reset together. Were the flag left true, the first filter click after
    // reopening would flip it to false and the panel would stay hidden until a second click.
    _rosterFilterSubController.SetFilterRectActive(false);
    _filterRectVisible = false;
}

void RosterScreenController::OnSystemBackPressed()
{
    // Without this check, a back press made while the character info screen lies over the roster
    // would make this controller pop a screen too.
    if (IsCurrentScreen())
        OnBackButtonPressed();
}

} // namespace Ruvadi::UI::Screens
