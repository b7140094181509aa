#pragma once
// The bus on which the game announces what happened (a screen opened, a wave began, a cinematic ended): every
// listener of the trigger's kind hears it, then the interruption queue plays what they queued. Installed at boot as
// Singleton<ITriggerManager>; not a system. Main thread only.
//
//     triggers.RegisterTriggerAction(TriggerTypeOneofCase::CombatTrigger, m_runner);   // borrowed
//     triggers.ActivateTrigger(trigger);
//     triggers.UnregisterTriggerAction(m_runner);                                     // before m_runner goes

#include "protocol/core/Trigger.msg.h"

#include <span>

namespace Ruvadi::State::Rules
{

class ITriggerListener;

class ITriggerManager
{
public:
    using TriggerTypeOneofCase = Protos::Common::TriggerProto::TriggerTypeOneofCase;

    virtual ~ITriggerManager() = default;

    // Appends the listener to the kind's list; a listener registered twice hears the kind twice. The listener is
    // borrowed: it unregisters before it goes.
    virtual void RegisterTriggerAction(TriggerTypeOneofCase triggerType, ITriggerListener& triggerListener) = 0;
    // Registers the listener for every kind from 1 to 14 in ascending order but those excluded.
    virtual void RegisterActionForAllTriggers(ITriggerListener& triggerListener,
                                              std::span<const TriggerTypeOneofCase> excludeList = {}) = 0;
    // Removes the first occurrence of the listener from every kind's list.
    virtual void UnregisterTriggerAction(ITriggerListener& triggerListener) = 0;
    // Delivers a trigger to its kind's listeners, in registration order, then plays the interruptions queued for
    // it. A listener's error ends the delivery (later listeners and the interruptions are skipped) and leaves
    // this call; the bus stays usable.
    virtual void ActivateTrigger(const Protos::Common::TriggerProto& triggerProto) = 0;
};

} // namespace Ruvadi::State::Rules
