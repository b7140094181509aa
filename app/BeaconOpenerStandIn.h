#pragma once
// The beacon opener's stand-in until the store's opening sequence exists: the fake server has no trigger-beacon
// reply, so it records each request and logs it as failed (the error line of a failed trigger, status
// "NOT_AVAILABLE"), never as opened: nothing is cached and no sequence plays. Installed by a boot method under
// IBeaconOpener. Main thread only.

#include "economy/api/BeaconHelper.h"

#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::App
{

class BeaconOpenerStandIn final : public Economy::IBeaconOpener
{
public:
    // The status the failure line names.
    static constexpr const char* kStatus = "NOT_AVAILABLE";

    // The boot method: installs the stand-in.
    static void Create();

    void TriggerBeaconOpeningSequence(const std::string& beaconItemId, const std::string& returnScreenId) override;

    // Each request as (beacon item id, screen to return to).
    [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& Requests() const { return m_requests; }

private:
    std::vector<std::pair<std::string, std::string>> m_requests;
};

} // namespace Ruvadi::App
