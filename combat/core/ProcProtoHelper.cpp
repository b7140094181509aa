#include "combat/core/ProcProtoHelper.h"

namespace Ruvadi::Combat::Core
{

void ProcProtoHelper::OnAdd(const Gmt::ProcProto& /*data*/, IActorState& /*srcState*/, IActorState& /*targetState*/,
                            ProcInstance& /*i*/)
{
}

void ProcProtoHelper::OnRemove(IActorState& /*state*/, ProcInstance& /*i*/) {}

void ProcProtoHelper::OnTrigger(Actor& /*actor*/, Gmt::ProcProto::Types::CCOProcExpiration /*trigger*/,
                                Result* /*result*/)
{
}

} // namespace Ruvadi::Combat::Core
