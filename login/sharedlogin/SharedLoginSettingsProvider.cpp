#include "login/sharedlogin/SharedLoginSettingsProvider.h"

#include "login/sharedlogin/SharedLoginSettingsUtil.h"
#include "platform/promises/Promise.h"
#include "platform/promises/PromiseUtil.h"

#include <utility>

namespace Corvane::Platform::SharedLogin
{

SharedLoginSettingsProvider::SharedLoginSettingsProvider(Download download)
    : m_download(download ? std::move(download) : Download(&SharedLoginSettingsUtil::GetSharedLoginSettings)),
      m_cachedSharedLoginSettings(std::make_shared<std::optional<SharedLoginSettingsMessage>>())
{
}

Promises::Future<SharedLoginSettingsMessage> SharedLoginSettingsProvider::CachedSharedLoginSettings()
{
    if (m_cachedSharedLoginSettings->has_value())
        return Promises::PromiseUtil::GetSucceededFuture(**m_cachedSharedLoginSettings);
    Promises::Future<SharedLoginSettingsMessage> future;
    auto promise = Promises::Promise<SharedLoginSettingsMessage>::Create(future);
    m_download(m_buildEnvironment)
        .OnSucceeded(
            [cache = m_cachedSharedLoginSettings, promise](const SharedLoginSettingsMessage& settings) mutable
            {
                *cache = settings;
                promise.CompleteSucceeded(settings);
            })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
    return future;
}

} // namespace Corvane::Platform::SharedLogin
