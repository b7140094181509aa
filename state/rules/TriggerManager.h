#pragma once
// The one implementation of ITriggerManager: a list of listeners per trigger kind, made at a kind's first
// registration and kept for the run. A delivery walks a copy of the kind's list taken when it starts, so a listener
// that registers or unregisters during it changes the next delivery, not this one; a listener may activate another
// trigger, whose delivery (with its interruptions) completes before the outer walk goes on. Created at boot (not a
// system); main thread only.

#include "state/rules/ITriggerManager.h"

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
    // Borrowed listeners by kind, in registration order.
    std::map<TriggerTypeOneofCase, std::vector<ITriggerListener*>> m_triggerListenerMap;
};

} // namespace Ruvadi::State::Rules
