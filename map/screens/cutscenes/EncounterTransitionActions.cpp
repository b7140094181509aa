/*
 * Runs the two ends of the transition from map to encounter: one instance asks for the preload,
 * the other holds the cinematic until the encounter has loaded or time runs out. Both take their
 * transition data when the play instantiates them and talk to the rest of the game through static
 * channels. The waiting instance's listener only sets a flag; its tick reads that flag and sends
 * the closing events.
 */
#include "map/screens/cutscenes/EncounterTransitionActions.h"

#include "cinematics/AbstractActionInstance.h"
#include "cinematics/api/Cutscene.h"
#include "combat/presentation/api/EvtEncounterEventLoaded.h"
#include "core/ChList.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "map/api/EncounterTransitionEvents.h"
#include "map/api/EntityInteraction.h"
#include "map/cameras/MapCutsceneInstanceContext.h"
#include "protocol/runtime/EnumNames.h"

#include <optional>
#include <utility>

namespace Ruvadi::Map::Screens::Cutscenes
{
namespace
{

using TransitionData = std::shared_ptr<const IEncounterTransitionData>;

// The transition data of the play the action belongs to: its cutscene's context as this play set it.
TransitionData TransitionOf(const Engine::Component& action)
{
    // Climbs from the action's object to its cutscene, counting inactive parents. Null comes back
    // without a cutscene, or when its context is of another kind or holds no data, so callers must
    // accept null.
    const auto* cutscene = action.Owner().GetComponentInParent<Cinematics::Cutscene>(Engine::IncludeInactive::Yes);
    if (cutscene == nullptr)
        return nullptr;
    const auto* context = dynamic_cast<const Cameras::MapCutsceneInstanceContext*>(cutscene->InstanceContext.get());
    return context != nullptr ? context->EncounterTransitionData() : nullptr;
}

std::string Describe(const TransitionData& data)
{
    // The time-out's log line can run in a play that has no data, so null gets a text of its own.
    if (data == nullptr)
        return "(no transition data)";
    return std::string(Protocol::EnumNameOrNumber(data->TargetEncounterType())) + " with " +
           data->TransitionCharacter();
}

class PreloadInstance final : public Cinematics::AbstractActionInstance
{
public:
    PreloadInstance(const PreloadEncounter& action, TransitionData data)
        : AbstractActionInstance(action), m_data(std::move(data))
    {
    }

protected:
    Cinematics::ActionState DoTick(Cinematics::IAttributeList& /*dest*/, float /*frame*/) override
    {
        // Without data no event goes out, yet the action still ends as done, so the cinematic
        // plays on.
        if (m_data == nullptr)
            PreloadEncounter::Log().Error("PreloadEncounter plays without a map transition; nothing to preload");
        else
            Core::StaticCh<EvtEncounterMapTransitionPreloadEvent>::Send({m_data});
        return Cinematics::ActionState::Done;
    }

private:
    TransitionData m_data;
};

class RunInstance final : public Cinematics::AbstractActionInstance
{
public:
    // Subscribing here rather than in the first tick catches a load reported in between. The
    // handler captures this, which is why the instance cannot be copied and its destructor drops
    // the subscription.
    RunInstance(const RunEncounter& action, TransitionData data, Engine::Runtime& runtime, double timeoutSeconds)
        : AbstractActionInstance(action), m_data(std::move(data)), m_runtime(runtime), m_timeoutSeconds(timeoutSeconds),
          _encounterLoadedListener(Core::StaticCh<Combat::Presentation::EvtEncounterEventLoaded>::Subscribe(
              [this](const Combat::Presentation::EvtEncounterEventLoaded&) { OnLoaded(); }))
    {
    }
    ~RunInstance() override { _encounterLoadedListener.Dispose(); }
    RunInstance(const RunInstance&) = delete;
    RunInstance& operator=(const RunInstance&) = delete;

protected:
    Cinematics::ActionState DoTick(Cinematics::IAttributeList& /*dest*/, float /*frame*/) override
    {
        // The clock starts with the first tick, not with construction. The observer hears of a
        // wait only if the load has not been reported by then.
        if (!m_startedAt)
        {
            m_startedAt = m_runtime.RealtimeSinceStartup();
            if (auto* road = RunEncounter::RoadObserver(); road != nullptr && !_isEncounterLoaded)
                road->OnRunEncounterWaiting();
        }
        // Checked before the time limit, so a load reported by this tick wins even when the limit
        // has passed.
        if (_isEncounterLoaded)
        {
            Core::StaticCh<EvtEncounterFinishMapTransition>::Send({m_data});
            return Cinematics::ActionState::Done;
        }
        // With the limit at 30 and a first tick at 100.0, a tick at 129.5 keeps running and one at
        // 130.0 gives up. A limit of zero gives up on the first tick unless the load is already
        // in.
        if (m_runtime.RealtimeSinceStartup() - *m_startedAt < m_timeoutSeconds)
            return Cinematics::ActionState::Running;
        // Given up: the player gets the map back instead of a cinematic that never ends.
        _encounterLoadedListener.Dispose();
        RunEncounter::Log().Error("Encounter {0} did not report loaded within {1} s; the map transition ends",
                                  Describe(m_data), m_timeoutSeconds);
        Core::StaticCh<EvtEncounterFinishMapTransition>::Send({m_data});
        Core::StaticCh<EntityStopInteraction>::Send({});
        return Cinematics::ActionState::Done;
    }

private:
    void OnLoaded()
    {
        // The first report counts; the subscription goes with it.
        _isEncounterLoaded = true;
        // No event is sent from here; the next tick ends the transition.
        _encounterLoadedListener.Dispose();
    }

    TransitionData m_data;
    // Held by reference, so the runtime must outlive the instance.
    Engine::Runtime& m_runtime;
    double m_timeoutSeconds;
    // Empty until the first tick, which keeps "not started" apart from a start at time zero.
    std::optional<double> m_startedAt;
    bool _isEncounterLoaded = false;
    // Declared last, so the flag its handler writes is initialised before the subscription exists.
    Core::ChList _encounterLoadedListener;
};

} // namespace

const Core::LogGroup& PreloadEncounter::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("MapTransitionPreload", Core::LogLevel::Error);
    return s_log;
}

std::unique_ptr<Cinematics::AbstractActionInstance> PreloadEncounter::InstantiateAction() const
{
    return std::make_unique<PreloadInstance>(*this, TransitionOf(*this));
}

std::shared_ptr<Engine::Component> PreloadEncounter::Clone() const
{
    auto copy = std::make_shared<PreloadEncounter>();
    copy->CopyAuthoredFrom(*this);
    return copy;
}

const Core::LogGroup& RunEncounter::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("MapTransitionRun", Core::LogLevel::Error);
    return s_log;
}

std::unique_ptr<Cinematics::AbstractActionInstance> RunEncounter::InstantiateAction() const
{
    // The limit is copied into the instance, so a later SetLoadTimeoutSeconds affects only later
    // plays.
    return std::make_unique<RunInstance>(*this, TransitionOf(*this), GetRuntime(), m_loadTimeoutSeconds);
}

std::shared_ptr<Engine::Component> RunEncounter::Clone() const
{
    auto copy = std::make_shared<RunEncounter>();
    copy->CopyAuthoredFrom(*this);
    copy->m_loadTimeoutSeconds = m_loadTimeoutSeconds;
    return copy;
}

} // namespace Ruvadi::Map::Screens::Cutscenes
