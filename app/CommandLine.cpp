/*
 * Puts the option groups together in Groups(), from which parsing, the help text and the flat
 * option list are all derived, so a group added there reaches all three.
 */
#include "app/CommandLine.h"

#include "app/RoadTable.h"
#include "app/common/GeneralOptions.h"
#include "samples/SampleOptions.h"

namespace Ruvadi::App
{

std::vector<AppOptions::OptionGroup> CommandLine::Groups()
{
    std::vector<AppOptions::OptionGroup> groups{{"general", GeneralOptions()}};
    for (const auto& area : RoadAreas())
        groups.push_back({area.Name, area.Options});
    groups.push_back({"samples", SampleOptions()});
    return groups;
}

std::vector<AppOptions::Option> CommandLine::Options()
{
    std::vector<AppOptions::Option> options;
    // The range-for keeps the temporary vector from Groups() alive until the loop ends; the rows
    // are copied out of it.
    for (const auto& group : Groups())
        options.insert(options.end(), group.Options.begin(), group.Options.end());
    return options;
}

Core::Result<AppOptions> CommandLine::Parse(std::span<const std::string_view> args, AppOptions::BuildKind build)
{
    return AppOptions::Parse(args, Groups(), build);
}

std::string CommandLine::Usage()
{
    return AppOptions::Usage(Groups());
}

std::vector<std::string> CommandLine::RefusalLines(std::string_view fault)
{
    return {"ruvadi: " + std::string(fault), std::string(kHelpHint)};
}

} // namespace Ruvadi::App
