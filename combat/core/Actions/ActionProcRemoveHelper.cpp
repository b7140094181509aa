#include "combat/core/Actions/ActionProcRemoveHelper.h"

namespace Ruvadi::Combat::Core::Actions
{

void ActionProcRemoveHelper::DoAction(const Gmt::ActionProcRemove& /*d*/, const ActionContent& /*content*/,
                                      int /*actionIndex*/, EventResult& /*eventResult*/, IActorState& /*t*/)
{
}

} // namespace Ruvadi::Combat::Core::Actions
