#include "login/sharedlogin/DeviceIdProvider.h"

#include "login/sharedlogin/INativeRequestService.h"

namespace Corvane::Platform::SharedLogin
{

Promises::Future<std::string> DeviceIdProvider::GetDeviceId()
{
    return m_nativeRequestService->GetDeviceId();
}

} // namespace Corvane::Platform::SharedLogin
