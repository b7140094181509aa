#include "combat/core/Actions/ActionProcAddHelper.h"

namespace Ruvadi::Combat::Core::Actions
{

void ActionProcAddHelper::DoAction(const Gmt::ActionProcAdd& /*d*/, const ActionContent& /*content*/,
                                   int /*actionIndex*/, EventResult& /*eventResult*/, IActorState& /*t*/)
{
}

} // namespace Ruvadi::Combat::Core::Actions
