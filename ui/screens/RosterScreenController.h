#pragma once
// The roster screen ("roster"): every playable hero as an entry of the hero grid, locked ones included, with a
// search bar that hides the heroes whose display name lacks the typed text (ignoring case), a sort panel (by
// unlocked heroes first or by the playable set's order) and the allies and gear tabs. Tapping a hero opens the
// character information screen on it and hands it the unlocked-first list to page through.
//
// The entries are made once, at construction, and afterwards re-bound to other heroes and re-ordered; a roster
// that has grown meanwhile gets entries for its new heroes, so that no hero is left out of the grid. The one
// instance is made by the UI manager from the app's controller table. Main thread only.

#include "core/ChList.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"
#include "ui/screens/RosterSubControllers.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class ListElement;
class RectElement;
class TextElement;
class TextInputElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{

class RosterScreenController final : public Framework::BaseController
{
public:
    static constexpr const char* CONTROLLER_ID = "Roster_Controller";
    static constexpr const char* ID_PREFIX = "roster_";
    static constexpr const char* kListId = "roster_character_list";
    static constexpr const char* kEntryPrefix = "roster_character_list.character_subcontroller_";
    static constexpr const char* kFilterId = "roster_sub_filter";

    RosterScreenController();
    ~RosterScreenController() override;
    RosterScreenController(const RosterScreenController&) = delete;
    RosterScreenController& operator=(const RosterScreenController&) = delete;

    [[nodiscard]] Framework::FieldElementList FieldElements() const;

    void PopulateRoster();
    // Re-binds the entries by position to the heroes and re-orders the grid; the list a hero's page is handed
    // stays the one PopulateRoster took.
    void UpdateRosterList(const std::vector<std::string>& heroIds);
    void DisplayCharacter(const std::string& heroId);
    void OnSearchInputChanged(const std::string& text);
    void OnFilterClicked();
    void OnAlliesButtonPressed();
    void OnGearButtonPressed();
    void OnBackButtonPressed();

    // What the grid holds: entries, those of unlocked heroes, and those the search leaves shown.
    [[nodiscard]] std::size_t EntryCount() const { return _subControllers.size(); }
    [[nodiscard]] std::size_t UnlockedCount() const;
    [[nodiscard]] std::size_t ShownCount() const;
    [[nodiscard]] const std::vector<std::shared_ptr<RosterCharacterEntrySubController>>& Entries() const
    {
        return _subControllers;
    }
    [[nodiscard]] const std::vector<std::string>& RosterCharacterList() const { return _rosterCharacterList; }
    // The last search typed; none before the first.
    [[nodiscard]] const std::optional<std::string>& SearchText() const { return m_searchText; }
    [[nodiscard]] bool FilterRectVisible() const { return _filterRectVisible; }
    [[nodiscard]] RosterFilterSubController& Filter() { return _rosterFilterSubController; }

    [[nodiscard]] Framework::RectElement& AlliesTabDisabledRect() const { return *_alliesTabDisabledRect; }
    [[nodiscard]] Framework::RectElement& AlliesTabEnabledRect() const { return *_alliesTabEnabledRect; }
    [[nodiscard]] Framework::RectElement& GearTabDisabledRect() const { return *_gearTabDisabledRect; }
    [[nodiscard]] Framework::RectElement& GearTabEnabledRect() const { return *_gearTabEnabledRect; }
    [[nodiscard]] Framework::RectElement& AlliesRectHeader() const { return *_alliesRectHeader; }
    [[nodiscard]] Framework::RectElement& GearRectHeader() const { return *_gearRectHeader; }
    [[nodiscard]] Framework::TextInputElement& SearchBar() const { return *_searchBar; }
    [[nodiscard]] Framework::ButtonElement& FilterButton() const { return *_filterButton; }
    [[nodiscard]] Framework::ButtonElement& AlliesTabButton() const { return *_alliesTabButton; }
    [[nodiscard]] Framework::ButtonElement& GearTabButton() const { return *_gearTabButton; }
    [[nodiscard]] Framework::ButtonElement& BackButton() const { return *_backButton; }
    [[nodiscard]] Framework::ListElement& CharacterList() const { return *_rosterCharacterSubControllerList; }

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    void OnPlayerCharacterUnlocked();
    void OnScreenOpened();
    void OnScreenClosed(const std::string& screenId);
    void OnSystemBackPressed();
    void SetTabs(bool allies);
    void AddEntries(const std::vector<std::string>& heroIds);
    void GiveEntriesToList();

    std::shared_ptr<Framework::ImageElement> _background;
    std::shared_ptr<Framework::TextElement> _headerText;
    std::shared_ptr<Framework::TextElement> _filterSelectTextUnlocked;
    std::shared_ptr<Framework::TextElement> _filterSelectTextName;
    std::shared_ptr<Framework::TextElement> _filterSelectTextNew;
    std::shared_ptr<Framework::TextElement> _filterSelectTextUpgrades;
    std::shared_ptr<Framework::RectElement> _rosterListRect;
    std::shared_ptr<Framework::RectElement> _filterSelectRectUnlocked;
    std::shared_ptr<Framework::RectElement> _filterSelectRectName;
    std::shared_ptr<Framework::RectElement> _filterSelectRectNew;
    std::shared_ptr<Framework::RectElement> _filterSelectRectUpgrades;
    std::shared_ptr<Framework::RectElement> _alliesTabDisabledRect;
    std::shared_ptr<Framework::RectElement> _alliesTabEnabledRect;
    std::shared_ptr<Framework::RectElement> _gearTabDisabledRect;
    std::shared_ptr<Framework::RectElement> _gearTabEnabledRect;
    std::shared_ptr<Framework::RectElement> _alliesRectHeader;
    std::shared_ptr<Framework::RectElement> _gearRectHeader;
    std::shared_ptr<Framework::TextInputElement> _searchBar;
    std::shared_ptr<Framework::ButtonElement> _filterButton;
    std::shared_ptr<Framework::ButtonElement> _alliesTabButton;
    std::shared_ptr<Framework::ButtonElement> _gearTabButton;
    std::shared_ptr<Framework::ButtonElement> _backButton;
    std::shared_ptr<Framework::ListElement> _rosterCharacterSubControllerList;

    RosterFilterSubController _rosterFilterSubController;
    bool _initialRosterCreated = false;
    bool _filterRectVisible = false;
    std::vector<std::shared_ptr<RosterCharacterEntrySubController>> _subControllers;
    std::vector<std::string> _rosterCharacterList;
    std::optional<std::string> m_searchText; // the last search typed; none before the first
    Core::ChList _ch;
};

inline constexpr Framework::ControllerRegistrar kRosterScreenControllerRow =
    Framework::ControllerRegistrar::Of<RosterScreenController>("Ruvadi.Roster.UI.RosterScreenController");

} // namespace Ruvadi::UI::Screens
