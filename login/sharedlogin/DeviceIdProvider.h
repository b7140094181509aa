#pragma once
// The device id under which the platform issues shared login tokens, from the Android token store. Main thread only.

#include "core/SharedLoginBuildEnvironment.h"
#include "platform/promises/Future.h"

#include <string>

namespace Corvane::Platform::SharedLogin
{

class INativeRequestService;

class DeviceIdProvider
{
public:
    // The service outlives the provider; the environment is kept for platforms whose store depends on it.
    void Initialize(INativeRequestService& nativeRequestService, Ruvadi::Core::SharedLoginBuildEnvironment environment)
    {
        m_nativeRequestService = &nativeRequestService;
        m_buildEnvironment = environment;
    }
    [[nodiscard]] Promises::Future<std::string> GetDeviceId();

private:
    INativeRequestService* m_nativeRequestService = nullptr;
    Ruvadi::Core::SharedLoginBuildEnvironment m_buildEnvironment = Ruvadi::Core::SharedLoginBuildEnvironment::Unset;
};

} // namespace Corvane::Platform::SharedLogin
