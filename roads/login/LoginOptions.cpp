/*
 * Holds the sign-in group's command line options as one static table and hands it out as a span.
 * Each row carries the option's name, the number of values it takes, its help text and a handler
 * that writes into AppOptions. Handlers without a value just set flags, while those with one check
 * it first and return an error text when it is refused. Some rows also name the road they belong
 * to or another option they go with.
 */
#include "roads/login/LoginOptions.h"

#include "app/common/OptionValues.h"
#include "boot/services/QRCodeManager.h"
#include "core/Format.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Ruvadi::App
{
namespace
{

using Core::Result;
using namespace OptionValues;

// The last frame a scripted step may name (the input script's own bound).
constexpr std::int64_t kMaxInputFrame = 1'000'000'000;

// These words have to agree with FaultOf in DownloadAllRoad.cpp, which turns a word it does not
// know into no fault at all. The help text and the error text of --content-fault list them again
// by hand.
constexpr std::array<std::string_view, 3> kContentFaults = {"stall", "error", "damaged"};
// The accepted words of --delete-path. They are spelled out again in that row's help and error
// texts, so a new path has to be added there too.
constexpr std::array<std::string_view, 4> kDeletePaths = {"email", "lock", "lock-fail", "name"};

// The order of the rows is the order of the help. The number after the two names is how many
// values the handler may read: a row with 0 leaves its Values unnamed, and a row with 1 reads v[0]
// only. Road names such as "QrRoad" repeat the names in LoginRoads.cpp and should be renamed
// together with them.
const AppOptions::Option kOptions[] = {
    {"--support-faq", "", 0, "", "", "open the support desk's FAQ once the player is logged in",
     [](AppOptions& o, Values)
     {
         o.SupportFaq = true;
         return Result<void>::Ok();
     }},
    {"--delete-ticket", "", 0, "", "", "then file a development delete-account ticket (implies --support-faq)",
     [](AppOptions& o, Values)
     {
         // Sets both flags, so the ticket works without --support-faq on the command line,
         // whichever of the two comes first.
         o.SupportFaq = true;
         o.DeleteTicket = true;
         return Result<void>::Ok();
     },
     "SupportDeskRoad"},
    {"--onboarding", "", 0, "", "",
     "give the new player the entitlement EN_onboarding, so the first run plays the onboarding queue, and tap through "
     "its tutorials: each dialogue's next button and each highlighted target 20 frames after it shows",
     [](AppOptions& o, Values)
     {
         o.Onboarding = true;
         return Result<void>::Ok();
     }},
    {"--qr", "", 1, "TEXT", "",
     "once the QR service is up, write the text as a code and read it back from the\n"
     "code turned a quarter and inverted, on a scan thread (no login needed)",
     [](AppOptions& o, Values v)
     {
         if (v[0].empty())
             return Bad("--qr needs a text");
         // The code is written byte for byte at the manager's error correction: above this, no version holds it.
         constexpr auto kMostBytes = Boot::Services::QRCodeManager::kMaxTextBytes;
         // The limit counts bytes, not characters: in UTF-8 an "é" takes 2 of them. Refusing a
         // long text here gives a clear message at startup, before any QR code is attempted.
         if (v[0].size() > kMostBytes)
             return Bad(Core::Format("--qr needs a text of at most {0} bytes (the most a QR code holds at error "
                                     "correction H), not one of {1} bytes",
                                     kMostBytes, v[0].size()));
         // Copied into a string of its own, so the option does not depend on the lifetime of the
         // argument's text.
         o.Qr = std::string(v[0]);
         return Result<void>::Ok();
     }},
    {"--alias", "", 1, "random", "",
     "after the landing, open the alias prompt, press its random button and then\n"
     "enter, and print the alias drawn and the server's answer",
     [](AppOptions& o, Values v)
     {
         // "random" is the only word accepted; the value is still stored as text, not as a flag.
         if (v[0] != "random")
             return Bad("--alias takes \"random\"");
         o.Alias = std::string(v[0]);
         return Result<void>::Ok();
     }},
    {"--deep-link", "", 1, "URL", "",
     "open the app with that link; once the deep-link system is up, print the\n"
     "navigation request it sends or why the link was dropped",
     [](AppOptions& o, Values v)
     {
         // Only an empty link is refused here. Whether the link leads anywhere is settled later,
         // when the road prints the request or why it was dropped.
         if (v[0].empty())
             return Bad("--deep-link needs a link");
         o.DeepLink = std::string(v[0]);
         return Result<void>::Ok();
     }},
    {"--back-key", "", 1, "FRAME", "", "press the system back key in that frame and print the event it sends",
     [](AppOptions& o, Values v)
     {
         // A failed parse leaves BackKeyFrame untouched and reports the range, 1 to 1000000000,
         // with the refused text echoed.
         const auto frame = ParseFrameNumber(v[0], kMaxInputFrame);
         if (!frame)
             return Bad(
                 Core::Format("--back-key needs a frame number from 1 to {0}, not '{1}'", kMaxInputFrame, Echo(v[0])));
         o.BackKeyFrame = *frame;
         return Result<void>::Ok();
     },
     "QrRoad"},
    {"--download-all", "", 0, "", "", "once the asset loader is up, download every content bundle not yet cached",
     [](AppOptions& o, Values)
     {
         o.DownloadAll = true;
         return Result<void>::Ok();
     }},
    {"--download-assets",
     "",
     0,
     "",
     "",
     "with --screens settings: press the settings screen's Download All Assets button once\n"
     "it shows, then the yes of each prompt of the download, and print each prompt",
     [](AppOptions& o, Values)
     {
         // Only records the wish; the row's last field names --screens, the option that opens the
         // settings screen whose button is pressed.
         o.DownloadAssets = true;
         return Result<void>::Ok();
     },
     {},
     AppOptions::Repetition::Once,
     "--screens"},
    {"--content-fault", "", 1, "F", "",
     "the content store stalls (stall), fails with 500 (error) or damages (damaged)\n"
     "every answer for one bundle",
     [](AppOptions& o, Values v)
     { return SetWord(o.ContentFault, v[0], kContentFaults, "--content-fault", "stall, error or damaged"); },
     "DownloadAllRoad"},
    {"--delete-account", "", 0, "", "",
     "once landed, ask for the account's deletion, answer its screens, then log out and\n"
     "sign in again",
     [](AppOptions& o, Values)
     {
         o.DeleteAccount = true;
         return Result<void>::Ok();
     }},
    {"--delete-path", "", 1, "P", "",
     "how the player proves the account: email (an address on file), lock (the\n"
     "device lock), lock-fail (the device lock, which the player fails: the error\n"
     "screen, then try again later) or name (types the code name; the default)",
     [](AppOptions& o, Values v)
     { return SetWord(o.DeletePath, v[0], kDeletePaths, "--delete-path", "email, lock, lock-fail or name"); },
     "DeleteAccountRoad", AppOptions::Repetition::Once, "--delete-account"},
    {"--shared-login", "", 0, "", "",
     "turn the shared login on; the player chooses it, signs in with the token another\n"
     "of the maker's apps published and confirms; a later start signs in with its copy",
     [](AppOptions& o, Values)
     {
         o.SharedLogin = true;
         return Result<void>::Ok();
     }},
    {"--shared-new-player", "", 0, "", "",
     "with --shared-login: the other app's account has no player in this game yet, so\n"
     "the player is asked to make one (the new-player screen) and confirms",
     [](AppOptions& o, Values)
     {
         // Does not turn SharedLogin on itself, unlike --delete-ticket with its parent flag; the
         // row names --shared-login as the option it goes with.
         o.SharedLoginNewPlayer = true;
         return Result<void>::Ok();
     },
     "SharedLoginRoad", AppOptions::Repetition::Once, "--shared-login"},
};

} // namespace

std::span<const AppOptions::Option> LoginOptions()
{
    // The span points into the static table, so it stays valid for the whole run and the caller
    // must not free or change anything.
    return kOptions;
}

} // namespace Ruvadi::App
