// ruvadi-text: the authoring tool of the text tables (app/TextTool.h; --help lists its commands).

#include "app/TextTool.h"
#include "engine/EngineLog.h"

#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    using Ruvadi::Engine::EngineLog;
    using Ruvadi::Engine::LogType;

    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const auto outcome = Ruvadi::App::TextTool::Main(args);
    for (const auto& line : outcome.Lines)
    {
        EngineLog::WriteConsole(LogType::Log, line);
    }
    if (!outcome.Error.empty())
    {
        EngineLog::WriteErrorConsole(LogType::Error, outcome.Error);
    }
    return outcome.ExitCode;
}
