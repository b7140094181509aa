#pragma once
// One who hears the triggers of the kinds it registered for with the trigger manager (the combat runner, rift
// rescue, tutorials, campaigns, the player experience queue). Main thread only.

namespace Ruvadi::Protos::Common
{
class TriggerProto;
}

namespace Ruvadi::State::Rules
{

class ITriggerListener
{
public:
    virtual ~ITriggerListener() = default;
    virtual void TriggerAction(const Protos::Common::TriggerProto& triggerProto) = 0;
};

} // namespace Ruvadi::State::Rules
