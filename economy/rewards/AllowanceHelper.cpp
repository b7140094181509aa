/*
 * Finds an allowance config template by id through the template manager's singleton and returns a
 * pointer the caller does not own.
 */
#include "economy/rewards/AllowanceHelper.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "protocol/gmt/AllowanceConfig.msg.h"
#include "state/api/IGmtManager.h"

namespace Ruvadi::Economy::Rewards
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("helpers.allowance_helper", Core::LogLevel::Error);
    return s_log;
}

} // namespace

const Protos::Gmt::Allowance::AllowanceConfigProto* AllowanceHelper::GetAllowanceConfigProto(std::string_view id)
{
    // Tested before the manager is looked up, so an empty id leaves its trace even when there is
    // no manager.
    if (id.empty())
    {
        Log().Trace("Failed to get FreeKeysConfigProto. Requested id is either null or empty");
        return nullptr;
    }
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // absent before the templates are up
    return templates != nullptr ? templates->TryGet<Protos::Gmt::Allowance::AllowanceConfigProto>(id) : nullptr;
}

} // namespace Ruvadi::Economy::Rewards
