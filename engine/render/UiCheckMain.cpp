// ruvadi-ui-check DUMP [--screen WxH] [--picture PNG] [--content DIR]: the legibility check of a screen's dump
// (ruvadi --ui-dump). Prints one line per problem and exits 1 when there are any, 0 when the screen passes, 2 for bad
// input (the reason on stderr). A summary line goes to stderr. With --picture, the screenshot of the same frame must
// be of the screen's size, hold no pixel of the missing-image colour, and be more than a flat colour unless texts
// show on it. With --content, the text tables of that folder (NAME-text.json) tell their keys: a text that is one,
// or starts with a table's name and a dot, is a key shown raw.

#include "engine/FileStore.h"
#include "engine/Texture2D.h"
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
    std::cerr << "ruvadi-ui-check: " << reason
              << "\nusage: ruvadi-ui-check DUMP [--screen WxH] [--picture PNG] [--content DIR] (default 1080x2340)\n";
    return 2;
}

// A file the user names: links are followed, nothing but a plain file is opened; the reason when it cannot be read.
std::optional<std::string> ReadNamed(const std::string& path, std::string& text)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return "'" + path + "' is a folder";
    auto read = Ruvadi::Engine::FileStore::ReadContent(path, kMaxDumpBytes);
    if (read.Result.Status == Ruvadi::Engine::FileStatus::TooLarge)
        return "'" + path + "' is larger than " + std::to_string(kMaxDumpBytes) + " bytes";
    if (!read.Result.Ok())
        return "'" + path + "' cannot be read (" + read.Result.Message + ")";
    text = std::move(read.Bytes);
    return std::nullopt;
}

// Why the picture cannot be checked, or nothing; its problems join the report.
std::optional<std::string> CheckPicture(const std::string& path, const Ruvadi::Engine::UiDump& dump, ScreenSize screen,
                                        Ruvadi::Engine::LegibilityReport& report)
{
    std::string bytes;
    if (const auto wrong = ReadNamed(path, bytes))
        return wrong;
    Ruvadi::Engine::Texture2D picture;
    if (!picture.LoadImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())))
        return "'" + path + "' is not a PNG picture";
    std::string said;
    Legibility::CheckPicture(picture.Pixels(), picture.Width(), picture.Height(), dump, screen, path, report, &said);
    std::cerr << "picture " << path << " " << picture.Width() << "x" << picture.Height() << ": " << said << "\n";
    return std::nullopt;
}

int Run(int argc, char** argv)
{
    std::string path;
    std::string picture;
    std::string content;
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
        else if (arg == "--picture")
        {
            if (i + 1 >= argc)
                return Usage("--picture needs a PNG file");
            picture = argv[++i];
        }
        else if (arg == "--content")
        {
            if (i + 1 >= argc)
                return Usage("--content needs a folder");
            content = argv[++i];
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
    else if (const auto wrong = ReadNamed(path, text))
        return Usage(*wrong);
    if (text.size() > kMaxDumpBytes)
        return Usage("'" + path + "' is larger than " + std::to_string(kMaxDumpBytes) + " bytes");
    const auto parsed = Legibility::Parse(text);
    if (!parsed.Error.empty())
    {
        std::cerr << "ruvadi-ui-check: " << path << ": " << parsed.Error << "\n";
        return 2;
    }
    Ruvadi::Engine::TextTableKeys tables;
    if (!content.empty())
        if (const auto refused = tables.Load(content))
            return Usage("--content: " + *refused);
    auto report = Legibility::Check(parsed.Dump, screen, Legibility::Exceptions(), content.empty() ? nullptr : &tables);
    if (!picture.empty())
        if (const auto unreadable = CheckPicture(picture, parsed.Dump, screen, report))
            return Usage(*unreadable);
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
