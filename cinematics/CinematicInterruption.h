#pragma once
// The interruption that plays a cinematic when a gameplay trigger asks for one: queued on the interrupt manager,
// it announces the start, plays the cinematic by the right road and, when it ends, announces the end, reports its
// completion to the manager and fires the cinematic-complete trigger for its id. A talking-head script without an
// environment plays directly (CinematicPlayerHelper); anything else plays by address through CinematicHelper,
// with the loading screen and the environment load when an environment is named. A cutscene handed over without
// an address has no road by address: it is played directly as well (with a fresh context when none was given),
// never as a request for an empty id. A cinematic that cannot be played still completes, so the queue moves on.
// The creators hold the cinematic's content: the interruption only borrows it. Main thread only.
//
//     auto interruption = std::make_shared<CinematicInterruption>(cinematic, nullptr, Core::Geometry::Xform{},
//                                                                 priority, "cine_Intro", std::nullopt);
//     Core::Singleton<IInterruptManager>::Require().AddInterruption(interruption);

#include "cinematics/api/CinematicEvents.h"
#include "cinematics/api/CutsceneInstanceContext.h"
#include "core/geometry/Xform.h"
#include "state/rules/IInterruption.h"

#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Cinematics
{

class ICinematic;
class ICinematicPlayer;

class CinematicInterruption final : public State::Rules::IInterruption,
                                    public std::enable_shared_from_this<CinematicInterruption>
{
public:
    // "cinematics.interruption", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    CinematicInterruption(ICinematic& cinematic, std::shared_ptr<CutsceneInstanceContext> context,
                          const Core::Geometry::Xform& transform, int priority,
                          std::optional<std::string> cinematicAddressable, std::optional<std::string> environment);
    CinematicInterruption(const CinematicInterruption&) = delete;
    CinematicInterruption& operator=(const CinematicInterruption&) = delete;

    // --- IInterruption
    [[nodiscard]] std::string Id() const override { return m_id; }
    void Id(std::string id) { m_id = std::move(id); }
    [[nodiscard]] int Priority() const override { return m_priority; }
    void Priority(int priority) { m_priority = priority; }
    void StartInterruption() override;
    CompleteToken AddOnInterruptionComplete(State::Rules::InterruptionComplete handler) override
    {
        return m_onInterruptionComplete.Add(std::move(handler));
    }
    void RemoveOnInterruptionComplete(CompleteToken token) override { m_onInterruptionComplete.Remove(token); }
    // Forgets the cinematic and the context; a playback still running is left to its road.
    void Dispose() override;

    [[nodiscard]] const std::optional<std::string>& CinematicAddressable() const { return m_cinematicAddressable; }
    [[nodiscard]] const std::optional<std::string>& Environment() const { return m_environment; }

    // Sends EvtOnCinematicStart (Cutscene for a cutscene, which gets the context; THC otherwise) and answers the
    // type.
    CinematicType StartCinematicEvents();
    // The end of the playback: EvtOnCinematicEnd, the completion, the trigger, then the player (when one is given)
    // is disposed. Once per start.
    void OnCinematicEnd(ICinematicPlayer* player);

private:
    // The direct road: the cinematic held, played here; false when it could not start.
    bool PlayDirectly();

    ICinematic* _cinematic = nullptr;
    std::shared_ptr<CutsceneInstanceContext> _context;
    Core::Geometry::Xform _transform;
    std::string m_id;
    int m_priority = 0;
    std::optional<std::string> m_cinematicAddressable;
    std::optional<std::string> m_environment;
    State::Rules::InterruptionCompleteEvent m_onInterruptionComplete;
    bool m_isCutscene = false;
    bool m_ended = true;
    // The direct road's player, kept until it completes.
    std::shared_ptr<ICinematicPlayer> m_player;
};

} // namespace Ruvadi::Cinematics
