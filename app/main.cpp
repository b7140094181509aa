// The headless client: parses the command line and runs the client on the engine stand-in.

#include "app/ARRevealSample.h"
#include "app/AnimDemo.h"
#include "app/AppOptions.h"
#include "app/AppScreenshot.h"
#include "app/ArUploadRoad.h"
#include "app/AvatarSample.h"
#include "app/ChoicesSample.h"
#include "app/ClientApp.h"
#include "app/ContactScreenSample.h"
#include "app/ControlsSample.h"
#include "app/CrossGameScreenSample.h"
#include "app/DialogueSample.h"
#include "app/PoolRoad.h"
#include "app/TileSample.h"
#include "app/TweenDemo.h"
#include "app/UiSample.h"
#include "app/VfxDemo.h"
#include "engine/EngineLog.h"

#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    using Ruvadi::App::AppOptions;
    using Ruvadi::Engine::EngineLog;
    using Ruvadi::Engine::LogType;

    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const auto options = AppOptions::Parse(args);
    if (!options)
    {
        EngineLog::WriteErrorConsole(LogType::Error, "ruvadi: " + options.Error().Message);
        EngineLog::WriteErrorConsole(LogType::Log, AppOptions::Usage());
        return 2;
    }
    if (options->Help)
    {
        EngineLog::WriteConsole(LogType::Log, AppOptions::Usage());
        return 0;
    }
    // A picture that cannot be written is refused before the first frame.
    if (const auto refused = Ruvadi::App::AppScreenshot::Refusal(*options))
    {
        EngineLog::WriteErrorConsole(LogType::Error, "ruvadi: " + *refused);
        return 2;
    }
    if (options->PoolDrawsAsked)
    {
        Ruvadi::App::PoolRoad::PrintDraws(options->PoolDrawsAsked->Seed, options->PoolDrawsAsked->Count, std::cout);
        return 0;
    }
    if (options->AnimDemo)
        return Ruvadi::App::AnimDemo(options->FrameSeconds, options->Frames).Run();
    if (options->TweenDemo)
        return Ruvadi::App::TweenDemo(options->FrameSeconds, options->Frames).Run(*options);
    if (options->VfxDemo)
        return Ruvadi::App::VfxDemo(options->FrameSeconds, options->Frames).Run();
    if (!options->ControlsSample.empty())
        return Ruvadi::App::ControlsSample::Run(*options);
    if (options->UiSample)
        return Ruvadi::App::UiSample::Run(*options);
    if (options->DialogueSample)
        return Ruvadi::App::DialogueSample::Run(*options);
    if (options->ChoicesSample)
        return Ruvadi::App::ChoicesSample::Run(*options);
    if (options->AvatarSample)
        return Ruvadi::App::AvatarSample::Run(*options);
    if (options->TileSample)
        return Ruvadi::App::TileSample::Run(*options);
    if (!options->ContactScreen.empty())
        return Ruvadi::App::ContactScreenSample::Run(*options);
    if (!options->CrossGameScreen.empty())
        return Ruvadi::App::CrossGameScreenSample::Run(*options);
    if (!options->ArUpload.empty())
        return Ruvadi::App::ArUploadRoad::Run(*options);
    if (!options->ARReveal.empty())
        return Ruvadi::App::ARRevealSample::Run(*options);
    return Ruvadi::App::ClientApp(*options).Run();
}
