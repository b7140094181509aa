#pragma once
// The login with a token that the maker's other apps on the device share: the consumer side that the login flow
// sets on the login system. Main thread.

#include "boot/SharedLoginResult.h"
#include "platform/promises/Future.h"

namespace Ruvadi::Boot
{

class ISharedLoginConsumerManager
{
public:
    virtual ~ISharedLoginConsumerManager() = default;
    virtual Corvane::Platform::Promises::Future<SharedLoginResult> StartManualSharedLoginFlow() = 0;
    virtual Corvane::Platform::Promises::Future<SharedLoginResult> StartCachedSharedLoginFlow() = 0;
};

} // namespace Ruvadi::Boot
