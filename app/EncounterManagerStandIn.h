#pragma once
// The encounter manager until the combat presentation exists: it starts no fight. It checks a request as the
// encounter manager does (the same encounter already running: a warning; an empty or unknown encounter id: an
// error; while a player experience queue runs, a combat, rift rescue, instant combat, heroic choice or quest giver
// encounter the queue did not start: a warning), logs `encounter {id} started`, and kResolveSeconds of game time
// later resolves it: the completion action gets the encounter's kind, its source and an empty SIMPLE reward of
// standard success, then the finish action runs. Installed by a boot method under IEncounterManager, with a
// component on a persistent object that steps it each frame. Main thread only.

#include "combat/presentation/api/IEncounterManager.h"
#include "core/ChList.h"

#include <functional>
#include <optional>
#include <string>

namespace Ruvadi::App
{

class EncounterManagerStandIn final : public Combat::Presentation::IEncounterManager
{
public:
    static constexpr double kResolveSeconds = 1.0;

    // The boot method: installs the stand-in, stepped on the runtime's game time (none in a boot without an engine:
    // nothing resolves there).
    static void Create();

    // now: the game time in seconds.
    explicit EncounterManagerStandIn(std::function<double()> now);
    ~EncounterManagerStandIn() override;

    void HandleEncounter(const std::string& encounterId, const State::EncounterSourceWrapper& source,
                         EncounterComplete onComplete, bool isPlayerExperienceQueue,
                         std::function<void()> onFinished) override;
    void ClearActiveEncounter() override;

    // Resolves the encounter whose time has come.
    void Step();

    [[nodiscard]] const std::string& ActiveEncounterId() const { return m_activeId; }

private:
    struct Pending
    {
        double ResolveAt = 0;
        Protos::Gmt::EncounterProto::TypeOneofCase Kind{};
        State::EncounterSourceWrapper Source;
        EncounterComplete OnComplete;
        std::function<void()> OnFinished;
    };

    std::function<double()> m_now;
    std::string m_activeId;
    std::optional<Pending> m_pending;
    bool m_queueRunning = false;
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
