#include "app/common/AppOptions.h"

#include "app/common/OptionValues.h"
#include "core/Format.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Core::ErrorCode;
using Core::Result;

const AppOptions::Option* FindOption(std::span<const AppOptions::OptionGroup> groups, std::string_view arg)
{
    for (const auto& group : groups)
        for (const auto& option : group.Options)
            if (arg == option.Name || (!option.Alias.empty() && arg == option.Alias))
                return &option;
    return nullptr;
}

// The options of a row's Needs, in its order.
std::vector<std::string_view> NeededOptions(std::string_view needs)
{
    std::vector<std::string_view> names;
    while (!needs.empty())
    {
        const auto space = needs.find(' ');
        if (space != 0)
            names.push_back(needs.substr(0, space));
        needs.remove_prefix(space == std::string_view::npos ? needs.size() : space + 1);
    }
    return names;
}

// "--supply-drop needs --tap-map-entity" (", ..., or ..." for more) for the first option given without any of the
// options it needs; nothing when each has one.
std::optional<std::string> MissingNeed(const std::vector<const AppOptions::Option*>& given)
{
    const auto isGiven = [&given](std::string_view name)
    {
        return std::any_of(given.begin(), given.end(),
                           [name](const AppOptions::Option* option) { return option->Name == name; });
    };
    for (const auto* option : given)
    {
        const auto needed = NeededOptions(option->Needs);
        if (needed.empty() || std::any_of(needed.begin(), needed.end(), isGiven))
            continue;
        std::string names;
        for (std::size_t i = 0; i < needed.size(); ++i)
        {
            if (i > 0)
                names += i + 1 == needed.size() ? " or " : ", ";
            names += needed[i];
        }
        return Core::Format("{0} needs {1}", option->Name, names);
    }
    return std::nullopt;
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
    if (build != BuildKind::Development && !DebugCombat.empty())
        return std::string("--debug-combat needs a development build (configure with -DRUVADI_DEVELOPMENT_BUILD=ON)");
    if (build == BuildKind::Development || !IsEditorRun())
        return std::nullopt;
    return Editor ? std::string("--editor needs a development build (configure with -DRUVADI_DEVELOPMENT_BUILD=ON)")
                  : std::string("--login developer is the editor run's login, which needs a development build "
                                "(configure with -DRUVADI_DEVELOPMENT_BUILD=ON)");
}

Result<AppOptions> AppOptions::Parse(std::span<const std::string_view> args, std::span<const OptionGroup> groups,
                                     BuildKind build)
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
        const auto* option = FindOption(groups, args[i]);
        if (option == nullptr)
            return Result<AppOptions>::Fail(ErrorCode::InvalidInput,
                                            Core::Format("unknown option '{0}'", OptionValues::Echo(args[i])));
        if (option->Arity != 0 && option->Repeat == Repetition::Once &&
            std::find(given.begin(), given.end(), option) != given.end())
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
    if (options.Help)
        return options;
    if (const auto missing = MissingNeed(given))
        return Result<AppOptions>::Fail(ErrorCode::InvalidInput, *missing);
    if (const auto refusal = options.RefusalIn(build))
        return Result<AppOptions>::Fail(ErrorCode::InvalidInput, *refusal);
    return options;
}

std::string AppOptions::Usage(std::span<const OptionGroup> groups)
{
    // Each option's name and values, then its help from this column on; longer names push the help two spaces on.
    constexpr std::size_t kHelpColumn = 20;
    std::string text = "usage: ruvadi [OPTION]...";
    for (const auto& group : groups)
    {
        // A blank line, then the group's heading, its rows below it.
        text += "\n\n";
        text += group.Heading;
        text += ':';
        for (const auto& option : group.Options)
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
    }
    return text;
}

std::string AppOptions::Quote(std::string_view value)
{
    // Appended piece by piece: g++ 12 takes the sum of three strings for an overlapping copy.
    std::string quoted = "'";
    quoted += OptionValues::Echo(value);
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
