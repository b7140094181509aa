#pragma once
// What the tween tests share: the engine's console lines captured for the test's life, and a library stepped frame
// by frame without a runtime.

#include "engine/AppInfo.h"
#include "engine/EngineLog.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/tween/TweenLibrary.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine::Testing
{

class LogLines
{
public:
    LogLines()
    {
        m_previousHandler = EngineLog::SetHandler(nullptr);
        m_previousWriter =
            EngineLog::SetConsoleWriter([this](LogType, std::string_view line) { m_lines.emplace_back(line); });
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    ~LogLines()
    {
        EngineLog::SetConsoleWriter(std::move(m_previousWriter));
        EngineLog::SetHandler(std::move(m_previousHandler));
    }

    [[nodiscard]] int Count(std::string_view part) const
    {
        return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(),
                                              [part](const std::string& line)
                                              { return line.find(part) != std::string::npos; }));
    }
    [[nodiscard]] const std::vector<std::string>& Lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
    std::shared_ptr<ILogHandler> m_previousHandler;
    EngineLog::ConsoleWriter m_previousWriter;
};

// A runtime without a first scene on a manual clock; Tick advances the clock and runs one frame.
struct HeadlessRuntime
{
    static AppInfo BareApp()
    {
        AppInfo app;
        app.FirstScene.clear();
        return app;
    }
    std::shared_ptr<ManualClock> Clock = std::make_shared<ManualClock>();
    Runtime Engine{Clock, BareApp(), DeviceInfo{}};
    void Tick(double seconds)
    {
        Clock->Advance(seconds);
        Engine.Tick();
    }
};

// A library without a runtime: Begin ends the frame in which the test made its playables, Frame runs one more.
struct SteppedLibrary
{
    TweenLibrary Library;
    void Begin() { Library.Step(0, 0); }
    void Frame(double seconds) { Library.Step(seconds, seconds); }
    void Frames(int count, double seconds)
    {
        for (int i = 0; i < count; ++i)
            Frame(seconds);
    }
    // A linear tween of a float that the test owns.
    TweenHandle Move(float& value, float end, double duration)
    {
        return Library.To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
};

} // namespace Ruvadi::Engine::Testing
