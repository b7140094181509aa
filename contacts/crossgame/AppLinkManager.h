#pragma once
// Whether a game of the maker can be opened from a cross-game screen, and opening it: by the client settings' link
// type, a web page (WEB_LINK, through WebHelper::SafeOpenUrl) or the game's store page after the switch-app
// confirmation (APP_STORE_LINK); never the calling game itself, never an app the catalogue lacks. One per screen, a
// component of the screen registered in its locator; the type starts as NO_LINK and follows the client settings of
// each drawing. Main thread only.
//
//     links.Initialize(locator, &modalParent, "ruvadi");
//     links.SetAppLinkType(clientSettings.AppLink);
//     row.InitializeSwitchApp(!links.AppLinkEnabled(key), [&links](const std::string& k) { links.OnClickAppLink(k); });

#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "social/client/ClientSettings.h"

#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Transform;
}
namespace Corvane::Platform::AddressBookImport::Internal
{
class ServiceLocator;
}

namespace Corvane::Platform::CrossGameSocial
{
struct AppInfo;
struct AppInfoList;
} // namespace Corvane::Platform::CrossGameSocial

namespace Corvane::Platform::CrossGameSocial::Internal
{

using AddressBookImport::Internal::ServiceLocator;
class SwitchAppModalController;

class AppLinkManager final : public Ruvadi::Engine::Component
{
public:
    using AppLinkType = SocialClientApis::ClientSettings::AppLinkType;

    static constexpr const char* WEBLINK_PROMPT = "corvane_game_web_link_prompt";
    static constexpr const char* APPSTORE_PROMPT = "corvane_game_app_store_prompt";

    // Template field: the screen's switch-app confirmation (none: store links open nothing).
    void SetSwitchAppModalController(SwitchAppModalController* controller);

    // Keeps the calling app key, locator and modal parent, takes the catalogue (`const AppInfoList`) from the
    // locator and sets the type to NO_LINK.
    void Initialize(ServiceLocator& serviceLocator, Ruvadi::Engine::Transform* modalParent, std::string callingAppKey);
    // The type of a drawing; APP_STORE_LINK also initialises the switch-app confirmation.
    void SetAppLinkType(AppLinkType type);
    [[nodiscard]] AppLinkType LinkType() const { return m_appLinkType; }

    // False for NO_LINK, for the calling app, for an app the catalogue lacks and for a type this client does not
    // know; WEB_LINK: the entry has a web page; APP_STORE_LINK: it has an Android store id.
    [[nodiscard]] bool AppLinkEnabled(std::string_view appKey) const;
    // Nothing unless enabled; APP_STORE_LINK opens the switch-app confirmation, WEB_LINK the entry's web page.
    void OnClickAppLink(const std::string& appKey);
    // The tap prompt's text key: WEBLINK_PROMPT for WEB_LINK, APPSTORE_PROMPT otherwise.
    [[nodiscard]] const char* TapPrompt() const;
    [[nodiscard]] static bool HasValidAppStoreLink(const AppInfo& appInfo);

private:
    Ruvadi::Engine::WeakRef<SwitchAppModalController> m_switchAppModalController;
    AppLinkType m_appLinkType = AppLinkType::NO_LINK;
    std::string m_callingAppKey;
    const AppInfoList* m_appInfoList = nullptr;
    ServiceLocator* m_serviceLocator = nullptr;
    Ruvadi::Engine::Transform* m_modalParent = nullptr;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
