#pragma once
// Links out of the app: the app's system settings page, and the health app (iOS only). The internal form adds the
// set-up and tear-down its owner calls. Implemented by AndroidDeepLinkService. Main thread.

#include "core/Result.h"
#include "platform/promises/Future.h"

namespace Corvane::Platform::StrideLink
{

class IDeepLinkService
{
public:
    virtual ~IDeepLinkService() = default;
    [[nodiscard]] virtual Promises::Future<> ToAppSettings() = 0;
    // A not-supported error value where the platform has no health app to open.
    [[nodiscard]] virtual Ruvadi::Core::Result<Promises::Future<>> OpenHealthApp() = 0;
};

class IDeepLinkServiceInternal : public IDeepLinkService
{
public:
    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
};

} // namespace Corvane::Platform::StrideLink
