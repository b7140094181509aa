#pragma once
// The settings of the desktop token path: where the OAuth credentials file is (DesktopRcPath, set once when the
// plug-in starts; the game gives none, and then the desktop's own default, if any, holds) and the host of Google's
// OAuth 2 token endpoint. Installed in the service locator under ICorvaneAuthPlugin at boot; main thread only.
//
//     CorvaneAuthPlugin plugin({"https://www.googleapis.com"});
//     plugin.Initialize({});   // no path, as the game does

#include "login/providers/ICorvaneAuthPlugin.h"

#include <optional>
#include <string>
#include <utility>

namespace Corvane::Platform::Auth
{

class CorvaneAuthPlugin final : public ICorvaneAuthPlugin
{
public:
    CorvaneAuthPlugin() = default;
    explicit CorvaneAuthPlugin(Settings settings) : m_settings(std::move(settings)) {}

    // A start that names no file keeps the desktop's default (Settings::DefaultRcPath).
    void Initialize(const InitContext& context) override
    {
        m_desktopRcPath = context.DesktopRcPath ? context.DesktopRcPath : m_settings.DefaultRcPath;
    }

    [[nodiscard]] const std::optional<std::string>& DesktopRcPath() const override { return m_desktopRcPath; }
    [[nodiscard]] const Settings& EndpointSettings() const override { return m_settings; }

private:
    Settings m_settings;
    std::optional<std::string> m_desktopRcPath;
};

} // namespace Corvane::Platform::Auth
