// Encounters end to end in the client's process on the fake game server: the encounter manager, the combat visuals
// manager, the character select and runner stand-ins, the adapter's pump and the outcome report, run after run.

#include "app/ClientApp.h"
#include "app/tests/FreshDataDir.h"
#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

class EncounterRoadRun : public Testing::RoadTest
{
protected:
    EncounterRoadRun() : RoadTest("ruvadi-encounter-road-") {}

    // The road's lines of one run with --encounter ID (and the scenario, when given), without the lines of the
    // fight on the board (its states, board points, casts); the run exits with `exit`.
    std::vector<std::string> Run(const char* encounter, const char* scenario = "", int exit = 0)
    {
        auto options = Options("guest");
        options.Encounter = encounter;
        options.Scenario = scenario;
        Core::Testing::LogCapture capture;
        EXPECT_EQ(ClientApp(options).Run(), exit) << encounter;
        std::vector<std::string> road;
        const std::regex line(
            R"(I \[app\] (encounter |combat (?!state |board: |outro |ability |.*: avatar fighting)|start combat (?!screen: )|resolve combat ).*)");
        for (const auto& text : capture.Texts())
            if (std::regex_match(text, line))
                road.push_back(text.substr(std::string("I [app] ").size()));
        return road;
    }

    // The line without its numbers (core events, frames, damage), which the fight decides.
    static std::string Shape(const std::string& text) { return std::regex_replace(text, std::regex(R"(\d+)"), "N"); }
    static std::vector<std::string> Shapes(const std::vector<std::string>& lines)
    {
        std::vector<std::string> shapes;
        for (const auto& text : lines)
            shapes.push_back(Shape(text));
        return shapes;
    }
};

TEST_F(EncounterRoadRun, AFightPlaysFromItsStartToItsReportTwiceInOneProcess)
{
    // A combat with the character select, then an instant combat without it: the second run starts from nothing
    // the first left behind (one line of each step, the same fight from the same seed).
    const auto combat = Run("spawn-30");
    const auto instant = Run("instant-street");
    EXPECT_EQ(Shapes(combat),
              (std::vector<std::string>{
                  "encounter spawn-N: RefEncoCombat started",
                  "combat CCOD_Street: prepared, CR level N, team B N waves",
                  "start combat spawn-N -> SUCCESS",
                  "combat CCOD_Street: seed N, N core events in N frames, winner team A",
                  "resolve combat spawn-N: STANDARD, characters [Mirel, Vexa], damage N/N -> SUCCESS, N reward boxes",
                  "encounter spawn-N resolved win",
              }));
    EXPECT_EQ(Shapes(instant), (std::vector<std::string>{
                                   "encounter instant-street: RefCcodInstantCombat started",
                                   "combat CCOD_Street: prepared, CR level N, team B N waves",
                                   "start combat instant-street -> SUCCESS",
                                   "combat CCOD_Street: seed N, N core events in N frames, winner team A",
                                   "resolve combat instant-street: STANDARD, characters [], damage N/N -> SUCCESS, "
                                   "N reward boxes",
                                   "encounter instant-street resolved win",
                               }));
    ASSERT_EQ(combat.size(), 6u);
    ASSERT_EQ(instant.size(), 6u);
    // Seed 25 and two boxes. The character select's fight brings the recommended pair and the instant one the saved
    // (empty) loadout, so their simulations differ; nothing of the first is left for the second (characters []).
    EXPECT_NE(combat[3].find("seed 25, "), std::string::npos) << combat[3];
    EXPECT_NE(combat[4].find("2 reward boxes"), std::string::npos) << combat[4];
    EXPECT_NE(instant[3].find("seed 25, "), std::string::npos) << instant[3];
}

TEST_F(EncounterRoadRun, AFailedStartOrResolveStillEndsTheEncounter)
{
    // The refused start ends the encounter for the map, and its starter hears the refusal: the step fails.
    const auto refused = Run("spawn-30", "start-combat-refused", 1);
    EXPECT_EQ(refused, (std::vector<std::string>{
                           "encounter spawn-30: RefEncoCombat started",
                           "combat CCOD_Street: prepared, CR level 0, team B 2 waves",
                           "start combat spawn-30 -> ERR",
                           "encounter spawn-30 ended unfought",
                       }));
    const auto down = Run("spawn-30", "resolve-down");
    ASSERT_EQ(down.size(), 6u);
    EXPECT_EQ(Shape(down[4]), "resolve combat spawn-N: STANDARD, characters [Mirel, Vexa], damage N/N -> failed: RPC "
                              "error (N): "
                              "ServerError");
    EXPECT_EQ(down[5], "encounter spawn-30 resolved win");
}

} // namespace
} // namespace Ruvadi::App
