/*
 * Looks up a cost box template by id in the template manager; an empty id or an absent manager
 * ends in null before any lookup is made.
 */
#include "economy/vault/CostBoxHelper.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "protocol/gmt/CostBoxGmt.msg.h"
#include "state/api/IGmtManager.h"

namespace Ruvadi::Economy::Vault
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.cost_box_helper", Core::LogLevel::Error);
    return s_log;
}

} // namespace

const Protos::Gmt::CostBoxProto* CostBoxHelper::GetCostBoxProtoById(std::string_view id)
{
    if (id.empty())
    {
        Log().Trace("Failed to get cost box proto with id: {0}", id);
        return nullptr;
    }
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // absent before the templates are up
    // The raw pointer is handed on as TryGet gives it, null included.
    return templates != nullptr ? templates->TryGet<Protos::Gmt::CostBoxProto>(id) : nullptr;
}

} // namespace Ruvadi::Economy::Vault
