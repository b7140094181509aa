#include "progression/tutorial/TutorialInterruption.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "progression/api/ITutorialManager.h"
#include "progression/api/TutorialEvents.h"
#include "progression/tutorial/TutorialManager.h"

#include <utility>

namespace Ruvadi::Progression::Tutorial
{

const Core::LogGroup& TutorialInterruption::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("tut.tutorial_interruption", Core::LogLevel::Error);
    return s_log;
}

TutorialInterruption::TutorialInterruption(std::string tutorialId)
    : _tutorialId(tutorialId), m_id(std::move(tutorialId))
{
    Log().Trace("Tutorial Interruption created for {0}", m_id);
    // Looked up by the step's name, so that an id as a template writes it ("TUTO_...") finds its priority too.
    if (const auto* proto = TutorialManager::GetTutorialProto(m_id))
        m_priority = proto->Priority;
    else
        Log().Error("No tutorial GMT found for id {0}", m_id);
    m_resolvedChannel = Core::StaticCh<EvtTutorialResolved>::Subscribe(
        [this](const EvtTutorialResolved& resolved)
        {
            if (!_tutorialId || resolved.Id != *_tutorialId)
                return;
            Log().Trace("Finishing Tutorial Interruption {0}", m_id);
            m_onInterruptionComplete.Raise();
        });
}

TutorialInterruption::~TutorialInterruption()
{
    m_resolvedChannel.Dispose();
}

void TutorialInterruption::StartInterruption()
{
    Log().Trace("Starting Tutorial Interruption {0}", m_id);
    if (!_tutorialId)
        return;
    if (auto* tutorials = Core::Singleton<ITutorialManager>::Get()) // none: the step cannot run
        tutorials->StartTutorial(*_tutorialId, nullptr);
    else
        m_onInterruptionComplete.Raise();
}

void TutorialInterruption::Dispose()
{
    _tutorialId.reset();
    m_resolvedChannel.Dispose();
}

} // namespace Ruvadi::Progression::Tutorial
