/*
 * Linear searches over the two lists that hand back a pointer into the searched list itself, or
 * null when no entry matches.
 */
#include "login/sharedlogin/SharedLoginLookups.h"

#include <algorithm>

namespace Corvane::Platform::SharedLogin
{

const SharedLoginAppInfo* SharedLoginAppInfoList::GetInfoForApp(std::string_view appKey) const
{
    const auto found = std::find_if(InfoList.begin(), InfoList.end(),
                                    [&](const SharedLoginAppInfo& info) { return info.AppKey == appKey; });
    // Points at an element of InfoList, so changing the vector can leave it dangling; an empty
    // list gives null.
    return found != InfoList.end() ? &*found : nullptr;
}

const SLAuthProviderInfo* SLAuthProviderInfoList::GetInfoForProvider(std::string_view providerId) const
{
    const auto found = std::find_if(InfoList.begin(), InfoList.end(),
                                    [&](const SLAuthProviderInfo& info) { return info.ProviderId == providerId; });
    return found != InfoList.end() ? &*found : nullptr;
}

} // namespace Corvane::Platform::SharedLogin
