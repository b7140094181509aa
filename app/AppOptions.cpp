/*
 * Turns the command line into an AppOptions value or the first error met, and supplies the usage
 * text, the build kind and the default data folder. Parse walks the arguments once: flags without
 * a value set their fields and move on, two options take two values, and the remaining names are
 * checked against one list before their single value is read. The number parsers accept a text
 * only as a whole, so trailing characters make it invalid. The rule that depends on the build is
 * applied after the walk, when the full set of options is known.
 */
#include "app/AppOptions.h"

#include "core/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace Ruvadi::App
{
namespace
{

using Core::ErrorCode;
using Core::Result;

// The last frame a scripted step may name (the input script's own bound).
constexpr std::int64_t kMaxInputFrame = 1'000'000'000;

// Reads the --frames value, where 0 is allowed. The error carries the text as it was typed, so
// Parse can hand it on unchanged.
Result<std::int64_t> ParseFrames(std::string_view text)
{
    std::int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so the text counts only if ptr reached
    // its end: "12" gives 12, while "12x" stops at the x and fails. Leading spaces and a plus sign
    // fail through ec, as does a number too large for 64 bits; "-5" is read and then refused by
    // the sign test.
    if (text.empty() || ec != std::errc{} || ptr != text.data() + text.size() || value < 0)
        return Result<std::int64_t>::Fail(ErrorCode::InvalidInput,
                                          Core::Format("--frames needs a whole number of 0 or more, not '{0}'", text));
    return value;
}

// A whole decimal number of type T (an optional minus sign, no spaces); nothing for anything else.
template <class T> std::optional<T> ParseInteger(std::string_view text)
{
    T value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The range comes from T: for a 32-bit seed, "2147483648" is one too many, sets ec and is
    // refused instead of wrapping to a negative number.
    if (text.empty() || ec != std::errc{} || ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A whole number from 1 to max, digits only.
std::optional<std::int64_t> ParseFrameNumber(std::string_view text, std::int64_t max)
{
    std::int64_t frame = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frame);
    // from_chars would read a minus sign, yet such a number is 0 or less and falls to the lower
    // bound, which is what keeps this to digits only.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || frame < 1 || frame > max)
        return std::nullopt;
    return frame;
}

// Compares with the ASCII digits directly, so the locale plays no part and a negative char is
// simply no digit; std::isdigit has no defined result for one.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Plain decimal numbers only ("0.033", "1", ".5"): no sign, exponent, hexadecimal, "inf" or "nan", and no
// surrounding spaces, all of which strtod would take.
bool IsPlainDecimal(std::string_view text)
{
    const auto dot = text.find('.');
    const auto whole = text.substr(0, dot);
    // Without a dot the fraction has to be set empty by hand, because npos + 1 wraps to 0 and
    // substr would return the whole text again. A second dot stays in the fraction and fails the
    // digit test: "1.2.3" splits into "1" and "2.3". A lone "." leaves both parts empty and is
    // refused, since all_of alone accepts an empty range.
    const auto fraction = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    return (!whole.empty() || !fraction.empty()) && std::all_of(whole.begin(), whole.end(), IsDigit) &&
           std::all_of(fraction.begin(), fraction.end(), IsDigit);
}

Result<double> ParseSeconds(std::string_view text)
{
    // strtod reads up to a terminating zero, which a string_view doesn't promise, so it gets a
    // std::string of its own.
    const std::string copy(text);
    // Text that isn't a plain decimal becomes -1, which the range test refuses, so a bad form and
    // a bad range share one error. A run of digits long enough to overflow to infinity is refused
    // there too, while 0 and 10 themselves pass.
    const double value = IsPlainDecimal(text) ? std::strtod(copy.c_str(), nullptr) : -1.0;
    if (!std::isfinite(value) || value < 0 || value > 10)
        return Result<double>::Fail(ErrorCode::InvalidInput,
                                    Core::Format("--dt needs seconds between 0 and 10, not '{0}'", text));
    return value;
}

// WxH in whole pixels, each side from 1 to 16384.
// A side in pixels: 1 to at most `largest`, digits only.
std::optional<int> ParsePixels(std::string_view digits, int largest)
{
    // The limit of five digits keeps the sum below at 99999 or less, so int can't overflow before
    // the range test. Leading zeros count towards it: "00640" reads as 640, but "000640" is
    // refused.
    if (digits.empty() || digits.size() > 5 || !std::all_of(digits.begin(), digits.end(), IsDigit))
        return std::nullopt;
    int value = 0;
    // Builds the number from the left: "640" goes through 6, 64 and 640.
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value >= 1 && value <= largest ? std::optional<int>(value) : std::nullopt;
}

// The largest side of a render target.
constexpr int kMaxTargetSide = 8192;

// Splits at the first lower-case x and reads both sides by the same rule: "1080x2340" gives 1080
// and 2340. In "1080x2340x1" the second side is "2340x1", which isn't all digits, and in "1080x"
// it is empty, so both fail with the same message.
Result<std::pair<int, int>> ParseScreen(std::string_view text)
{
    const auto fail = [text]
    {
        return Result<std::pair<int, int>>::Fail(
            ErrorCode::InvalidInput,
            Core::Format("--screen needs WIDTHxHEIGHT in pixels from 1 to 16384, not '{0}'", text));
    };
    const auto cross = text.find('x');
    if (cross == std::string_view::npos)
        return fail();
    const auto width = ParsePixels(text.substr(0, cross), 16384);
    const auto height = ParsePixels(text.substr(cross + 1), 16384);
    if (!width || !height)
        return fail();
    return std::pair<int, int>(*width, *height);
}

} // namespace

// The preprocessor decides, so a given binary reports one kind; a macro that is 0 or undefined
// gives Release. Parse and RefusalIn take the kind as an argument instead of asking here, so the
// rules of either kind can be run in any binary.
AppOptions::BuildKind AppOptions::ThisBuild()
{
#if RUVADI_DEVELOPMENT_BUILD
    return BuildKind::Development;
#else
    return BuildKind::Release;
#endif
}

// Returns the reason why these options can't run in the given build, or nothing if they can. A
// development build refuses nothing here; any other refuses an editor run.
std::optional<std::string> AppOptions::RefusalIn(BuildKind build) const
{
    if (build == BuildKind::Development || !IsEditorRun())
        return std::nullopt;
    // A run can count as an editor run without the Editor flag, and then the message names the
    // developer login as the cause, so the user is pointed at the option to change.
    return Editor ? std::string("--editor needs a development build (configure with -DRUVADI_DEVELOPMENT_BUILD=ON)")
                  : std::string("--login developer is the editor run's login, which needs a development build "
                                "(configure with -DRUVADI_DEVELOPMENT_BUILD=ON)");
}

// Stops at the first bad argument and returns its error, so no partly filled options reach the
// caller. Fields that no argument names keep their defaults. When an option with a value is
// repeated, the later value overwrites the earlier one: "--frames 10 --frames 20" leaves 20.
Result<AppOptions> AppOptions::Parse(std::span<const std::string_view> args, BuildKind build)
{
    AppOptions options;
    // A build for players signs in as a guest unless told otherwise; the developer login is the editor's.
    if (build == BuildKind::Release)
        options.Login = "guest";
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h")
        {
            // The walk goes on, so a bad argument after --help still fails the parse. All the flag
            // does in here is lift the build's refusal at the end.
            options.Help = true;
            continue;
        }
        if (arg == "--editor")
        {
            options.Editor = true;
            continue;
        }
        if (arg == "--tween-demo")
        {
            options.TweenDemo = true;
            continue;
        }
        if (arg == "--ui-sample")
        {
            options.UiSample = true;
            continue;
        }
        if (arg == "--download-all")
        {
            options.DownloadAll = true;
            continue;
        }
        if (arg == "--support-faq" || arg == "--delete-ticket")
        {
            options.SupportFaq = true;
            // Either option opens the FAQ, but only --delete-ticket asks for the ticket. The or
            // keeps an earlier --delete-ticket when --support-faq follows it; a plain assignment
            // would set the field back to false.
            options.DeleteTicket = options.DeleteTicket || arg == "--delete-ticket";
            continue;
        }
        if (arg == "--delete-account")
        {
            options.DeleteAccount = true;
            continue;
        }
        if (arg == "--shared-login")
        {
            options.SharedLogin = true;
            continue;
        }
        if (arg == "--dev-panels")
        {
            options.DevPanels = true;
            continue;
        }
        if (arg == "--dump-post-fx")
        {
            // Both values must exist before args[i + 2] is read: with the option at index 3, the
            // last value is at index 5 and at least 6 arguments are needed. A shortage is reported
            // as Truncated, apart from the InvalidInput of a badly formed value.
            if (i + 2 >= args.size())
                return Result<AppOptions>::Fail(ErrorCode::Truncated, "--dump-post-fx needs a width and a height");
            const auto width = ParsePixels(args[i + 1], kMaxTargetSide);
            const auto height = ParsePixels(args[i + 2], kMaxTargetSide);
            if (!width || !height)
                return Result<AppOptions>::Fail(
                    ErrorCode::InvalidInput,
                    Core::Format("--dump-post-fx needs two pixel sizes of 1 to 8192, not '{0} {1}'", args[i + 1],
                                 args[i + 2]));
            options.DumpPostFx = std::make_pair(*width, *height);
            // Steps over the two values; the loop's own increment then moves on to the next
            // option.
            i += 2;
            continue;
        }
        if (arg == "--pool-draws")
        {
            if (i + 2 >= args.size())
                return Result<AppOptions>::Fail(ErrorCode::Truncated, "--pool-draws needs a seed and a count");
            const auto seed = ParseInteger<std::int32_t>(args[i + 1]);
            const auto count = ParseInteger<std::int64_t>(args[i + 2]);
            // The seed may be any 32-bit number, negative ones included. The count is read as 64
            // bits and may be 0, but not less.
            if (!seed || !count || *count < 0)
                return Result<AppOptions>::Fail(
                    ErrorCode::InvalidInput,
                    Core::Format("--pool-draws needs a seed and a count of 0 or more, not '{0} {1}'", args[i + 1],
                                 args[i + 2]));
            options.PoolDrawsAsked = AppOptions::PoolDraws{*seed, *count};
            i += 2;
            continue;
        }
        // Checking the name before looking for a value lets an unknown last argument be reported
        // as unknown and not as lacking a value. A new option with one value needs an entry here
        // and a branch below: without the entry it is refused, and with the entry alone it would
        // fall to the last else and be stored as the data folder.
        if (arg != "--frames" && arg != "--dt" && arg != "--data-dir" && arg != "--plugin-dir" && arg != "--login" &&
            arg != "--input" && arg != "--screen" && arg != "--scenario" && arg != "--link" && arg != "--screenshot" &&
            arg != "--screenshot-frame" && arg != "--camera-image" && arg != "--dump" && arg != "--pool-fight" &&
            arg != "--quest" && arg != "--switch-reality" && arg != "--fight" && arg != "--qr" && arg != "--back-key" &&
            arg != "--content-fault" && arg != "--test-scene" && arg != "--delete-path")
            return Result<AppOptions>::Fail(ErrorCode::InvalidInput, Core::Format("unknown option '{0}'", arg));
        if (i + 1 >= args.size())
            return Result<AppOptions>::Fail(ErrorCode::Truncated, Core::Format("{0} needs a value", arg));
        // Takes the value and moves past it, so the loop goes on at the argument after it. A value
        // that looks like an option is still a value: in "--input --help" the file name is
        // "--help" and the help isn't asked for.
        const std::string_view value = args[++i];
        if (arg == "--frames")
        {
            auto frames = ParseFrames(value);
            // The parser's result holds another type than this method's, so only its error is
            // passed on, with the message already made.
            if (!frames)
                return frames.Error();
            options.Frames = *frames;
        }
        else if (arg == "--dt")
        {
            auto seconds = ParseSeconds(value);
            if (!seconds)
                return seconds.Error();
            options.FrameSeconds = *seconds;
        }
        else if (arg == "--plugin-dir")
        {
            if (value.empty())
                return Result<AppOptions>::Fail(ErrorCode::InvalidInput, "--plugin-dir needs a folder");
            options.PluginDir = std::string(value);
        }
        else if (arg == "--input")
        {
            if (value.empty())
                return Result<AppOptions>::Fail(ErrorCode::InvalidInput, "--input needs a file");
            options.InputFile = std::string(value);
        }
        else if (arg == "--camera-image")
        {
            if (value.empty())
                return Result<AppOptions>::Fail(ErrorCode::InvalidInput, "--camera-image needs a file");
            options.CameraImage = std::string(value);
        }
        else if (arg == "--screen")
        {
            const auto screen = ParseScreen(value);
            if (!screen)
                return screen.Error();
            // Width and height are set as a pair; ApplyScreenOption acts only when both are
            // present.
            options.ScreenWidth = screen->first;
            options.ScreenHeight = screen->second;
        }
        else if (arg == "--screenshot")
        {
            if (value.empty())
                return Result<AppOptions>::Fail(ErrorCode::InvalidInput, "--screenshot needs a file");
            options.ScreenshotFile = std::string(value);
        }
        else if (arg == "--screenshot-frame")
        {
            // Bounded only by the 64-bit range, unlike --back-key, which stops at 1,000,000,000.
            // The frame is kept even if no --screenshot names a file.
            const auto frame = ParseFrameNumber(value, std::numeric_limits<std::int64_t>::max());
            if (!frame)
                return Result<AppOptions>::Fail(
                    ErrorCode::InvalidInput,
                    Core::Format("--screenshot-frame needs a frame number of 1 or more, not '{0}'", value));
            options.ScreenshotFrame = *frame;
        }
        else if (arg == "--qr")
        {
            if (value.empty())
                return Result<AppOptions>::Fail(ErrorCode::InvalidInput, "--qr needs a text");
            options.Qr = std::string(value);
        }
        else if (arg == "--back-key")
        {
            const auto frame = ParseFrameNumber(value, kMaxInputFrame);
            if (!frame)
                return Result<AppOptions>::Fail(
                    ErrorCode::InvalidInput,
                    Core::Format("--back-key needs a frame number from 1 to {0}, not '{1}'", kMaxInputFrame, value));
            options.BackKeyFrame = *frame;
        }
        else if (arg == "--login")
        {
            // The match is exact, so "Guest" is refused. "developer" passes here in either build,
            // because the build is judged after the loop.
            if (value != "developer" && value != "guest" && value != "google" && value != "facebook" &&
                value != "kidsafe" && value != "none")
                return Result<AppOptions>::Fail(
                    ErrorCode::InvalidInput,
                    Core::Format("--login is developer, guest, google, facebook, kidsafe or none, not '{0}'", value));
            options.Login = std::string(value);
        }
        else if (arg == "--scenario")
        {
            // The accepted names come from kScenarios, while the message and the usage text spell
            // them out, so a new scenario has to be added in those places too.
            if (std::find(kScenarios.begin(), kScenarios.end(), value) == kScenarios.end())
                return Result<AppOptions>::Fail(
                    ErrorCode::InvalidInput,
                    Core::Format("--scenario is outage, logout, ccs-offline, ccs-upgrade, ccs-garbage or no-prompt, "
                                 "not '{0}'",
                                 value));
            options.Scenario = std::string(value);
        }
        else if (arg == "--test-scene")
        {
            // As with the scenarios, the table decides what is accepted and the message repeats
            // its names by hand.
            if (std::find(kTestScenes.begin(), kTestScenes.end(), value) == kTestScenes.end())
                return Result<AppOptions>::Fail(
                    ErrorCode::InvalidInput,
                    Core::Format("--test-scene is viewer, navigation, cloth or blendshapes, not '{0}'", value));
            options.TestScene = std::string(value);
        }
        else if (arg == "--dump")
        {
            if (value != "roster")
                return Result<AppOptions>::Fail(ErrorCode::InvalidInput,
                                                Core::Format("--dump is roster, not '{0}'", value));
            options.Dump = std::string(value);
        }
        else if (arg == "--pool-fight")
        {
            // Uses the same 32-bit reading as the seed of --pool-draws, so a seed accepted by one
            // is accepted by the other.
            const auto seed = ParseInteger<std::int32_t>(value);
            if (!seed)
                return Result<AppOptions>::Fail(ErrorCode::InvalidInput,
                                                Core::Format("--pool-fight needs a seed, not '{0}'", value));
            options.PoolFightSeed = *seed;
        }
        else if (arg == "--quest" || arg == "--switch-reality")
        {
            // The two options share this check, and arg fills in the name for the message. The
            // conditional below then picks the field that the value is written to.
            if (value.empty())
                return Result<AppOptions>::Fail(ErrorCode::InvalidInput, Core::Format("{0} needs a name", arg));
            (arg == "--quest" ? options.Quest : options.SwitchReality) = std::string(value);
        }
        else if (arg == "--fight")
        {
            if (value.empty())
                return Result<AppOptions>::Fail(ErrorCode::InvalidInput, "--fight needs a fight template's name");
            options.Fight = std::string(value);
        }
        else if (arg == "--content-fault")
        {
            if (value != "stall" && value != "error" && value != "damaged")
                return Result<AppOptions>::Fail(
                    ErrorCode::InvalidInput,
                    Core::Format("--content-fault is stall, error or damaged, not '{0}'", value));
            options.ContentFault = std::string(value);
        }
        else if (arg == "--delete-path")
        {
            // Stored whether or not --delete-account is given, so the two may come in either order
            // and this option alone doesn't ask for a deletion.
            if (value != "email" && value != "lock" && value != "name")
                return Result<AppOptions>::Fail(ErrorCode::InvalidInput,
                                                Core::Format("--delete-path is email, lock or name, not '{0}'", value));
            options.DeletePath = std::string(value);
        }
        else if (arg == "--link")
        {
            // Only the provider's name is checked; Parse doesn't compare it with the login that
            // was chosen.
            if (value != "google" && value != "facebook")
                return Result<AppOptions>::Fail(ErrorCode::InvalidInput,
                                                Core::Format("--link is google or facebook, not '{0}'", value));
            options.Link = std::string(value);
        }
        else
        {
            // The list of names above leaves only --data-dir for this branch. An empty folder is
            // refused instead of being taken as a wish for the default.
            if (value.empty())
                return Result<AppOptions>::Fail(ErrorCode::InvalidInput, "--data-dir needs a folder");
            options.DataDir = std::string(value);
        }
    }
    // Asked once all arguments are read, since a later option can change the answer. Help goes
    // first: a release build given "--editor --help", in either order, still parses, so the usage
    // text can be shown.
    if (const auto refusal = options.RefusalIn(build); refusal && !options.Help)
        return Result<AppOptions>::Fail(ErrorCode::InvalidInput, *refusal);
    return options;
}

// The text is one literal, joined from its pieces at compile time. Its option names, limits and
// defaults are written by hand, so a change in Parse or in a field's default needs the same change
// here. It ends without a line break, which is left to the caller.
std::string AppOptions::Usage()
{
    return "usage: ruvadi [--frames N] [--dt SECONDS] [--data-dir DIR] [--plugin-dir DIR]\n"
           "              [--login developer|guest|google|facebook|kidsafe|none] [--link google|facebook]\n"
           "              [--scenario NAME] [--dump roster] [--editor] [--input FILE] [--screen WxH]\n"
           "              [--tween-demo] [--ui-sample] [--screenshot FILE [--screenshot-frame N]]\n"
           "              [--camera-image FILE] [--support-faq] [--delete-ticket] [--pool-draws SEED N]\n"
           "              [--pool-fight SEED] [--quest NAME] [--switch-reality ID] [--fight NAME] [--qr TEXT]\n"
           "              [--back-key FRAME] [--download-all] [--content-fault stall|error|damaged] [--dev-panels]\n"
           "              [--dump-post-fx W H] [--test-scene viewer|navigation|cloth|blendshapes]\n"
           "              [--delete-account [--delete-path email|lock|name]] [--shared-login] [--help]\n"
           "  --frames N        the most frames to run (default 1800); the run stops 150 frames after the\n"
           "                    landing (none: after the provider choice)\n"
           "  --dt SECONDS      fixed frame time of the headless clock (default 0.0333)\n"
           "  --data-dir DIR    folder for preferences and caches (default $XDG_DATA_HOME/ruvadi)\n"
           "  --plugin-dir DIR  folder of libCorvaneLabsPlugin.so (default: beside the executable)\n"
           "  --login KIND      developer (token from RUVADI_DEV_TOKEN; implies --editor), guest, google\n"
           "                    (on a local server the developer login), facebook (on its fake), kidsafe (the\n"
           "                    kid-safe service's fixture child), or none (stops at the provider choice)\n"
           "                    (default: developer in a development build, else guest); a start with cached\n"
           "                    credentials signs in with them, unless none\n"
           "  --link PROVIDER   after a guest login, link google or facebook to the account and sign in with it\n"
           "  --scenario NAME   outage: every game call fails for the first 10 s of the run; logout: log out once\n"
           "                    signed in and sign in again after the restart; ccs-offline: the configuration\n"
           "                    service answers OFFLINE once; ccs-upgrade: it asks for a client upgrade;\n"
           "                    ccs-garbage: its answer is not JSON; no-prompt: the location prompt is never\n"
           "                    accepted\n"
           "  --dump roster     once every system is up, one line per hero with its level, shards and figures\n"
           "  --editor          the desktop development run (development builds only)\n"
           "  --tween-demo      run the engine alone with the tween demo (frame time from --dt)\n"
           "  --input FILE      play the scripted input of the file (grammar in docs/EngineUI.md)\n"
           "  --screen WxH      the screen in pixels (default 1080x2340)\n"
           "  --ui-sample       run the engine's UI sample alone (120 frames unless --frames is given)\n"
           "  --screenshot FILE write the screen as a PNG at the run's last frame (or at --screenshot-frame N)\n"
           "  --camera-image F  the device camera shows the still image of the PNG or JPEG file\n"
           "  --support-faq     open the support desk's FAQ once the player is logged in\n"
           "  --delete-ticket   then file a development delete-account ticket (implies --support-faq)\n"
           "  --pool-draws SEED N  print the first N draws of the pooled fights' generator for SEED and exit\n"
           "  --pool-fight SEED once landed, fill the faction-base fight from its pools with SEED and print its\n"
           "                    enemies, environment and difficulty\n"
           "  --quest NAME      once landed, add the quest giver NAME from a spawn, play its task and claim it\n"
           "  --switch-reality ID  once landed, switch to the alternate reality ID\n"
           "  --fight NAME      once the game has landed, build fight NAME from the templates and play it\n"
           "  --qr TEXT         once the QR service is up, write the text as a code and read it back from the\n"
           "                    code turned a quarter and inverted, on a scan thread (no login needed)\n"
           "  --back-key FRAME  press the system back key in that frame and print the event it sends\n"
           "  --download-all    once the asset loader is up, download every content bundle not yet cached\n"
           "  --content-fault F the content store stalls, fails (500) or damages every answer for one bundle\n"
           "  --dev-panels      print one pass of each developer panel once every system is up\n"
           "  --delete-account  once landed, ask for the account's deletion, answer its screens, then log out and\n"
           "                    sign in again\n"
           "  --delete-path P   how the player proves the account: email (an address on file), lock (the\n"
           "                    device lock) or name (types the code name; the default)\n"
           "  --shared-login    turn the shared login on; the player chooses it, signs in with the token another\n"
           "                    of the maker's apps published and confirms; a later start signs in with its copy\n"
           "  --dump-post-fx W H  print the command buffers and shader values of a W x H camera's post-processing\n"
           "  --test-scene NAME build a developer test scene (viewer, navigation, cloth or blendshapes), play its\n"
           "                    script and print what its scripts change (no login needed; docs/DevScenes.md)\n"
           "  --help            this text";
}

// Tries XDG_DATA_HOME, then HOME, then a name relative to the working directory. A variable that
// is set but empty counts as unset; otherwise an empty XDG_DATA_HOME would give "/ruvadi" at the
// root of the file system. With XDG_DATA_HOME as "/srv/data" the result is "/srv/data/ruvadi".
// Only the path is built here; no folder is created.
std::string AppOptions::DefaultDataDir()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::string(xdg) + "/ruvadi";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::string(home) + "/.local/share/ruvadi";
    return "ruvadi-data";
}

} // namespace Ruvadi::App
