#pragma once
// The whole command line of the executable: the general options (app/common/GeneralOptions.h), each road area's in
// the folder order (app/RoadTable.h) and the samples' (samples/SampleOptions.h), one group each under its heading
// of --help. The parser (AppOptions) sits below the areas and takes the groups it is handed; this is where they
// are put together, for main and for whatever parses a whole command line.
//
//     const auto options = CommandLine::Parse(args);
//     if (!options)
//         for (const auto& line : CommandLine::RefusalLines(options.Error().Message)) print(line);

#include "app/common/AppOptions.h"
#include "core/Result.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::App
{

class CommandLine final
{
public:
    CommandLine() = delete;

    // "general", then each road area's group ("map", ..., "dev"), then "samples": the order --help lists them in.
    [[nodiscard]] static std::vector<AppOptions::OptionGroup> Groups();
    // Every option row, group after group.
    [[nodiscard]] static std::vector<AppOptions::Option> Options();
    // AppOptions::Parse over every group.
    [[nodiscard]] static Core::Result<AppOptions> Parse(std::span<const std::string_view> args,
                                                        AppOptions::BuildKind build = AppOptions::ThisBuild());
    // The text of --help.
    [[nodiscard]] static std::string Usage();
    // What a refused command line prints (on standard error, before exit status 2): the fault on one line, then
    // where the options are explained; the whole help would bury the one line that matters.
    static constexpr std::string_view kHelpHint = "try 'ruvadi --help'";
    [[nodiscard]] static std::vector<std::string> RefusalLines(std::string_view fault);
};

} // namespace Ruvadi::App
