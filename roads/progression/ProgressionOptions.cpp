/*
 * Turns the text given to four command line options into fields of AppOptions. Each table entry
 * pairs an option's help text with a function that reads the single value v[0], and a value that
 * fails a check comes back as an error. An entry writes to the options only after its whole value
 * has passed, so a refused value leaves them as they were. The mission list has a grammar of its
 * own and goes through a separate parser into a list of steps; the campaign and training entries
 * cut their value at colons in place.
 */
#include "roads/progression/ProgressionOptions.h"

#include "app/common/OptionValues.h"
#include "core/Format.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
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

// "start:1:Vexa+Torrin,boost:1:Hourglass,claim:1,refresh:0,pick:1,away": steps separated by commas, each an action and
// a row position from 0 (away has none), start with its heroes joined by '+', boost with its item.
Result<std::vector<AppOptions::MissionStep>> ParseMissionSteps(std::string_view list)
{
    using Step = AppOptions::MissionStep;
    // Captures the whole list, so a message quotes the full argument even when a single step is at
    // fault; why carries that step's number.
    const auto bad = [list](std::string_view why)
    {
        return Result<std::vector<Step>>::Fail(
            ErrorCode::InvalidInput,
            Core::Format("--missions needs steps separated by commas, each start:I:HERO+HERO, boost:I:ITEM, claim:I, "
                         "refresh:I, pick:I or away ({0}), not '{1}'",
                         why, Echo(list)));
    };
    // Returns at least one part, since text without the separator, even empty text, comes back as
    // a single part; this is what makes parts[0] below valid. Neighbouring or trailing separators
    // give empty parts instead of being dropped: "away," gives "away" and "", and the empty piece
    // is then refused as no action.
    const auto split = [](std::string_view text, char separator)
    {
        std::vector<std::string_view> parts;
        std::size_t start = 0;
        while (true)
        {
            const std::size_t at = text.find(separator, start);
            parts.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
            if (at == std::string_view::npos)
                return parts;
            // After a trailing separator this equals text.size(); find then returns npos and
            // substr still accepts the position, which gives the empty last part.
            start = at + 1;
        }
    };
    std::vector<Step> steps;
    for (const std::string_view piece : split(list, ','))
    {
        // Counts from 1 for the messages. An accepted piece adds exactly one step, so the size so
        // far plus one is the position of this piece.
        const std::size_t number = steps.size() + 1;
        const auto parts = split(piece, ':');
        Step step;
        const auto& action = parts[0];
        // Parts expected, the action included: claim, refresh and pick keep 2 (action and row),
        // start and boost raise it to 3, away lowers it to 1.
        std::size_t needed = 2;
        if (action == "start")
        {
            step.Kind = Step::Action::Start;
            needed = 3;
        }
        else if (action == "boost")
        {
            step.Kind = Step::Action::Boost;
            needed = 3;
        }
        else if (action == "claim")
            step.Kind = Step::Action::Claim;
        else if (action == "refresh")
            step.Kind = Step::Action::Refresh;
        else if (action == "pick")
            step.Kind = Step::Action::Pick;
        else if (action == "away")
        {
            step.Kind = Step::Action::Away;
            needed = 1;
        }
        else
            return bad(Core::Format("step {0} is no action", number));
        // Must come before parts[1] and parts[2] are read, as it keeps both in range. Extra parts
        // are refused too: "claim:1:x" has 3 where 2 are needed.
        if (parts.size() != needed)
            return bad(Core::Format("step {0} has {1} parts", number, parts.size()));
        // Leaves before the row is read, because an away step has no parts[1].
        if (step.Kind == Step::Action::Away)
        {
            steps.push_back(std::move(step));
            continue;
        }
        const auto& slot = parts[1];
        int value = 0;
        // from_chars stops at the first character that is not part of the number without reporting
        // an error, so the comparison with end is needed to refuse "1x", which would otherwise
        // pass as row 1. A number too large for int sets error.
        const auto [end, error] = std::from_chars(slot.data(), slot.data() + slot.size(), value);
        if (slot.empty() || error != std::errc() || end != slot.data() + slot.size() || value < 0 || value > 99)
            return bad(Core::Format("step {0} names no row from 0 to 99", number));
        step.Slot = value;
        if (step.Kind == Step::Action::Start)
            for (const std::string_view hero : split(parts[2], '+'))
            {
                // "Vexa+" splits into "Vexa" and "", and the empty name refuses the whole list.
                // The limit of 64 counts bytes, not characters.
                if (hero.empty() || hero.size() > 64)
                    return bad(Core::Format("step {0} has an empty or overlong hero", number));
                step.Heroes.emplace_back(hero);
            }
        else if (step.Kind == Step::Action::Boost)
        {
            if (parts[2].empty() || parts[2].size() > 64)
                return bad(Core::Format("step {0} has an empty or overlong item", number));
            step.Item = std::string(parts[2]);
        }
        steps.push_back(std::move(step));
    }
    return Result<std::vector<Step>>::Ok(std::move(steps));
}

const AppOptions::Option kOptions[] = {
    {"--tutorial-sample", "", 1, "NAME", "",
     "once landed, start the tutorial step NAME (Welcome or Missions) on its own and hold it for a picture",
     [](AppOptions& o, Values v)
     {
         o.TutorialSample = std::string(v[0]);
         return Result<void>::Ok();
     }},
    {"--missions", "", 1, "STEPS", "",
     "once landed and no other road step is pending, open the missions screen as an\n"
     "OPEN_MISSION link does and play the comma-separated STEPS on its daily rows (from 0):\n"
     "start:I:HERO+HERO, boost:I:ITEM, claim:I, refresh:I, pick:I (the first hero slot's picker\n"
     "left open), away (the away missions tab)",
     [](AppOptions& o, Values v) -> Result<void>
     {
         // The parser's result holds steps, so its error can't be returned as it is; the message
         // is wrapped again for this function's Result<void>.
         auto steps = ParseMissionSteps(v[0]);
         if (!steps)
             return Bad(steps.Error().Message);
         o.Missions = std::move(*steps);
         o.MissionsRequested = true;
         return Result<void>::Ok();
     }},
    {"--campaign", "", 1, "ID[:N]", "",
     "after the landing, print the campaign ID's summary (visibility, availability, the\n"
     "active chapter's mission tree rows, missions complete, the active mission), play its\n"
     "next N available missions at difficulty 0 (default 0, at most 20) and print it again",
     [](AppOptions& o, Values v)
     {
         const std::string_view text = v[0];
         const auto colon = text.find(':');
         // Without a colon, npos makes substr take the whole text as the id. "abc:3" gives the id
         // "abc" and, below, the count 3.
         const std::string_view id = text.substr(0, colon);
         const bool word = IsWord(id);
         if (id.empty() || id.size() > AppOptions::kMaxHeroKeyBytes || !word)
             return Bad(Core::Format("--campaign needs a campaign id of 1 to {0} letters, digits or '_', not '{1}'",
                                     AppOptions::kMaxHeroKeyBytes, Echo(text)));
         int missions = 0;
         if (colon != std::string_view::npos)
         {
             const auto count = ParseInteger<std::int32_t>(text.substr(colon + 1));
             if (!count || *count < 0 || *count > AppOptions::kMaxCampaignMissions)
                 return Bad(Core::Format("--campaign needs a mission count of 0 to {0} after ':', not '{1}'",
                                         AppOptions::kMaxCampaignMissions, Echo(text)));
             missions = *count;
         }
         o.Campaign = std::string(id);
         o.CampaignMissions = missions;
         return Result<void>::Ok();
     }},
    {"--training", "", 1, "HERO[:NODE:TIER]", "",
     "after the landing, open the character info screen on HERO (as --char-info does), print\n"
     "the hero's training nodes and avatar item cards, and with NODE:TIER complete that tier\n"
     "and print the answer, the node's progress and the cards again, then show the training\n"
     "screen and print its rank row",
     [](AppOptions& o, Values v)
     {
         const std::string_view text = v[0];
         const auto isKey = [](std::string_view key)
         {
             return !key.empty() && key.size() <= AppOptions::kMaxHeroKeyBytes && IsWord(key);
         };
         // Captures by reference, which holds because it is called only within this function,
         // while text is alive.
         const auto bad = [&]
         {
             return Bad(Core::Format("--training needs HERO or HERO:NODE:TIER (keys of 1 to {0} letters, digits or "
                                     "'_', a tier of 0 to {1}), not '{2}'",
                                     AppOptions::kMaxHeroKeyBytes, AppOptions::kMaxTrainingTier, Echo(text)));
         };
         AppOptions::TrainingRequest request;
         const auto first = text.find(':');
         request.Hero = std::string(text.substr(0, first));
         if (!isKey(request.Hero))
             return bad();
         if (first != std::string_view::npos)
         {
             // For "H:N:2" the rest is "N:2", which the second colon cuts into node "N" and tier
             // 2. "H:N" has no second colon and is refused, so a node can't come without its tier.
             const auto rest = text.substr(first + 1);
             const auto second = rest.find(':');
             if (second == std::string_view::npos || !isKey(rest.substr(0, second)))
                 return bad();
             const auto tier = ParseInteger<std::int32_t>(rest.substr(second + 1));
             if (!tier || *tier < 0 || *tier > AppOptions::kMaxTrainingTier)
                 return bad();
             request.Node = std::string(rest.substr(0, second));
             request.Tier = *tier;
         }
         // Has to copy the hero before request is moved from below. A CharInfo that is already set
         // is kept.
         if (!o.CharInfo)
             o.CharInfo = request.Hero;
         o.Training = std::move(request);
         return Result<void>::Ok();
     }},
};

} // namespace

// The span views a static table, so it stays valid after the call without a copy.
std::span<const AppOptions::Option> ProgressionOptions()
{
    return kOptions;
}

} // namespace Ruvadi::App
