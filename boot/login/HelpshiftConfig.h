#pragma once
// The game's support desk settings: the desk's API key, domain and app ids from the build settings, in-app
// notifications and the default fallback language off, the SDK's logging on, no notification channel. Any thread.

#include "boot/login/IHelpshiftConfig.h"

namespace Ruvadi::Boot::Login
{

class HelpshiftConfig final : public Corvane::Crm::Helpshift::IHelpshiftConfig
{
public:
    [[nodiscard]] std::string ApiKey() const override;
    [[nodiscard]] std::string DomainName() const override;
    [[nodiscard]] std::string IosAppId() const override;
    [[nodiscard]] std::string AndroidAppId() const override;
    [[nodiscard]] bool EnableInAppNotification() const override { return false; }
    [[nodiscard]] bool EnableDefaultFallbackLanguage() const override { return false; }
    [[nodiscard]] bool EnableLogging() const override { return true; }
    [[nodiscard]] std::optional<std::string> SupportNotificationChannelId() const override { return std::nullopt; }
};

} // namespace Ruvadi::Boot::Login
