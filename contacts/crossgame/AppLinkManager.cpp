/*
 * Decides whether another game may be opened from the screen and carries out the tap. Initialize
 * has to come before SetAppLinkType: it resets the type to NO_LINK and supplies the locator,
 * parent and calling key that the confirmation is initialised with. AppLinkEnabled holds all the
 * conditions, and OnClickAppLink goes through it again before choosing between the web page and
 * the confirmation.
 */
#include "contacts/crossgame/AppLinkManager.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/common/WebHelper.h"
#include "contacts/crossgame/AppInfoList.h"
#include "contacts/crossgame/GameLinkWidgets.h"

#include <utility>

namespace Corvane::Platform::CrossGameSocial::Internal
{

void AppLinkManager::SetSwitchAppModalController(SwitchAppModalController* controller)
{
    // Has to be set before SetAppLinkType(APP_STORE_LINK), the one place that initialises the
    // confirmation; a controller set later stays uninitialised until the next such call.
    m_switchAppModalController = Ruvadi::Engine::MakeWeakRef(controller);
}

void AppLinkManager::Initialize(ServiceLocator& serviceLocator, Ruvadi::Engine::Transform* modalParent,
                                std::string callingAppKey)
{
    m_callingAppKey = std::move(callingAppKey);
    m_serviceLocator = &serviceLocator;
    m_modalParent = modalParent;
    // Kept as a plain pointer, so the catalogue must outlive its use here. Null is accepted and
    // disables every link.
    m_appInfoList = serviceLocator.TryGet<const AppInfoList>();
    m_appLinkType = AppLinkType::NO_LINK;
}

void AppLinkManager::SetAppLinkType(AppLinkType type)
{
    // Stored before the early return, so the other types take effect without a locator or a
    // confirmation.
    m_appLinkType = type;
    if (type != AppLinkType::APP_STORE_LINK || m_serviceLocator == nullptr)
        return;
    if (auto* switchApp = m_switchAppModalController.Get())
        switchApp->Initialize(*m_serviceLocator, m_modalParent, m_callingAppKey);
}

bool AppLinkManager::AppLinkEnabled(std::string_view appKey) const
{
    if (m_appLinkType == AppLinkType::NO_LINK || appKey == m_callingAppKey || m_appInfoList == nullptr)
        return false;
    const AppInfo* info = m_appInfoList->GetInfoForApp(appKey);
    if (info == nullptr)
        return false;
    switch (m_appLinkType)
    {
    case AppLinkType::WEB_LINK:
        return !info->WebInfoLink.empty();
    case AppLinkType::APP_STORE_LINK:
        return HasValidAppStoreLink(*info);
    default:
        return false; // a type of a newer server
    }
}

void AppLinkManager::OnClickAppLink(const std::string& appKey)
{
    // Repeats the check made for drawing, since the type may have changed since then. It also
    // guarantees that the catalogue exists and holds the key, which the web branch below relies on
    // when it dereferences the lookup without a test.
    if (!AppLinkEnabled(appKey))
        return;
    if (m_appLinkType == AppLinkType::APP_STORE_LINK)
    {
        if (auto* switchApp = m_switchAppModalController.Get())
            switchApp->OpenConfirmSwitchController(appKey);
        return;
    }
    // WEB_LINK (AppLinkEnabled answers false for every other type).
    WebHelper::SafeOpenUrl(GetRuntime(), m_appInfoList->GetInfoForApp(appKey)->WebInfoLink);
}

const char* AppLinkManager::TapPrompt() const
{
    return m_appLinkType == AppLinkType::WEB_LINK ? WEBLINK_PROMPT : APPSTORE_PROMPT;
}

bool AppLinkManager::HasValidAppStoreLink(const AppInfo& appInfo)
{
    // GameIdIos plays no part. The test matches GetApplicationUrl, which gives an address for
    // exactly the entries accepted here.
    return !appInfo.GameIdAndroid.empty();
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
