#include "app/common/AppOptions.h"

#include "boot/services/QRCodeManager.h"
#include "core/Format.h"
#include "core/Utf8.h"
#include "core/constants/FightingStyleType.h"
#include "engine/render/RenderSurface.h"
#include "ui/framework/text/Culture.h"
#include "ui/framework/text/TextEnums.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Core::ErrorCode;
using Core::Result;

// The last frame a scripted step may name (the input script's own bound).
constexpr std::int64_t kMaxInputFrame = 1'000'000'000;
// The most frames a picture may follow its --screenshot-on line by (an hour of frames at 30 a second).
constexpr std::int64_t kMaxScreenshotAfter = 108'000;

// The longest part of a value an error echoes: enough for a path, and a whole pasted file is not printed.
constexpr std::size_t kMaxEchoedBytes = 256;

std::string Echo(std::string_view value)
{
    return Core::OneLineText(value, kMaxEchoedBytes);
}

Result<std::int64_t> ParseFrames(std::string_view text)
{
    std::int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || ptr != text.data() + text.size() || value < 0)
        return Result<std::int64_t>::Fail(
            ErrorCode::InvalidInput, Core::Format("--frames needs a whole number of 0 or more, not '{0}'", Echo(text)));
    return value;
}

// A whole decimal number of type T (an optional minus sign, no spaces); nothing for anything else.
template <class T> std::optional<T> ParseInteger(std::string_view text)
{
    T value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A whole number from 1 to max, digits only.
std::optional<std::int64_t> ParseFrameNumber(std::string_view text, std::int64_t max)
{
    std::int64_t frame = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frame);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || frame < 1 || frame > max)
        return std::nullopt;
    return frame;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Letters, digits and '_' only, as template and hero keys are written (an empty text is one too).
bool IsWord(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Plain decimal numbers only ("0.033", "1", ".5"): no sign, exponent, hexadecimal, "inf" or "nan", and no
// surrounding spaces, all of which strtod would take.
bool IsPlainDecimal(std::string_view text)
{
    const auto dot = text.find('.');
    const auto whole = text.substr(0, dot);
    const auto fraction = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    return (!whole.empty() || !fraction.empty()) && std::all_of(whole.begin(), whole.end(), IsDigit) &&
           std::all_of(fraction.begin(), fraction.end(), IsDigit);
}

// A plain decimal number, or -1 for anything else.
double PlainDecimal(std::string_view text)
{
    const std::string copy(text);
    return IsPlainDecimal(text) ? std::strtod(copy.c_str(), nullptr) : -1.0;
}

Result<double> ParseSeconds(std::string_view text)
{
    const double value = PlainDecimal(text);
    // No frame time is no clock: nothing would ever time out, retry or end.
    if (!std::isfinite(value) || value <= 0 || value > 10)
        return Result<double>::Fail(ErrorCode::InvalidInput,
                                    Core::Format("--dt needs seconds above 0 and at most 10, not '{0}'", Echo(text)));
    return value;
}

// A side in pixels: 1 to at most `largest`, digits only.
std::optional<int> ParsePixels(std::string_view digits, int largest)
{
    if (digits.empty() || digits.size() > 5 || !std::all_of(digits.begin(), digits.end(), IsDigit))
        return std::nullopt;
    int value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value >= 1 && value <= largest ? std::optional<int>(value) : std::nullopt;
}

Result<std::pair<int, int>> ParseScreen(std::string_view text)
{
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
    const auto height = ParsePixels(text.substr(cross + 1), Engine::kMaxSurfaceSide);
    if (!width || !height)
        return fail();
    return std::pair<int, int>(*width, *height);
}

} // namespace

AppOptions::BuildKind AppOptions::ThisBuild()
{
#if RUVADI_DEVELOPMENT_BUILD
    return BuildKind::Development;
#else
    return BuildKind::Release;
#endif
}

std::optional<std::string> AppOptions::RefusalIn(BuildKind build) const
{
    // Both name the picture's frame: which one the run used would be a guess.
    if (!ScreenshotOn.empty() && ScreenshotFrame)
        return std::string("--screenshot-on and --screenshot-frame both name the picture's frame: give one");
    if (build == BuildKind::Development || !IsEditorRun())
        return std::nullopt;
    return Editor ? std::string("--editor needs a development build (configure with -DRUVADI_DEVELOPMENT_BUILD=ON)")
                  : std::string("--login developer is the editor run's login, which needs a development build "
                                "(configure with -DRUVADI_DEVELOPMENT_BUILD=ON)");
}

namespace
{

using Values = std::span<const std::string_view>;

Result<void> Bad(std::string message)
{
    return Result<void>::Fail(ErrorCode::InvalidInput, std::move(message));
}

// A text value that must not be empty: "NAME needs WHAT" otherwise.
Result<void> SetText(std::string& field, std::string_view value, std::string_view name, std::string_view what)
{
    if (value.empty())
        return Bad(Core::Format("{0} needs {1}", name, what));
    field = std::string(value);
    return Result<void>::Ok();
}

// A file or folder: a text no longer than the kernel takes as a path, which fails with ENAMETOOLONG anyway, so that
// no later message quotes a pasted file as a path.
constexpr std::size_t kMaxPathBytes = PATH_MAX - 1;

Result<void> SetPath(std::string& field, std::string_view value, std::string_view name, std::string_view what)
{
    if (value.size() > kMaxPathBytes)
        return Bad(Core::Format("{0} needs a path of at most {1} bytes, not one of {2} bytes", name, kMaxPathBytes,
                                value.size()));
    return SetText(field, value, name, what);
}

// A value that must be one of the words of `allowed`; `said` lists them for the error.
template <class Words>
Result<void> SetWord(std::string& field, std::string_view value, const Words& allowed, std::string_view name,
                     std::string_view said)
{
    if (std::find(allowed.begin(), allowed.end(), value) == allowed.end())
        return Bad(Core::Format("{0} is {1}, not '{2}'", name, said, Echo(value)));
    field = std::string(value);
    return Result<void>::Ok();
}

// The options that may be given more than once, each adding its value.
constexpr std::array<std::string_view, 1> kRepeatable = {"--text"};

// "KEY|L=VALUE|...": the key, then one reference per piece, L a token type's letter; a piece's value runs to the
// next '|' and may be empty.
Result<AppOptions::TextAsk> ParseTextAsk(std::string_view asked)
{
    const auto bad = [asked](std::string_view why)
    {
        return Result<AppOptions::TextAsk>::Fail(
            ErrorCode::InvalidInput, Core::Format("--text needs 'KEY|L=VALUE|...' ({0}), not '{1}'", why, Echo(asked)));
    };
    AppOptions::TextAsk ask;
    std::size_t bar = asked.find('|');
    ask.Key = std::string(asked.substr(0, bar));
    if (ask.Key.empty())
        return bad("a key first");
    while (bar != std::string_view::npos)
    {
        const std::size_t start = bar + 1;
        bar = asked.find('|', start);
        const std::string_view piece = asked.substr(start, bar == std::string_view::npos ? bar : bar - start);
        if (piece.size() < 2 || piece[1] != '=')
            return bad("each reference a letter, '=' and its value");
        if (!UI::Framework::Text::TokenTypeFromLetter(piece[0]))
            return bad(Core::Format("'{0}' is the letter of no token type", Echo(piece.substr(0, 1))));
        ask.References.push_back({piece[0], std::string(piece.substr(2))});
    }
    return ask;
}

// The longest screen id a step may name: a screen template's key is a short word.
constexpr std::size_t kMaxScreenIdBytes = 64;

bool IsScreenIdByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_' || c == '-' || c == '.';
}

// "store,vault!,pop,map": steps separated by commas, each "pop", a screen id (letters, digits, '_', '-', '.'), or a
// screen id and '!' (a push kept out of the history).
Result<std::vector<AppOptions::ScreenStep>> ParseScreenSteps(std::string_view list)
{
    using Step = AppOptions::ScreenStep;
    const auto bad = [list](std::string_view why)
    {
        return Result<std::vector<Step>>::Fail(
            ErrorCode::InvalidInput,
            Core::Format("--screens needs steps separated by commas, each a screen id, an id and '!' or 'pop' ({0}), "
                         "not '{1}'",
                         why, Echo(list)));
    };
    std::vector<Step> steps;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t comma = list.find(',', start);
        const std::string_view piece = list.substr(start, comma == std::string_view::npos ? comma : comma - start);
        const std::size_t number = steps.size() + 1;
        if (piece.empty())
            return bad(Core::Format("step {0} is empty", number));
        if (piece == "pop")
            steps.push_back({Step::Action::Pop, std::string()});
        else
        {
            const bool withoutHistory = piece.back() == '!';
            const std::string_view id = withoutHistory ? piece.substr(0, piece.size() - 1) : piece;
            if (id.empty())
                return bad(Core::Format("step {0} has no screen id before its '!'", number));
            if (id == "pop")
                return bad(Core::Format("step {0}: 'pop' takes no '!'", number));
            if (id.size() > kMaxScreenIdBytes)
                return bad(Core::Format("step {0} is a screen id of more than {1} bytes", number, kMaxScreenIdBytes));
            if (!std::all_of(id.begin(), id.end(), IsScreenIdByte))
                return bad(Core::Format("step {0} is not a screen id", number));
            steps.push_back({withoutHistory ? Step::Action::PushWithoutHistory : Step::Action::Push, std::string(id)});
        }
        if (comma == std::string_view::npos)
            return steps;
        start = comma + 1;
    }
}

// "start:1:Vexa+Torrin,boost:1:Hourglass,claim:1,refresh:0": steps separated by commas, each an action and a row
// position from 0, start with its heroes joined by '+', boost with its item.
Result<std::vector<AppOptions::MissionStep>> ParseMissionSteps(std::string_view list)
{
    using Step = AppOptions::MissionStep;
    const auto bad = [list](std::string_view why)
    {
        return Result<std::vector<Step>>::Fail(
            ErrorCode::InvalidInput,
            Core::Format("--missions needs steps separated by commas, each start:I:HERO+HERO, boost:I:ITEM, claim:I or "
                         "refresh:I ({0}), not '{1}'",
                         why, Echo(list)));
    };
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
            start = at + 1;
        }
    };
    std::vector<Step> steps;
    for (const std::string_view piece : split(list, ','))
    {
        const std::size_t number = steps.size() + 1;
        const auto parts = split(piece, ':');
        Step step;
        const auto& action = parts[0];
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
        else
            return bad(Core::Format("step {0} is no action", number));
        if (parts.size() != needed)
            return bad(Core::Format("step {0} has {1} parts", number, parts.size()));
        const auto& slot = parts[1];
        int value = 0;
        const auto [end, error] = std::from_chars(slot.data(), slot.data() + slot.size(), value);
        if (slot.empty() || error != std::errc() || end != slot.data() + slot.size() || value < 0 || value > 99)
            return bad(Core::Format("step {0} names no row from 0 to 99", number));
        step.Slot = value;
        if (step.Kind == Step::Action::Start)
            for (const std::string_view hero : split(parts[2], '+'))
            {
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

// "use:Tonic,discard:Credits:20,expand:Currency": steps separated by commas, each an action and its item (a vault
// type for expand), discard with a quantity of 1 or more.
Result<std::vector<AppOptions::QuestTrackerStep>> ParseQuestTrackerSteps(std::string_view list)
{
    using Step = AppOptions::QuestTrackerStep;
    const auto bad = [list](std::string_view why)
    {
        return Result<std::vector<Step>>::Fail(
            ErrorCode::InvalidInput,
            Core::Format("--quest-tracker needs steps separated by commas, each complete:QUEST, claim:QUEST, "
                         "remove:QUEST or campaign ({0}), not '{1}'",
                         why, Echo(list)));
    };
    constexpr std::array<std::pair<std::string_view, Step::Action>, 3> kActions = {{
        {"complete", Step::Action::Complete},
        {"claim", Step::Action::Claim},
        {"remove", Step::Action::Remove},
    }};
    std::vector<Step> steps;
    std::size_t start = 0;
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
            const std::size_t colon = piece.find(':');
            if (colon == std::string_view::npos)
                return bad(Core::Format("step {0} has no ':'", number));
            const std::string_view action = piece.substr(0, colon);
            const auto known = std::find_if(kActions.begin(), kActions.end(),
                                            [action](const auto& row) { return row.first == action; });
            if (known == kActions.end())
                return bad(Core::Format("step {0} is no action", number));
            const std::string_view id = piece.substr(colon + 1);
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

// buy:LOC:SLOT[:N], comma-separated; an id is letters, digits and underscores.
Result<std::vector<AppOptions::StoreStep>> ParseStoreSteps(std::string_view list)
{
    using Step = AppOptions::StoreStep;
    const auto bad = [list](std::string_view why)
    {
        return Result<std::vector<Step>>::Fail(
            ErrorCode::InvalidInput,
            Core::Format("--store needs steps separated by commas, each buy:LOCATION:SLOT or buy:LOCATION:SLOT:N "
                         "({0}), not '{1}'",
                         why, Echo(list)));
    };
    const auto isId = [](std::string_view id)
    {
        return !id.empty() &&
               std::all_of(id.begin(), id.end(),
                           [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
    };
    std::vector<Step> steps;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t comma = list.find(',', start);
        std::string_view piece = list.substr(start, comma == std::string_view::npos ? comma : comma - start);
        const std::size_t number = steps.size() + 1;
        std::vector<std::string_view> parts;
        while (true)
        {
            const std::size_t colon = piece.find(':');
            parts.push_back(piece.substr(0, colon));
            if (colon == std::string_view::npos)
                break;
            piece = piece.substr(colon + 1);
        }
        if (parts.size() < 3 || parts.size() > 4 || parts[0] != "buy")
            return bad(Core::Format("step {0} is no buy:LOCATION:SLOT[:N]", number));
        if (!isId(parts[1]) || !isId(parts[2]))
            return bad(Core::Format("step {0} names no location or slot", number));
        Step step{std::string(parts[1]), std::string(parts[2]), 1};
        if (parts.size() == 4)
        {
            const std::string_view count = parts[3];
            const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), step.Quantity);
            if (error != std::errc() || end != count.data() + count.size() || step.Quantity < 1)
                return bad(Core::Format("step {0} has no quantity of 1 or more", number));
        }
        steps.push_back(std::move(step));
        if (comma == std::string_view::npos)
            return steps;
        start = comma + 1;
    }
}

Result<std::vector<AppOptions::VaultStep>> ParseVaultSteps(std::string_view list)
{
    using Step = AppOptions::VaultStep;
    const auto bad = [list](std::string_view why)
    {
        return Result<std::vector<Step>>::Fail(
            ErrorCode::InvalidInput,
            Core::Format("--vault needs steps separated by commas, each use:ITEM, discard:ITEM:N, briefcase:ITEM, "
                         "expand:TYPE, heal:ITEM or beacon:ITEM ({0}), not '{1}'",
                         why, Echo(list)));
    };
    constexpr std::array<std::pair<std::string_view, Step::Action>, 6> kActions = {{
        {"use", Step::Action::Use},
        {"discard", Step::Action::Discard},
        {"briefcase", Step::Action::Briefcase},
        {"expand", Step::Action::Expand},
        {"heal", Step::Action::Heal},
        {"beacon", Step::Action::Beacon},
    }};
    std::vector<Step> steps;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t comma = list.find(',', start);
        const std::string_view piece = list.substr(start, comma == std::string_view::npos ? comma : comma - start);
        const std::size_t number = steps.size() + 1;
        const std::size_t colon = piece.find(':');
        if (colon == std::string_view::npos)
            return bad(Core::Format("step {0} has no ':'", number));
        const std::string_view action = piece.substr(0, colon);
        const auto known =
            std::find_if(kActions.begin(), kActions.end(), [action](const auto& row) { return row.first == action; });
        if (known == kActions.end())
            return bad(Core::Format("step {0} is no action", number));
        Step step;
        step.Kind = known->second;
        std::string_view id = piece.substr(colon + 1);
        if (step.Kind == Step::Action::Discard)
        {
            const std::size_t second = id.find(':');
            if (second == std::string_view::npos)
                return bad(Core::Format("step {0} has no quantity", number));
            const std::string_view count = id.substr(second + 1);
            id = id.substr(0, second);
            std::int32_t value = 0;
            const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), value);
            if (error != std::errc() || end != count.data() + count.size() || value < 1)
                return bad(Core::Format("step {0} has no quantity of 1 or more", number));
            step.Count = value;
        }
        if (id.empty() || id.size() > kMaxScreenIdBytes || !std::all_of(id.begin(), id.end(), IsScreenIdByte))
            return bad(Core::Format("step {0} has no item id", number));
        step.Id = std::string(id);
        steps.push_back(std::move(step));
        if (comma == std::string_view::npos)
            return steps;
        start = comma + 1;
    }
}

constexpr std::array<std::string_view, 6> kLogins = {"developer", "guest", "google", "facebook", "kidsafe", "none"};
constexpr std::array<std::string_view, 2> kLinks = {"google", "facebook"};
constexpr std::array<std::string_view, 1> kDumps = {"roster"};
constexpr std::array<std::string_view, 1> kRosterTabs = {"gear"};
constexpr std::array<std::string_view, 3> kContentFaults = {"stall", "error", "damaged"};
constexpr std::array<std::string_view, 3> kDeletePaths = {"email", "lock", "name"};

const AppOptions::Option kOptions[] = {
    {"--frames", "", 1, "N", "",
     "the most frames to run (default 1800, and for --scenario ccs-offline the frames\n"
     "of its 60 s retry on top, for --scenario recentre those of its 10 s and its walk,\n"
     "for --scenario drive those of its 10 s and its drive,\n"
     "for --play-seconds those of its seconds); the run stops 150 frames after the\n"
     "landing (none: after the provider choice)",
     [](AppOptions& o, Values v) -> Result<void>
     {
         auto frames = ParseFrames(v[0]);
         if (!frames)
             return frames.Error();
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
         o.FrameSecondsGiven = true;
         return Result<void>::Ok();
     }},
    {"--data-dir", "", 1, "DIR", "", "folder for preferences and caches (default $XDG_DATA_HOME/ruvadi)",
     [](AppOptions& o, Values v)
     {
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
         return SetWord(o.Login, v[0], kLogins, "--login", "developer, guest, google, facebook, kidsafe or none");
     }},
    {"--link", "", 1, "PROVIDER", "", "after a guest login, link google or facebook to the account and sign in with it",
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
     "service answers its third call ACCESS_DENIED; ua-opt-out: once the attribution SDK\n"
     "has started, the telemetry settings give the player's external id as OPT_OUT;\n"
     "ar-reject: the object store rejects the AR upload's chunk 1 once",
     [](AppOptions& o, Values v)
     {
         return SetWord(o.Scenario, v[0], AppOptions::kScenarios, "--scenario",
                        "outage, logout, ccs-offline, ccs-upgrade, ccs-garbage, no-prompt, toast, level-up, "
                        "settings-fail, recentre, drive, base-clock-skew, start-combat-refused, "
                        "start-combat-down, resolve-down, heroic-choice-refused, heroic-choice-down, social-banned, "
                        "ua-opt-out or ar-reject");
     }},
    {"--play-seconds", "", 1, "S", "",
     "once landed, go on playing for S game seconds (above 0, at most 3600) before the\n"
     "run's last 150 frames; the frame budget grows by those seconds' frames",
     [](AppOptions& o, Values v)
     {
         const double seconds = PlainDecimal(v[0]);
         if (!std::isfinite(seconds) || seconds <= 0 || seconds > AppOptions::kMaxPlaySeconds)
             return Bad(Core::Format("--play-seconds needs game seconds above 0 and at most {0}, not '{1}'",
                                     AppOptions::kMaxPlaySeconds, Echo(v[0])));
         o.PlaySeconds = seconds;
         return Result<void>::Ok();
     }},
    {"--map-view", "", 1, "top", "",
     "a developer camera on the streamed map: top looks straight down on the player,\n"
     "north up, one pixel a metre, the map shown (with --screenshot, its picture)",
     [](AppOptions& o, Values v)
     {
         return SetWord(o.MapView, v[0], AppOptions::kMapViews, "--map-view", "top");
     }},
    {"--tap-map-entity", "", 1, "nearest|ID", "",
     "once every map entity's visuals are loaded, tap the nearest entity (or the one of\n"
     "that id) through the map's camera (--map-view top) and go on until its interaction\n"
     "is sent",
     [](AppOptions& o, Values v)
     {
         return SetText(o.TapMapEntity, v[0], "--tap-map-entity", "nearest or an entity id");
     }},
    {"--anim-kit", "", 1, "STYLE", "",
     "on the character-select screen, pick the avatar's fighting style STYLE (a name of\n"
     "the kit list, None to Boomerang) on the kit popup before go",
     [](AppOptions& o, Values v)
     {
         if (!Core::Constants::FightingStyleTypeFromName(v[0]))
             return Bad(Core::Format("--anim-kit needs a fighting style's name (None ... Boomerang), not {0}", v[0]));
         o.AnimKit = std::string(v[0]);
         return Result<void>::Ok();
     }},
    {"--loadout", "", 1, "A,B", "",
     "on the character-select screen, switch the recommendations off and pick heroes A\n"
     "and B for the two ally slots through the slot picker before go",
     [](AppOptions& o, Values v)
     {
         const auto comma = v[0].find(',');
         const std::string_view first = v[0].substr(0, comma);
         const std::string_view second = comma == std::string_view::npos ? std::string_view{} : v[0].substr(comma + 1);
         if (first.empty() || second.empty() || second.find(',') != std::string_view::npos || first == second)
             return Bad(Core::Format("--loadout needs two different hero ids A,B, not {0}", v[0]));
         o.Loadout = {std::string(first), std::string(second)};
         return Result<void>::Ok();
     }},
    {"--rift-shots", "", 1, "LIST", "",
     "with --tap-map-entity on a rift rescue: once its heads-up display is up, play the\n"
     "shots of LIST (comma-separated hit or miss, each optionally :SHOT to press that shot's\n"
     "button first), dragging from the input panel's centre to the target or beside it",
     [](AppOptions& o, Values v)
     {
         std::vector<std::string> shots;
         std::string_view rest = v[0];
         while (!rest.empty() || shots.empty())
         {
             const auto comma = rest.find(',');
             const std::string_view entry = rest.substr(0, comma);
             const std::string_view kind = entry.substr(0, entry.find(':'));
             const bool named = entry.find(':') != std::string_view::npos;
             if ((kind != "hit" && kind != "miss") || (named && entry.size() == kind.size() + 1))
                 return Bad(Core::Format("--rift-shots needs hit or miss entries (each optionally :SHOT), not '{0}'",
                                         Echo(v[0])));
             shots.emplace_back(entry);
             if (comma == std::string_view::npos)
                 break;
             rest = rest.substr(comma + 1);
             if (rest.empty())
                 return Bad(Core::Format("--rift-shots ends with a comma: '{0}'", Echo(v[0])));
         }
         o.RiftShots = std::move(shots);
         return Result<void>::Ok();
     }},
    {"--stridelink-probe", "", 0, "", "",
     "after the landing, start the step tracker's bridge on the stand-in library and try\n"
     "each of its services once: configuration, token, a permission, a dialog, settings",
     [](AppOptions& o, Values)
     {
         o.StrideLinkProbe = true;
         return Result<void>::Ok();
     }},
    {"--stridelink", "", 1, "enable|disable", "",
     "after the landing, switch the step tracker on (as the map prompt's Yes) or off (as\n"
     "the settings toggle) and print each dialog, each permission asked and the result",
     [](AppOptions& o, Values v)
     {
         if (v[0] != "enable" && v[0] != "disable")
             return Bad(Core::Format("--stridelink needs enable or disable, not '{0}'", Echo(v[0])));
         o.StrideLink = std::string(v[0]);
         return Result<void>::Ok();
     }},
    {"--fitness", "", 2, "daily|weekly N", "--fitness needs daily or weekly and a count",
     "after the landing, fetch the player's last N daily or weekly fitness reports and\n"
     "print the fitness week's start and one line per report",
     [](AppOptions& o, Values v)
     {
         const auto count = ParseInteger<std::int32_t>(v[1]);
         if ((v[0] != "daily" && v[0] != "weekly") || !count || *count <= 0 || *count > AppOptions::kMaxFitnessReports)
             return Bad(Core::Format("--fitness needs daily or weekly and a count from 1 to {0}, not '{1} {2}'",
                                     AppOptions::kMaxFitnessReports, Echo(v[0]), Echo(v[1])));
         o.Fitness = AppOptions::FitnessAsk{.Weekly = v[0] == "weekly", .Count = *count};
         return Result<void>::Ok();
     }},
    {"--breadcrumbs", "", 1, "SECONDS", "",
     "after the landing, run an in-process breadcrumb session of SECONDS game seconds\n"
     "while the player walks east, then print what it sent",
     [](AppOptions& o, Values v)
     {
         const auto seconds = ParseInteger<std::int32_t>(v[0]);
         if (!seconds || *seconds <= 0 || *seconds > AppOptions::kMaxBreadcrumbSeconds)
             return Bad(Core::Format("--breadcrumbs needs seconds from 1 to {0}, not '{1}'",
                                     AppOptions::kMaxBreadcrumbSeconds, Echo(v[0])));
         o.BreadcrumbSeconds = *seconds;
         return Result<void>::Ok();
     }},
    {"--supply-drop", "", 0, "", "",
     "with --tap-map-entity on a faction base: once its landing screen is up, press its\n"
     "supply drop once, then go back to the map a second after the answer",
     [](AppOptions& o, Values)
     {
         o.SupplyDrop = true;
         return Result<void>::Ok();
     }},
    {"--room-fight", "", 0, "", "",
     "with --faction-rooms: once the room panel is shown, press the first room's start\n"
     "and print each faction-base report of its fight and the server's answer",
     [](AppOptions& o, Values)
     {
         o.RoomFight = true;
         return Result<void>::Ok();
     }},
    {"--contribute", "", 1, "N", "",
     "with --tap-map-entity on a construction site: once its panel is up, choose the\n"
     "first item of its list, set the amount to N and contribute, then go back to the\n"
     "map a second after the answer",
     [](AppOptions& o, Values v)
     {
         const auto amount = ParseInteger<std::int32_t>(v[0]);
         if (!amount || *amount <= 0 || *amount > AppOptions::kMaxContribution)
             return Bad(Core::Format("--contribute needs an amount above 0 and at most {0}, not '{1}'",
                                     AppOptions::kMaxContribution, Echo(v[0])));
         o.Contribute = *amount;
         return Result<void>::Ok();
     }},
    {"--reward-sample", "", 1, "STARS", "",
     "once landed, cache an encounter's scaled reward of two vault items for a spawn, send\n"
     "STARS stars earned (0 to 5) and play it on the encounter reward screen, closing it\n"
     "once its count-up has run",
     [](AppOptions& o, Values v)
     {
         const auto stars = ParseInteger<std::int32_t>(v[0]);
         if (!stars || *stars < 0 || *stars > AppOptions::kMaxRewardSampleStars)
             return Bad(Core::Format("--reward-sample needs 0 to {0} stars, not '{1}'",
                                     AppOptions::kMaxRewardSampleStars, Echo(v[0])));
         o.RewardSample = *stars;
         return Result<void>::Ok();
     }},
    {"--faction-rooms", "", 1, "attacking|defending", "",
     "once a faction base's live object is held, show that room panel (for its picture)",
     [](AppOptions& o, Values v)
     {
         return SetWord(o.FactionRooms, v[0], AppOptions::kFactionRooms, "--faction-rooms", "attacking or defending");
     }},
    {"--map-transition", "", 0, "", "",
     "once every map entity's visuals are loaded, start the map's transition into an\n"
     "incident with the hero Vexa and go on until the map cameras are back",
     [](AppOptions& o, Values)
     {
         o.MapTransition = true;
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
     [](AppOptions& o, Values v)
     {
         return SetText(o.IncidentHero, v[0], "--incident-hero", "a hero id");
     }},
    {"--ring-taps", "", 1, "exact|early|none", "",
     "with --incident: tap each ring when it reaches the target ring, 30 units early, or never",
     [](AppOptions& o, Values v)
     {
         return SetWord(o.RingTaps, v[0], AppOptions::kRingTaps, "--ring-taps", "exact, early or none");
     }},
    {"--dump", "", 1, "roster", "", "once every system is up, one line per hero with its level, shards and figures",
     [](AppOptions& o, Values v)
     {
         return SetWord(o.Dump, v[0], kDumps, "--dump", "roster");
     }},
    {"--editor", "", 0, "", "", "the desktop development run (development builds only)",
     [](AppOptions& o, Values)
     {
         o.Editor = true;
         return Result<void>::Ok();
     }},
    {"--anim-demo", "", 0, "", "", "run the engine alone with the animation demo (frame time from --dt)",
     [](AppOptions& o, Values)
     {
         o.AnimDemo = true;
         return Result<void>::Ok();
     }},
    {"--anim-events-demo", "", 0, "", "",
     "play one model's animation events: the sound repeat filter, a prop on an attach point and the\n"
     "priority-set list's two choices (no login needed)",
     [](AppOptions& o, Values)
     {
         o.AnimEventsDemo = true;
         return Result<void>::Ok();
     }},
    {"--actor-demo", "", 0, "", "",
     "idle and fidget one basic animated actor for 10 s of game time on a fixed seed, printing each state\n"
     "entered (no login needed)",
     [](AppOptions& o, Values)
     {
         o.ActorDemo = true;
         return Result<void>::Ok();
     }},
    {"--tween-demo", "", 0, "", "", "run the engine alone with the tween demo (frame time from --dt)",
     [](AppOptions& o, Values)
     {
         o.TweenDemo = true;
         return Result<void>::Ok();
     }},
    {"--vfx-demo", "", 0, "", "",
     "run the engine alone with the effects demo: one projectile's impact, then a camera shake (frame time from\n"
     "--dt)",
     [](AppOptions& o, Values)
     {
         o.VfxDemo = true;
         return Result<void>::Ok();
     }},
    {"--input", "", 1, "FILE", "", "play the scripted input of the file (grammar in docs/EngineUI.md)",
     [](AppOptions& o, Values v)
     {
         return SetPath(o.InputFile, v[0], "--input", "a file");
     }},
    {"--screen", "", 1, "WxH", "", "the screen in pixels, no side above the renderer's largest (default 1080x2340)",
     [](AppOptions& o, Values v) -> Result<void>
     {
         const auto screen = ParseScreen(v[0]);
         if (!screen)
             return screen.Error();
         o.ScreenWidth = screen->first;
         o.ScreenHeight = screen->second;
         return Result<void>::Ok();
     }},
    {"--dialogue-sample", "", 0, "", "",
     "run the engine alone with the cutscene dialogue boxes: three stacked boxes and a tail\n"
     "(60 frames unless --frames is given)",
     [](AppOptions& o, Values)
     {
         o.DialogueSample = true;
         return Result<void>::Ok();
     }},
    {"--choices-sample", "", 0, "", "",
     "run the engine alone with the cutscene prompts: the choice panel with two choices, the\n"
     "decision banner, the skip button and the tap-to-continue prompt (30 frames unless --frames is given)",
     [](AppOptions& o, Values)
     {
         o.ChoicesSample = true;
         return Result<void>::Ok();
     }},
    {"--ui-sample", "", 0, "", "", "run the engine's UI sample alone (120 frames unless --frames is given)",
     [](AppOptions& o, Values)
     {
         o.UiSample = true;
         return Result<void>::Ok();
     }},
    {"--avatar-sample", "", 0, "", "",
     "run the engine alone with the avatar content: build an avatar from the fake's templates and a\n"
     "fixture look, bake it and show it (8 frames unless --frames; --screenshot after the bake)",
     [](AppOptions& o, Values)
     {
         o.AvatarSample = true;
         return Result<void>::Ok();
     }},
    {"--tile-sample", "", 0, "", "",
     "run the engine and the maps kit alone: build the tiles within 886 m of the kit's fix, print\n"
     "their meshes' sizes and show them from above, one pixel a metre (2 frames unless --frames)",
     [](AppOptions& o, Values)
     {
         o.TileSample = true;
         return Result<void>::Ok();
     }},
    {"--controls-sample", "", 1, "NAME", "",
     "run the engine alone with the controls sample NAME (buttons, pictures, lists, pages,\n"
     "tweens, stagings or campaign): its script drives the screen's controls (buttons: 200\n"
     "frames, pictures: 120 frames, lists: 160 frames, pages: 240 frames, tweens: 200\n"
     "frames, stagings: 600 frames, campaign: 30 frames, of 0.025 s unless --frames or --dt\n"
     "is given)",
     [](AppOptions& o, Values v)
     {
         return SetWord(o.ControlsSample, v[0], AppOptions::kControlsSamples, "--controls-sample",
                        "buttons, pictures, lists, pages, tweens, stagings or campaign");
     }},
    {"--screenshot", "", 1, "FILE", "",
     "write the screen as a PNG at the run's last frame (or at --screenshot-frame N), as\n"
     "a new file or over an earlier PNG (nothing else is replaced)",
     [](AppOptions& o, Values v)
     {
         return SetPath(o.ScreenshotFile, v[0], "--screenshot", "a file");
     }},
    {"--ui-dump", "", 1, "FILE", "",
     "write what the screen shows at --screenshot's frame (or the last) as JSON lines, one\n"
     "per graphic drawn, as a new file or over an earlier dump (checked by scripts/ui-check)",
     [](AppOptions& o, Values v)
     {
         return SetPath(o.UiDumpFile, v[0], "--ui-dump", "a file");
     }},
    {"--screenshot-frame", "", 1, "N", "", "the frame of --screenshot's picture and --ui-dump's dump (1 or more)",
     [](AppOptions& o, Values v)
     {
         const auto frame = ParseFrameNumber(v[0], std::numeric_limits<std::int64_t>::max());
         if (!frame)
             return Bad(Core::Format("--screenshot-frame needs a frame number of 1 or more, not '{0}'", Echo(v[0])));
         o.ScreenshotFrame = *frame;
         return Result<void>::Ok();
     }},
    {"--screenshot-on", "", 1, "TEXT", "",
     "take --screenshot's picture (and --ui-dump's dump) at the end of the frame in which\n"
     "the first line beginning with TEXT was printed (the run's last frame when none was)",
     [](AppOptions& o, Values v)
     {
         return SetText(o.ScreenshotOn, v[0], "--screenshot-on", "the text a printed line begins with");
     }},
    {"--screenshot-after", "", 1, "N", "", "take --screenshot-on's picture N frames after the line's frame (0 or more)",
     [](AppOptions& o, Values v)
     {
         const auto frames = ParseFrameNumber(v[0], kMaxScreenshotAfter);
         if (!frames && v[0] != "0")
             return Bad(Core::Format("--screenshot-after needs a frame count of 0 to {0}, not '{1}'",
                                     kMaxScreenshotAfter, Echo(v[0])));
         o.ScreenshotAfter = frames.value_or(0);
         return Result<void>::Ok();
     }},
    {"--camera-image", "", 1, "F", "", "the device camera shows the still image of the PNG or JPEG file",
     [](AppOptions& o, Values v)
     {
         return SetPath(o.CameraImage, v[0], "--camera-image", "a file");
     }},
    {"--support-faq", "", 0, "", "", "open the support desk's FAQ once the player is logged in",
     [](AppOptions& o, Values)
     {
         o.SupportFaq = true;
         return Result<void>::Ok();
     }},
    {"--delete-ticket", "", 0, "", "", "then file a development delete-account ticket (implies --support-faq)",
     [](AppOptions& o, Values)
     {
         o.SupportFaq = true;
         o.DeleteTicket = true;
         return Result<void>::Ok();
     }},
    {"--pool-draws", "", 2, "SEED N", "--pool-draws needs a seed and a count",
     "print the first N draws of the pooled fights' generator for SEED and exit",
     [](AppOptions& o, Values v)
     {
         const auto seed = ParseInteger<std::int32_t>(v[0]);
         const auto count = ParseInteger<std::int64_t>(v[1]);
         if (!seed || !count || *count < 0)
             return Bad(Core::Format("--pool-draws needs a seed and a count of 0 or more, not '{0} {1}'", Echo(v[0]),
                                     Echo(v[1])));
         o.PoolDrawsAsked = AppOptions::PoolDraws{*seed, *count};
         return Result<void>::Ok();
     }},
    {"--pool-fight", "", 1, "SEED", "",
     "once landed, fill the faction-base fight from its pools with SEED and print its\n"
     "enemies, environment and difficulty",
     [](AppOptions& o, Values v)
     {
         const auto seed = ParseInteger<std::int32_t>(v[0]);
         if (!seed)
             return Bad(Core::Format("--pool-fight needs a seed, not '{0}'", Echo(v[0])));
         o.PoolFightSeed = *seed;
         return Result<void>::Ok();
     }},
    {"--quest", "", 1, "NAME", "", "once landed, add the quest giver NAME from a spawn, play its task and claim it",
     [](AppOptions& o, Values v)
     {
         return SetText(o.Quest, v[0], "--quest", "a name");
     }},
    {"--hour", "", 1, "H", "", "the device's local time starts at H o'clock (0 to 23) of its day",
     [](AppOptions& o, Values v)
     {
         const auto hour = ParseInteger<int>(v[0]);
         if (!hour || *hour < 0 || *hour > 23)
             return Bad(Core::Format("--hour needs a whole hour from 0 to 23, not '{0}'", Echo(v[0])));
         o.Hour = *hour;
         return Result<void>::Ok();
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
     }},
    {"--onboarding", "", 0, "", "",
     "give the new player the entitlement EN_onboarding, so the first run plays the onboarding queue, and tap through "
     "its tutorials: each dialogue's next button and each highlighted target 20 frames after it shows",
     [](AppOptions& o, Values)
     {
         o.Onboarding = true;
         return Result<void>::Ok();
     }},
    {"--cinematic-taps", "", 0, "", "", "tap the screen's centre 20 frames after each tap-to-continue prompt shows",
     [](AppOptions& o, Values)
     {
         o.CinematicTaps = true;
         return Result<void>::Ok();
     }},
    {"--cinematic-choice", "", 1, "K", "", "pick option K (from 0) of each choice panel 20 frames after it opens",
     [](AppOptions& o, Values v)
     {
         const auto choice = ParseInteger<int>(v[0]);
         if (!choice || *choice < 0)
             return Bad(Core::Format("--cinematic-choice needs an option number of 0 or more, not '{0}'", Echo(v[0])));
         o.CinematicChoice = *choice;
         return Result<void>::Ok();
     }},
    {"--as-interruption", "", 0, "", "",
     "with --cinematic ID: queue ID as a cinematic interruption on the interrupt manager\n"
     "instead of playing it",
     [](AppOptions& o, Values)
     {
         o.AsInterruption = true;
         return Result<void>::Ok();
     }},
    {"--switch-reality", "", 1, "ID", "", "once landed, switch to the alternate reality ID",
     [](AppOptions& o, Values v)
     {
         return SetText(o.SwitchReality, v[0], "--switch-reality", "a name");
     }},
    {"--reality-select", "", 1, "ID", "",
     "once on the map, open the reality select as the map's button does, snap it to ID and press go",
     [](AppOptions& o, Values v)
     {
         return SetText(o.RealitySelect, v[0], "--reality-select", "a name");
     }},
    {"--fight", "", 1, "NAME", "", "once the game has landed, build fight NAME from the templates and play it",
     [](AppOptions& o, Values v)
     {
         return SetText(o.Fight, v[0], "--fight", "a fight template's name");
     }},
    {"--combat-stage", "", 1, "NAME", "",
     "once the game has landed, stage fight NAME's opening board in its combat scene without\n"
     "the runner, feed a tap and a swipe to the right, and print the board, the characters'\n"
     "visuals and the commands",
     [](AppOptions& o, Values v)
     {
         return SetText(o.CombatStage, v[0], "--combat-stage", "a fight template's name");
     }},
    {"--fight-input", "", 1, "MODE", "",
     "how a fight on the board is played while it waits for the player: taps (the first\n"
     "enemy, the default), abilities (a charged ability, else a tap) or none (--input plays)",
     [](AppOptions& o, Values v)
     {
         return SetWord(o.FightInput, v[0], AppOptions::kFightInputs, "--fight-input", "taps, abilities or none");
     }},
    {"--encounter", "", 1, "ID", "",
     "once the game has landed, start encounter ID with no source (as from nowhere on the\n"
     "map) and go on until it has resolved",
     [](AppOptions& o, Values v)
     {
         return SetText(o.Encounter, v[0], "--encounter", "an encounter template's id");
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
         if (v[0].size() > kMostBytes)
             return Bad(Core::Format("--qr needs a text of at most {0} bytes (the most a QR code holds at error "
                                     "correction H), not one of {1} bytes",
                                     kMostBytes, v[0].size()));
         o.Qr = std::string(v[0]);
         return Result<void>::Ok();
     }},
    {"--marketing-link", "", 1, "URL", "",
     "hand URL to the marketing library's Android deep-link listener, register a\n"
     "printing callback as a host would, and print the link's action, origin and\n"
     "parameters (\"marketing link: action A, notification true, {k=v}\"), or why\n"
     "it was ignored",
     [](AppOptions& o, Values v)
     {
         if (v[0].empty())
             return Bad("--marketing-link needs a link");
         o.MarketingLink = std::string(v[0]);
         return Result<void>::Ok();
     }},
    {"--alias", "", 1, "random", "",
     "after the landing, open the alias prompt, press its random button and then\n"
     "enter, and print the alias drawn and the server's answer",
     [](AppOptions& o, Values v)
     {
         if (v[0] != "random")
             return Bad("--alias takes \"random\"");
         o.Alias = std::string(v[0]);
         return Result<void>::Ok();
     }},
    {"--profile", "", 1, "hero|edit", "",
     "after the landing, open the player profile as the hub's profile button does\n"
     "(edit: straight into the avatar editor) and print each state it enters",
     [](AppOptions& o, Values v)
     {
         if (std::find(AppOptions::kProfileStates.begin(), AppOptions::kProfileStates.end(), v[0]) ==
             AppOptions::kProfileStates.end())
             return Bad("--profile takes \"hero\" or \"edit\"");
         o.Profile = std::string(v[0]);
         return Result<void>::Ok();
     }},
    {"--codename", "", 1, "NAME", "",
     "after the landing, edit the code name in the profile's code-name panel and\n"
     "print the player manager's answer",
     [](AppOptions& o, Values v)
     {
         if (v[0].empty())
             return Bad("--codename needs a name");
         o.Codename = std::string(v[0]);
         return Result<void>::Ok();
     }},
    {"--preset", "", 1, "N", "",
     "after the landing, press slot N (from 0) of the profile's preset window and\n"
     "print whether it was selected or is locked",
     [](AppOptions& o, Values v)
     {
         const auto slot = ParseInteger<int>(v[0]);
         if (!slot || *slot < 0)
             return Bad("--preset takes a slot number from 0");
         o.Preset = *slot;
         return Result<void>::Ok();
     }},
    {"--avatar-edit", "", 0, "", "",
     "in the profile's avatar editor (with --profile edit, which it implies): pick a\n"
     "part, a colour and the positive-negative slider at 75, then press done and\n"
     "print the part, slider and save lines",
     [](AppOptions& o, Values)
     {
         o.AvatarEdit = true;
         return Result<void>::Ok();
     }},
    {"--deep-link", "", 1, "URL", "",
     "open the app with that link; once the deep-link system is up, print the\n"
     "navigation request it sends or why the link was dropped",
     [](AppOptions& o, Values v)
     {
         if (v[0].empty())
             return Bad("--deep-link needs a link");
         o.DeepLink = std::string(v[0]);
         return Result<void>::Ok();
     }},
    {"--newsfeed-read", "", 1, "ID", "",
     "once the newsfeed's first fetch is in, mark the article ID read as the news\n"
     "popup does and print the server's answer",
     [](AppOptions& o, Values v)
     {
         if (v[0].empty())
             return Bad("--newsfeed-read needs an article id");
         o.NewsfeedRead = std::string(v[0]);
         return Result<void>::Ok();
     }},
    {"--notification-opened", "", 1, "GMTID", "",
     "start as if the app was opened by tapping the local reminder of template GMTID",
     [](AppOptions& o, Values v)
     {
         if (v[0].empty())
             return Bad("--notification-opened needs a reminder template id");
         o.NotificationOpened = std::string(v[0]);
         return Result<void>::Ok();
     }},
    {"--inbox", "", AppOptions::kOptionalValue, "[collect]", "",
     "once landed, add three vault-overflow messages to the player, open the inbox\n"
     "through the map's button and print its tabs; collect (or collect-full, the\n"
     "vault still full) then collects the first overflow message",
     [](AppOptions& o, Values v)
     {
         return SetWord(o.Inbox, v.empty() ? std::string_view("show") : v[0], AppOptions::kInboxSteps, "--inbox",
                        "collect or collect-full");
     }},
    {"--team-up", "", 1, "create|join|leave", "",
     "once landed, open the map's team-up panel and create a team-up (create), join\n"
     "the fixture's team-up by its QR code (join) or join and then leave it (leave);\n"
     "a player already in a team-up leaves it first",
     [](AppOptions& o, Values v)
     {
         return SetWord(o.TeamUp, v[0], AppOptions::kTeamUpSteps, "--team-up", "create, join or leave");
     }},
    {"--friends", "", AppOptions::kOptionalValue, "[list|add]", "",
     "once landed, open the friends list, accept the first invite, add a friend by\n"
     "showing the camera a fixture player's code, then remove a friend; list stops\n"
     "on the list after the accept, add once the add-friend screen shows",
     [](AppOptions& o, Values v)
     {
         return SetWord(o.Friends, v.empty() ? std::string_view("run") : v[0], AppOptions::kFriendsSteps, "--friends",
                        "list or add");
     }},
    {"--text", "", 1, "'KEY|L=VALUE|...'", "",
     "once the text tables are up, resolve KEY with a reference of the token type of\n"
     "letter L for each L=VALUE (the value runs to the next '|') and print what it\n"
     "shows (no login needed; repeatable)",
     [](AppOptions& o, Values v)
     {
         auto ask = ParseTextAsk(v[0]);
         if (!ask)
             return Result<void>(ask.Error());
         o.Texts.push_back(std::move(*ask));
         return Result<void>::Ok();
     }},
    {"--culture", "", 1, "NAME", "",
     "the culture of the texts' numbers and case rules: invariant (the default), en-US,\n"
     "en-GB, de-DE, fr-FR, es-ES or it-IT",
     [](AppOptions& o, Values v)
     {
         if (v[0].empty() || !UI::Framework::Text::Culture::FromName(v[0]))
             return Bad(Core::Format("--culture is a culture the texts know (invariant, en-US, en-GB, de-DE, fr-FR, "
                                     "es-ES or it-IT), not '{0}'",
                                     Echo(v[0])));
         o.Culture = v[0] == "invariant" ? std::string() : std::string(v[0]);
         return Result<void>::Ok();
     }},
    {"--text-sample", "", 0, "", "",
     "once landed, lay the text sample over the screen: a text rider and the combat\n"
     "texts of a sample ability and equipable, each printed as it is shown",
     [](AppOptions& o, Values)
     {
         o.TextSample = true;
         return Result<void>::Ok();
     }},
    {"--element-demo", "", 0, "", "",
     "once landed, drive the demo controller's elements (a title set three times, a list\n"
     "jump, a button click, a tween) and print what their stand-in controls are told",
     [](AppOptions& o, Values)
     {
         o.ElementDemo = true;
         return Result<void>::Ok();
     }},
    {"--tutorial-sample", "", 1, "NAME", "",
     "once landed, start the tutorial step NAME (Welcome or Missions) on its own and hold it for a picture",
     [](AppOptions& o, Values v)
     {
         o.TutorialSample = std::string(v[0]);
         return Result<void>::Ok();
     }},
    {"--popup-sample", "", 1, "NAME", "",
     "once landed, open the popup NAME on its own through its real request and hold it for\n"
     "a picture (message, prompt, prompt-input, prompt-warning, news-launch,\n"
     "news-full, selected-item, missionstatus, storyarchive, notice-closer, notice-quest,\n"
     "rewards, character-event or vault-expansion)",
     [](AppOptions& o, Values v)
     {
         return SetWord(o.PopupSample, v[0], AppOptions::kPopupSamples, "--popup-sample",
                        "message, prompt, prompt-input, prompt-warning, news-launch, news-full, "
                        "selected-item, missionstatus, storyarchive, notice-closer, notice-quest, rewards, "
                        "character-event or vault-expansion");
     }},
    {"--collect-keys", "", 0, "", "",
     "once landed, open the key panel, collect its free keys and print the panel again",
     [](AppOptions& o, Values)
     {
         o.CollectKeys = true;
         return Result<void>::Ok();
     }},
    {"--toggle-email", "", 0, "", "",
     "with --screens settings: tap the e-mail subscription button once when the settings\n"
     "screen shows, and print what it shows once the server has answered",
     [](AppOptions& o, Values)
     {
         o.ToggleEmail = true;
         return Result<void>::Ok();
     }},
    {"--sound-log", "", 0, "", "",
     "print every entry of the sound engine's journal as it is written, and a summary of\n"
     "the voices played and the banks loaded before the run's last line",
     [](AppOptions& o, Values)
     {
         o.SoundLog = true;
         return Result<void>::Ok();
     }},
    {"--music-volume", "", 1, "V", "",
     "once landed, open the settings screen (as the hub's settings button does), drag its\n"
     "music slider to V (0 to 1) of its maximum and release it",
     [](AppOptions& o, Values v)
     {
         const double value = PlainDecimal(v[0]);
         if (!std::isfinite(value) || value < 0 || value > 1)
             return Bad(Core::Format("--music-volume needs a fraction from 0 to 1, not '{0}'", Echo(v[0])));
         o.MusicVolume = static_cast<float>(value);
         if (o.Screens.empty())
             o.Screens.push_back({AppOptions::ScreenStep::Action::Push, "settings"});
         return Result<void>::Ok();
     }},
    {"--open-keys", "", 0, "", "", "once landed, open the key panel and leave it open (with --screenshot, its picture)",
     [](AppOptions& o, Values)
     {
         o.OpenKeys = true;
         return Result<void>::Ok();
     }},
    {"--ui-binding-demo", "", 0, "", "",
     "once landed, push the UI sample's screen (button groups bound to their elements, a\n"
     "locked group, the player's portrait) and tap its third tab 30 frames later",
     [](AppOptions& o, Values)
     {
         o.UiBindingDemo = true;
         return Result<void>::Ok();
     }},
    {"--tutorial-busy", "", 0, "", "",
     "with --element-demo, a tutorial step's completion is in flight at the click: its gate drops the click",
     [](AppOptions& o, Values)
     {
         o.TutorialBusy = true;
         return Result<void>::Ok();
     }},
    {"--screens", "", 1, "LIST", "",
     "once landed, play the screen steps of LIST in order, each once the scenes of the\n"
     "one before have loaded: a screen id opens that screen, an id and '!' opens it\n"
     "out of the history, 'pop' goes back one screen (\"store,vault!,pop,map\")",
     [](AppOptions& o, Values v)
     {
         auto steps = ParseScreenSteps(v[0]);
         if (!steps)
             return Result<void>(steps.Error());
         o.Screens = std::move(*steps);
         return Result<void>::Ok();
     }},
    {"--vault", "", 1, "STEPS", "",
     "once landed, push the vault and play the comma-separated STEPS on its screens, each\n"
     "once the one before has ended: use:ITEM, discard:ITEM:N, briefcase:ITEM, expand:TYPE,\n"
     "heal:ITEM, beacon:ITEM",
     [](AppOptions& o, Values v) -> Result<void>
     {
         auto steps = ParseVaultSteps(v[0]);
         if (!steps)
             return Bad(steps.Error().Message);
         o.Vault = std::move(*steps);
         o.VaultRequested = true;
         return Result<void>::Ok();
     }},
    {"--store", "", 1, "STEPS", "",
     "once landed, push the store with the main store's feature, print its locations after\n"
     "each population and play the comma-separated purchases buy:LOC:SLOT[:N] on its screen",
     [](AppOptions& o, Values v) -> Result<void>
     {
         auto steps = ParseStoreSteps(v[0]);
         if (!steps)
             return Bad(steps.Error().Message);
         o.Store = std::move(*steps);
         o.StoreRequested = true;
         return Result<void>::Ok();
     }},
    {"--store-catalog", "", 0, "", "",
     "once landed and the store library has its catalogue, print its SKUs, blocked SKUs,\n"
     "the player's balances and the country code",
     [](AppOptions& o, Values)
     {
         o.StoreCatalog = true;
         return Result<void>::Ok();
     }},
    {"--buy-sku", "", 1, "LIST", "",
     "once landed, buy each SKU of the comma-separated LIST in turn through the store\n"
     "library and print its result with the balances of the refresh that follows",
     [](AppOptions& o, Values v) -> Result<void>
     {
         std::vector<std::string> skus;
         for (std::size_t start = 0;;)
         {
             const std::size_t comma = v[0].find(',', start);
             const std::string_view sku = v[0].substr(start, comma == std::string_view::npos ? comma : comma - start);
             if (sku.empty() || sku.size() > kMaxScreenIdBytes || !std::all_of(sku.begin(), sku.end(), IsScreenIdByte))
                 return Bad(Core::Format("--buy-sku needs SKU ids (letters, digits, '_', '-', '.') separated by "
                                         "commas, not '{0}'",
                                         Echo(v[0])));
             skus.emplace_back(sku);
             if (comma == std::string_view::npos)
                 break;
             start = comma + 1;
         }
         o.BuySkus = std::move(skus);
         return Result<void>::Ok();
     }},
    {"--store-screens", "", 1, "STEPS", "",
     "once landed, load the store screens' template, print its tabs, categories, pictures and\n"
     "balances, then play the comma-separated steps on it: open:SKU, buy, tab:NAME, close",
     [](AppOptions& o, Values v) -> Result<void>
     {
         using Step = AppOptions::StoreScreensStep;
         std::vector<Step> steps;
         const auto bad = [&]
         {
             return Bad(Core::Format("--store-screens needs steps separated by commas, each open:SKU, buy, tab:NAME "
                                     "or close, not '{0}'",
                                     Echo(v[0])));
         };
         for (std::size_t start = 0;;)
         {
             const std::size_t comma = v[0].find(',', start);
             const std::string_view piece = v[0].substr(start, comma == std::string_view::npos ? comma : comma - start);
             const std::size_t colon = piece.find(':');
             const std::string_view action = piece.substr(0, colon);
             const std::string_view arg =
                 colon == std::string_view::npos ? std::string_view() : piece.substr(colon + 1);
             Step step;
             if ((action == "open" || action == "tab") && colon != std::string_view::npos && !arg.empty() &&
                 arg.size() <= kMaxScreenIdBytes && std::all_of(arg.begin(), arg.end(), IsScreenIdByte))
             {
                 step.Kind = action == "open" ? Step::Action::Open : Step::Action::Tab;
                 step.Arg = std::string(arg);
             }
             else if ((action == "buy" || action == "close") && colon == std::string_view::npos)
                 step.Kind = action == "buy" ? Step::Action::Buy : Step::Action::Close;
             else
                 return bad();
             steps.push_back(std::move(step));
             if (comma == std::string_view::npos)
                 break;
             start = comma + 1;
         }
         o.StoreScreens = std::move(steps);
         o.StoreScreensRequested = true;
         return Result<void>::Ok();
     }},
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
         if (!steps)
             return Bad(steps.Error().Message);
         o.QuestTracker = std::move(*steps);
         o.QuestTrackerRequested = true;
         return Result<void>::Ok();
     }},
    {"--missions", "", 1, "STEPS", "",
     "once landed and no other road step is pending, open the missions screen as an\n"
     "OPEN_MISSION link does and play the comma-separated STEPS on its daily rows (from 0):\n"
     "start:I:HERO+HERO, boost:I:ITEM, claim:I, refresh:I",
     [](AppOptions& o, Values v) -> Result<void>
     {
         auto steps = ParseMissionSteps(v[0]);
         if (!steps)
             return Bad(steps.Error().Message);
         o.Missions = std::move(*steps);
         o.MissionsRequested = true;
         return Result<void>::Ok();
     }},
    {"--roster-search", "", 1, "TEXT", "",
     "once the roster screen shows (--screens roster), type TEXT into its search bar and\n"
     "print how many heroes the search leaves shown",
     [](AppOptions& o, Values v)
     {
         const std::string_view text = v[0];
         const bool control = std::any_of(text.begin(), text.end(),
                                          [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
         if (text.empty() || text.size() > AppOptions::kMaxRosterSearchBytes || control)
             return Bad(Core::Format("--roster-search needs a text of 1 to {0} bytes without control characters, "
                                     "not '{1}'",
                                     AppOptions::kMaxRosterSearchBytes, Echo(text)));
         o.RosterSearch = std::string(text);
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
    {"--craft", "", 1, "ID", "",
     "with --char-info, once the character info screen shows the hero, craft the\n"
     "training collectable ID, equip it and print the craft's and the save's answers",
     [](AppOptions& o, Values v)
     {
         const std::string_view id = v[0];
         const bool word = IsWord(id);
         if (id.empty() || id.size() > AppOptions::kMaxHeroKeyBytes || !word)
             return Bad(Core::Format("--craft needs a collectable id of 1 to {0} letters, digits or '_', not '{1}'",
                                     AppOptions::kMaxHeroKeyBytes, Echo(id)));
         o.Craft = std::string(id);
         return Result<void>::Ok();
     }},
    {"--training", "", 1, "HERO[:NODE:TIER]", "",
     "after the landing, open the character info screen on HERO (as --char-info does), print\n"
     "the hero's training nodes and avatar item cards, and with NODE:TIER complete that tier\n"
     "and print the answer, the node's progress and the cards again",
     [](AppOptions& o, Values v)
     {
         const std::string_view text = v[0];
         const auto isKey = [](std::string_view key)
         {
             return !key.empty() && key.size() <= AppOptions::kMaxHeroKeyBytes && IsWord(key);
         };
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
         if (!o.CharInfo)
             o.CharInfo = request.Hero;
         o.Training = std::move(request);
         return Result<void>::Ok();
     }},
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
     [](AppOptions& o, Values v)
     {
         return SetWord(o.RosterTab, v[0], kRosterTabs, "--roster-tab", "gear");
     }},
    {"--back-key", "", 1, "FRAME", "", "press the system back key in that frame and print the event it sends",
     [](AppOptions& o, Values v)
     {
         const auto frame = ParseFrameNumber(v[0], kMaxInputFrame);
         if (!frame)
             return Bad(
                 Core::Format("--back-key needs a frame number from 1 to {0}, not '{1}'", kMaxInputFrame, Echo(v[0])));
         o.BackKeyFrame = *frame;
         return Result<void>::Ok();
     }},
    {"--download-all", "", 0, "", "", "once the asset loader is up, download every content bundle not yet cached",
     [](AppOptions& o, Values)
     {
         o.DownloadAll = true;
         return Result<void>::Ok();
     }},
    {"--content-fault", "", 1, "F", "",
     "the content store stalls (stall), fails with 500 (error) or damages (damaged)\n"
     "every answer for one bundle",
     [](AppOptions& o, Values v)
     {
         return SetWord(o.ContentFault, v[0], kContentFaults, "--content-fault", "stall, error or damaged");
     }},
    {"--dev-panels", "", 0, "", "", "print one pass of each developer panel once every system is up",
     [](AppOptions& o, Values)
     {
         o.DevPanels = true;
         return Result<void>::Ok();
     }},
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
     "device lock) or name (types the code name; the default)",
     [](AppOptions& o, Values v)
     {
         return SetWord(o.DeletePath, v[0], kDeletePaths, "--delete-path", "email, lock or name");
     }},
    // Contact import
    {"--contact-import", "", AppOptions::kOptionalValue, "[C]", "",
     "once landed, start the contact import as a host would; the scripted player goes\n"
     "through the onboarding (C accept, the default) or declines the introduction (C\n"
     "decline) or refuses the permission (C deny); the import then runs one sync",
     [](AppOptions& o, Values v)
     {
         std::string choice;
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
     }},
    {"--contact-settings", "", 0, "", "",
     "with --contact-import: after the invitations, open the settings screen from the\n"
     "list, print its rows and turn discoverability off there",
     [](AppOptions& o, Values)
     {
         o.ContactSettings = true;
         return Result<void>::Ok();
     }},
    // Cross-game social
    {"--crossgame", "", 1, "ENTRY", "",
     "once landed, open one of the cross-game social screens as a host would (own: the\n"
     "own profile, settings: its settings, friend: a friend's profile, onboarding: the\n"
     "onboarding), a scripted player going through it; each ends with the line\n"
     "\"crossgame: closed, blocker N\" (docs/CrossGame.md)",
     [](AppOptions& o, Values v)
     {
         return SetWord(o.CrossGame, v[0], AppOptions::kCrossGameEntries, "--crossgame",
                        "own, settings, friend or onboarding");
     }},
    {"--social-calls", "", AppOptions::kOptionalValue, "[M]", "",
     "once landed, make every call of the social client one after the other, against the\n"
     "fake social service (M network, the default) or the offline services (M offline)",
     [](AppOptions& o, Values v)
     {
         return SetWord(o.SocialCalls, v.empty() ? std::string_view("network") : v[0], AppOptions::kSocialCallModes,
                        "--social-calls", "network or offline");
     }},
    {"--shared-login", "", 0, "", "",
     "turn the shared login on; the player chooses it, signs in with the token another\n"
     "of the maker's apps published and confirms; a later start signs in with its copy",
     [](AppOptions& o, Values)
     {
         o.SharedLogin = true;
         return Result<void>::Ok();
     }},
    {"--dump-post-fx", "", 2, "W H", "--dump-post-fx needs a width and a height",
     "print the command buffers and shader values of a W x H camera's post-processing",
     [](AppOptions& o, Values v)
     {
         const auto width = ParsePixels(v[0], Engine::kMaxSurfaceSide);
         const auto height = ParsePixels(v[1], Engine::kMaxSurfaceSide);
         if (!width || !height)
             return Bad(Core::Format("--dump-post-fx needs two pixel sizes of 1 to {0}, not '{1} {2}'",
                                     Engine::kMaxSurfaceSide, Echo(v[0]), Echo(v[1])));
         o.DumpPostFx = std::make_pair(*width, *height);
         return Result<void>::Ok();
     }},
    {"--contact-screen", "", 1, "NAME", "",
     "show one contact-import screen alone for its picture: intro, intro-earlier, permission,\n"
     "discoverability, confirm, message, toast, the phone screens, full-name, email-invite,\n"
     "select-method, list (after its sync) or settings, each also with -thai\n"
     "(docs/ContactImport.md)",
     [](AppOptions& o, Values v)
     {
         return SetWord(o.ContactScreen, v[0], AppOptions::kContactScreens, "--contact-screen",
                        "a contact screen's name (intro, permission, discoverability, confirm, message, toast)");
     }},
    {"--crossgame-screen", "", 1, "NAME", "",
     "show one of the cross-game framework's own screens alone for its picture: toast,\n"
     "message or confirm, each also with -thai (docs/CrossGame.md)",
     [](AppOptions& o, Values v)
     {
         return SetWord(o.CrossGameScreen, v[0], AppOptions::kCrossGameScreens, "--crossgame-screen",
                        "a cross-game screen's name (toast, message, confirm)");
     }},
    {"--ar-reveal", "", 1, "HERO", "",
     "play the AR hero reveal of HERO headless in a scripted room: the sequence, the\n"
     "positioning, the carving and the capture, printing each step (no login needed;\n"
     "docs/Economy.md)",
     [](AppOptions& o, Values v)
     {
         return SetText(o.ARReveal, v[0], "--ar-reveal", "a hero id");
     }},
    {"--ar-upload", "", 1, "FILE", "",
     "upload FILE in chunks to the fake object store through the native upload\n"
     "library's stand-in, printing each chunk's response, the result and whether\n"
     "the composed object equals the file (no login needed; docs/ArUpload.md)",
     [](AppOptions& o, Values v)
     {
         return SetText(o.ArUpload, v[0], "--ar-upload", "a file");
     }},
    {"--chunks", "", 1, "N", "", "the AR upload's chunk count, 1 to 1000 (default 4)",
     [](AppOptions& o, Values v)
     {
         const auto chunks = ParseInteger<std::int32_t>(v[0]);
         if (!chunks || *chunks < 1 || *chunks > AppOptions::kMaxArUploadChunks)
             return Bad(Core::Format("--chunks needs a count of 1 to {0}, not '{1}'", AppOptions::kMaxArUploadChunks,
                                     Echo(v[0])));
         o.ArUploadChunks = *chunks;
         return Result<void>::Ok();
     }},
    {"--ar-room", "", 1, "ROOM", "", "the AR reveal's scripted room: wall (a floor and a wall ahead) or open (a floor)",
     [](AppOptions& o, Values v)
     {
         return SetWord(o.ARRoom, v[0], AppOptions::kARRooms, "--ar-room", "wall or open");
     }},
    {"--ar-capable", "", 1, "BOOL", "", "whether the AR reveal's device can run an AR session: true (default) or false",
     [](AppOptions& o, Values v)
     {
         if (v[0] != "true" && v[0] != "false")
             return Bad(Core::Format("--ar-capable is true or false, not '{0}'", Echo(v[0])));
         o.ARCapable = v[0] == "true";
         return Result<void>::Ok();
     }},
    {"--test-scene", "", 1, "NAME", "",
     "build a developer test scene (viewer, navigation, cloth or blendshapes), play its\n"
     "script and print what its scripts change (no login needed; docs/DevScenes.md)",
     [](AppOptions& o, Values v)
     {
         return SetWord(o.TestScene, v[0], AppOptions::kTestScenes, "--test-scene",
                        "viewer, navigation, cloth or blendshapes");
     }},
    {"--help", "-h", 0, "", "", "this text",
     [](AppOptions& o, Values)
     {
         o.Help = true;
         return Result<void>::Ok();
     }},
};

const AppOptions::Option* FindOption(std::string_view arg)
{
    for (const auto& option : kOptions)
        if (arg == option.Name || (!option.Alias.empty() && arg == option.Alias))
            return &option;
    return nullptr;
}

} // namespace

std::span<const AppOptions::Option> AppOptions::Table()
{
    return kOptions;
}

Result<AppOptions> AppOptions::Parse(std::span<const std::string_view> args, BuildKind build)
{
    AppOptions options;
    // A build for players signs in as a guest unless told otherwise; the developer login is the editor's.
    if (build == BuildKind::Release)
        options.Login = "guest";
    // The options with values already given: a second value would silently replace the first, so which one the
    // run used would be a guess. A flag given twice says the same thing twice.
    std::vector<const Option*> given;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const auto* option = FindOption(args[i]);
        if (option == nullptr)
            return Result<AppOptions>::Fail(ErrorCode::InvalidInput,
                                            Core::Format("unknown option '{0}'", Echo(args[i])));
        if (option->Arity != 0 && std::find(given.begin(), given.end(), option) != given.end() &&
            std::find(kRepeatable.begin(), kRepeatable.end(), option->Name) == kRepeatable.end())
            return Result<AppOptions>::Fail(ErrorCode::InvalidInput,
                                            Core::Format("{0} is given twice; it takes one value", option->Name));
        given.push_back(option);
        const auto arity = option->Arity == kOptionalValue
                               ? static_cast<std::size_t>(i + 1 < args.size() && !args[i + 1].starts_with("-") ? 1 : 0)
                               : static_cast<std::size_t>(option->Arity);
        if (args.size() - i - 1 < arity)
            return Result<AppOptions>::Fail(ErrorCode::Truncated, option->Missing.empty()
                                                                      ? Core::Format("{0} needs a value", option->Name)
                                                                      : std::string(option->Missing));
        if (const auto applied = option->Apply(options, args.subspan(i + 1, arity)); !applied)
            return applied.Error();
        i += arity;
    }
    if (const auto refusal = options.RefusalIn(build); refusal && !options.Help)
        return Result<AppOptions>::Fail(ErrorCode::InvalidInput, *refusal);
    return options;
}

std::string AppOptions::Usage()
{
    // Each option's name and values, then its help from this column on; longer names push the help two spaces on.
    constexpr std::size_t kHelpColumn = 20;
    std::string text = "usage: ruvadi [OPTION]...";
    for (const auto& option : kOptions)
    {
        // Appended piece by piece: g++ misreads a literal prefixed to a string as an overlapping copy.
        std::string head = "  ";
        head += option.Name;
        if (!option.Values.empty())
        {
            head += ' ';
            head += option.Values;
        }
        head += head.size() + 1 < kHelpColumn ? std::string(kHelpColumn - head.size(), ' ') : std::string("  ");
        text += '\n';
        text += head;
        std::string_view help = option.Help;
        for (auto newline = help.find('\n'); newline != std::string_view::npos; newline = help.find('\n'))
        {
            text += std::string(help.substr(0, newline)) + "\n" + std::string(kHelpColumn, ' ');
            help.remove_prefix(newline + 1);
        }
        text += std::string(help);
        if (!option.Alias.empty())
            text += " (also " + std::string(option.Alias) + ")";
    }
    return text;
}

std::string AppOptions::Quote(std::string_view value)
{
    // Appended piece by piece: g++ 12 takes the sum of three strings for an overlapping copy.
    std::string quoted = "'";
    quoted += Echo(value);
    quoted += '\'';
    return quoted;
}

std::string AppOptions::DefaultDataDir()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::string(xdg) + "/ruvadi";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::string(home) + "/.local/share/ruvadi";
    return "ruvadi-data";
}

} // namespace Ruvadi::App
