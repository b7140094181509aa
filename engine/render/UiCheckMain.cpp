// ruvadi-ui-check DUMP [--screen WxH]: the legibility check of a screen's dump (ruvadi --ui-dump). Prints one line
// per problem and exits 1 when there are any, 0 when the screen passes, 2 for bad input (the reason on stderr).
// A summary line goes to stderr.

#include "engine/FileStore.h"
#include "engine/render/Legibility.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace
{

using Ruvadi::Engine::Legibility;
using Ruvadi::Engine::ScreenSize;

constexpr std::size_t kMaxDumpBytes = 256u * 1024u * 1024u;
constexpr int kMaxSide = 8192;

std::optional<ScreenSize> ParseScreen(std::string_view text)
{
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos)
        return std::nullopt;
    const auto side = [](std::string_view digits) -> std::optional<int>
    {
        int value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (error != std::errc() || end != digits.data() + digits.size() || value < 1 || value > kMaxSide)
            return std::nullopt;
        return value;
    };
    const auto w = side(text.substr(0, x));
    const auto h = side(text.substr(x + 1));
    if (!w || !h)
        return std::nullopt;
    return ScreenSize{*w, *h};
}

int Usage(const std::string& reason)
{
    std::cerr << "ruvadi-ui-check: " << reason << "\nusage: ruvadi-ui-check DUMP [--screen WxH] (default 1080x2340)\n";
    return 2;
}

int Run(int argc, char** argv)
{
    std::string path;
    ScreenSize screen;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        if (arg == "--screen")
        {
            if (i + 1 >= argc)
                return Usage("--screen needs WxH");
            const auto size = ParseScreen(argv[++i]);
            if (!size)
                return Usage(std::string("--screen needs WxH (sides 1 to 8192), not '") + argv[i] + "'");
            screen = *size;
        }
        else if (arg.starts_with("--screen="))
        {
            const auto size = ParseScreen(arg.substr(9));
            if (!size)
                return Usage(std::string("--screen needs WxH (sides 1 to 8192), not '") + std::string(arg.substr(9)) +
                             "'");
            screen = *size;
        }
        else if (!arg.empty() && arg[0] == '-' && arg != "-")
            return Usage(std::string("unknown option '") + std::string(arg) + "'");
        else if (path.empty())
            path = arg;
        else
            return Usage("one dump at a time");
    }
    if (path.empty())
        return Usage("no dump named");
    std::string text;
    if (path == "-")
    {
        std::ostringstream all;
        all << std::cin.rdbuf();
        text = all.str();
    }
    else
    {
        std::error_code error;
        if (std::filesystem::is_directory(path, error))
            return Usage("'" + path + "' is a folder");
        // A dump is a file the user names: links are followed, nothing but a plain file is opened.
        auto read = Ruvadi::Engine::FileStore::ReadContent(path, kMaxDumpBytes);
        if (read.Result.Status == Ruvadi::Engine::FileStatus::TooLarge)
            return Usage("'" + path + "' is larger than " + std::to_string(kMaxDumpBytes) + " bytes");
        if (!read.Result.Ok())
            return Usage("'" + path + "' cannot be read (" + read.Result.Message + ")");
        text = std::move(read.Bytes);
    }
    if (text.size() > kMaxDumpBytes)
        return Usage("'" + path + "' is larger than " + std::to_string(kMaxDumpBytes) + " bytes");
    const auto parsed = Legibility::Parse(text);
    if (!parsed.Error.empty())
    {
        std::cerr << "ruvadi-ui-check: " << path << ": " << parsed.Error << "\n";
        return 2;
    }
    const auto report = Legibility::Check(parsed.Dump, screen);
    for (const auto& problem : report.Problems)
        std::cout << problem.Message << "\n";
    std::cerr << "ui-check " << path << " " << screen.Width << "x" << screen.Height << ": "
              << Legibility::Summary(report, parsed.Dump.Entries.size()) << "\n";
    return report.Passed() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    try
    {
        return Run(argc, argv);
    }
    catch (const std::exception& error)
    {
        std::cerr << "ruvadi-ui-check: " << error.what() << "\n";
        return 2;
    }
    catch (...)
    {
        std::cerr << "ruvadi-ui-check: failed\n";
        return 2;
    }
}
