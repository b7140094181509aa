/*
 * Turns the arguments of the fight, character-select, encounter and roster options into fields of
 * AppOptions. Each row joins an option's help text to a parser, and the parsers written out here
 * store a value only after its checks have passed, otherwise returning an error that echoes the
 * rejected text. The checks concern the form of a value: whether a fight, hero or encounter exists
 * is not asked here. Roads read the fields later, and some take an empty field to mean that the
 * option was not given.
 */
#include "roads/combat/CombatOptions.h"

#include "app/common/OptionValues.h"
#include "core/Format.h"
#include "core/constants/FightingStyleType.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace Ruvadi::App
{
namespace
{

using Core::Result;
using namespace OptionValues;

// The words SetWord is given for --roster-tab; a further tab needs its word here as well as in
// that row's help and error texts.
constexpr std::array<std::string_view, 1> kRosterTabs = {"gear"};

// The number after the name is how many values the option takes. Parsers of one-value options read
// v[0] without a size check, so they rely on the caller having supplied it. They capture nothing
// and write only to the AppOptions passed in.
const AppOptions::Option kOptions[] = {
    {"--anim-kit", "", 1, "STYLE", "",
     "on the character-select screen, pick the avatar's fighting style STYLE (a name of\n"
     "the kit list, None to Boomerang) on the kit popup before go (\"anim kit: popup\n"
     "open\" once the popup is up)",
     [](AppOptions& o, Values v)
     {
         // The lookup is only a check: AnimKit keeps the name as text, not the enum value found
         // for it.
         if (!Core::Constants::FightingStyleTypeFromName(v[0]))
             return Bad(
                 Core::Format("--anim-kit needs a fighting style's name (None ... Boomerang), not {0}", Echo(v[0])));
         o.AnimKit = std::string(v[0]);
         return Result<void>::Ok();
     },
     "CharacterSelectRoad"},
    {"--enemy-preview", "", 1, "N", "",
     "on the character-select screen, tap the enemy overview's card N (0 the first) and\n"
     "print its information popup, then close it before go",
     [](AppOptions& o, Values v)
     {
         // The result is empty when the text does not parse as a 32-bit integer, so it has to be
         // tested before *card is read. Both limits are inclusive: 0 and kMaxEnemyPreview pass, -1
         // does not.
         const auto card = ParseInteger<std::int32_t>(v[0]);
         if (!card || *card < 0 || *card > AppOptions::kMaxEnemyPreview)
             return Bad(Core::Format("--enemy-preview needs a card number from 0 to {0}, not {1}",
                                     AppOptions::kMaxEnemyPreview, Echo(v[0])));
         o.EnemyPreview = *card;
         return Result<void>::Ok();
     },
     "CharacterSelectRoad"},
    {"--loadout", "", 1, "A,B", "",
     "on the character-select screen, switch the recommendations off and pick heroes A\n"
     "and B for the two ally slots through the slot picker before go (\"slot picker:\n"
     "open for slot N\" each time the picker is up)",
     [](AppOptions& o, Values v)
     {
         // For "a,b" the comma is at 1, so first is "a" and second is "b". Without a comma first
         // is the whole text and second stays empty, which the check below refuses.
         const auto comma = v[0].find(',');
         const std::string_view first = v[0].substr(0, comma);
         const std::string_view second = comma == std::string_view::npos ? std::string_view{} : v[0].substr(comma + 1);
         // Searching the second part for another comma is what refuses "a,b,c", where second would
         // be "b,c".
         if (first.empty() || second.empty() || second.find(',') != std::string_view::npos || first == second)
             return Bad(Core::Format("--loadout needs two different hero ids A,B, not {0}", Echo(v[0])));
         o.Loadout = {std::string(first), std::string(second)};
         return Result<void>::Ok();
     },
     "CharacterSelectRoad"},
    {"--fight", "", 1, "NAME", "",
     "once the game has landed, build fight NAME (a fight template's name, or its template id\n"
     "CCOD_NAME) from the templates and play it",
     [](AppOptions& o, Values v)
     {
         return SetText(o.Fight, v[0], "--fight", "a fight template's name");
     }},
    {"--combat-stage", "", 1, "NAME", "",
     "once the game has landed, play fight NAME up to its first idle state (no report to the\n"
     "server), feed a tap and a swipe to the right, print the board, the characters' visuals\n"
     "and the commands, then quit it",
     [](AppOptions& o, Values v)
     {
         // Only the text is taken here. A name no fight can be built from is reported by
         // CombatStageRoad::StartFight, after the landing.
         return SetText(o.CombatStage, v[0], "--combat-stage", "a fight template's name");
     }},
    {"--debug-combat", "", 1, "A,B,...", "",
     "once the game has landed, start the developer's test fight LargeWaveTest with the\n"
     "friendly heroes A,B,... (1 to 3 ids) at level 1 and play it, reporting nothing to the\n"
     "server (a development build only)",
     [](AppOptions& o, Values v)
     {
         std::vector<std::string> heroes;
         std::string_view rest = v[0];
         // Each pass cuts one id off the front: "a,b" gives "a" with "b" left, then "b" with no
         // comma, which ends the loop. An empty id ends it too, so "a,,b" stops with the empty one
         // at the back.
         while (true)
         {
             const auto comma = rest.find(',');
             heroes.emplace_back(rest.substr(0, comma));
             if (heroes.back().empty() || comma == std::string_view::npos)
                 break;
             rest.remove_prefix(comma + 1);
         }
         // Testing the last id is enough, because the loop stops at the first empty one. The list
         // has at least one entry, since even an empty text adds one; "a,b,c" passes and a fourth
         // id fails on the count.
         if (heroes.back().empty() || heroes.size() > 3)
             return Bad(Core::Format("--debug-combat needs 1 to 3 hero ids A,B,..., not {0}", Echo(v[0])));
         o.DebugCombat = std::move(heroes);
         return Result<void>::Ok();
     }},
    {"--fight-input", "", 1, "MODE", "",
     "how a fight on the board is played while it waits for the player: taps (the first\n"
     "enemy, the default), abilities (a charged ability, else a tap) or none (--input plays)",
     [](AppOptions& o, Values v)
     { return SetWord(o.FightInput, v[0], AppOptions::kFightInputs, "--fight-input", "taps, abilities or none"); },
     "CombatFightRoad"},
    {"--encounter", "", 1, "ID", "",
     "once the game has landed, start encounter ID with no source (as from nowhere on the\n"
     "map) and go on until it has resolved",
     [](AppOptions& o, Values v)
     {
         return SetText(o.Encounter, v[0], "--encounter", "an encounter template's id");
     }},
    {"--roster-search",
     "",
     1,
     "TEXT",
     "",
     "once the roster screen shows (--screens roster), type TEXT into its search bar and\n"
     "print how many heroes the search leaves shown",
     [](AppOptions& o, Values v)
     {
         const std::string_view text = v[0];
         // The cast matters where char is signed: the bytes of non-ASCII UTF-8 letters would be
         // negative there, count as below 0x20 and be refused as control characters.
         const bool control = std::any_of(text.begin(), text.end(),
                                          [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
         // The limit counts bytes, not letters, so a letter that takes two bytes in UTF-8 uses up
         // two of them.
         if (text.empty() || text.size() > AppOptions::kMaxRosterSearchBytes || control)
             return Bad(Core::Format("--roster-search needs a text of 1 to {0} bytes without control characters, "
                                     "not '{1}'",
                                     AppOptions::kMaxRosterSearchBytes, Echo(text)));
         o.RosterSearch = std::string(text);
         return Result<void>::Ok();
     },
     {},
     AppOptions::Repetition::Once,
     "--screens"},
    {"--char-info", "", 1, "HERO", "",
     "after the landing, open the character info screen on HERO as the roster opens it and\n"
     "print the hero's level, shards and neighbours once its three models are ready",
     [](AppOptions& o, Values v)
     {
         const std::string_view hero = v[0];
         const bool word = IsWord(hero);
         if (hero.empty() || hero.size() > AppOptions::kMaxHeroKeyBytes || !word)
             return Bad(Core::Format("--char-info needs a hero key of 1 to {0} letters, digits or '_', not '{1}'",
                                     AppOptions::kMaxHeroKeyBytes, Echo(hero)));
         o.CharInfo = std::string(hero);
         return Result<void>::Ok();
     }},
    {"--roster-tab", "", 1, "gear", "",
     "once the roster screen shows (--screens roster), press its gear tab and print how\n"
     "many gear entries each of the tab's lists holds",
     [](AppOptions& o, Values v) { return SetWord(o.RosterTab, v[0], kRosterTabs, "--roster-tab", "gear"); },
     "RosterRoad", AppOptions::Repetition::Once, "--screens"},
    {"--roster-craft", "", 0, "", "",
     "with --roster-tab gear: tap the first craftable gear tile, press craft in its popup\n"
     "and print the server's answer and the gear stats popup that follows",
     [](AppOptions& o, Values)
     {
         // A plain flag: it takes no values, so there is nothing to check and the parser cannot
         // fail.
         o.RosterCraft = true;
         return Result<void>::Ok();
     },
     "RosterRoad", AppOptions::Repetition::Once, "--roster-tab"},
};

} // namespace

std::span<const AppOptions::Option> CombatOptions()
{
    // The span points into the static table and copies nothing, so it stays valid after the call.
    return kOptions;
}

} // namespace Ruvadi::App
