#pragma once
// The roster screen on the app's road. Once the roster shows (the current screen is "roster" and its grid holds
// its entries) it prints what the grid holds:
//
//     roster: 12 entries, 3 unlocked
//
// and with --roster-search TEXT, once the scripted player's typing has reached the screen's search:
//
//     roster search "TEXT": 2 shown
//
// and with --roster-tab gear, once the scripted player has pressed the gear tab and the tab's page shows:
//
//     roster gear: 3 craftable, 3 missing materials, 2 crafted
//
// and with --roster-craft, the player taps the first craftable tile (the tab's craft popup opens over its veil) and
// presses craft; after the server's answer the tab's gear stats popup shows what the new gear adds:
//
//     roster gear: craft AVCO_X -> SUCCESS
//     roster gear: gear stats shown for AVCO_X
//
// A component on a persistent object, a step of the run's RoadSteps while --screens pushes the roster, a search or
// a tab is asked for, until its lines are printed (or kGiveUpAfterFrames after the landing, or after the roster
// showed). Main thread only.

#include "app/common/AppOptions.h"
#include "roads/base/Road.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class InputField;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Screens
{
class RosterGearTabController;
class RosterScreenController;
} // namespace Ruvadi::UI::Screens

namespace Ruvadi::App
{

class RosterRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "roster";
    static constexpr std::int64_t kGiveUpAfterFrames = 600;
    // The object of the search bar's input field in the roster's document.
    static constexpr const char* kSearchInput = "roster_input_search";

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    // Asked::No: no search, tab or screen step asks for the roster; its lines still come when it shows.
    explicit RosterRoad(Asked asked) : Road(kStep, asked) {}

    // The roster controller while the roster is the current screen and its grid holds entries; else null.
    [[nodiscard]] static const UI::Screens::RosterScreenController* ShownRoster();
    // The search bar's field while the roster shows it; else null.
    [[nodiscard]] static Engine::InputField* SearchField(const Engine::Runtime& runtime);

    [[nodiscard]] static std::string BuiltLine(const UI::Screens::RosterScreenController& roster);
    [[nodiscard]] static std::string SearchLine(std::string_view text, std::size_t shown);
    // The gear tab's controller while the roster shows its gear page; else null.
    [[nodiscard]] static const UI::Screens::RosterGearTabController* ShownGearTab(const Engine::Runtime& runtime);
    [[nodiscard]] static std::string GearLine(const UI::Screens::RosterGearTabController& gear);

    void LateUpdate() override;

private:
    enum class Step
    {
        WaitForRoster,
        WaitForSearch,
        WaitForGearTab,
        Crafting,     // the craft popup's request is out
        WaitForStats, // crafted: the gear stats popup is to show
    };

    // The first craftable tile's craft, as its tap and the popup's craft button do; false when there is none.
    bool CraftFirstTile();

    std::optional<std::string> m_search;
    bool m_gearTab = false;
    bool m_craft = false;  // --roster-craft
    std::string m_crafted; // the collectable being crafted
    Step m_step = Step::WaitForRoster;
    std::int64_t m_shownAtFrame = 0; // the frame of the latest line
};

} // namespace Ruvadi::App
