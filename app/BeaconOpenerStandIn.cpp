/*
 * Keeps each beacon request as a pair of ids and logs it as an error; the caller gets no result
 * back.
 */
#include "app/BeaconOpenerStandIn.h"

#include "app/AppLog.h"
#include "core/Singleton.h"

#include <memory>

namespace Ruvadi::App
{

void BeaconOpenerStandIn::Create()
{
    Core::Singleton<Economy::IBeaconOpener>::Set(std::make_shared<BeaconOpenerStandIn>());
}

void BeaconOpenerStandIn::TriggerBeaconOpeningSequence(const std::string& beaconItemId,
                                                       const std::string& returnScreenId)
{
    m_requests.emplace_back(beaconItemId, returnScreenId);
    // The two parts are joined without a separator, so any space between them must come from
    // kTriggerFailed.
    AppLog().Error("{0}{1}", Economy::BeaconHelper::kTriggerFailed, kStatus);
}

} // namespace Ruvadi::App
