#pragma once
// Makes the shared-login components' request services: always the Android one, over the run's shared connection
// (IAndroidSharedLoginNative in the service locator), whatever the build environment. Main thread only.

#include "core/SharedLoginBuildEnvironment.h"

#include <memory>

namespace Corvane::Platform::SharedLogin
{

class INativeRequestService;

class NativeRequestServiceFactory
{
public:
    [[nodiscard]] static std::unique_ptr<INativeRequestService> Create(Ruvadi::Core::SharedLoginBuildEnvironment);
};

} // namespace Corvane::Platform::SharedLogin
