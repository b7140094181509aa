/*
 * Describes the command-line options of the contact import and cross-game screens as one constant
 * table, which ContactsOptions() hands out as a span. Each row pairs its help text with a
 * captureless lambda that writes the parsed value into AppOptions. The lambda returns a Result, so
 * a word that SetWord refuses is reported to whoever runs the row.
 */
#include "roads/contacts/ContactsOptions.h"

#include "app/common/OptionValues.h"

#include <string>
#include <string_view>
#include <utility>

namespace Ruvadi::App
{
namespace
{

using Core::Result;
using namespace OptionValues;

const AppOptions::Option kOptions[] = {
    // Contact import
    {"--contact-import", "", AppOptions::kOptionalValue, "[C]", "",
     "once landed, start the contact import as a host would; the scripted player goes\n"
     "through the onboarding (C accept, the default) or declines the introduction (C\n"
     "decline) or refuses the permission (C deny); a later run finds the manual\n"
     "instructions, which the player follows to the settings page and grants it there (or\n"
     "declines, C deny); the import then runs one sync",
     [](AppOptions& o, Values v)
     {
         // The word goes into a local first, so a refused one leaves o.ContactImport as it was.
         std::string choice;
         // The value is optional, so v[0] is read only when v has an entry: a bare
         // --contact-import yields "accept", while "--contact-import deny" yields "deny".
         auto set = SetWord(choice, v.empty() ? std::string_view("accept") : v[0], AppOptions::kContactImportChoices,
                            "--contact-import", "accept, decline or deny");
         if (set)
             o.ContactImport = std::move(choice);
         return set;
     }},
    {"--contact-refresh", "", 0, "", "",
     "once landed, ask for the background contact sync, which runs only when the\n"
     "permission is there, the feature is on and the sync interval has passed",
     [](AppOptions& o, Values)
     {
         o.ContactRefresh = true;
         return Result<void>::Ok();
     },
     "ContactImportRoad"},
    {"--contact-settings", "", 0, "", "",
     "with --contact-import: after the invitations, open the settings screen from the\n"
     "list, print its rows, turn discoverability off there and verify the phone row's\n"
     "number again through its flow",
     [](AppOptions& o, Values)
     {
         // Sets the flag without looking at o.ContactImport; the tie to --contact-import is stated
         // only in the row's last field.
         o.ContactSettings = true;
         return Result<void>::Ok();
     },
     "ContactImportRoad", AppOptions::Repetition::Once, "--contact-import"},
    // Cross-game social
    {"--crossgame", "", 1, "ENTRY", "",
     "once landed, open one of the cross-game social screens as a host would (own: the\n"
     "own profile, settings: its settings, friend: a friend's profile, onboarding: the\n"
     "onboarding, locale: the localization's debug screen), a scripted player going\n"
     "through it; each ends with the line \"crossgame: closed, blocker N\"\n"
     "(docs/CrossGame.md)",
     [](AppOptions& o, Values v)
     {
         // v[0] needs no empty check here because the row asks for one value.
         return SetWord(o.CrossGame, v[0], AppOptions::kCrossGameEntries, "--crossgame",
                        "own, settings, friend, onboarding or locale");
     }},
};

} // namespace

std::span<const AppOptions::Option> ContactsOptions()
{
    // The span stays valid after the return because kOptions has static storage.
    return kOptions;
}

} // namespace Ruvadi::App
