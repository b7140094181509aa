/*
 * Turns the social command-line options into fields of AppOptions, through a table whose rows
 * carry the option's name, its help text and a captureless handler. A handler receives the values
 * given after its option, checks them, and either writes to the options object or returns an error
 * text. No handler starts any work: the roads read the stored fields later, when they are
 * attached. SocialOptions() hands out a view of the table.
 */
#include "roads/social/SocialOptions.h"

#include "app/common/OptionValues.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace Ruvadi::App
{
namespace
{

using Core::Result;
using namespace OptionValues;

// The number after the name decides what a handler finds in v. With 1 it may read v[0] directly,
// with 0 it ignores v, and with kOptionalValue v can be empty and must be tested first. A row ends
// with a road's name where that road's own row in SocialRoads does not name the option, as with
// --profile and --tap-toast.
const AppOptions::Option kOptions[] = {
    {"--profile", "", 1, "hero|edit", "",
     "after the landing, open the player profile as the hub's profile button does\n"
     "(edit: straight into the avatar editor) and print each state it enters",
     [](AppOptions& o, Values v)
     {
         // The accepted words come from kProfileStates while the error text spells them out, so a
         // new word has to be added in both places.
         if (std::find(AppOptions::kProfileStates.begin(), AppOptions::kProfileStates.end(), v[0]) ==
             AppOptions::kProfileStates.end())
             return Bad("--profile takes \"hero\" or \"edit\"");
         o.Profile = std::string(v[0]);
         return Result<void>::Ok();
     },
     "ProfileRoad"},
    {"--codename", "", 1, "NAME", "",
     "after the landing, edit the code name in the profile's code-name panel and\n"
     "print the player manager's answer",
     [](AppOptions& o, Values v)
     {
         // An empty argument still arrives as a value, so it is refused here rather than stored as
         // a name.
         if (v[0].empty())
             return Bad("--codename needs a name");
         o.Codename = std::string(v[0]);
         return Result<void>::Ok();
     },
     "ProfileRoad"},
    {"--preset", "", 1, "N", "",
     "after the landing, press slot N (from 0) of the profile's preset window and\n"
     "print whether it was selected or is locked",
     [](AppOptions& o, Values v)
     {
         // "3" gives slot 3, "-1" parses but is refused by the second test, and "x" yields no
         // number. The first test has to stay first, because *slot may only be read when parsing
         // succeeded. No upper limit is checked here.
         const auto slot = ParseInteger<int>(v[0]);
         if (!slot || *slot < 0)
             return Bad("--preset takes a slot number from 0");
         o.Preset = *slot;
         return Result<void>::Ok();
     },
     "ProfileRoad"},
    {"--avatar-edit", "", 0, "", "",
     "in the profile's avatar editor (with --profile edit, which it implies): pick a\n"
     "part, a colour and the positive-negative slider at 75, then press done and\n"
     "print the part, slider and save lines",
     [](AppOptions& o, Values)
     {
         // Sets its own flag alone; the implied --profile edit is not written to o.Profile here.
         o.AvatarEdit = true;
         return Result<void>::Ok();
     },
     "ProfileRoad"},
    {"--notification-opened", "", 1, "GMTID", "",
     "start as if the app was opened by tapping the local reminder of template GMTID",
     [](AppOptions& o, Values v)
     {
         if (v[0].empty())
             return Bad("--notification-opened needs a reminder template id");
         o.NotificationOpened = std::string(v[0]);
         return Result<void>::Ok();
     },
     "NotificationsRoad"},
    {"--tap-toast", "", 0, "", "",
     "with --scenario toast: tap the quest toast 20 frames after it shows and print the\n"
     "in-game link the tap follows",
     [](AppOptions& o, Values)
     {
         o.TapToast = true;
         return Result<void>::Ok();
     },
     "ToastRoad", AppOptions::Repetition::Once, "--scenario"},
    {"--inbox", "", AppOptions::kOptionalValue, "[collect|news]", "",
     "once landed, add three vault-overflow messages to the player, open the inbox\n"
     "through the map's button and print its tabs; collect (or collect-full, the\n"
     "vault still full) then collects the first overflow message, news presses the\n"
     "news tab (\"inbox: news tab shown\")",
     [](AppOptions& o, Values v)
     {
         // A bare --inbox has no v[0] to read, so the empty test comes first and passes "show";
         // "--inbox news" passes "news".
         return SetWord(o.Inbox, v.empty() ? std::string_view("show") : v[0], AppOptions::kInboxSteps, "--inbox",
                        "collect, collect-full or news");
     }},
    {"--team-up", "", 1, "create|join|leave", "",
     "once landed, open the map's team-up panel and create a team-up (create), join\n"
     "the fixture's team-up by its QR code (join) or join and then leave it (leave);\n"
     "a player already in a team-up leaves it first",
     [](AppOptions& o, Values v)
     {
         // TeamUpRoad::OpenPanel treats a word other than "create" as a join, so a new word in
         // kTeamUpSteps needs its own branch there.
         return SetWord(o.TeamUp, v[0], AppOptions::kTeamUpSteps, "--team-up", "create, join or leave");
     }},
    {"--friends", "", AppOptions::kOptionalValue, "[list|add]", "",
     "once landed, open the friends list, accept the first invite, add a friend by\n"
     "showing the camera a fixture player's code, then remove a friend; list stops\n"
     "on the list after the accept, add once the add-friend screen shows",
     [](AppOptions& o, Values v)
     {
         // A bare --friends stores "run", which differs from both words the error text offers.
         return SetWord(o.Friends, v.empty() ? std::string_view("run") : v[0], AppOptions::kFriendsSteps, "--friends",
                        "list or add");
     }},
    {"--social-calls", "", AppOptions::kOptionalValue, "[M]", "",
     "once landed, make every call of the social client one after the other, against the\n"
     "fake social service (M network, the default) or the offline services (M offline)",
     [](AppOptions& o, Values v)
     {
         // Here the bare form and "--social-calls network" store the same word.
         return SetWord(o.SocialCalls, v.empty() ? std::string_view("network") : v[0], AppOptions::kSocialCallModes,
                        "--social-calls", "network or offline");
     }},
};

} // namespace

// The span points into a static array, so it stays valid for the whole run and the caller owns
// nothing.
std::span<const AppOptions::Option> SocialOptions()
{
    return kOptions;
}

} // namespace Ruvadi::App
