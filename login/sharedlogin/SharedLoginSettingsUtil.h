#pragma once
// Downloads and reads the shared-login settings file: which of the maker's apps may publish tokens (producer
// entries) and sign in with others' tokens (consumer entries), and which Android token providers to ask. Lookups
// take the first entry whose app key matches exactly. Main thread.

#include "core/Result.h"
#include "core/SharedLoginBuildEnvironment.h"
#include "login/sharedlogin/SharedLoginSettingsTypes.h"
#include "platform/promises/Future.h"

#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::SharedLogin
{

class SharedLoginSettingsUtil
{
public:
    [[nodiscard]] static Promises::Future<SharedLoginSettingsMessage>
    GetSharedLoginSettings(Ruvadi::Core::SharedLoginBuildEnvironment environment);
    // The body as one settings message; a body that does not parse fails (reported).
    [[nodiscard]] static Ruvadi::Core::Result<SharedLoginSettingsMessage> ParseSettings(std::string_view body);

    // Null when absent; the pointers point into `settings`.
    [[nodiscard]] static const AppSettings* GetAppSettingsForAppKey(const SharedLoginSettingsMessage& settings,
                                                                    std::string_view desiredAppKey);
    [[nodiscard]] static const TokenConsumerSettings*
    GetTokenConsumerSettingsForAppKey(const SharedLoginSettingsMessage& settings, std::string_view desiredAppKey);
    [[nodiscard]] static const TokenProducerSettings*
    GetTokenProducerSettingsForAppKey(const SharedLoginSettingsMessage& settings, std::string_view desiredAppKey);
    [[nodiscard]] static const TokenConsumerSettings* ConsumerOf(const AppSettings* app);
    [[nodiscard]] static const TokenProducerSettings* ProducerOf(const AppSettings* app);
    [[nodiscard]] static bool IsConsumerEnabled(const TokenConsumerSettings* consumerSettings);
    [[nodiscard]] static std::vector<std::string>
    GetProviderIdsFromSettings(const SharedLoginSettingsMessage& settings);
};

} // namespace Corvane::Platform::SharedLogin
