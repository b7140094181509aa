#pragma once
// Where the client-configuration query goes: the HTTPS address of the configuration service, path "/ccs"
// included. The build setting ServerURL unless the app installs another (the fake web side on 127.0.0.1 in its
// scripted runs) under IClientConfigEndpoint before the query starts. A fixed value; main thread.
//
//     Singleton<IClientConfigEndpoint>::Set(std::make_shared<ClientConfigEndpoint>("https://" + web.Host() + "/ccs"));

#include "boot/IClientConfigEndpoint.h"

#include <string>
#include <utility>

namespace Ruvadi::Boot
{

class ClientConfigEndpoint final : public IClientConfigEndpoint
{
public:
    explicit ClientConfigEndpoint(std::string serverUrl) : m_serverUrl(std::move(serverUrl)) {}
    [[nodiscard]] const std::string& ServerURL() const override { return m_serverUrl; }

private:
    std::string m_serverUrl;
};

} // namespace Ruvadi::Boot
