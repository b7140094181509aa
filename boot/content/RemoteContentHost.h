#pragma once
// Where the remote content store answers: the base URL (scheme, host and bucket folder) that remote catalog and
// bundle locations start with. The build setting AddressablesURL unless the app installs another under
// IRemoteContentHost (the fake web side's content store on 127.0.0.1 in its runs on the stand-ins), before content
// is fetched. A fixed value; main thread.
//
//     Singleton<IRemoteContentHost>::Set(std::make_shared<RemoteContentHost>("https://" + web.Host() + "/content"));

#include "boot/content/IRemoteContentHost.h"

#include <string>
#include <utility>

namespace Ruvadi::Boot::Content
{

class RemoteContentHost final : public IRemoteContentHost
{
public:
    explicit RemoteContentHost(std::string url) : m_url(std::move(url)) {}
    [[nodiscard]] const std::string& Url() const override { return m_url; }

private:
    std::string m_url;
};

} // namespace Ruvadi::Boot::Content
