// The roster's search: one keystroke over 300 heroes (the search bar's change: every entry's display name read from
// the roster manager and matched, and the grid's rows given again when what it shows changed) against a plain
// case-insensitive scan of the same 300 names (both lowered, then a find). The keystrokes cycle through a name typed
// letter by letter, so each one shows a different set of heroes. The goal: a keystroke under 1 ms.

#include "bench/TakingTurns.h"
#include "core/Singleton.h"
#include "ui/framework/tests/RequirementTestKit.h"
#include "ui/screens/RosterScreenController.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi
{
namespace
{

constexpr int kHeroes = 300;
constexpr std::array<const char*, 6> kKeystrokes = {"h", "he", "her", "hero", "hero 1", "hero 12"};

struct Roster300
{
    Roster300()
    {
        for (int i = 0; i < kHeroes; ++i)
        {
            const std::string key = "Hero_" + std::to_string(i);
            // Display names as the roster manager gives them: the template's name up to its parenthesis.
            roster->Names[key] = (i % 2 == 0 ? "Hero " : "Villain ") + std::to_string(i) + " ";
            roster->ByUnlocked.push_back(key);
            if (i % 10 == 0)
                roster->Unlocked.push_back(key);
            names.push_back(roster->Names[key]);
        }
        stage.Ui.Current = std::make_shared<UI::Framework::UIScreenData>(
            "roster", UI::Framework::UIScreenData::ContextMap(), true, std::nullopt, false, std::string());
        controller = std::make_unique<UI::Screens::RosterScreenController>();
    }

    UI::Screens::Testing::ScreenStage stage;
    std::shared_ptr<UI::Framework::Testing::GenericRoster> roster =
        std::make_shared<UI::Framework::Testing::GenericRoster>();
    Core::Singleton<State::IRosterManager>::Restore rosterSwap = Core::Singleton<State::IRosterManager>::Temp(roster);
    std::vector<std::string> names;
    std::unique_ptr<UI::Screens::RosterScreenController> controller;
};

std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void RosterKeystrokePaired(benchmark::State& state)
{
    Roster300 fixture;
    if (fixture.controller->EntryCount() != static_cast<std::size_t>(kHeroes))
    {
        state.SkipWithError("the roster fixture did not fill the grid");
        return;
    }
    std::size_t ours = 0;
    std::size_t plain = 0;
    std::size_t oursKey = 0;
    std::size_t plainKey = 0;
    std::size_t shown = 0;
    std::size_t found = 0;
    Bench::TakeTurns(
        state, "keystroke_ms",
        [&]
        {
            fixture.controller->OnSearchInputChanged(kKeystrokes[oursKey++ % kKeystrokes.size()]);
            shown += fixture.controller->ShownCount();
            ++ours;
        },
        "scan_ms",
        [&]
        {
            const std::string text = Lowered(kKeystrokes[plainKey++ % kKeystrokes.size()]);
            for (const std::string& name : fixture.names)
                found += Lowered(name).find(text) != std::string::npos ? 1 : 0;
            ++plain;
        });
    benchmark::DoNotOptimize(shown);
    benchmark::DoNotOptimize(found);
    // Both sides ran the same keystrokes in the same order: the heroes shown and the names found agree.
    if (ours == plain && shown != found)
        state.SkipWithError("the search and the plain scan disagree on what matches");
}
BENCHMARK(RosterKeystrokePaired)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Ruvadi
BENCHMARK_MAIN();
