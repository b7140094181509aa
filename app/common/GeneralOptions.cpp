/*
 * Checks the values of the options any run may use and stores them. Each row of the table joins an
 * option's name and help text to a function that reads the raw text and either returns a refusal
 * or writes the result into the AppOptions it is handed. Frame counts, seconds, screen sizes and
 * language names go through the parsers of this file; paths, words and plain texts go through
 * those of OptionValues. Callers reach the rows through the span that GeneralOptions returns.
 */
#include "app/common/GeneralOptions.h"

#include "app/common/OptionValues.h"
#include "core/Format.h"
#include "engine/SystemLanguage.h"
#include "engine/render/RenderSurface.h"
#include "ui/framework/text/Culture.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace Ruvadi::App
{
namespace
{

using Core::ErrorCode;
using Core::Result;
using namespace OptionValues;

// The words a refusal offers, as a sentence says them: "a, b or c".
std::string WordList(std::span<const std::string_view> words)
{
    std::string said;
    for (std::size_t index = 0; index < words.size(); ++index)
    {
        // The separator goes in front of each word but the first, and the last word gets " or ".
        // With three words, index 1 adds ", " and index 2 adds " or ", which gives "a, b or c". A
        // single word stands alone, and an empty list gives an empty text.
        if (index > 0)
            said += index + 1 == words.size() ? " or " : ", ";
        said += words[index];
    }
    return said;
}

// The most frames a picture may follow its --screenshot-on line by (an hour of frames at 30 a second).
constexpr std::int64_t kMaxScreenshotAfter = 108'000;

// The engine's language of a name as its list spells it, compared without case; none for another name.
std::optional<std::int32_t> DeviceLanguageIndex(std::string_view name)
{
    // Folds the ASCII letters only, so the comparison does not depend on the process's locale.
    // Other bytes must match exactly.
    const auto lower = [](char c)
    {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    for (std::size_t index = 0; index < Engine::kSystemLanguageNames.size(); ++index)
    {
        const std::string_view known = Engine::kSystemLanguageNames[index];
        // The sizes are compared first because this form of std::equal takes no end for the second
        // range: with a shorter name it would read past the name's end. It also keeps a mere
        // prefix such as "eng" from matching.
        if (known.size() == name.size() &&
            std::equal(known.begin(), known.end(), name.begin(), [&](char a, char b) { return lower(a) == lower(b); }))
            return static_cast<std::int32_t>(index);
    }
    return std::nullopt;
}

// Reads the whole text as one decimal number. Zero is allowed here, unlike in ParseFrameNumber,
// which starts at 1.
Result<std::int64_t> ParseFrames(std::string_view text)
{
    std::int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The pointer check refuses trailing text: "12x" parses as 12 but stops at the 'x', which is
    // not the end. A number too large for 64 bits comes back with an error code, and a minus sign
    // parses but fails the test for a negative value.
    if (text.empty() || ec != std::errc{} || ptr != text.data() + text.size() || value < 0)
        return Result<std::int64_t>::Fail(
            ErrorCode::InvalidInput, Core::Format("--frames needs a whole number of 0 or more, not '{0}'", Echo(text)));
    return value;
}

Result<double> ParseSeconds(std::string_view text)
{
    // PlainDecimal gives -1 for a malformed text, so the range check below refuses bad spelling
    // and bad values alike. A digit string too long for a double becomes infinite and fails the
    // finite test.
    const double value = PlainDecimal(text);
    // No frame time is no clock: nothing would ever time out, retry or end.
    if (!std::isfinite(value) || value <= 0 || value > 10)
        return Result<double>::Fail(ErrorCode::InvalidInput,
                                    Core::Format("--dt needs seconds above 0 and at most 10, not '{0}'", Echo(text)));
    return value;
}

// Splits the text at the first lower-case 'x' and reads each half as a side. "1080x2340" splits at
// position 4 into 1080 and 2340.
Result<std::pair<int, int>> ParseScreen(std::string_view text)
{
    // A missing 'x', a malformed side and a side out of range all get this one message, which
    // states the full form and the limit.
    const auto fail = [text]
    {
        return Result<std::pair<int, int>>::Fail(
            ErrorCode::InvalidInput,
            Core::Format("--screen needs WIDTHxHEIGHT in pixels, each side from 1 to {0} (the renderer's largest), "
                         "not '{1}'",
                         Engine::kMaxSurfaceSide, Echo(text)));
    };
    const auto cross = text.find('x');
    if (cross == std::string_view::npos)
        return fail();
    // The screen is what the renderer draws and a screenshot shows: no larger than its largest target.
    const auto width = ParsePixels(text.substr(0, cross), Engine::kMaxSurfaceSide);
    // The second half runs to the end of the text, so in "1080x2340x1" it is "2340x1", and
    // ParsePixels refuses it for the 'x'. An empty half, as in "1080x", is refused too.
    const auto height = ParsePixels(text.substr(cross + 1), Engine::kMaxSurfaceSide);
    if (!width || !height)
        return fail();
    return std::pair<int, int>(*width, *height);
}

// The accepted words, matched exactly and with case. The refusal and the help text of --login
// spell the same words out by hand, so a word added here must be added there as well.
constexpr std::array<std::string_view, 6> kLogins = {"developer", "guest", "google", "facebook", "kidsafe", "none"};
// The --link row repeats these words in its refusal and help text, which have to change together
// with this list.
constexpr std::array<std::string_view, 2> kLinks = {"google", "facebook"};
constexpr std::array<std::string_view, 1> kDumps = {"roster"};

// One row an option: its name, a short form (empty when it has none), the number of values it
// takes, their placeholder and, after a further text, the help and the function that applies it. A
// row that takes one value reads v[0] without looking at the size of the span, so the count in the
// row and the use of v must agree. The functions capture nothing and work only on the options
// object passed in.
const AppOptions::Option kOptions[] = {
    {"--frames", "", 1, "N", "",
     "the most frames to run (default 1800, and for --scenario ccs-offline the frames\n"
     "of its 60 s retry on top, for --scenario recentre those of its 10 s and its walk,\n"
     "for --scenario drive those of its 10 s and its drive, for --walk-to those of\n"
     "its longest walk, for --play-seconds those of its seconds); the run stops 150\n"
     "frames after the landing (none: after the provider choice)",
     [](AppOptions& o, Values v) -> Result<void>
     {
         auto frames = ParseFrames(v[0]);
         if (!frames)
             return frames.Error();
         // Reached only with a valid count, so a refused value leaves the earlier or default count
         // in place.
         o.Frames = *frames;
         return Result<void>::Ok();
     }},
    {"--dt", "", 1, "SECONDS", "", "fixed frame time of the headless clock, above 0 (default 0.0333)",
     [](AppOptions& o, Values v) -> Result<void>
     {
         auto seconds = ParseSeconds(v[0]);
         if (!seconds)
             return seconds.Error();
         o.FrameSeconds = *seconds;
         // Records that the time was given, because the number alone cannot tell an explicit --dt
         // from the default when the two are equal.
         o.FrameSecondsGiven = true;
         return Result<void>::Ok();
     }},
    {"--data-dir", "", 1, "DIR", "", "folder for preferences and caches (default $XDG_DATA_HOME/ruvadi)",
     [](AppOptions& o, Values v)
     {
         // SetPath checks the length and that the text is not empty; it does not look at the disk.
         // A folder that does not exist therefore passes here.
         return SetPath(o.DataDir, v[0], "--data-dir", "a folder");
     }},
    {"--plugin-dir", "", 1, "DIR", "", "folder of libCorvaneLabsPlugin.so (default: beside the executable)",
     [](AppOptions& o, Values v)
     {
         return SetPath(o.PluginDir, v[0], "--plugin-dir", "a folder");
     }},
    {"--login", "", 1, "KIND", "",
     "developer (token from RUVADI_DEV_TOKEN; implies --editor), guest, google (on\n"
     "its fake, an editor run with the desktop's token), facebook (on its fake),\n"
     "kidsafe (the kid-safe service's fixture child), or none (stops at the provider\n"
     "choice) (default: developer in a development build, else guest); a start with\n"
     "cached credentials signs in with them (a cached developer login only in an\n"
     "editor run), unless none",
     [](AppOptions& o, Values v)
     {
         // Only the word is stored here. What a login implies, such as the editor run for
         // developer, is not set by this row.
         return SetWord(o.Login, v[0], kLogins, "--login", "developer, guest, google, facebook, kidsafe or none");
     }},
    {"--link", "", 1, "PROVIDER", "",
     "after a guest login, once landed, link google or facebook to the account and sign in with it",
     [](AppOptions& o, Values v)
     {
         return SetWord(o.Link, v[0], kLinks, "--link", "google or facebook");
     }},
    {"--scenario", "", 1, "NAME", "",
     "outage: every game call fails for the first 10 s of the run; logout: log out once\n"
     "signed in and sign in again after the restart; ccs-offline: the configuration\n"
     "service answers OFFLINE once; ccs-upgrade: it asks for a client upgrade;\n"
     "ccs-garbage: its answer is not JSON; no-prompt: the location prompt is never\n"
     "accepted; toast: the player holds a quest toast, shown once landed and the\n"
     "popups are through; level-up: consuming the hero level-up message awards\n"
     "50 Credits and a Medkit; settings-fail: the player settings call fails;\n"
     "store-fail: no store catalogue answer parses;\n"
     "recentre: 10 s after the landing the device walks 1,100 m north, 10 m a frame,\n"
     "and the run goes on until the walk has ended and no map tile waits to be built;\n"
     "drive: 10 s after the landing the device drives 1,200 m north at 20 m/s while its\n"
     "compass turns from north to east over 10 s, and the run goes on until the drive\n"
     "has ended; base-clock-skew: the faction base's health update pushed once its\n"
     "landing screen is up is dated 2 minutes ahead of the device's clock;\n"
     "start-combat-refused: every start-combat call answers ERR; start-combat-down:\n"
     "every start-combat call fails in transport; resolve-down: every resolve-combat\n"
     "call fails in transport; heroic-choice-refused: the next heroic choice resolve\n"
     "answers ERR; heroic-choice-down: it fails in transport; social-banned: the social\n"
     "service answers its third call ACCESS_DENIED; first-onboarding: the social\n"
     "service's player has completed none of the social introductions yet (the\n"
     "fixture's has seen the friend list's); ua-opt-out: once the attribution SDK\n"
     "has started, the telemetry settings give the player's external id as OPT_OUT;\n"
     "ar-reject: the object store rejects the AR upload's chunk 1 once; gps-lost: once\n"
     "landed, the device has no location fix for 12 s, and the run goes on until the\n"
     "bad-signal prompt has opened and the next fix has closed it; stridelink-declined:\n"
     "the StrideLink tracker's first dialog answers Canceled; newsfeed-status-9:\n"
     "the marketing newsfeed's first fetch fails with RPC status 9 (AuthenticationError);\n"
     "newsfeed-channel-3: its first fetch carries one more post on channel 3, which no\n"
     "client knows; under-age (with --login none): the new player gives the age gate a\n"
     "birth date 10 years back and is turned away; the run stops 150 frames later;\n"
     "slow-cinematic: every load of a cutscene of the content by its id completes\n"
     "60 frames (2 s) late",
     [](AppOptions& o, Values v)
     {
         // The refusal names the list it checks against, so that no scenario goes missing from it.
         static const std::string kSaid = WordList(AppOptions::kScenarios);
         // kSaid is built on the first use of the option and kept from then on. The same list is
         // used for the check and for the message, so a new scenario needs no second list here,
         // only its lines in the help text above.
         return SetWord(o.Scenario, v[0], AppOptions::kScenarios, "--scenario", kSaid);
     }},
    {"--dump", "", 1, "roster", "", "once every system is up, one line per hero with its level, shards and figures",
     [](AppOptions& o, Values v)
     {
         // The list holds a single word, so any other text is refused with "--dump is roster" and
         // the value given.
         return SetWord(o.Dump, v[0], kDumps, "--dump", "roster");
     }},
    {"--editor", "", 0, "", "", "the desktop development run (development builds only)",
     [](AppOptions& o, Values)
     {
         // A flag without a value: its count is 0, so v is left unnamed and must not be read.
         o.Editor = true;
         return Result<void>::Ok();
     }},
    {"--input", "", 1, "FILE", "", "play the scripted input of the file (grammar in docs/EngineUI.md)",
     [](AppOptions& o, Values v)
     {
         // Only the path is kept. The script is neither opened nor parsed here, so a mistake
         // inside the file does not show as a refusal of this option.
         return SetPath(o.InputFile, v[0], "--input", "a file");
     }},
    {"--screen", "", 1, "WxH", "", "the screen in pixels, no side above the renderer's largest (default 1080x2340)",
     [](AppOptions& o, Values v) -> Result<void>
     {
         const auto screen = ParseScreen(v[0]);
         if (!screen)
             return screen.Error();
         // Both sides are written after the whole text has passed, so a refusal cannot leave a new
         // width beside an old height.
         o.ScreenWidth = screen->first;
         o.ScreenHeight = screen->second;
         return Result<void>::Ok();
     }},
    {"--screenshot", "", 1, "FILE", "",
     "write the screen as a PNG at the run's last frame (or at --screenshot-frame N), as\n"
     "a new file or over an earlier PNG (nothing else is replaced)",
     [](AppOptions& o, Values v)
     {
         // The name is checked as a path only, with no look at its ending or at a file that may
         // already be there.
         return SetPath(o.ScreenshotFile, v[0], "--screenshot", "a file");
     }},
    {"--ui-dump", "", 1, "FILE", "",
     "write what the screen shows at --screenshot's frame (or the last) as JSON lines, one\n"
     "per graphic drawn, as a new file or over an earlier dump (checked by scripts/ui-check)",
     [](AppOptions& o, Values v)
     {
         return SetPath(o.UiDumpFile, v[0], "--ui-dump", "a file");
     }},
    {"--screenshot-frame",
     "",
     1,
     "N",
     "",
     "the frame of --screenshot's picture and --ui-dump's dump (1 or more)",
     [](AppOptions& o, Values v)
     {
         // The limit is the largest 64-bit number, so in effect only the lower bound of 1 counts.
         // "0", "-3" and "5a" all give nothing and are refused.
         const auto frame = ParseFrameNumber(v[0], std::numeric_limits<std::int64_t>::max());
         if (!frame)
             return Bad(Core::Format("--screenshot-frame needs a frame number of 1 or more, not '{0}'", Echo(v[0])));
         o.ScreenshotFrame = *frame;
         return Result<void>::Ok();
     },
     {},
     AppOptions::Repetition::Once,
     "--screenshot --ui-dump"},
    {"--screenshot-on",
     "",
     1,
     "TEXT",
     "",
     "take --screenshot's picture (and --ui-dump's dump) at the end of the frame in which\n"
     "the first line beginning with TEXT was printed (the run's last frame when none was)",
     [](AppOptions& o, Values v)
     { return SetText(o.ScreenshotOn, v[0], "--screenshot-on", "the text a printed line begins with"); },
     {},
     AppOptions::Repetition::Once,
     "--screenshot --ui-dump"},
    {"--screenshot-after",
     "",
     1,
     "N",
     "",
     "take --screenshot-on's picture N frames after the line's frame (0 or more)",
     [](AppOptions& o, Values v)
     {
         // ParseFrameNumber starts at 1 and so gives nothing for "0", which is valid here. The
         // text is therefore compared with "0" separately: "0" goes on, while "-1", "00" and
         // "108001" are refused.
         const auto frames = ParseFrameNumber(v[0], kMaxScreenshotAfter);
         if (!frames && v[0] != "0")
             return Bad(Core::Format("--screenshot-after needs a frame count of 0 to {0}, not '{1}'",
                                     kMaxScreenshotAfter, Echo(v[0])));
         // The only accepted text without a number is "0", so the fallback of 0 is its value and
         // not a cover for bad input.
         o.ScreenshotAfter = frames.value_or(0);
         return Result<void>::Ok();
     },
     {},
     AppOptions::Repetition::Once,
     "--screenshot-on"},
    {"--camera-image", "", 1, "F", "", "the device camera shows the still image of the PNG or JPEG file",
     [](AppOptions& o, Values v)
     {
         return SetPath(o.CameraImage, v[0], "--camera-image", "a file");
     }},
    {"--hour", "", 1, "H", "", "the device's local time starts at H o'clock (0 to 23) of its day",
     [](AppOptions& o, Values v)
     {
         // ParseInteger takes a minus sign, so the range needs its lower bound as well: "-1"
         // parses and is refused by it. "07" is read as 7, and "7.5" is refused because parsing
         // stops at the dot.
         const auto hour = ParseInteger<int>(v[0]);
         if (!hour || *hour < 0 || *hour > 23)
             return Bad(Core::Format("--hour needs a whole hour from 0 to 23, not '{0}'", Echo(v[0])));
         o.Hour = *hour;
         return Result<void>::Ok();
     }},
    {"--culture", "", 1, "NAME", "",
     "the culture of the texts' numbers and case rules: invariant (the default), en-US,\n"
     "en-GB, de-DE, fr-FR, es-ES or it-IT",
     [](AppOptions& o, Values v)
     {
         // An empty text is refused before FromName is asked, so it cannot pass as a culture. The
         // names in the message are written by hand and do not follow a change in what FromName
         // knows.
         if (v[0].empty() || !UI::Framework::Text::Culture::FromName(v[0]))
             return Bad(Core::Format("--culture is a culture the texts know (invariant, en-US, en-GB, de-DE, fr-FR, "
                                     "es-ES or it-IT), not '{0}'",
                                     Echo(v[0])));
         // The default culture is kept as an empty field, so naming "invariant" stores the empty
         // text and not the word. Any other name is stored as typed.
         o.Culture = v[0] == "invariant" ? std::string() : std::string(v[0]);
         return Result<void>::Ok();
     }},
    {"--device-language", "", 1, "NAME", "",
     "the device's system language, as the platform libraries' screens read it: english,\n"
     "thai, ... (the engine's language names, any case); the headless host reports none",
     [](AppOptions& o, Values v)
     {
         // Gives the position in the engine's list, so "Thai" and "thai" lead to the same number.
         const auto index = DeviceLanguageIndex(v[0]);
         if (!index)
             return Bad(Core::Format("--device-language is one of the engine's language names (english, thai, "
                                     "...), not '{0}'",
                                     Echo(v[0])));
         // The index is stored, not the name, so its meaning depends on the order of
         // kSystemLanguageNames.
         o.DeviceLanguage = *index;
         return Result<void>::Ok();
     }},
    {"--help", "-h", 0, "", "", "this text",
     [](AppOptions& o, Values)
     {
         // Only sets the flag and succeeds; printing the text is left to whoever reads the
         // options.
         o.Help = true;
         return Result<void>::Ok();
     }},
};

} // namespace

// The span views the static table, so nothing is copied and it stays valid for the rest of the
// run.
std::span<const AppOptions::Option> GeneralOptions()
{
    return kOptions;
}

} // namespace Ruvadi::App
