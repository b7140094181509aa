#include "app/AppScreenshot.h"

#include "engine/EngineLog.h"
#include "engine/render/Screenshot.h"

namespace Ruvadi::App
{

std::optional<std::string> AppScreenshot::Refusal(const AppOptions& options)
{
    if (options.ScreenshotFile.empty())
        return std::nullopt;
    return Engine::Screenshot::CheckPath(options.ScreenshotFile);
}

AppScreenshot::AppScreenshot(Engine::Runtime& runtime, const AppOptions& options)
{
    if (options.ScreenshotFile.empty())
        return;
    m_shot = std::make_unique<Engine::Screenshot>(
        runtime, options.ScreenshotFile, options.ScreenshotFrame,
        [this](const Engine::ScreenshotResult& result)
        {
            if (!result.Error.empty())
            {
                m_error = result.Error;
                Engine::EngineLog::WriteErrorConsole(Engine::LogType::Error, result.Error);
                return;
            }
            Engine::EngineLog::WriteConsole(
                Engine::LogType::Log, "screenshot " + result.Path + " " + std::to_string(result.Width) + "x" +
                                          std::to_string(result.Height) + " frame " + std::to_string(result.Frame));
        });
}

AppScreenshot::~AppScreenshot() = default;

bool AppScreenshot::Finish()
{
    if (m_shot != nullptr)
        m_shot->Finish();
    return m_error.empty();
}

} // namespace Ruvadi::App
