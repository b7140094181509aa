/*
 * Supplies the command line options that drive activities on the map: rift shots, incidents,
 * quests, cinematics, ring matches and the quest tracker. Each is a row of one constant table,
 * holding the option's text and a captureless function that checks the value and stores it in the
 * AppOptions it is given. Values with an inner syntax are taken apart here, and are stored only
 * once the whole text has been accepted. Nothing is played here: the functions only record what
 * was asked for, and a refused value comes back as an error that quotes it.
 */
#include "roads/activities/ActivitiesOptions.h"

#include "app/common/OptionValues.h"
#include "core/Format.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Core::ErrorCode;
using Core::Result;
using namespace OptionValues;

// "complete:FixtureQuest,claim:FixtureQuest,campaign": steps separated by commas, each an action and its quest,
// or "campaign" (the campaign tab).
Result<std::vector<AppOptions::QuestTrackerStep>> ParseQuestTrackerSteps(std::string_view list)
{
    using Step = AppOptions::QuestTrackerStep;
    // Each refusal goes through here, so the message shows the full syntax and the whole list,
    // while the reason passed in gives the number of the step at fault.
    const auto bad = [list](std::string_view why)
    {
        return Result<std::vector<Step>>::Fail(
            ErrorCode::InvalidInput,
            Core::Format("--quest-tracker needs steps separated by commas, each complete:QUEST, claim:QUEST, "
                         "remove:QUEST or campaign ({0}), not '{1}'",
                         why, Echo(list)));
    };
    // "campaign" is missing because it takes no quest and is matched as a whole piece before any
    // colon is looked for. The size is spelled out, so a fourth action needs the 3 changed as
    // well.
    constexpr std::array<std::pair<std::string_view, Step::Action>, 3> kActions = {{
        {"complete", Step::Action::Complete},
        {"claim", Step::Action::Claim},
        {"remove", Step::Action::Remove},
    }};
    std::vector<Step> steps;
    std::size_t start = 0;
    // Ends only by returning. For "complete:FixtureQuest,campaign" the comma is at 21, so the
    // first piece is 21 characters long and start becomes 22; the next search finds no comma,
    // "campaign" is the last piece and two steps are returned. An empty list still goes through
    // once and is refused as step 1 without a colon, and a comma at the end leaves an empty last
    // piece that is refused the same way. Success therefore means at least one step.
    while (true)
    {
        const std::size_t comma = list.find(',', start);
        const std::string_view piece = list.substr(start, comma == std::string_view::npos ? comma : comma - start);
        const std::size_t number = steps.size() + 1;
        Step step;
        if (piece == "campaign")
            step.Kind = Step::Action::Campaign;
        else
        {
            // Only the first colon splits the piece, so "claim:a:b" names the quest "a:b".
            const std::size_t colon = piece.find(':');
            if (colon == std::string_view::npos)
                return bad(Core::Format("step {0} has no ':'", number));
            const std::string_view action = piece.substr(0, colon);
            const auto known = std::find_if(kActions.begin(), kActions.end(),
                                            [action](const auto& row) { return row.first == action; });
            if (known == kActions.end())
                return bad(Core::Format("step {0} is no action", number));
            const std::string_view id = piece.substr(colon + 1);
            // Refuses blanks and control characters, so "claim: Foo" fails on its space. The cast
            // matters where char is signed: bytes from 0x80 up would be negative there and fail
            // the comparison, which would refuse names in UTF-8.
            const bool printable = std::all_of(
                id.begin(), id.end(), [](char c) { return static_cast<unsigned char>(c) > 0x20 && c != 0x7f; });
            if (id.empty() || id.size() > 64 || !printable)
                return bad(Core::Format("step {0} names no quest", number));
            step.Kind = known->second;
            step.Id = std::string(id);
        }
        steps.push_back(std::move(step));
        if (comma == std::string_view::npos)
            return steps;
        start = comma + 1;
    }
}

// Rows are filled by position, and trailing fields left out keep their defaults. A function reads
// v[0] only in rows whose third field is 1; those with 0 there ignore their values.
const AppOptions::Option kOptions[] = {
    {"--rift-shots", "", 1, "LIST", "",
     "with --tap-map-entity on a rift rescue: once its heads-up display is up, play the\n"
     "shots of LIST (comma-separated hit or miss, each optionally :SHOT to pick that shot in\n"
     "the shot list first), dragging from the input panel's centre to the target or beside it",
     [](AppOptions& o, Values v)
     {
         // Collected apart from the options, so a bad entry late in the list leaves o.RiftShots as
         // it was.
         std::vector<std::string> shots;
         std::string_view rest = v[0];
         // The second condition lets an empty value in once. Its kind is then empty, neither hit
         // nor miss, and it is refused instead of being stored as a list without shots.
         while (!rest.empty() || shots.empty())
         {
             const auto comma = rest.find(',');
             const std::string_view entry = rest.substr(0, comma);
             const std::string_view kind = entry.substr(0, entry.find(':'));
             const bool named = entry.find(':') != std::string_view::npos;
             // The size test catches a colon with nothing after it: "hit:" has 4 characters and
             // its kind 3, so 4 equals 3 + 1. An empty entry between two commas fails on its kind.
             if ((kind != "hit" && kind != "miss") || (named && entry.size() == kind.size() + 1))
                 return Bad(Core::Format("--rift-shots needs hit or miss entries (each optionally :SHOT), not '{0}'",
                                         Echo(v[0])));
             shots.emplace_back(entry);
             if (comma == std::string_view::npos)
                 break;
             rest = rest.substr(comma + 1);
             // Without this check "hit," would end the loop with one shot and be accepted, since
             // the loop condition sees an empty rest and a list that is not empty.
             if (rest.empty())
                 return Bad(Core::Format("--rift-shots ends with a comma: '{0}'", Echo(v[0])));
         }
         o.RiftShots = std::move(shots);
         return Result<void>::Ok();
     }},
    {"--incident", "", 1, "ID", "",
     "once landed, hand the player's incident spawn ID to the incident manager (as a tap\n"
     "would), keep the overview's leading card (or --incident-hero) and press go",
     [](AppOptions& o, Values v)
     {
         return SetText(o.Incident, v[0], "--incident", "an incident spawn id");
     }},
    {"--incident-hero", "", 1, "HERO", "", "with --incident: pick HERO from the overview's hero grid before go",
     [](AppOptions& o, Values v) { return SetText(o.IncidentHero, v[0], "--incident-hero", "a hero id"); },
     "IncidentStartRoad", AppOptions::Repetition::Once, "--incident"},
    {"--incident-panels", "", 0, "", "",
     "with --incident: before go, open the overview's hero grid, its consumables and its\n"
     "rewards in turn, each for 10 frames (\"incident road: PANEL shown\" as each opens)",
     [](AppOptions& o, Values)
     {
         o.IncidentPanels = true;
         return Result<void>::Ok();
     },
     "IncidentStartRoad", AppOptions::Repetition::Once, "--incident"},
    {"--ring-taps", "", 1, "exact|early|none", "",
     "with --incident: tap each ring when it reaches the target ring, 30 units early, or never",
     [](AppOptions& o, Values v)
     { return SetWord(o.RingTaps, v[0], AppOptions::kRingTaps, "--ring-taps", "exact, early or none"); },
     "IncidentStartRoad", AppOptions::Repetition::Once, "--incident"},
    {"--quest", "", 1, "NAME", "", "once landed, add the quest giver NAME from a spawn, play its task and claim it",
     [](AppOptions& o, Values v)
     {
         return SetText(o.Quest, v[0], "--quest", "a name");
     }},
    {"--cinematic", "", 1, "ID", "", "once landed, play the cinematic ID and go on until it has ended",
     [](AppOptions& o, Values v)
     {
         return SetText(o.Cinematic, v[0], "--cinematic", "an id");
     }},
    {"--cutscene-log", "", 0, "", "", "print every state change of a playing cutscene's actions",
     [](AppOptions& o, Values)
     {
         o.CutsceneLog = true;
         return Result<void>::Ok();
     },
     "CinematicRoad"},
    {"--cinematic-taps", "", 0, "", "",
     "tap the screen's centre 20 frames after each tap-to-continue prompt shows or portal tap element is made",
     [](AppOptions& o, Values)
     {
         o.CinematicTaps = true;
         return Result<void>::Ok();
     },
     "CinematicRoad"},
    {"--cinematic-choice", "", 1, "K", "", "pick option K (from 0) of each choice panel 20 frames after it opens",
     [](AppOptions& o, Values v)
     {
         const auto choice = ParseInteger<int>(v[0]);
         if (!choice || *choice < 0)
             return Bad(Core::Format("--cinematic-choice needs an option number of 0 or more, not '{0}'", Echo(v[0])));
         o.CinematicChoice = *choice;
         return Result<void>::Ok();
     },
     "CinematicRoad"},
    {"--as-interruption", "", 0, "", "",
     "with --cinematic ID: queue ID as a cinematic interruption on the interrupt manager\n"
     "instead of playing it",
     [](AppOptions& o, Values)
     {
         o.AsInterruption = true;
         return Result<void>::Ok();
     },
     "CinematicRoad", AppOptions::Repetition::Once, "--cinematic"},
    {"--ring-match", "", 1, "ID", "",
     "once landed and no other road step is pending, play the ring match ID on its own\n"
     "over the map with its display, each ring tapped when it reaches the target ring",
     [](AppOptions& o, Values v) -> Result<void>
     {
         return SetText(o.RingMatch, v[0], "--ring-match", "a ring match id");
     }},
    {"--quest-tracker", "", 1, "STEPS", "",
     "once landed and no other road step is pending, open the quest tracker as the hub's\n"
     "missions button does and play the comma-separated STEPS on it: complete:QUEST,\n"
     "claim:QUEST, remove:QUEST, campaign",
     [](AppOptions& o, Values v) -> Result<void>
     {
         auto steps = ParseQuestTrackerSteps(v[0]);
         // The parser's result holds a vector and this function returns a Result<void>, so the
         // message alone is carried over into a new error.
         if (!steps)
             return Bad(steps.Error().Message);
         o.QuestTracker = std::move(*steps);
         o.QuestTrackerRequested = true;
         return Result<void>::Ok();
     }},
};

} // namespace

std::span<const AppOptions::Option> ActivitiesOptions()
{
    // The span refers to the table itself, which lives as long as the program, so callers may keep
    // it; no row is copied.
    return kOptions;
}

} // namespace Ruvadi::App
