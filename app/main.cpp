// The headless client: parses the command line and runs the client on the engine stand-in.

#include "app/ClientApp.h"
#include "app/CommandLine.h"
#include "app/SampleTable.h"
#include "app/Services.h"
#include "app/common/AppScreenshot.h"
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
        EngineLog::WriteErrorConsole(LogType::Error, "ruvadi: " + options.Error().Message);
        EngineLog::WriteErrorConsole(LogType::Log, CommandLine::Usage());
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
        if (sample.Asked(*options))
            return sample.Run(*options, Ruvadi::App::Services::ForSamples());
    }
    return Ruvadi::App::ClientApp(*options).Run();
}
