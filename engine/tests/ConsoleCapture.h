#pragma once
// Every line the engine's log writes to the console while it lives, with no other output installed; the previous
// output and console writer come back when it goes.

#include "engine/EngineLog.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine::Testing
{

class ConsoleCapture
{
public:
    ConsoleCapture()
        : m_previousHandler(EngineLog::SetHandler(nullptr)),
          m_previousWriter(
              EngineLog::SetConsoleWriter([this](LogType, std::string_view line) { m_lines.emplace_back(line); }))
    {
    }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;
    ~ConsoleCapture()
    {
        EngineLog::SetConsoleWriter(std::move(m_previousWriter));
        EngineLog::SetHandler(std::move(m_previousHandler));
    }

    [[nodiscard]] const std::vector<std::string>& Lines() const { return m_lines; }
    // The lines that hold text.
    [[nodiscard]] std::vector<std::string> LinesWith(std::string_view text) const
    {
        std::vector<std::string> found;
        for (const auto& line : m_lines)
            if (line.find(text) != std::string::npos)
                found.push_back(line);
        return found;
    }
    // Every line, each ended with a line break.
    [[nodiscard]] std::string All() const
    {
        std::string all;
        for (const auto& line : m_lines)
            all += line + "\n";
        return all;
    }

private:
    std::vector<std::string> m_lines;
    std::shared_ptr<ILogHandler> m_previousHandler;
    EngineLog::ConsoleWriter m_previousWriter;
};

} // namespace Ruvadi::Engine::Testing
