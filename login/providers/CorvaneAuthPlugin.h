#pragma once
// The settings of the desktop token path: where the OAuth credentials file is (DesktopRcPath, set once when the
// plug-in starts; the game gives none) and the host of Google's OAuth 2 token endpoint. Installed in the service
// locator at boot; main thread only.
//
//     CorvaneAuthPlugin plugin({"https://www.googleapis.com"});
//     plugin.Initialize({});   // no path, as the game does

#include <optional>
#include <string>

namespace Corvane::Platform::Auth
{

class CorvaneAuthPlugin final
{
public:
    struct InitContext
    {
        std::optional<std::string> DesktopRcPath;
    };
    struct Settings
    {
        // Scheme and host (and port) of the token endpoint, without a path.
        // The certificates trusted for it are the login-wide ones (ILoginWebSettings, applied by WebUtil).
        std::string GoogleOAuthHost = "https://www.googleapis.com";
    };

    CorvaneAuthPlugin() = default;
    explicit CorvaneAuthPlugin(Settings settings) : m_settings(std::move(settings)) {}

    void Initialize(const InitContext& context) { m_desktopRcPath = context.DesktopRcPath; }

    [[nodiscard]] const std::optional<std::string>& DesktopRcPath() const { return m_desktopRcPath; }
    [[nodiscard]] const Settings& EndpointSettings() const { return m_settings; }

private:
    Settings m_settings;
    std::optional<std::string> m_desktopRcPath;
};

} // namespace Corvane::Platform::Auth
