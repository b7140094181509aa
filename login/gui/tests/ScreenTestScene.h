#pragma once
// The engine's test runtime for the screen framework's tests: a manual clock, a first frame already run (so every
// later frame has a frame time), the platform log recorded, and helpers that build screen objects. Test-only.

#include "engine/tests/TestRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/debugging/LogService.h"
#include "platform/tests/RecordingStream.h"

#include <memory>
#include <string>
#include <string_view>

namespace Corvane::Platform::GuiFrameworkCommon::Testing
{

class ScreenTestScene : public Ruvadi::Engine::TestRuntime
{
protected:
    static constexpr double kFrameSeconds = 0.1;

    void SetUp() override
    {
        ResetLog();
        Log = std::make_shared<Debugging::Testing::RecordingStream>();
        Debugging::LogService::RegisterLogStream(Log);
        TestRuntime::SetUp();
        Frame(kFrameSeconds);
    }
    void TearDown() override
    {
        TestRuntime::TearDown();
        ResetLog();
    }
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            Frame(kFrameSeconds);
    }
    // An object with a rect under the parent (a root when null).
    Ruvadi::Engine::RectTransform& MakeRect(const std::string& name, Ruvadi::Engine::GameObject* parent = nullptr)
    {
        Ruvadi::Engine::GameObject& object = Runtime->CreateObject(name);
        if (parent != nullptr)
            object.GetTransform().SetParent(&parent->GetTransform());
        return object.AddComponent<Ruvadi::Engine::RectTransform>();
    }
    Ruvadi::Engine::Canvas& MakeCanvas(const std::string& name = "Canvas")
    {
        Ruvadi::Engine::GameObject& object = Runtime->CreateObject(name);
        object.AddComponent<Ruvadi::Engine::RectTransform>();
        return object.AddComponent<Ruvadi::Engine::Canvas>();
    }
    // Platform log lines that hold the text.
    [[nodiscard]] int PlatformLines(std::string_view text) const
    {
        int count = 0;
        for (const auto& line : Log->Lines)
            count += line.Message.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    std::shared_ptr<Debugging::Testing::RecordingStream> Log;

private:
    static void ResetLog()
    {
        Debugging::LogService::ClearLogStreams();
        Debugging::LogService::ClearChannelMaxLogLevels();
        Debugging::LogService::SetMaxLogLevel(Debugging::LogLevel::Verbose);
    }
};

} // namespace Corvane::Platform::GuiFrameworkCommon::Testing
