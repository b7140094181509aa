/*
 * Shows games as lists to tap: previews, incoming invites and invites to send to a friend, with
 * the modals that go with them. Each list widget looks up its services in Initialize, and its
 * refresh destroys the old items, makes new ones from the item template and ties their heights to
 * its own. Taps on previews and incoming invites go to AppLinkManager; a tap to send goes to
 * ICorvaneFriendService, one request at a time. The widgets keep the locator by address, so it
 * must outlive them. Callbacks into a widget use WhileAlive or weak references, since a reply or
 * animation can finish after it has gone.
 */
#include "contacts/crossgame/GameLinkWidgets.h"

#include "contacts/common/ContentPicture.h"
#include "contacts/crossgame/AppLinkManager.h"
#include "contacts/crossgame/ConfirmModalController.h"
#include "contacts/crossgame/CorvaneFriendService.h"
#include "contacts/crossgame/CrossGameScreenKit.h"
#include "contacts/crossgame/CrossGameScreenTemplates.h"
#include "contacts/crossgame/CrossGameSocialConstants.h"
#include "contacts/crossgame/CrossGameSocialLog.h"
#include "contacts/crossgame/ErrorControllerManager.h"
#include "contacts/crossgame/ErrorToastController.h" // before its manager, whose header uses it
#include "contacts/crossgame/GameInviteService.h"
#include "contacts/crossgame/GuiController.h"
#include "contacts/crossgame/ILocalizationManager.h"
#include "contacts/crossgame/LocalizedText.h"
#include "contacts/crossgame/MessageModalController.h"
#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "login/gui/DynamicHeightController.h"
#include "login/gui/InputBlock.h"
#include "login/gui/InputEventService.h"
#include "login/gui/Scheduler.h"
#include "platform/debugging/Log.h"

#include <algorithm>
#include <utility>

namespace Corvane::Platform::CrossGameSocial::Internal
{
namespace
{

using Ruvadi::Engine::GameObject;
using Ruvadi::Engine::MakeWeakRef;

// Does nothing when the reference resolves to no object, so callers can pass a field that the
// template left unbound.
void SetObjectActive(const Ruvadi::Engine::ObjectRef& ref, bool active)
{
    if (auto* object = ref.Get())
        object->SetActive(active);
}

// Makes one item of a list from its template under the parent; null when the template does not give the item.
template <typename T>
T* MakeItem(Ruvadi::Engine::Runtime& runtime, const Ruvadi::Engine::ObjectTemplate* itemTemplate,
            Ruvadi::Engine::Transform* parent)
{
    return MakeFrom<T>(runtime, itemTemplate, parent);
}

// Destroys the items of a list, each taken out of the list's height controller first.
template <typename T>
void DestroyItems(std::vector<Ruvadi::Engine::WeakRef<T>>& items, DynamicHeightController* listHeight)
{
    for (auto& ref : items)
        if (T* item = ref.Get())
        {
            // Needs both height controllers, as either may be null, and runs before the
            // destruction so that the list's height does not keep a child that is about to go.
            if (listHeight != nullptr && item->HeightController() != nullptr)
                listHeight->RemoveChild(*item->HeightController());
            item->GetRuntime().Destroy(item->Owner());
        }
    items.clear();
}

// The list's height listens to the item's, and the item's is rebuilt.
void FollowItemHeight(DynamicHeightController* listHeight, DynamicHeightController* itemHeight)
{
    if (itemHeight == nullptr)
        return;
    // The list starts listening before the rebuild below, so it is already attached when the
    // item's height is worked out.
    if (listHeight != nullptr)
        listHeight->ListenToChild(*itemHeight);
    itemHeight->Rebuild();
}

void RebuildHeight(DynamicHeightController* height)
{
    // An inactive object has no layout to measure, and its scheduler would refuse the rebuild's routine.
    if (height != nullptr && height->Owner().ActiveInHierarchy())
        height->Rebuild();
}

// Resolves the weak references to raw pointers and skips items already destroyed, so the result
// can be shorter than the stored list. The pointers are for immediate use and must not be kept.
template <typename T> std::vector<T*> Live(const std::vector<Ruvadi::Engine::WeakRef<T>>& refs)
{
    std::vector<T*> live;
    for (const auto& ref : refs)
        if (T* item = ref.Get())
            live.push_back(item);
    return live;
}

void ReportInvite(IGameInviteService* service, const std::string& appKey, InviteStatus status)
{
    if (service != nullptr)
        service->UpdateGameInvite(appKey, status).Dispose(); // not awaited: a failure has no visible effect
}

// An empty key gives an empty text. Without a localization manager the key itself comes back, so
// the texts built from it still carry something readable in place of the translation.
std::string Localized(const ILocalizationManager* localization, const std::string& key)
{
    if (key.empty())
        return {};
    return localization != nullptr ? localization->Localize(key) : key;
}

} // namespace

// Opacity over the animation's progress: 0 gives 1, 0.25 gives 0.75 and 1 gives 0. The clamp keeps
// a progress outside 0 to 1 from producing an opacity outside that range.
float FadeOutCurve(float progress)
{
    return 1.0f - std::clamp(progress, 0.0f, 1.0f);
}

// Scale over the animation's progress: 0 gives 1, 0.5 gives 0.9 and 1 gives 0.8, so the object
// shrinks by a fifth and never to nothing. A progress of 1.5 is clamped and also gives 0.8.
float ShrinkCurve(float progress)
{
    return 1.0f - 0.2f * std::clamp(progress, 0.0f, 1.0f);
}

// The picture of a game

void GamePicture::Show(Ruvadi::Engine::Image* image, const std::string& key)
{
    ContentPicture::Show(image, key, kCrossGameSocialLogChannel, "game picture");
}

// Keeps the button and the icon in step: a disabled link makes the button non-interactable and
// hides the switch-app icon, and an enabled one restores both, so the call can be repeated with
// either value.
void AppLinkControls::Set(bool appLinkDisabled) const
{
    if (auto* button = Button.Get())
        button->SetInteractable(!appLinkDisabled);
    SetObjectActive(SwitchAppIcon, !appLinkDisabled);
}

// Switch-app confirmation

void SwitchAppModalController::SetConfirmTemplate(std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> confirmTemplate)
{
    m_confirmTemplate = std::move(confirmTemplate);
}

// Must run before OpenConfirmSwitchController, which returns without a modal while the locator is
// unset. The two services may be missing: without the app list the titles are empty and no store
// page opens.
void SwitchAppModalController::Initialize(const ServiceLocator& serviceLocator, Ruvadi::Engine::Transform* modalParent,
                                          std::string callingAppKey)
{
    m_serviceLocator = &serviceLocator;
    m_modalParent = modalParent;
    m_callingAppKey = std::move(callingAppKey);
    m_localizationManager = serviceLocator.TryGet<ILocalizationManager>();
    m_appInfoList = serviceLocator.TryGet<const AppInfoList>();
}

void SwitchAppModalController::OpenConfirmSwitchController(const std::string& appKey)
{
    // A confirmation that is still alive blocks a second one, so repeated taps do not stack
    // modals; the first one keeps its app key.
    if (m_confirmSwitchController.Get() != nullptr || m_serviceLocator == nullptr)
        return;
    // Built on first use when SetConfirmTemplate gave none, then kept for later openings.
    if (!m_confirmTemplate)
        m_confirmTemplate = CrossGameScreenTemplates::ConfirmModal();
    auto* confirm = MakeFrom<ConfirmModalController>(GetRuntime(), m_confirmTemplate.get(), m_modalParent);
    if (confirm == nullptr)
        return; // its template logged why
    // Stored before InitializeController runs, because that method and the callbacks it installs
    // reach the modal only through this reference.
    m_confirmSwitchController = MakeWeakRef(confirm);
    InitializeController(appKey);
}

void SwitchAppModalController::InitializeController(const std::string& appKey)
{
    auto* confirm = m_confirmSwitchController.Get();
    if (confirm == nullptr || m_serviceLocator == nullptr)
        return;
    // The texts are resolved here, as they go into the modal's title and description as arguments.
    // The title takes the target game and the store; the description takes those two and then the
    // calling game.
    const std::string target = GetTranslatedTitleForApp(appKey);
    const std::string calling = GetTranslatedTitleForApp(m_callingAppKey);
    const std::string store = GetTranslatedStoreName();
    confirm->Initialize(*m_serviceLocator, SwitchAppCancelKey, SwitchAppConfirmKey,
                        WhileAlive(*this,
                                   [appKey](SwitchAppModalController& live)
                                   {
                                       // The confirmation closes first; then the store page opens.
                                       if (auto* open = live.m_confirmSwitchController.Get())
                                           open->Close();
                                       live.OpenApplication(appKey);
                                   }),
                        WhileAlive(*this, [](SwitchAppModalController& live) { live.DestroyController(); }),
                        CrossGameSocialConstants::DefaultColor, SwitchAppTitleKey, {target, store}, SwitchAppDescKey,
                        {target, store, calling});
    confirm->Open();
}

// Gives an empty string when the app list is missing or does not know the key, so the modal can
// still open with a gap in its text.
std::string SwitchAppModalController::GetTranslatedTitleForApp(const std::string& appKey) const
{
    const AppInfo* info = m_appInfoList != nullptr ? m_appInfoList->GetInfoForApp(appKey) : nullptr;
    return info != nullptr ? Localized(m_localizationManager, info->GameTitleKey) : std::string();
}

std::string SwitchAppModalController::GetTranslatedStoreName() const
{
    return Localized(m_localizationManager, std::string(CrossGameSocialConstants::AndroidAppStore));
}

// An unknown app or an empty URL ends here quietly; by then the confirmation has already been
// asked to close.
void SwitchAppModalController::OpenApplication(const std::string& appKey)
{
    const AppInfo* info = m_appInfoList != nullptr ? m_appInfoList->GetInfoForApp(appKey) : nullptr;
    if (info == nullptr)
        return;
    const std::string url = info->GetApplicationUrl();
    if (!url.empty())
        GetRuntime().Extension<Ruvadi::Engine::UrlOpener>().OpenURL(url);
}

// Clearing the reference lets the next OpenConfirmSwitchController through at once, whether or not
// the modal was still alive when this ran.
void SwitchAppModalController::DestroyController()
{
    if (auto* confirm = m_confirmSwitchController.Get())
        GetRuntime().Destroy(confirm->Owner());
    m_confirmSwitchController = {};
}

// Previews

void GamePreviewWidget::Initialize(const ServiceLocator& serviceLocator, const std::string& appKey,
                                   const std::string& gameTitleKey, const std::string& gameDescriptionKey,
                                   const std::string& appImage, bool appLinkDisabled, AppKeyCallback onClick)
{
    m_appKey = appKey;
    GamePicture::Show(m_fields.GameImage.Get(), appImage);
    // An empty key leaves the text as the template set it instead of looking up a key that does
    // not exist; the description below follows the same rule.
    if (auto* title = m_fields.GameTitleText.Get(); title != nullptr && !gameTitleKey.empty())
        title->InitializeWithKey(serviceLocator, gameTitleKey);
    if (auto* description = m_fields.GameDescriptionText.Get(); description != nullptr && !gameDescriptionKey.empty())
        description->InitializeWithKey(serviceLocator, gameDescriptionKey);
    InitializeSwitchApp(appLinkDisabled, std::move(onClick));
}

// Can be called again to change the link's state. A disabled link drops the callback altogether,
// so enabling it later needs a new call that passes the callback again.
void GamePreviewWidget::InitializeSwitchApp(bool appLinkDisabled, AppKeyCallback onClick)
{
    m_appLinkDisabled = appLinkDisabled;
    m_fields.Link.Set(appLinkDisabled);
    m_onClick = appLinkDisabled ? AppKeyCallback() : std::move(onClick);
}

void GamePreviewWidget::OnClick()
{
    if (!m_appLinkDisabled && m_onClick)
        m_onClick(m_appKey);
}

// The locator and the link manager are stored before the refresh, which needs both: without the
// locator it only hides the block, and without the manager it disables the items.
void GamePreviewListWidget::Initialize(const ServiceLocator& serviceLocator,
                                       const std::vector<AppInfo>& gamePreviewApps)
{
    m_serviceLocator = &serviceLocator;
    m_appLinkManager = serviceLocator.TryGet<AppLinkManager>();
    if (auto* title = m_fields.Title.Get())
        title->Initialize(serviceLocator);
    RefreshGamePreviewList(gamePreviewApps);
}

void GamePreviewListWidget::RefreshGamePreviewList(const std::vector<AppInfo>& gamePreviewApps)
{
    // The old items go first in every case, so a refresh replaces the list and an empty one leaves
    // no items behind.
    CleanPreviewList();
    if (gamePreviewApps.empty() || m_serviceLocator == nullptr)
    {
        // Hidden first: the height controller may sit on the block itself, which then has nothing to measure.
        SetObjectActive(m_fields.ContentParent, false);
        RebuildHeight(HeightController());
        return;
    }
    // Shown again before the items are made, since an earlier empty refresh may have hidden the
    // block and the items' heights are rebuilt as they are added.
    SetObjectActive(m_fields.ContentParent, true);
    for (const auto& app : gamePreviewApps)
    {
        auto* item = MakeItem<GamePreviewWidget>(GetRuntime(), m_fields.ItemTemplate.get(), m_fields.ItemParent);
        if (item == nullptr)
            continue;
        // Decided per app: one list can mix enabled and disabled links, and a missing manager
        // counts as disabled.
        const bool disabled = m_appLinkManager == nullptr || !m_appLinkManager->AppLinkEnabled(app.AppKey);
        item->Initialize(*m_serviceLocator, app.AppKey, app.GameTitleKey, app.GameDescriptionKey, app.GameImage,
                         disabled,
                         WhileAlive(*this,
                                    [](GamePreviewListWidget& live, const std::string& key)
                                    {
                                        if (live.m_appLinkManager != nullptr)
                                            live.m_appLinkManager->OnClickAppLink(key);
                                    }));
        m_gamePreviewWidgets.push_back(MakeWeakRef(item));
        FollowItemHeight(HeightController(), item->HeightController());
    }
}

void GamePreviewListWidget::CleanPreviewList()
{
    DestroyItems(m_gamePreviewWidgets, HeightController());
}

std::vector<GamePreviewWidget*> GamePreviewListWidget::Items() const
{
    return Live(m_gamePreviewWidgets);
}

// Incoming invites

std::optional<GameInviteItem::InviteText> GameInviteItem::InviteTextFor(const std::vector<std::string>& names)
{
    // Picks the text by the number of names, since each text takes a different number of
    // arguments. One to three names are passed through as they are, and no names gives no text,
    // which the caller has to handle.
    switch (names.size())
    {
    case 0:
        return std::nullopt;
    case 1:
        return InviteText{.Key = ONE_FRIEND_GAME_INVITE, .Args = names};
    case 2:
        return InviteText{.Key = TWO_FRIEND_GAME_INVITE, .Args = names};
    case 3:
        return InviteText{.Key = THREE_FRIEND_GAME_INVITE, .Args = names};
    default:
        // Two friends are named and the rest are counted. With five names the arguments are the
        // first name, the second name and "3"; four names, the smallest count to get here, give
        // "2".
        return InviteText{.Key = MULTIPLE_FRIEND_GAME_INVITE,
                          .Args = {names[0], names[1], std::to_string(names.size() - 2)}};
    }
}

void GameInviteItem::Initialize(const ServiceLocator& serviceLocator, const std::string& appKey,
                                const std::string& appImage, const std::vector<std::string>& friendUsernames,
                                const std::string& gameTitleKey, const std::string& gameDescriptionKey,
                                const std::string& tapPromptKey, bool isSeen, AppKeyCallback onClick)
{
    // Set before InitializeInviteText below, which leaves the message untouched while the locator
    // is null.
    m_serviceLocator = &serviceLocator;
    m_appKey = appKey;
    m_onClick = std::move(onClick);
    GamePicture::Show(m_fields.GameImage.Get(), appImage);
    // The indicator marks an unseen invite, so it is shown when isSeen is false.
    SetObjectActive(m_fields.SeenIndicator, !isSeen);
    if (auto* title = m_fields.GameTitleText.Get(); title != nullptr && !gameTitleKey.empty())
        title->InitializeWithKey(serviceLocator, gameTitleKey);
    if (auto* description = m_fields.GameDescriptionText.Get(); description != nullptr && !gameDescriptionKey.empty())
        description->InitializeWithKey(serviceLocator, gameDescriptionKey);
    InitializeInviteText(friendUsernames);
    if (auto* prompt = m_fields.TapPromptText.Get())
        prompt->InitializeWithKey(serviceLocator, tapPromptKey);
}

void GameInviteItem::InitializeInviteText(const std::vector<std::string>& friendUsernames)
{
    const auto text = InviteTextFor(friendUsernames);
    if (!text)
    {
        // An invite without names has no sentence to show, so the whole item is hidden instead of
        // appearing with the template's placeholder message.
        Debugging::Log::ErrorToChannel(kCrossGameSocialLogChannel, "{0}", "Missing usernames in invite.");
        Owner().SetActive(false);
        return;
    }
    if (auto* message = m_fields.InviteMessageText.Get(); message != nullptr && m_serviceLocator != nullptr)
        message->InitializeWithKey(*m_serviceLocator, text->Key, text->Args);
}

void GameInviteItem::OnClick()
{
    if (m_onClick)
        m_onClick(m_appKey);
}

void GameInviteWidget::SetFields(Fields fields)
{
    m_fields = std::move(fields);
    // The animations call both curves without a check, so an unset one gets its default here.
    // Fields therefore have to go through SetFields before a dismissal starts.
    if (!m_fields.OpacityCurve)
        m_fields.OpacityCurve = &FadeOutCurve;
    if (!m_fields.ScaleCurve)
        m_fields.ScaleCurve = &ShrinkCurve;
}

// Services are looked up once and kept as pointers. The callback is stored before the refresh and
// is called only from DismissAllInvites, not when a refresh finds the list empty.
void GameInviteWidget::Initialize(const ServiceLocator& serviceLocator, const std::vector<GameInvite>& validGameInvites,
                                  std::function<void()> onDismissInvites)
{
    m_serviceLocator = &serviceLocator;
    m_gameInviteService = serviceLocator.TryGet<IGameInviteService>();
    m_appInfoList = serviceLocator.TryGet<const AppInfoList>();
    m_appLinkManager = serviceLocator.TryGet<AppLinkManager>();
    m_onDismissInvites = std::move(onDismissInvites);
    if (auto* title = m_fields.Title.Get())
        title->Initialize(serviceLocator);
    RefreshInvites(validGameInvites);
}

// Changes the opacity of the whole widget through its canvas group, if it has one, and scales x
// and y alike while leaving z as it was.
void GameInviteWidget::SetLook(float opacity, float scale)
{
    if (auto* group = m_fields.CanvasGroup.Get())
        (void)group->SetAlpha(opacity);
    auto& transform = Owner().GetTransform();
    transform.LocalScale.x = scale;
    transform.LocalScale.y = scale;
}

void GameInviteWidget::RefreshInvites(const std::vector<GameInvite>& gameInvites)
{
    CleanInviteList();
    if (gameInvites.empty() || m_serviceLocator == nullptr)
    {
        // Hides the whole widget, title included. The dismiss callback is not called on this path.
        Owner().SetActive(false);
        return;
    }
    // Undoes the end state of an earlier dismissal, which with the default curves leaves opacity 0
    // and scale 0.8; without this the new invites would be invisible.
    SetLook(1.0f, 1.0f);
    Owner().SetActive(true);
    for (const auto& invite : gameInvites)
    {
        // May be null for a game the app list does not know. The invite still gets an item, with
        // an empty picture key and with title and description left as the template has them.
        const AppInfo* info = m_appInfoList != nullptr ? m_appInfoList->GetInfoForApp(invite.AppKey) : nullptr;
        auto* item = MakeItem<GameInviteItem>(GetRuntime(), m_fields.ItemTemplate.get(), m_fields.InviteParent);
        if (item == nullptr)
            continue;
        // Taken from the fetched status before SEEN is reported below, so a NEW invite still shows
        // its indicator the first time it is displayed.
        const bool seen = invite.Status == InviteStatus::SEEN || invite.Status == InviteStatus::READ;
        item->Initialize(*m_serviceLocator, invite.AppKey, info != nullptr ? info->GameImage : std::string(),
                         invite.FriendUsernames, info != nullptr ? info->GameTitleKey : std::string(),
                         info != nullptr ? info->GameDescriptionKey : std::string(),
                         m_appLinkManager != nullptr ? m_appLinkManager->TapPrompt() : AppLinkManager::APPSTORE_PROMPT,
                         seen,
                         WhileAlive(*this,
                                    [](GameInviteWidget& live, const std::string& key)
                                    {
                                        if (live.m_appLinkManager != nullptr)
                                            live.m_appLinkManager->OnClickAppLink(key);
                                    }));
        m_gameInviteItems.push_back(MakeWeakRef(item));
        FollowItemHeight(HeightController(), item->HeightController());
        // Reached only when the item was made: an invite whose item could not be created is
        // skipped above and is not reported as seen.
        ReportInvite(m_gameInviteService, invite.AppKey, InviteStatus::SEEN);
    }
}

void GameInviteWidget::CleanInviteList()
{
    DestroyItems(m_gameInviteItems, HeightController());
}

// Plays the fade and shrink, then lets DismissAllInvites do the real work. The flag makes further
// taps during the animation do nothing, and without a scheduler the dismissal happens at once.
void GameInviteWidget::StartDismissAllInvites()
{
    if (m_dismissing)
        return;
    auto* scheduler = m_fields.Scheduler.Get();
    if (scheduler == nullptr)
    {
        DismissAllInvites();
        return;
    }
    m_dismissing = true;
    scheduler
        ->Animate(
            m_fields.AnimationTime,
            WhileAlive(*this, [](GameInviteWidget& live, float progress)
                       { live.SetLook(live.m_fields.OpacityCurve(progress), live.m_fields.ScaleCurve(progress)); }))
        .OnCompleted(WhileAlive(*this,
                                [](GameInviteWidget& live)
                                {
                                    // Cleared before the dismissal, so the widget can be dismissed
                                    // again after a later refresh fills it.
                                    live.m_dismissing = false;
                                    live.DismissAllInvites();
                                }))
        .Dispose();
}

void GameInviteWidget::DismissAllInvites()
{
    // The app keys live in the items, so READ has to be reported before CleanInviteList destroys
    // them. The replies are not awaited, and the list disappears even if a report fails.
    for (auto* item : GameInviteItems())
        ReportInvite(m_gameInviteService, item->AppKey(), InviteStatus::READ);
    CleanInviteList();
    RebuildHeight(HeightController());
    if (m_onDismissInvites)
        m_onDismissInvites();
    // Comes last, because RebuildHeight above skips a controller whose object is inactive and the
    // cleared list would then keep its old height.
    Owner().SetActive(false);
}

std::vector<GameInviteItem*> GameInviteWidget::GameInviteItems() const
{
    return Live(m_gameInviteItems);
}

// Outgoing invites

void SendGameInviteItem::Initialize(const ServiceLocator& serviceLocator, const std::string& appKey,
                                    const std::string& appImage, const std::string& gameTitleKey,
                                    const std::string& friendUsername, std::function<void()> onClick)
{
    m_serviceLocator = &serviceLocator;
    // Needed before InitializeDescription below, which translates the game's title with it;
    // otherwise the description would show the bare key.
    m_localizationManager = serviceLocator.TryGet<ILocalizationManager>();
    m_appKey = appKey;
    m_onClick = std::move(onClick);
    GamePicture::Show(m_fields.GameImage.Get(), appImage);
    if (auto* prompt = m_fields.TapPromptText.Get())
        prompt->Initialize(serviceLocator);
    InitializeDescription(gameTitleKey, friendUsername);
}

void SendGameInviteItem::InitializeDescription(const std::string& gameTitleKey, const std::string& friendUsername)
{
    // The title is translated here because it is an argument inside another text. The friend's
    // name comes first and the title second, the order the description's text relies on.
    if (auto* description = m_fields.SendInviteDescText.Get(); description != nullptr && m_serviceLocator != nullptr)
        description->Initialize(*m_serviceLocator, {friendUsername, Localized(m_localizationManager, gameTitleKey)});
}

void SendGameInviteItem::SetOpacity(float value)
{
    if (auto* group = m_fields.CanvasGroup.Get())
        (void)group->SetAlpha(value);
}

void SendGameInviteItem::SetScale(float x, float y)
{
    auto& transform = Owner().GetTransform();
    transform.LocalScale.x = x;
    transform.LocalScale.y = y;
}

// Passes no app key, unlike the other items: the callback made in RefreshSendItems already carries
// its app.
void SendGameInviteItem::OnClick()
{
    if (m_onClick)
        m_onClick();
}

void SendGameInviteWidget::SetFields(Fields fields)
{
    m_fields = std::move(fields);
    if (!m_fields.OpacityCurve)
        m_fields.OpacityCurve = &FadeOutCurve;
    if (!m_fields.ScaleCurve)
        m_fields.ScaleCurve = &ShrinkCurve;
}

// The friend's name and account id must be stored before the refresh: the items copy the name into
// their descriptions, and the id goes with each send and dismissal. Missing services do not stop
// the list from showing; a tap then reports an error.
void SendGameInviteWidget::Initialize(const ServiceLocator& serviceLocator, Ruvadi::Engine::Transform* modalParent,
                                      const std::vector<AppInfo>& sendInviteApps, std::string friendUsername,
                                      std::string friendCvxAccountId)
{
    m_serviceLocator = &serviceLocator;
    m_friendUsername = std::move(friendUsername);
    m_friendCvxAccountId = std::move(friendCvxAccountId);
    m_modalParent = modalParent;
    m_localizationManager = serviceLocator.TryGet<ILocalizationManager>();
    m_friendService = serviceLocator.TryGet<ICorvaneFriendService>();
    m_inputEventService = serviceLocator.TryGet<GuiFrameworkCommon::InputEventService>();
    m_errorControllerManager = serviceLocator.TryGet<ErrorControllerManager>();
    if (auto* title = m_fields.Title.Get())
        title->Initialize(serviceLocator);
    RefreshSendItems(sendInviteApps);
}

void SendGameInviteWidget::SetLook(float opacity, float scale)
{
    if (auto* group = m_fields.CanvasGroup.Get())
        (void)group->SetAlpha(opacity);
    auto& transform = Owner().GetTransform();
    transform.LocalScale.x = scale;
    transform.LocalScale.y = scale;
}

void SendGameInviteWidget::RefreshSendItems(const std::vector<AppInfo>& sendInviteApps)
{
    CleanInviteList();
    if (sendInviteApps.empty() || m_serviceLocator == nullptr)
    {
        // Only the content is hidden here, not the widget's own object as in GameInviteWidget.
        SetObjectActive(m_fields.ContentParent, false);
        return;
    }
    SetObjectActive(m_fields.ContentParent, true);
    // Restores full opacity and size, which a dismissal animation may have changed on the widget.
    SetLook(1.0f, 1.0f);
    for (const auto& app : sendInviteApps)
    {
        auto* item = MakeItem<SendGameInviteItem>(GetRuntime(), m_fields.ItemTemplate.get(), m_fields.InviteParent);
        if (item == nullptr)
            continue;
        // The callback needs both the widget and the tapped item, so it holds a weak reference to
        // each and does nothing if either has gone. The app is copied, as the caller's list need
        // not exist by the time of the tap.
        item->Initialize(*m_serviceLocator, app.AppKey, app.GameImage, app.GameTitleKey, m_friendUsername,
                         [self = MakeWeakRef(this), itemRef = MakeWeakRef(item), app]
                         {
                             auto* live = self.Get();
                             auto* liveItem = itemRef.Get();
                             if (live != nullptr && liveItem != nullptr)
                                 live->StartSendGameInvite(*liveItem, app);
                         });
        m_sendGameInviteItems.push_back(MakeWeakRef(item));
        FollowItemHeight(HeightController(), item->HeightController());
    }
}

void SendGameInviteWidget::CleanInviteList()
{
    DestroyItems(m_sendGameInviteItems, HeightController());
}

// Sends one invite and removes its item only on success; a failure shows an error and leaves the
// item for another try. m_onSendFinished, when set, gets the app key with an empty text for
// success or the reason for a failure.
void SendGameInviteWidget::StartSendGameInvite(SendGameInviteItem& item, const AppInfo& appInfo)
{
    if (m_friendService == nullptr)
    {
        if (m_errorControllerManager != nullptr)
            m_errorControllerManager->Show(SEND_INVITE_ERROR_KEY, true);
        if (m_onSendFinished)
            m_onSendFinished(appInfo.AppKey, "no friend service");
        return;
    }
    // The weak pointer tells whether a request is running: it is null when no block exists any
    // more, and a lowered block means the last request has ended. A tap in between is dropped
    // without a report to m_onSendFinished.
    if (auto pending = m_sendBlock.lock(); pending && !pending->IsLowered())
        return; // one send at a time
    auto block = GuiFrameworkCommon::InputBlock::Raise(m_inputEventService);
    m_sendBlock = block;
    // The completion handler owns the block and is not tied to the widget, so input is released
    // even if the widget has gone before the reply. The member is only a weak pointer and does not
    // keep the block alive.
    m_friendService->SendGameInvite(appInfo.AppKey, m_friendCvxAccountId)
        .OnCompleted([block] { block->Lower(); }) // success, refusal and transport failure alike
        .OnSucceeded(WhileAlive(*this,
                                [itemRef = MakeWeakRef(&item), appInfo](SendGameInviteWidget& live)
                                {
                                    // The item may have been destroyed by a refresh during the
                                    // request; the message and the report still follow. The
                                    // handler uses its own copy of the app because the reference
                                    // passed in belongs to the item's click callback, which goes
                                    // with the item.
                                    if (auto* liveItem = itemRef.Get())
                                        live.AnimateRemoveInvite(*liveItem);
                                    live.OpenMessageController(appInfo);
                                    if (live.m_onSendFinished)
                                        live.m_onSendFinished(appInfo.AppKey, {});
                                }))
        .OnFailed(WhileAlive(*this,
                             [appKey = appInfo.AppKey](SendGameInviteWidget& live, const Promises::ExceptionPtr& e)
                             {
                                 if (live.m_errorControllerManager != nullptr)
                                     live.m_errorControllerManager->Show(SEND_INVITE_ERROR_KEY, true);
                                 // The exception pointer may be null, in which case the reported
                                 // reason is "unknown".
                                 if (live.m_onSendFinished)
                                     live.m_onSendFinished(appKey, e != nullptr ? e->what() : "unknown");
                             }))
        .Dispose();
}

std::string SendGameInviteWidget::TitleOf(const AppInfo& appInfo) const
{
    return Localized(m_localizationManager, appInfo.GameTitleKey);
}

// Only one success message exists at a time: a second successful send while the first message is
// open removes its item but shows no new message.
void SendGameInviteWidget::OpenMessageController(const AppInfo& appInfo)
{
    if (m_successMessageController.Get() != nullptr || m_serviceLocator == nullptr)
        return;
    // Made on first need and kept in the fields, so later messages reuse the template.
    if (!m_fields.MessageTemplate)
        m_fields.MessageTemplate = CrossGameScreenTemplates::MessageModal();
    auto* message = MakeFrom<MessageModalController>(GetRuntime(), m_fields.MessageTemplate.get(), m_modalParent);
    if (message == nullptr)
        return;
    m_successMessageController = MakeWeakRef(message);
    InitializeController(appInfo);
}

void SendGameInviteWidget::InitializeController(const AppInfo& appInfo)
{
    auto* message = m_successMessageController.Get();
    if (message == nullptr || m_serviceLocator == nullptr)
        return;
    // The empty string and empty list leave the modal without a title key and its arguments; the
    // message gets the friend's name and then the game's title. The first callback destroys the
    // modal, while the second only asks it to close.
    message->Initialize(*m_serviceLocator, SUCCESS_CLOSE_KEY, "", {}, SUCCESS_MESSAGE_KEY,
                        {m_friendUsername, TitleOf(appInfo)},
                        WhileAlive(*this, [](SendGameInviteWidget& live) { live.DestroyController(); }),
                        WhileAlive(*this,
                                   [](SendGameInviteWidget& live)
                                   {
                                       if (auto* open = live.m_successMessageController.Get())
                                           open->Close();
                                   }));
    message->Open();
}

// Resets the reference as well as destroying the modal, so OpenMessageController can show the next
// message.
void SendGameInviteWidget::DestroyController()
{
    if (auto* message = m_successMessageController.Get())
        GetRuntime().Destroy(message->Owner());
    m_successMessageController = {};
}

// Fades and shrinks just this item, then removes it; without a scheduler it is removed at once, so
// the caller must not use the item after this call.
void SendGameInviteWidget::AnimateRemoveInvite(SendGameInviteItem& item)
{
    auto* scheduler = m_fields.Scheduler.Get();
    if (scheduler == nullptr)
    {
        RemoveGameInvite(item);
        return;
    }
    // Weak, because a refresh or a dismissal can destroy the item while it is still animating. The
    // remaining steps then do nothing, and the final removal is skipped.
    auto itemRef = MakeWeakRef(&item);
    scheduler
        ->Animate(m_fields.AnimationTime, WhileAlive(*this,
                                                     [itemRef](SendGameInviteWidget& live, float progress)
                                                     {
                                                         if (auto* liveItem = itemRef.Get())
                                                         {
                                                             const float scale = live.m_fields.ScaleCurve(progress);
                                                             liveItem->SetOpacity(live.m_fields.OpacityCurve(progress));
                                                             liveItem->SetScale(scale, scale);
                                                         }
                                                     }))
        .OnCompleted(WhileAlive(*this,
                                [itemRef](SendGameInviteWidget& live)
                                {
                                    if (auto* liveItem = itemRef.Get())
                                        live.RemoveGameInvite(*liveItem);
                                }))
        .Dispose();
}

void SendGameInviteWidget::RemoveGameInvite(SendGameInviteItem& item)
{
    // Drops this item's reference together with those of items already destroyed, so that the
    // emptiness test at the end is not held back by dead entries.
    std::erase_if(m_sendGameInviteItems, [&item](const auto& ref) { return ref.Get() == &item || !ref.Get(); });
    // Detached from the list's height before the item is destroyed, so that the rebuild below
    // measures the list without it.
    if (HeightController() != nullptr && item.HeightController() != nullptr)
        HeightController()->RemoveChild(*item.HeightController());
    GetRuntime().Destroy(item.Owner());
    RebuildHeight(HeightController());
    // With the last item gone the title would stand over nothing, so the content is hidden too.
    if (m_sendGameInviteItems.empty())
        SetObjectActive(m_fields.ContentParent, false);
}

// Tells the service about all shown invites in one request at the start, then animates and clears
// the widget. The keys are gathered first because they are stored in the items, which the end of
// the dismissal destroys.
void SendGameInviteWidget::StartDismissAllInvites()
{
    std::vector<std::string> keys;
    for (auto* item : SendGameInviteItems())
        keys.push_back(item->AppKey());
    // An empty list sends nothing. The reply has no handler, so the widget is dismissed on screen
    // whatever the outcome.
    if (m_friendService != nullptr && !keys.empty())
        m_friendService->DismissSendInvites(keys, m_friendCvxAccountId).Dispose(); // not awaited
    auto* scheduler = m_fields.Scheduler.Get();
    if (scheduler == nullptr)
    {
        DismissAllInvites();
        return;
    }
    scheduler
        ->Animate(
            m_fields.AnimationTime,
            WhileAlive(*this, [](SendGameInviteWidget& live, float progress)
                       { live.SetLook(live.m_fields.OpacityCurve(progress), live.m_fields.ScaleCurve(progress)); }))
        .OnCompleted(WhileAlive(*this, [](SendGameInviteWidget& live) { live.DismissAllInvites(); }))
        .Dispose();
}

// The items go first, then the height is rebuilt while the object can still be active, and only
// then is the widget hidden; RebuildHeight would skip an inactive one.
void SendGameInviteWidget::DismissAllInvites()
{
    CleanInviteList();
    RebuildHeight(HeightController());
    Owner().SetActive(false);
}

// A request may still be pending when the widget is destroyed. Lowering its block here gives input
// back at once instead of holding it until the reply; with no request running the weak pointer may
// be null and nothing happens.
void SendGameInviteWidget::OnDestroy()
{
    if (auto block = m_sendBlock.lock())
        block->Lower();
}

std::vector<SendGameInviteItem*> SendGameInviteWidget::SendGameInviteItems() const
{
    return Live(m_sendGameInviteItems);
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
