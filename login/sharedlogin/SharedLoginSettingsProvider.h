#pragma once
// One shared-login component's copy of the settings file: downloaded on first use and kept in memory for the run
// once a download succeeded; a failed download leaves nothing kept, so the next read downloads again. Two reads
// before the first download ends start two downloads, the later success stored last. Main thread only.

#include "core/SharedLoginBuildEnvironment.h"
#include "login/sharedlogin/SharedLoginSettingsTypes.h"
#include "platform/promises/Future.h"

#include <functional>
#include <memory>
#include <optional>

namespace Corvane::Platform::SharedLogin
{

class SharedLoginSettingsProvider
{
public:
    // Fetches the file for an environment (SharedLoginSettingsUtil::GetSharedLoginSettings unless told otherwise).
    using Download =
        std::function<Promises::Future<SharedLoginSettingsMessage>(Ruvadi::Core::SharedLoginBuildEnvironment)>;

    explicit SharedLoginSettingsProvider(Download download = {});

    void Initialize(Ruvadi::Core::SharedLoginBuildEnvironment environment) { m_buildEnvironment = environment; }
    [[nodiscard]] Promises::Future<SharedLoginSettingsMessage> CachedSharedLoginSettings();
    // Whether a download succeeded, so the file is kept for the run.
    [[nodiscard]] bool HasCachedSettings() const { return m_cachedSharedLoginSettings->has_value(); }

private:
    Download m_download;
    Ruvadi::Core::SharedLoginBuildEnvironment m_buildEnvironment = Ruvadi::Core::SharedLoginBuildEnvironment::Unset;
    // Shared with the downloads in flight, which may end after the provider has gone.
    std::shared_ptr<std::optional<SharedLoginSettingsMessage>> m_cachedSharedLoginSettings;
};

} // namespace Corvane::Platform::SharedLogin
