#pragma once
// Where the remote content store answers, as the content locations read it: the base URL (scheme, host and bucket
// folder) that remote catalog and bundle locations start with. Installed by the app when it points content away
// from the build setting AddressablesURL (the fake web side's content store on 127.0.0.1); main thread.
//
//     Singleton<IRemoteContentHost>::Set(std::make_shared<RemoteContentHost>("https://" + web.Host() + "/content"));

#include <string>

namespace Ruvadi::Boot::Content
{

class IRemoteContentHost
{
public:
    virtual ~IRemoteContentHost() = default;
    [[nodiscard]] virtual const std::string& Url() const = 0;
};

} // namespace Ruvadi::Boot::Content
