#include "login/sharedlogin/MockNativeRequestService.h"

#include "platform/promises/PromiseUtil.h"

namespace Corvane::Platform::SharedLogin
{

using Promises::PromiseUtil;

Promises::Future<std::string> MockNativeRequestService::GetLoginToken(const std::string&)
{
    return PromiseUtil::GetSucceededFuture(m_store->StoredToken.value_or(std::string()));
}

Promises::Future<std::string> MockNativeRequestService::GetExternalLoginTokenCopy()
{
    return PromiseUtil::GetSucceededFuture(m_store->StoredExternalToken.value_or(std::string()));
}

Promises::Future<std::string> MockNativeRequestService::GetDeviceId()
{
    return PromiseUtil::GetSucceededFuture(std::string(kDeviceId));
}

} // namespace Corvane::Platform::SharedLogin
