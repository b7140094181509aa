#pragma once
// The tutorial steps' road as the app prints it: the observer of the tutorial road (TutorialRoad::SetObserver), one
// line per dialogue line shown, per target lifted and per completion reply:
//     tutorial {id}: line {k} "{speaker}"                      (k from 1; the speaker's character id, or empty)
//     tutorial {id}: target {element} lifted at screen ({X}, {Y}), arrow {direction}
//     tutorial {id}: COMPLETE_TUTORIAL -> {status}             (or "-> failed: {message}")
// Ids are the steps' names ("Welcome"); the point is the target's centre in screen pixels from the top left, where a
// scripted tap lands on it. A component on a persistent object, the observer while it lives. Main thread only.
//
//     TutorialRoadLines::Attach(runtime);

#include "engine/Component.h"
#include "progression/tutorial/ITutorialRoadObserver.h"

#include <functional>
#include <string>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class TutorialRoadLines final : public Engine::Component, public Progression::Tutorial::ITutorialRoadObserver
{
public:
    static void Attach(Engine::Runtime& runtime);

    // Where the lines go: the app's log by default; a test takes them.
    void SetPrint(std::function<void(const std::string&)> print) { m_print = std::move(print); }

    void OnDialogueLine(std::string_view id, std::int32_t lineIndex, std::string_view speaker) override;
    void OnTargetLifted(std::string_view id, std::string_view element, float x, float y,
                        std::string_view direction) override;
    void OnCompleteTutorialReply(std::string_view id, std::string_view statusOrMessage, bool failed) override;

    void OnDestroy() override;

private:
    void Print(const std::string& line) const;

    std::function<void(const std::string&)> m_print;
};

} // namespace Ruvadi::App
