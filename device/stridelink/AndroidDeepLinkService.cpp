/*
 * Opens the app's settings page in two queued actions, the native call and then the completion of
 * the future, and answers the health app request with an error value. The factory at the end
 * attaches the service to the shared host object.
 */
#include "device/stridelink/AndroidDeepLinkService.h"

#include "device/stridelink/SlLog.h"
#include "device/stridelink/StrideLinkEnums.h"
#include "device/stridelink/StrideLinkHost.h"
#include "engine/GameObject.h"
#include "platform/promises/Promise.h"

namespace Corvane::Platform::StrideLink
{

Promises::Future<> AndroidDeepLinkService::ToAppSettings()
{
    SlLog::Info("Calling out to application settings");
    // The future is returned before either action has run, so callers can attach their handlers
    // first. The promise is captured by value in both actions, which keeps it available until the
    // second completes it.
    Promises::Future<> future;
    auto promise = Promises::Promise<>::Create(future);
    EnqueueAction(
        [this, promise]() mutable
        {
            // The page opens whatever the library answers; only its returning matters.
            m_native->Call(m_native->BGAndroidDeepLinkToSettings, static_cast<std::int32_t>(ApiError::InternalError));
            SlLog::Info("Returned from app settings");
            EnqueueAction([promise]() mutable { promise.CompleteSucceeded(); });
        });
    return future;
}

Ruvadi::Core::Result<Promises::Future<>> AndroidDeepLinkService::OpenHealthApp()
{
    return Ruvadi::Core::Error{Ruvadi::Core::ErrorCode::Unsupported, kOnlyOnIos};
}

AndroidDeepLinkService& DeepLinkServiceFactory::Make(Ruvadi::Engine::Runtime& runtime,
                                                     std::shared_ptr<StrideLinkEntryPoints> entryPoints)
{
    return StrideLinkHost::Instance(runtime).AddComponent<AndroidDeepLinkService>(std::move(entryPoints));
}

} // namespace Corvane::Platform::StrideLink
