#include "login/sharedlogin/SharedLoginSettingsUtil.h"

#include "login/sharedlogin/EnvUtil.h"
#include "login/sharedlogin/SharedLoginLog.h"
#include "login/sharedlogin/WebRequestService.h"
#include "platform/promises/Promise.h"
#include "protocol/runtime/ParseResult.h"

#include <stdexcept>
#include <utility>

namespace Corvane::Platform::SharedLogin
{

Promises::Future<SharedLoginSettingsMessage>
SharedLoginSettingsUtil::GetSharedLoginSettings(Ruvadi::Core::SharedLoginBuildEnvironment environment)
{
    Promises::Future<SharedLoginSettingsMessage> future;
    auto promise = Promises::Promise<SharedLoginSettingsMessage>::Create(future);
    WebRequestService::SendWebRequest(EnvUtil::GetSettingsEndpointForEnv(environment))
        .OnSucceeded(
            [promise](const std::string& body) mutable
            {
                auto settings = ParseSettings(body);
                if (!settings)
                {
                    promise.CompleteFailed(Promises::MakeException<std::runtime_error>(settings.Error().Message));
                    return;
                }
                promise.CompleteSucceeded(std::move(*settings));
            })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
    return future;
}

Ruvadi::Core::Result<SharedLoginSettingsMessage> SharedLoginSettingsUtil::ParseSettings(std::string_view body)
{
    auto parsed = SharedLoginSettingsMessage::ParseFrom(body);
    if (!parsed)
    {
        SharedLoginLog::Error("Failed to parse shared login token settings from bytestream response.");
        return Ruvadi::Core::Result<SharedLoginSettingsMessage>::Fail(
            Ruvadi::Core::ErrorCode::InvalidInput, std::string(Ruvadi::Protocol::DescribeParseError(parsed.Error())));
    }
    return Ruvadi::Core::Result<SharedLoginSettingsMessage>::Ok(std::move(*parsed));
}

const AppSettings* SharedLoginSettingsUtil::GetAppSettingsForAppKey(const SharedLoginSettingsMessage& settings,
                                                                    std::string_view desiredAppKey)
{
    for (const auto& app : settings.AppSettings)
        if (app.AppKey == desiredAppKey)
            return &app;
    SharedLoginLog::Error("App key was not found in shared login settings, returning null for producer settings");
    return nullptr;
}

const TokenConsumerSettings* SharedLoginSettingsUtil::ConsumerOf(const AppSettings* app)
{
    return app != nullptr && app->TokenConsumerSettings.HasValue() ? &app->TokenConsumerSettings.Get() : nullptr;
}

const TokenProducerSettings* SharedLoginSettingsUtil::ProducerOf(const AppSettings* app)
{
    return app != nullptr && app->TokenProducerSettings.HasValue() ? &app->TokenProducerSettings.Get() : nullptr;
}

const TokenConsumerSettings*
SharedLoginSettingsUtil::GetTokenConsumerSettingsForAppKey(const SharedLoginSettingsMessage& settings,
                                                           std::string_view desiredAppKey)
{
    return ConsumerOf(GetAppSettingsForAppKey(settings, desiredAppKey));
}

const TokenProducerSettings*
SharedLoginSettingsUtil::GetTokenProducerSettingsForAppKey(const SharedLoginSettingsMessage& settings,
                                                           std::string_view desiredAppKey)
{
    return ProducerOf(GetAppSettingsForAppKey(settings, desiredAppKey));
}

bool SharedLoginSettingsUtil::IsConsumerEnabled(const TokenConsumerSettings* consumerSettings)
{
    if (consumerSettings == nullptr)
    {
        SharedLoginLog::Error("Missing consumer settings from shared login settings.");
        return false;
    }
    return consumerSettings->Enabled;
}

std::vector<std::string> SharedLoginSettingsUtil::GetProviderIdsFromSettings(const SharedLoginSettingsMessage& settings)
{
    if (!settings.ClientSettings.HasValue())
        return {};
    return settings.ClientSettings->AndroidProviderId;
}

} // namespace Corvane::Platform::SharedLogin
