#include "login/sharedlogin/NativeRequestServiceFactory.h"

#include "core/Singleton.h"
#include "login/sharedlogin/AndroidRequestService.h"
#include "login/sharedlogin/AndroidSharedLoginNative.h"

namespace Corvane::Platform::SharedLogin
{

std::unique_ptr<INativeRequestService> NativeRequestServiceFactory::Create(Ruvadi::Core::SharedLoginBuildEnvironment)
{
    return std::make_unique<AndroidRequestService>(Ruvadi::Core::Singleton<AndroidSharedLoginNative>::Require());
}

} // namespace Corvane::Platform::SharedLogin
