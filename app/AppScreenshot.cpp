/*
 * Carries the screen and screenshot options over to the engine. Refusal checks the path without
 * needing an AppScreenshot; the constructor sets up the capture, whose callback prints the
 * picture's details or keeps the error, and Finish reports from that error. With no file asked
 * for, no capture is made and Finish returns true.
 */
#include "app/AppScreenshot.h"

#include "core/Utf8.h"
#include "engine/EngineLog.h"
#include "engine/Runtime.h"
#include "engine/render/Screenshot.h"

#include <string_view>

namespace Ruvadi::App
{

namespace
{

// The screenshot's reason as the run prints it: after the path, quoted as the command line's errors quote values.
std::string Said(const std::string& path, std::string_view reason)
{
    return std::string("screenshot ") + AppOptions::Quote(path) + ": " + Core::OneLineText(reason);
}

} // namespace

void ApplyScreenOption(Engine::Runtime& runtime, const AppOptions& options)
{
    // Replaces width and height but keeps the runtime's present Dpi, which no option sets here.
    if (options.ScreenWidth && options.ScreenHeight)
        (void)runtime.SetScreen({*options.ScreenWidth, *options.ScreenHeight, runtime.Screen().Dpi});
}

std::optional<std::string> AppScreenshot::Refusal(const AppOptions& options)
{
    if (options.ScreenshotFile.empty())
        return std::nullopt;
    if (const auto refused = Engine::Screenshot::CheckPath(options.ScreenshotFile))
        return Said(options.ScreenshotFile, *refused);
    return std::nullopt;
}

AppScreenshot::AppScreenshot(Engine::Runtime& runtime, const AppOptions& options)
{
    if (options.ScreenshotFile.empty())
        return;
    // The callback writes m_error through this, so the object must stay at its address while
    // m_shot can still report.
    m_shot = std::make_unique<Engine::Screenshot>(
        runtime, options.ScreenshotFile, options.ScreenshotFrame,
        [this](const Engine::ScreenshotResult& result)
        {
            if (!result.Error.empty())
            {
                m_error = Said(result.Path, result.Error);
                Engine::EngineLog::WriteErrorConsole(Engine::LogType::Error, m_error);
                return;
            }
            Engine::EngineLog::WriteConsole(Engine::LogType::Log,
                                            std::string("screenshot ") + Core::OneLineText(result.Path) + " " +
                                                std::to_string(result.Width) + "x" + std::to_string(result.Height) +
                                                " frame " + std::to_string(result.Frame));
        });
}

// Defined here, where Engine::Screenshot is a complete type, as deleting m_shot requires.
AppScreenshot::~AppScreenshot() = default;

bool AppScreenshot::Finish()
{
    // The shot is finished before m_error is read, so an error reported on the way still counts.
    if (m_shot != nullptr)
        m_shot->Finish();
    return m_error.empty();
}

} // namespace Ruvadi::App
