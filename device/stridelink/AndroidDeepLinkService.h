#pragma once
// The settings deep link: ToAppSettings opens the app's system settings page through the native library on the
// main thread, at the earliest in the next frame, and its future succeeds one queued step after the native call
// returned (whatever it answered). The health app exists only on iOS. BaseDeepLinkService carries the queue (one
// action per frame, EnqueueAction from any thread); AndroidDeepLinkService is the component on the tracker's host
// object. Main thread, except EnqueueAction.
//
//     DeepLinkServiceFactory::Make(runtime, entryPoints).ToAppSettings().OnSucceeded([] { ... });

#include "device/stridelink/IDeepLinkService.h"
#include "device/stridelink/QueuedCallbackComponent.h"
#include "device/stridelink/StrideLinkEntryPoints.h"

#include <memory>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Corvane::Platform::StrideLink
{

class BaseDeepLinkService : public QueuedCallbackComponent, public IDeepLinkServiceInternal
{
protected:
    using QueuedCallbackComponent::QueuedCallbackComponent;
};

class AndroidDeepLinkService final : public BaseDeepLinkService
{
public:
    static constexpr const char* kOnlyOnIos = "This method is only supported on iOS";

    explicit AndroidDeepLinkService(std::shared_ptr<StrideLinkEntryPoints> entryPoints)
        : BaseDeepLinkService("AndroidDeepLinkService"), m_native(std::move(entryPoints))
    {
    }

    [[nodiscard]] Promises::Future<> ToAppSettings() override;
    [[nodiscard]] Ruvadi::Core::Result<Promises::Future<>> OpenHealthApp() override;
    void Initialize() override {}
    void Dispose() override {}

private:
    std::shared_ptr<StrideLinkEntryPoints> m_native;
};

class DeepLinkServiceFactory
{
public:
    // Adds the Android deep-link component to the tracker's host object (made when missing) and returns it.
    [[nodiscard]] static AndroidDeepLinkService& Make(Ruvadi::Engine::Runtime& runtime,
                                                      std::shared_ptr<StrideLinkEntryPoints> entryPoints);
};

} // namespace Corvane::Platform::StrideLink
