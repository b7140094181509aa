/*
 * Turns the tutorial road's notifications into text lines. Attach puts the component on a
 * persistent object and registers it as the observer; each notification is then formatted and goes
 * through Print, which picks the target. OnDestroy ends the registration.
 */
#include "roads/progression/TutorialRoadLines.h"

#include "app/common/AppLog.h"
#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <cmath>

namespace Ruvadi::App
{

using Progression::Tutorial::TutorialRoad;

void TutorialRoadLines::Attach(Engine::Runtime& runtime)
{
    auto& lines = runtime.CreateObject("[tutorial road]", &runtime.PersistentScene()).AddComponent<TutorialRoadLines>();
    TutorialRoad::SetObserver(&lines);
}

void TutorialRoadLines::OnDestroy()
{
    // Clears the registration only if it is still this component's, so an observer set later is
    // not removed by an older one's destruction.
    if (TutorialRoad::Observer() == this)
        TutorialRoad::SetObserver(nullptr);
}

void TutorialRoadLines::Print(const std::string& line) const
{
    // The target is looked up for each line, so SetPrint takes effect from the next line on.
    if (m_print)
        m_print(line);
    else
        AppLog().Info("{0}", line);
}

void TutorialRoadLines::OnDialogueLine(std::string_view id, std::int32_t lineIndex, std::string_view speaker)
{
    Print(Core::Format("tutorial {0}: line {1} \"{2}\"", id, lineIndex + 1, speaker));
}

void TutorialRoadLines::OnTargetLifted(std::string_view id, std::string_view element, float x, float y,
                                       std::string_view direction)
{
    // Coordinates are rounded to the nearest whole pixel, so 119.6 prints as 120.
    Print(Core::Format("tutorial {0}: target {1} lifted at screen ({2}, {3}), arrow {4}", id, element,
                       static_cast<long>(std::lround(x)), static_cast<long>(std::lround(y)), direction));
}

void TutorialRoadLines::OnCompleteTutorialReply(std::string_view id, std::string_view statusOrMessage, bool failed)
{
    if (failed)
        Print(Core::Format("tutorial {0}: COMPLETE_TUTORIAL -> failed: {1}", id, statusOrMessage));
    else
        Print(Core::Format("tutorial {0}: COMPLETE_TUTORIAL -> {1}", id, statusOrMessage));
}

} // namespace Ruvadi::App
