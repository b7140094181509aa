#pragma once
// A developer hook: the app's road hears a tutorial step's way on screen and to the server, to print it. Every hook
// has an empty default; the road overrides what it prints. Set class-wide with TutorialRoad::SetObserver (null for
// none, the default; not owned). Main thread only.

#include <cstdint>
#include <string_view>

namespace Ruvadi::Progression::Tutorial
{

class ITutorialRoadObserver
{
public:
    virtual ~ITutorialRoadObserver() = default;

    // The dialogue of step id shows its line lineIndex (from 0), spoken by the character speaker (empty: none).
    virtual void OnDialogueLine(std::string_view id, std::int32_t lineIndex, std::string_view speaker)
    {
        (void)id;
        (void)lineIndex;
        (void)speaker;
    }
    // A target of step id was lifted into the highlight layer; (x, y) is its centre in screen pixels from the top
    // left, direction the arrow's direction name when the arrow points at it ("none" otherwise).
    virtual void OnTargetLifted(std::string_view id, std::string_view element, float x, float y,
                                std::string_view direction)
    {
        (void)id;
        (void)element;
        (void)x;
        (void)y;
        (void)direction;
    }
    // The completion reply of step id: its status name, or the transport failure's message (failed true).
    virtual void OnCompleteTutorialReply(std::string_view id, std::string_view statusOrMessage, bool failed)
    {
        (void)id;
        (void)statusOrMessage;
        (void)failed;
    }
};

class TutorialRoad
{
public:
    static void SetObserver(ITutorialRoadObserver* observer) { s_observer = observer; }
    [[nodiscard]] static ITutorialRoadObserver* Observer() { return s_observer; }

private:
    static inline ITutorialRoadObserver* s_observer = nullptr;
};

} // namespace Ruvadi::Progression::Tutorial
