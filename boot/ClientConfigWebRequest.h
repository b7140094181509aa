#pragma once
// A client-configuration request on the engine's web requests: sent over HTTPS with peer verification, trusting
// the certificates of the login web settings (ILoginWebSettings) when the app installed them, ended at its time
// limit on the runtime's clock. A body beyond ClientConfigManager::kMaxAnswerBytes ends the transfer. Main thread.

#include "boot/IClientConfigRequest.h"

#include <memory>
#include <string>

namespace Ruvadi::Boot
{

class ClientConfigWebRequest final : public IClientConfigRequest
{
public:
    // Sends at once; the runtime comes from the service locator.
    explicit ClientConfigWebRequest(const ClientConfigQuery& query);
    ~ClientConfigWebRequest() override;
    ClientConfigWebRequest(const ClientConfigWebRequest&) = delete;
    ClientConfigWebRequest& operator=(const ClientConfigWebRequest&) = delete;

    // The sender that ClientConfigManager::Create uses.
    [[nodiscard]] static ClientConfigSender Sender();

    [[nodiscard]] Result GetResult() const override;
    [[nodiscard]] const std::string& Text() const override;

private:
    struct Outcome;
    std::shared_ptr<Outcome> m_outcome; // shared with the wait for the answer, which only holds it weakly
};

} // namespace Ruvadi::Boot
