#pragma once
// The settings of the desktop token path as its readers see them: the OAuth credentials file's path (set once when
// the plug-in starts, or the desktop's default) and the host of Google's OAuth 2 token endpoint. Installed under
// ICorvaneAuthPlugin by the login platform; main thread only.
//
//     if (auto* plugin = Singleton<ICorvaneAuthPlugin>::Get())   // a run without logins has none
//         plugin->Initialize({});

#include <optional>
#include <string>

namespace Corvane::Platform::Auth
{

class ICorvaneAuthPlugin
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
        // The desktop's own credentials file, the path in force when the plug-in start names none (the game's
        // start never does); none: such a start leaves the desktop path without a file.
        std::optional<std::string> DefaultRcPath;
    };

    virtual ~ICorvaneAuthPlugin() = default;

    virtual void Initialize(const InitContext& context) = 0;
    [[nodiscard]] virtual const std::optional<std::string>& DesktopRcPath() const = 0;
    [[nodiscard]] virtual const Settings& EndpointSettings() const = 0;
};

} // namespace Corvane::Platform::Auth
