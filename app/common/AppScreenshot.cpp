#include "app/common/AppScreenshot.h"

#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "core/Utf8.h"
#include "engine/EngineLog.h"
#include "engine/Runtime.h"
#include "engine/render/Screenshot.h"
#include "engine/render/UiDump.h"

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

// The dump's reason as the run prints it.
std::string DumpSaid(const std::string& path, std::string_view reason)
{
    return std::string("ui dump ") + AppOptions::Quote(path) + ": " + Core::OneLineText(reason);
}

} // namespace

void ApplyScreenOption(Engine::Runtime& runtime, const AppOptions& options)
{
    if (options.ScreenWidth && options.ScreenHeight)
        (void)runtime.SetScreen({*options.ScreenWidth, *options.ScreenHeight, runtime.Screen().Dpi});
}

std::optional<std::string> AppScreenshot::Refusal(const AppOptions& options)
{
    if (!options.ScreenshotFile.empty())
        if (const auto refused = Engine::Screenshot::CheckPath(options.ScreenshotFile))
            return Said(options.ScreenshotFile, *refused);
    if (!options.UiDumpFile.empty())
        if (const auto refused = Engine::UiDump::CheckPath(options.UiDumpFile))
            return DumpSaid(options.UiDumpFile, *refused);
    return std::nullopt;
}

AppScreenshot::AppScreenshot(Engine::Runtime& runtime, const AppOptions& options)
{
    if (options.ScreenshotFile.empty() && options.UiDumpFile.empty())
        return;
    m_shot = std::make_unique<Engine::Screenshot>(
        runtime, options.ScreenshotFile, options.ScreenshotFrame,
        [this](const Engine::ScreenshotResult& result)
        {
            if (!result.Path.empty())
            {
                if (!result.Error.empty())
                {
                    m_error = Said(result.Path, result.Error);
                    Engine::EngineLog::WriteErrorConsole(Engine::LogType::Error, m_error);
                }
                else
                    Engine::EngineLog::WriteConsole(
                        Engine::LogType::Log, std::string("screenshot ") + Core::OneLineText(result.Path) + " " +
                                                  std::to_string(result.Width) + "x" + std::to_string(result.Height) +
                                                  " frame " + std::to_string(result.Frame));
            }
            if (result.DumpPath.empty())
                return;
            if (!result.DumpError.empty())
            {
                const std::string error = DumpSaid(result.DumpPath, result.DumpError);
                Engine::EngineLog::WriteErrorConsole(Engine::LogType::Error, error);
                m_error = m_error.empty() ? error : m_error + "; " + error;
                return;
            }
            Engine::EngineLog::WriteConsole(Engine::LogType::Log,
                                            std::string("ui dump ") + Core::OneLineText(result.DumpPath) + " " +
                                                std::to_string(result.DumpEntries) + " graphics frame " +
                                                std::to_string(result.Frame));
        });
    if (!options.UiDumpFile.empty())
        m_shot->DumpTo(options.UiDumpFile);
    m_runtime = &runtime;
    if (!options.ScreenshotOn.empty())
        WatchLines(options.ScreenshotOn, options.ScreenshotAfter);
}

AppScreenshot::~AppScreenshot()
{
    m_lines.Dispose();
    if (m_endOfFrame != 0)
        m_runtime->RemoveFrameStage(m_endOfFrame);
}

void AppScreenshot::WatchLines(std::string text, std::int64_t framesAfter)
{
    m_onText = std::move(text);
    // Every line the run prints at Info and above is published; the first that begins with the text arms the
    // picture, whatever step of the frame printed it, and this end-of-frame step takes it framesAfter frames later
    // (a line printed by an end-of-frame step that runs after this one counts from the next frame).
    m_lines = Core::StaticCh<Core::LogGroup::EvtLog>::Subscribe(
        [this, framesAfter](const Core::LogGroup::EvtLog& line)
        {
            if (!m_takeAtFrame && line.Message.starts_with(m_onText))
                m_takeAtFrame = m_runtime->FrameCount() + framesAfter;
        });
    m_endOfFrame =
        m_runtime->AddFrameStage(Engine::FrameStage::EndOfFrame, "screenshot-on",
                                 [this]
                                 {
                                     if (m_takeAtFrame && m_runtime->FrameCount() >= *m_takeAtFrame && !m_shot->Taken())
                                     {
                                         m_lines.Dispose();
                                         m_shot->Finish();
                                     }
                                 });
}

bool AppScreenshot::Finish()
{
    if (m_shot == nullptr)
        return m_error.empty();
    if (!m_onText.empty() && !m_shot->Taken())
        Engine::EngineLog::Write(Engine::LogType::Warning,
                                 m_takeAtFrame ? std::string("screenshot: the run ended before frame ") +
                                                     std::to_string(*m_takeAtFrame) + "; taken at the last frame"
                                               : std::string("screenshot: no line began with ") +
                                                     AppOptions::Quote(m_onText) + "; taken at the last frame");
    m_shot->Finish();
    return m_error.empty();
}

} // namespace Ruvadi::App
