#pragma once
// Where the client-configuration query goes: the HTTPS address of the configuration service, path "/ccs"
// included. The build setting ServerURL unless the app installs another (the fake web side on 127.0.0.1 in its
// scripted runs) under ClientConfigEndpoint before the query starts. A plain value; main thread.
//
//     Singleton<ClientConfigEndpoint>::Set(std::make_shared<ClientConfigEndpoint>("https://" + web.Host() + "/ccs"));

#include <string>
#include <utility>

namespace Ruvadi::Boot
{

struct ClientConfigEndpoint
{
    explicit ClientConfigEndpoint(std::string serverUrl) : ServerURL(std::move(serverUrl)) {}
    std::string ServerURL;
};

} // namespace Ruvadi::Boot
