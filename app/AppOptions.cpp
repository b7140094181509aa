#include "app/AppOptions.h"

#include "core/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace Ruvadi::App
{
namespace
{

using Core::ErrorCode;
using Core::Result;

Result<std::int64_t> ParseFrames(std::string_view text)
{
    std::int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || ptr != text.data() + text.size() || value < 0)
        return Result<std::int64_t>::Fail(ErrorCode::InvalidInput,
                                          Core::Format("--frames needs a whole number of 0 or more, not '{0}'", text));
    return value;
}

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
    const auto fraction = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    return (!whole.empty() || !fraction.empty()) && std::all_of(whole.begin(), whole.end(), IsDigit) &&
           std::all_of(fraction.begin(), fraction.end(), IsDigit);
}

Result<double> ParseSeconds(std::string_view text)
{
    const std::string copy(text);
    const double value = IsPlainDecimal(text) ? std::strtod(copy.c_str(), nullptr) : -1.0;
    if (!std::isfinite(value) || value < 0 || value > 10)
        return Result<double>::Fail(ErrorCode::InvalidInput,
                                    Core::Format("--dt needs seconds between 0 and 10, not '{0}'", text));
    return value;
}

// A host name (letters, digits, '-' and '.', as in DNS names and dotted IPv4 addresses) or a bracketed IPv6
// address, then ':' and a port from 1 to 65535.
bool IsHostPort(std::string_view text)
{
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos)
        return false;
    const auto host = text.substr(0, colon);
    const auto port = text.substr(colon + 1);
    int portNumber = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), portNumber);
    if (port.empty() || error != std::errc{} || end != port.data() + port.size() || portNumber < 1 ||
        portNumber > 65535 || !std::all_of(port.begin(), port.end(), IsDigit))
        return false;
    constexpr std::size_t kMaxHostChars = 253;
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    {
        const auto address = host.substr(1, host.size() - 2);
        return std::all_of(address.begin(), address.end(),
                           [](char c) {
                               return IsDigit(c) || c == ':' || c == '.' || (c >= 'a' && c <= 'f') ||
                                      (c >= 'A' && c <= 'F');
                           });
    }
    if (host.empty() || host.size() > kMaxHostChars || host.front() == '-' || host.front() == '.')
        return false;
    return std::all_of(
        host.begin(), host.end(),
        [](char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '.'; });
}

// WxH in whole pixels, each side from 1 to 16384.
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
    const auto side = [](std::string_view digits) -> std::optional<int>
    {
        if (digits.empty() || digits.size() > 5 || !std::all_of(digits.begin(), digits.end(), IsDigit))
            return std::nullopt;
        int value = 0;
        for (const char c : digits)
            value = value * 10 + (c - '0');
        return value >= 1 && value <= 16384 ? std::optional<int>(value) : std::nullopt;
    };
    const auto width = side(text.substr(0, cross));
    const auto height = side(text.substr(cross + 1));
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
    if (build == BuildKind::Development || !IsEditorRun())
        return std::nullopt;
    return Editor ? std::string("--editor needs a development build (configure with -DRUVADI_DEVELOPMENT_BUILD=ON)")
                  : std::string("--login developer is the editor run's login, which needs a development build "
                                "(configure with -DRUVADI_DEVELOPMENT_BUILD=ON)");
}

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
        if (arg != "--frames" && arg != "--dt" && arg != "--data-dir" && arg != "--plugin-dir" && arg != "--server" &&
            arg != "--login" && arg != "--input" && arg != "--screen" && arg != "--scenario" && arg != "--link")
            return Result<AppOptions>::Fail(ErrorCode::InvalidInput, Core::Format("unknown option '{0}'", arg));
        if (i + 1 >= args.size())
            return Result<AppOptions>::Fail(ErrorCode::Truncated, Core::Format("{0} needs a value", arg));
        const std::string_view value = args[++i];
        if (arg == "--frames")
        {
            auto frames = ParseFrames(value);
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
        else if (arg == "--server")
        {
            if (!IsHostPort(value))
                return Result<AppOptions>::Fail(
                    ErrorCode::InvalidInput,
                    Core::Format("--server needs HOST:PORT with a port from 1 to 65535, not '{0}'", value));
            options.Server = std::string(value);
        }
        else if (arg == "--input")
        {
            if (value.empty())
                return Result<AppOptions>::Fail(ErrorCode::InvalidInput, "--input needs a file");
            options.InputFile = std::string(value);
        }
        else if (arg == "--screen")
        {
            const auto screen = ParseScreen(value);
            if (!screen)
                return screen.Error();
            options.ScreenWidth = screen->first;
            options.ScreenHeight = screen->second;
        }
        else if (arg == "--login")
        {
            if (value != "developer" && value != "guest" && value != "google" && value != "facebook" &&
                value != "kidsafe" && value != "none")
                return Result<AppOptions>::Fail(
                    ErrorCode::InvalidInput,
                    Core::Format("--login is developer, guest, google, facebook, kidsafe or none, not '{0}'", value));
            options.Login = std::string(value);
        }
        else if (arg == "--scenario")
        {
            if (value != "outage")
                return Result<AppOptions>::Fail(ErrorCode::InvalidInput,
                                                Core::Format("--scenario is outage, not '{0}'", value));
            options.Scenario = std::string(value);
        }
        else if (arg == "--link")
        {
            if (value != "google" && value != "facebook")
                return Result<AppOptions>::Fail(ErrorCode::InvalidInput,
                                                Core::Format("--link is google or facebook, not '{0}'", value));
            options.Link = std::string(value);
        }
        else
        {
            if (value.empty())
                return Result<AppOptions>::Fail(ErrorCode::InvalidInput, "--data-dir needs a folder");
            options.DataDir = std::string(value);
        }
    }
    if (const auto refusal = options.RefusalIn(build); refusal && !options.Help)
        return Result<AppOptions>::Fail(ErrorCode::InvalidInput, *refusal);
    return options;
}

std::string AppOptions::Usage()
{
    return "usage: ruvadi [--frames N] [--dt SECONDS] [--data-dir DIR] [--plugin-dir DIR] [--server HOST:PORT]\n"
           "              [--login developer|guest|google|facebook|kidsafe|none] [--link google|facebook]\n"
           "              [--scenario outage] [--editor] [--input FILE] [--screen WxH] [--tween-demo]\n"
           "              [--ui-sample] [--help]\n"
           "  --frames N        frames to run (default: until the main road ends, at most 3000)\n"
           "  --dt SECONDS      fixed frame time of the headless clock (default 0.0333)\n"
           "  --data-dir DIR    folder for preferences and caches (default $XDG_DATA_HOME/ruvadi)\n"
           "  --plugin-dir DIR  folder of libCorvaneLabsPlugin.so (default: beside the executable)\n"
           "  --server H:P      server of the session (default 127.0.0.1:9100)\n"
           "  --login KIND      developer (token from RUVADI_DEV_TOKEN; implies --editor), guest, google,\n"
           "                    facebook (on their fakes), kidsafe (the kid-safe service's fixture child), or\n"
           "                    none\n"
           "                    (default: developer in a development build, else guest); a start with cached\n"
           "                    credentials signs in with them, unless none\n"
           "  --link PROVIDER   after a guest login, link google or facebook to the account and sign in with it\n"
           "  --scenario outage every game call fails for the first 10 s of the run (embedded fake server only)\n"
           "  --editor          the desktop development run (development builds only)\n"
           "  --tween-demo      run the engine alone with the tween demo (frame time from --dt)\n"
           "  --input FILE      play the scripted input of the file (grammar in docs/EngineUI.md)\n"
           "  --screen WxH      the screen in pixels (default 1080x2340)\n"
           "  --ui-sample       run the engine's UI sample alone (120 frames unless --frames is given)\n"
           "  --help            this text";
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
