#pragma once
// A runtime on a manual clock for the engine's tests (and the UI toolkit's, below UiTestScene), with the
// engine log's console lines captured.

#include "engine/EngineLog.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{

class TestRuntime : public testing::Test
{
protected:
    void SetUp() override
    {
        m_previousWriter =
            EngineLog::SetConsoleWriter([this](LogType, std::string_view line) { Console.emplace_back(line); });
        Clock = std::make_shared<ManualClock>();
        Runtime = std::make_unique<Engine::Runtime>(Clock, AppInfo{}, DeviceInfo{});
    }
    void TearDown() override
    {
        Runtime.reset();
        EngineLog::SetConsoleWriter(std::move(m_previousWriter));
    }
    void Frame(double seconds = 1.0 / 30)
    {
        Clock->Advance(seconds);
        Runtime->Tick();
    }
    [[nodiscard]] int LinesContaining(const std::string& text) const
    {
        int count = 0;
        for (const auto& line : Console)
            count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    std::shared_ptr<ManualClock> Clock;
    std::unique_ptr<Engine::Runtime> Runtime;
    std::vector<std::string> Console;

private:
    EngineLog::ConsoleWriter m_previousWriter;
};

} // namespace Ruvadi::Engine
