#include "login/sharedlogin/NativeRequestServiceFactory.h"

#include "core/Singleton.h"
#include "login/sharedlogin/AndroidRequestService.h"
#include "login/sharedlogin/IAndroidSharedLoginNative.h"

namespace Corvane::Platform::SharedLogin
{

std::unique_ptr<INativeRequestService> NativeRequestServiceFactory::Create(Ruvadi::Core::SharedLoginBuildEnvironment)
{
    return std::make_unique<AndroidRequestService>(Ruvadi::Core::Singleton<IAndroidSharedLoginNative>::Require());
}

} // namespace Corvane::Platform::SharedLogin
