#pragma once
// Where the client-configuration query goes, as the query reads it: the HTTPS address of the configuration service,
// path "/ccs" included. Installed by the app when it points the query away from the build setting ServerURL (the
// fake web side on 127.0.0.1 in its scripted runs); main thread.
//
//     Singleton<IClientConfigEndpoint>::Set(std::make_shared<ClientConfigEndpoint>("https://" + web.Host() + "/ccs"));

#include <string>

namespace Ruvadi::Boot
{

class IClientConfigEndpoint
{
public:
    virtual ~IClientConfigEndpoint() = default;
    [[nodiscard]] virtual const std::string& ServerURL() const = 0;
};

} // namespace Ruvadi::Boot
