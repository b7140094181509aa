/*
 * Plays a cinematic as an interruption and reports its end to whoever waits for it.
 * StartInterruption announces the start and then either plays the cinematic object it was given or
 * hands its address to CinematicHelper; both ways lead to OnCinematicEnd, which lets one end
 * through per start. The callbacks hold the interruption weakly, so it must be owned by a
 * shared_ptr when it is started, or its end does not reach it.
 */
#include "cinematics/CinematicInterruption.h"

#include "cinematics/CinematicHelper.h"
#include "cinematics/CinematicPlayerHelper.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/ICinematic.h"
#include "cinematics/api/ICinematicPlayer.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "state/rules/ITriggerManager.h"
#include "state/rules/TriggerHelpers.h"

namespace Ruvadi::Cinematics
{

const Core::LogGroup& CinematicInterruption::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("cinematics.interruption", Core::LogLevel::Error);
    return s_log;
}

// Keeps a plain pointer to the cinematic, which must outlive its use here until Dispose. The id
// and the kind are taken now, so that the end can still be announced after Dispose has dropped the
// pointer.
CinematicInterruption::CinematicInterruption(ICinematic& cinematic, std::shared_ptr<CutsceneInstanceContext> context,
                                             const Core::Geometry::Xform& transform, int priority,
                                             std::optional<std::string> cinematicAddressable,
                                             std::optional<std::string> environment)
    : _cinematic(&cinematic), _context(std::move(context)), _transform(transform), m_id(cinematic.Name()),
      m_priority(priority), m_cinematicAddressable(std::move(cinematicAddressable)),
      m_environment(std::move(environment)), m_isCutscene(dynamic_cast<Cutscene*>(&cinematic) != nullptr)
{
}

CinematicType CinematicInterruption::StartCinematicEvents()
{
    CinematicType type = CinematicType::THC;
    if (auto* cutscene = dynamic_cast<Cutscene*>(_cinematic))
    {
        cutscene->InstanceContext = _context;
        type = CinematicType::Cutscene;
    }
    Core::StaticCh<EvtOnCinematicStart>::Send(EvtOnCinematicStart{type});
    return type;
}

void CinematicInterruption::StartInterruption()
{
    if (_cinematic == nullptr)
    {
        Log().Error("The interruption {0} was started after it was disposed", m_id);
        // Raised even though nothing played, so that whoever waits for the completion goes on.
        m_onInterruptionComplete.Raise();
        return;
    }
    // Opens the guard of OnCinematicEnd again, so the same interruption can be started once more
    // after it has ended.
    m_ended = false;
    const CinematicType type = StartCinematicEvents();
    const bool noEnvironment = !m_environment.has_value() || m_environment->empty();
    const bool noAddress = !m_cinematicAddressable.has_value() || m_cinematicAddressable->empty();
    // An empty string counts as not given. A script with an address but no environment plays
    // directly, while a cutscene with the same values goes through the helper with no environment
    // load. Without an address both play directly, as the helper has nothing to load.
    if ((noEnvironment && type == CinematicType::THC) || noAddress)
    {
        if (noAddress && type != CinematicType::THC)
            Log().Warning("The cutscene {0} came without an address: it plays directly", m_id);
        if (!PlayDirectly())
            OnCinematicEnd(nullptr);
        return;
    }
    PlayCinematicArgs args;
    args.CinematicId = *m_cinematicAddressable;
    args.Env = m_environment;
    args.ShowLoadingScreen = !noEnvironment;
    args.LoadEnvironmentScene = !noEnvironment;
    args.Transform = _transform;
    args.IsPlayerExperienceQueue = false;
    args.OnFinished = [weak = weak_from_this()]
    {
        // Passes null because the helper disposes the player it made before it calls OnFinished.
        if (const auto self = weak.lock())
            self->OnCinematicEnd(nullptr);
    };
    CinematicHelper::PlayCinematic(std::move(args));
}

bool CinematicInterruption::PlayDirectly()
{
    // The helper refuses a cutscene without a context; an interruption of one handed over bare makes its own.
    if (m_isCutscene && _context == nullptr)
    {
        _context = std::make_shared<CutsceneInstanceContext>();
        if (auto* cutscene = dynamic_cast<Cutscene*>(_cinematic))
            cutscene->InstanceContext = _context;
    }
    auto played = CinematicPlayerHelper::PlayCinematic(*_cinematic, _context, _transform, nullptr, false);
    if (!played)
    {
        Log().Error("The interruption {0} could not play: {1}", m_id, played.Error().Message);
        return false;
    }
    m_player = played.Value();
    m_player->AddOnPlayComplete(
        [weak = weak_from_this()](ICinematicPlayer& done)
        {
            if (const auto self = weak.lock())
                self->OnCinematicEnd(&done);
            else
                done.Dispose();
        });
    return true;
}

void CinematicInterruption::OnCinematicEnd(ICinematicPlayer* player)
{
    if (m_ended)
        return;
    // Set before anything is sent, so a listener that leads back here returns at the check above.
    m_ended = true;
    // The completion lets the manager drop this interruption: what the later steps need is held first.
    const auto self = weak_from_this().lock();
    const std::string id = m_id;
    // Keeps the player alive to the end of this method, so that the pointer passed in can still be
    // disposed last, after the listeners have run.
    const auto held = std::exchange(m_player, nullptr);
    Core::StaticCh<EvtOnCinematicEnd>::Send(
        EvtOnCinematicEnd{id, m_isCutscene ? CinematicType::Cutscene : CinematicType::THC});
    m_onInterruptionComplete.Raise();
    if (Core::Singleton<State::Rules::ITriggerManager>::Get() != nullptr) // Get: a run without triggers fires none
        State::Rules::TriggerHelpers::CallOnCinematicEnd(id);
    else
        Log().Warning("No trigger manager to hear the end of the cinematic {0}", id);
    if (player != nullptr)
        player->Dispose();
}

// Does not stop a player or raise the completion. A playback under way still ends through
// OnCinematicEnd, which does not use the two members dropped here.
void CinematicInterruption::Dispose()
{
    _cinematic = nullptr;
    _context.reset();
}

} // namespace Ruvadi::Cinematics
