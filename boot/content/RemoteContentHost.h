#pragma once
// Where the remote content store answers: the base URL (scheme, host and bucket folder) that remote catalog and
// bundle locations start with. The build setting AddressablesURL unless the app installs another under
// RemoteContentHost (the fake web side's content store on 127.0.0.1 in its runs on the stand-ins), before content
// is fetched. A plain value; main thread.
//
//     Singleton<RemoteContentHost>::Set(std::make_shared<RemoteContentHost>("https://" + web.Host() + "/content"));

#include <string>
#include <utility>

namespace Ruvadi::Boot::Content
{

struct RemoteContentHost
{
    explicit RemoteContentHost(std::string url) : Url(std::move(url)) {}
    std::string Url;
};

} // namespace Ruvadi::Boot::Content
