/*
 * Swaps the engine log's handler for none and its console writer for one that appends to Lines,
 * then restores both in the destructor. Tests create it before the log calls of interest and look
 * at the lines afterwards. Captures and handlers installed later must be taken down first, since
 * the destructor puts back what the constructor found.
 */
#pragma once
// Collects the lines the engine console would print, for the lifetime of the object. Test-only.

#include "engine/EngineLog.h"

#include <string>
#include <vector>

namespace Ruvadi::Core::Testing
{

struct CapturedLine
{
    Engine::LogType Type;
    std::string Text;
};

class LogCapture
{
public:
    LogCapture()
    {
        m_previousHandler = Engine::EngineLog::SetHandler(nullptr);
        m_previousWriter = Engine::EngineLog::SetConsoleWriter(
            [this](Engine::LogType type, std::string_view line) {
                Lines.push_back({type, std::string(line)});
            });
    }
    // The writer holds a pointer to this object, so a copy would not be the one that receives the
    // lines. Deleting the copies also rules out implicit moves.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture()
    {
        Engine::EngineLog::SetConsoleWriter(std::move(m_previousWriter));
        Engine::EngineLog::SetHandler(std::move(m_previousHandler));
    }

    [[nodiscard]] std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& line : Lines)
            texts.push_back(line.Text);
        return texts;
    }

    // The lines that contain the text.
    [[nodiscard]] std::vector<std::string> Containing(std::string_view text) const
    {
        std::vector<std::string> found;
        for (const auto& line : Lines)
            if (line.Text.find(text) != std::string::npos)
                found.push_back(line.Text);
        return found;
    }

    std::vector<CapturedLine> Lines;

private:
    std::shared_ptr<Engine::ILogHandler> m_previousHandler;
    Engine::EngineLog::ConsoleWriter m_previousWriter;
};

} // namespace Ruvadi::Core::Testing
