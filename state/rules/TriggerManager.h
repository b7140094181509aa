#pragma once
// The one implementation of ITriggerManager: a list of listeners per trigger kind, made at a kind's first
// registration and kept for the run. A delivery walks the registrations the kind's list held when it started: one
// removed while it runs is skipped (its listener may already be gone), one added while it runs waits for the next
// delivery. A listener may activate another trigger, whose delivery (with its interruptions) completes before the
// outer walk goes on. Created at boot (not a system); main thread only.

#include "state/rules/ITriggerManager.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Ruvadi::State::Rules
{

class TriggerManager final : public ITriggerManager
{
public:
    static constexpr int kFirstKind = 1;
    static constexpr int kLastKind = 14;

    TriggerManager() = default;
    TriggerManager(const TriggerManager&) = delete;
    TriggerManager& operator=(const TriggerManager&) = delete;

    // Boot method: installs the manager under ITriggerManager (after the interrupt manager).
    static void Create();

    void RegisterTriggerAction(TriggerTypeOneofCase triggerType, ITriggerListener& triggerListener) override;
    void RegisterActionForAllTriggers(ITriggerListener& triggerListener,
                                      std::span<const TriggerTypeOneofCase> excludeList = {}) override;
    void UnregisterTriggerAction(ITriggerListener& triggerListener) override;
    void ActivateTrigger(const Protos::Common::TriggerProto& triggerProto) override;

private:
    // One registration: a listener registered twice holds two, each removed on its own.
    struct Registration
    {
        ITriggerListener* Listener = nullptr; // borrowed
        std::uint64_t Number = 0;             // unique for the manager's life
    };

    [[nodiscard]] bool StillRegistered(TriggerTypeOneofCase triggerType, std::uint64_t number) const;

    // Registrations by kind, in registration order.
    std::map<TriggerTypeOneofCase, std::vector<Registration>> m_triggerListenerMap;
    std::uint64_t m_lastNumber = 0;
};

} // namespace Ruvadi::State::Rules
