// The headless client: parses the command line and runs the client on the engine stand-in.

#include "app/ClientApp.h"
#include "app/CommandLine.h"
#include "app/SampleTable.h"
#include "app/Services.h"
#include "app/common/AppScreenshot.h"
#include "core/LogGroup.h"
#include "engine/EngineLog.h"

#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    using Ruvadi::App::CommandLine;
    using Ruvadi::Engine::EngineLog;
    using Ruvadi::Engine::LogType;

    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const auto options = CommandLine::Parse(args);
    if (!options)
    {
        const auto lines = CommandLine::RefusalLines(options.Error().Message);
        EngineLog::WriteErrorConsole(LogType::Error, lines.front());
        for (std::size_t i = 1; i < lines.size(); ++i)
            EngineLog::WriteErrorConsole(LogType::Log, lines[i]);
        return 2;
    }
    if (options->Help)
    {
        EngineLog::WriteConsole(LogType::Log, CommandLine::Usage());
        return 0;
    }
    // A picture that cannot be written is refused before the first frame.
    if (const auto refused = Ruvadi::App::AppScreenshot::Refusal(*options))
    {
        EngineLog::WriteErrorConsole(LogType::Error, "ruvadi: " + *refused);
        return 2;
    }
    for (const auto& sample : Ruvadi::App::SampleTable())
    {
        if (!sample.Asked(*options))
            continue;
        // A sample runs the engine without the boot, whose first step takes the engine's log over: so that its
        // engine lines read as the client's do (level and group first), it takes the log over itself.
        Ruvadi::Core::LogGroup::RegisterLogHandler();
        const int status = sample.Run(*options, Ruvadi::App::Services::ForSamples());
        Ruvadi::Core::LogGroup::UnregisterLogHandler();
        return status;
    }
    return Ruvadi::App::ClientApp(*options).Run();
}
