/*
 * Builds a group of toggle rows from the games of the cached own profile and turns the player's
 * choice into a profile update. Initialize fetches the services, makes the rows through
 * CreateNameSelectionItems and then has SelectToggle switch one on. GetCurrentSelectedApp later
 * reads the choice back from the toggles themselves, and UpdateSelectedName compares it with
 * m_currentAppOfName, the value noted at opening. The rows are held as weak references, so each
 * walk over them skips rows that are gone.
 */
#include "contacts/crossgame/MyNameSelectionWidget.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/crossgame/AppInfoList.h"
#include "contacts/crossgame/CrossGameSocialLog.h"
#include "contacts/crossgame/GameLinkWidgets.h"
#include "contacts/crossgame/LocalizedText.h"
#include "contacts/crossgame/ProfileAppLists.h"
#include "contacts/crossgame/ProfileServices.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "platform/promises/PromiseUtil.h"
#include "social/client/IClientSettingsService.h"

namespace Corvane::Platform::CrossGameSocial::Internal
{

using Ruvadi::Engine::MakeWeakRef;

// One row.

void NameSelectionItem::Initialize(Ruvadi::Engine::ToggleGroup* toggleGroup, const std::string& nameText,
                                   const std::string& appKey, const AppInfoList* appInfoList)
{
    // Both members are set before InitializeAppImage runs, because it looks the game up in
    // m_appInfoList and not in a parameter. The key is also what the widget reads back as the
    // player's choice.
    m_appKey = appKey;
    m_appInfoList = appInfoList;
    InitializeAppImage(appKey);
    if (auto* toggle = m_fields.Toggle.Get())
    {
        // The row is switched off silently before it joins the group, so a template saved as on
        // neither reports a change nor counts as a choice. SelectToggle turns the starting row on
        // later.
        toggle->SetIsOnWithoutNotify(false);
        toggle->SetGroup(toggleGroup);
    }
    if (auto* name = m_fields.NameText.Get())
        name->SetText(nameText);
}

void NameSelectionItem::InitializeAppImage(const std::string& appKey)
{
    const AppInfo* app = m_appInfoList != nullptr ? m_appInfoList->GetInfoForApp(appKey) : nullptr;
    if (app == nullptr)
    {
        // Only the picture is given up here: Initialize goes on, so the row still gets its toggle
        // group and its name.
        Debugging::Log::ErrorToChannel(kCrossGameSocialLogChannel, "Missing game: {0}", appKey);
        return;
    }
    GamePicture::Show(m_fields.AppImage.Get(), app->GameImage);
}

void NameSelectionItem::Select()
{
    if (auto* toggle = m_fields.Toggle.Get())
        toggle->SetIsOn(true);
}

bool NameSelectionItem::IsSelected() const
{
    const auto* toggle = m_fields.Toggle.Get();
    return toggle != nullptr && toggle->IsOn();
}

std::string NameSelectionItem::NameShown() const
{
    const auto* name = m_fields.NameText.Get();
    return name != nullptr ? name->GetText() : std::string();
}

// The rows.

DynamicHeightController* MyNameSelectionWidget::GetDynamicHeightController() const
{
    return m_fields.DynamicHeightController.Get();
}

Promises::Future<> MyNameSelectionWidget::Initialize(const ServiceLocator& serviceLocator)
{
    m_playerProfileService = serviceLocator.TryGet<PlayerProfileService>();
    m_appInfoList = serviceLocator.TryGet<const AppInfoList>();
    if (auto* title = m_fields.Title.Get())
        title->Initialize(serviceLocator);
    const auto* clientSettings = serviceLocator.TryGet<SocialClientApis::IClientSettingsService>();
    // Without the service or its cached settings the rows are chosen with default settings, so
    // missing settings do not fail the opening.
    const SocialClientApis::ClientSettings settings =
        clientSettings != nullptr && clientSettings->CachedClientSettings() ? *clientSettings->CachedClientSettings()
                                                                            : SocialClientApis::ClientSettings{};
    if (m_playerProfileService == nullptr)
        return MissingDependencyFuture("MyNameSelectionWidget", "PlayerProfileService");
    if (!m_playerProfileService->CachedPlayerProfile())
    {
        // The own profile loads it before it opens its settings.
        Debugging::Log::ErrorToChannel(kCrossGameSocialLogChannel, "The shown-name choice has no own profile loaded.");
        return Promises::PromiseUtil::GetFailedFuture(
            Promises::MakeException<SocialException>("The shown-name choice has no own profile loaded."));
    }
    const PlayerProfileDetails& profile = *m_playerProfileService->CachedPlayerProfile();
    const std::vector<AppPlayerDetails> games = profile.AppPlayerDetailsList();
    // The rows have to exist before SelectToggle, which searches them. The returned future may
    // still be waiting for the height while the starting row is already on.
    auto rows = CreateNameSelectionItems(games, settings);
    m_currentAppOfName = profile.AppOfName();
    SelectToggle(m_currentAppOfName);
    return rows;
}

Promises::Future<>
MyNameSelectionWidget::CreateNameSelectionItems(std::span<const AppPlayerDetails> games,
                                                const SocialClientApis::ClientSettings& clientSettings)
{
    // Rows of an earlier call are destroyed first, otherwise a second call would list the games
    // twice.
    Cleanup();
    const std::vector<AppPlayerDetails> list(games.begin(), games.end());
    const AppInfoList empty;
    const auto entries =
        ProfileAppLists::AchievementApps(&list, clientSettings, m_appInfoList != nullptr ? *m_appInfoList : empty);
    for (const AppPlayerDetails& entry : entries)
    {
        if (m_fields.NameSelectionItem == nullptr)
            break;
        auto& made = m_fields.NameSelectionItem->Instantiate(GetRuntime(), m_fields.NameItemParent);
        auto* item = made.GetComponent<NameSelectionItem>();
        if (item == nullptr)
        {
            // An instance without the row component could be neither selected nor found by
            // Cleanup, so it is removed at once.
            GetRuntime().Destroy(made);
            continue;
        }
        item->Initialize(m_fields.ToggleGroup.Get(), entry.Codename, entry.AppKey, m_appInfoList);
        m_nameSelectionItems.push_back(MakeWeakRef(item));
    }
    // Asked for once, after the last row is in place, so that the measured height covers them all.
    if (auto* height = GetDynamicHeightController())
        return height->RebuildWithPromise();
    return Promises::PromiseUtil::GetSucceededFuture();
}

void MyNameSelectionWidget::SelectToggle(const std::string& selectedAppOfName)
{
    // The two lists grow in step, so an index into keys also fits items. With rows "a", a
    // destroyed one and "b", keys is {"a", "b"} and index 1 selects "b"; the same index in
    // m_nameSelectionItems would hit the destroyed row.
    std::vector<std::string> keys;
    std::vector<NameSelectionItem*> items;
    for (const auto& weak : m_nameSelectionItems)
    {
        if (auto* item = weak.Get())
        {
            keys.push_back(item->AppKey());
            items.push_back(item);
        }
    }
    const auto selection = ProfileSettingRules::SelectionFor(keys, selectedAppOfName);
    // Found and Index are tested separately: a key without a row is logged, and a row may still be
    // switched on in its place.
    if (!selection.Found)
        Debugging::Log::ErrorToChannel(kCrossGameSocialLogChannel, "Missing app {0} in list.", selectedAppOfName);
    if (selection.Index)
        items[*selection.Index]->Select();
}

void MyNameSelectionWidget::Cleanup()
{
    for (const auto& weak : m_nameSelectionItems)
    {
        if (auto* item = weak.Get())
            GetRuntime().Destroy(item->Owner());
    }
    m_nameSelectionItems.clear();
}

std::string MyNameSelectionWidget::GetCurrentSelectedApp() const
{
    for (const auto& weak : m_nameSelectionItems)
    {
        if (const auto* item = weak.Get(); item != nullptr && item->IsSelected())
            return item->AppKey();
    }
    return m_currentAppOfName;
}

Promises::Future<> MyNameSelectionWidget::UpdateSelectedName()
{
    // With "a" noted at opening, a row "b" that is on sends "b", while "a" sends nothing. If the
    // opening failed before any row was made, both sides are empty and closing succeeds without a
    // request.
    const std::string selected = GetCurrentSelectedApp();
    if (selected == m_currentAppOfName)
        return Promises::PromiseUtil::GetSucceededFuture();
    if (m_playerProfileService == nullptr)
        return MissingDependencyFuture("MyNameSelectionWidget", "PlayerProfileService");
    return m_playerProfileService->UpdateAppKeyOfName(selected);
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
