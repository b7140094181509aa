#include "roads/base/Road.h"

#include "app/common/AppLog.h"
#include "combat/presentation/api/ICombatVisualsManager.h"
#include "combat/presentation/api/IEncounterManager.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "protocol/world/Encounter.msg.h"
#include "roads/base/PopupScreensWatch.h"
#include "roads/base/RoadSteps.h"
#include "ui/framework/api/IPopupManager.h"

#include <memory>
#include <string>

namespace Ruvadi::App
{

Road::Road(std::string_view step, Asked asked) : m_step(step), m_asked(asked) {}

void Road::Awake()
{
    if (!HasStep())
        return;
    // A road destroyed before it finished (its object went) holds the run no longer; the step never reads a road
    // that is gone.
    Steps().Add(
        m_step, [this, life = Owner().LifeToken()]
        { return !life.expired() && !IsDestroyed() && !m_finished && (m_asked != Asked::OnceLanded || Landed()); });
}

void Road::Finish(std::string_view reason)
{
    if (m_finished)
        return;
    m_finished = true;
    if (!reason.empty())
        RecordFailure(reason);
}

void Road::FinishWithLine(const std::string& line)
{
    FinishWithLine(line, {});
}

void Road::FinishWithLine(const std::string& line, std::string_view choices)
{
    if (m_finished)
        return;
    AppLog().Info("{0}", line);
    Finish(choices.empty() ? line : line + "; " + std::string(choices));
}

void Road::RecordFailure(std::string_view reason)
{
    // A road that was not asked for has no step that could fail.
    if (HasStep())
        Steps().Fail(m_step, std::string(reason));
}

RoadSteps& Road::Steps() const
{
    return GetRuntime().Extension<RoadSteps>();
}

bool Road::Landed() const
{
    return Steps().Landings() > 0;
}

bool Road::LandedAndSettled(std::int64_t frames) const
{
    const auto& steps = Steps();
    return steps.Landings() > 0 && GetRuntime().FrameCount() > steps.LandedAtFrame() + frames;
}

bool Road::OtherStepsPending() const
{
    for (const auto& name : Steps().PendingNames())
        if (name != m_step)
            return true;
    return false;
}

bool Road::StepPending(std::string_view step) const
{
    return Steps().IsPending(step);
}

bool Road::FightHoldsTheScreens()
{
    // Get: a run without the combat visuals has no fight.
    const auto* visuals = Core::Singleton<Combat::Presentation::ICombatVisualsManager>::Get();
    if (visuals != nullptr && (visuals->HasActiveCombat() || visuals->HasRunner()))
        return true;
    // The fight has ended, and its encounter waits for the server's result, which brings the reward screens.
    using Kind = Protos::Gmt::EncounterProto::TypeOneofCase;
    const auto* encounters = Core::Singleton<Combat::Presentation::IEncounterManager>::Get(); // Get: as the visuals
    const auto* active = encounters != nullptr ? encounters->ActiveEncounter() : nullptr;
    return active != nullptr &&
           (active->TypeCase() == Kind::RefEncoCombat || active->TypeCase() == Kind::RefCcodInstantCombat);
}

bool Road::CloseThePopupInTheWay()
{
    const auto shown = PopupInTheWay::Now();
    if (!shown)
    {
        m_popupClosed.reset();
        return false;
    }
    const std::int64_t frame = GetRuntime().FrameCount();
    if (m_popupClosed == shown && frame < m_popupClosedAt + kPopupHideFrames)
        return true;
    if (shown->Close())
        AppLog().Info("road: closed popup {0} to reach {1}", shown->Name(), m_step);
    m_popupClosed = shown;
    m_popupClosedAt = frame;
    return true;
}

bool Road::PromptsSettledFor(int frames)
{
    const auto* popups = Core::Singleton<UI::Framework::IPopupManager>::Get(); // Get: a run without popups
    const bool busy = PopupScreensShown::Now().MapPrompt ||
                      (popups != nullptr && popups->GetPopupState() != UI::Framework::PopupState::IDLE);
    m_settledFrames = busy ? 0 : m_settledFrames + 1;
    return m_settledFrames >= frames;
}

} // namespace Ruvadi::App
