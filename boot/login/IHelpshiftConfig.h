#pragma once
// The settings the support desk client installs the SDK with. On Android the client reads the Android app id, the
// domain and the two install flags. Any thread.

#include <optional>
#include <string>

namespace Corvane::Crm::Helpshift
{

class IHelpshiftConfig
{
public:
    virtual ~IHelpshiftConfig() = default;
    [[nodiscard]] virtual std::string ApiKey() const = 0;
    [[nodiscard]] virtual std::string DomainName() const = 0;
    [[nodiscard]] virtual std::string IosAppId() const = 0;
    [[nodiscard]] virtual std::string AndroidAppId() const = 0;
    [[nodiscard]] virtual bool EnableInAppNotification() const = 0;
    [[nodiscard]] virtual bool EnableDefaultFallbackLanguage() const = 0;
    [[nodiscard]] virtual bool EnableLogging() const = 0;
    [[nodiscard]] virtual std::optional<std::string> SupportNotificationChannelId() const = 0;
};

} // namespace Corvane::Crm::Helpshift
