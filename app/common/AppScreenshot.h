#pragma once
// The --screenshot of a run: the screen written as a PNG at --screenshot-frame, at the end of the frame in which the
// first printed line began with --screenshot-on's text, or at the run's last frame, and the line "screenshot FILE
// WxH frame N"; with --ui-dump, what that screen shows as JSON lines from the same pass, and the line "ui dump FILE
// N graphics frame N". Every run mode makes one after its runtime and finishes it after its last frame. Main thread
// only.

#include "app/common/AppOptions.h"
#include "core/ChList.h"
#include "engine/FrameStage.h"

#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Engine
{
class Runtime;
class Screenshot;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

// Gives the runtime the screen --screen asks for, at its density; without --screen the engine's default stays.
// Every run mode calls it before its first frame, so the screen and its picture are the size asked for.
void ApplyScreenOption(Engine::Runtime& runtime, const AppOptions& options);

class AppScreenshot
{
public:
    // Why the run's screenshot or dump cannot be written (checked before the first frame), or nothing.
    [[nodiscard]] static std::optional<std::string> Refusal(const AppOptions& options);

    // Does nothing when the options ask for neither a screenshot nor a dump.
    AppScreenshot(Engine::Runtime& runtime, const AppOptions& options);
    AppScreenshot(const AppScreenshot&) = delete;
    AppScreenshot& operator=(const AppScreenshot&) = delete;
    ~AppScreenshot();

    // Takes the picture (and dump) at the last frame unless taken; false when one was asked for and failed.
    bool Finish();
    // Why the picture was not written; empty when it was or none was asked for.
    [[nodiscard]] const std::string& Error() const { return m_error; }

private:
    // --screenshot-on: the printed lines are watched until one begins with the text; the picture follows at the
    // end of that frame, or of the frame that many frames later.
    void WatchLines(std::string text, std::int64_t framesAfter);

    Engine::Runtime* m_runtime = nullptr;
    std::unique_ptr<Engine::Screenshot> m_shot;
    std::string m_error;
    std::string m_onText;
    std::optional<std::int64_t> m_takeAtFrame; // set once the line was printed
    Core::ChList m_lines;
    Engine::FrameStageId m_endOfFrame = 0;
};

} // namespace Ruvadi::App
