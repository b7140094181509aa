#include "app/AppOptions.h"

#include "core/Format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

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

Result<double> ParseSeconds(std::string_view text)
{
    // strtod accepts the forms people type ("0.033", "1e-2"); the whole text must be the number.
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(value) || value < 0 || value > 10)
        return Result<double>::Fail(ErrorCode::InvalidInput,
                                    Core::Format("--dt needs seconds between 0 and 10, not '{0}'", text));
    return value;
}

} // namespace

Result<AppOptions> AppOptions::Parse(std::span<const std::string_view> args)
{
    AppOptions options;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h")
        {
            options.Help = true;
            continue;
        }
        if (arg != "--frames" && arg != "--dt" && arg != "--data-dir" && arg != "--plugin-dir" && arg != "--server" &&
            arg != "--login")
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
            if (value.find(':') == std::string_view::npos)
                return Result<AppOptions>::Fail(ErrorCode::InvalidInput,
                                                Core::Format("--server needs host:port, not '{0}'", value));
            options.Server = std::string(value);
        }
        else if (arg == "--login")
        {
            if (value != "developer" && value != "guest" && value != "none")
                return Result<AppOptions>::Fail(ErrorCode::InvalidInput,
                                                Core::Format("--login is developer, guest or none, not '{0}'", value));
            options.Login = std::string(value);
        }
        else
        {
            if (value.empty())
                return Result<AppOptions>::Fail(ErrorCode::InvalidInput, "--data-dir needs a folder");
            options.DataDir = std::string(value);
        }
    }
    return options;
}

std::string AppOptions::Usage()
{
    return "usage: ruvadi [--frames N] [--dt SECONDS] [--data-dir DIR] [--plugin-dir DIR] [--server HOST:PORT]\n"
           "              [--login developer|guest|none] [--help]\n"
           "  --frames N        frames to run (default 90)\n"
           "  --dt SECONDS      fixed frame time of the headless clock (default 0.0333)\n"
           "  --data-dir DIR    folder for preferences and caches (default $XDG_DATA_HOME/ruvadi)\n"
           "  --plugin-dir DIR  folder of libCorvaneLabsPlugin.so (default: beside the executable)\n"
           "  --server H:P      server of the session (default 127.0.0.1:9100)\n"
           "  --login KIND      developer (token from RUVADI_DEV_TOKEN), guest, or none (default developer)\n"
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
