#pragma once
// The pieces of the cross-game screens that link the maker's games to each other:
// - SwitchAppModalController: the confirmation before the store page of another game opens (one at a time);
// - GamePreviewListWidget / GamePreviewWidget: the maker's other games as previews;
// - GameInviteWidget / GameInviteItem: the incoming game invites of the own profile (reported SEEN when shown and
//   READ when dismissed);
// - SendGameInviteWidget / SendGameInviteItem: the games a friend can be invited to, on the friend's profile.
// Each is a component of its screen's objects, made from the screen's template (its item templates and texts set
// there) and initialised with the screen's registry. Every continuation that reaches a widget checks its liveness
// first; a send blocks input and always unblocks it. Main thread only.
//
//     previews.Initialize(locator, ProfileAppLists::GamePreviewApps(rows, inviteKeys, settings, catalogue));
//     invites.Initialize(locator, validInvites, [&screen] { screen.OnInvitesDismissed(); });

#include "contacts/common/ServiceLocator.h"
#include "contacts/crossgame/AppInfoList.h"
#include "contacts/crossgame/ConfirmModalController.h"
#include "contacts/crossgame/GameInvite.h"
#include "contacts/crossgame/MessageModalController.h"
#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/WeakRef.h"
#include "login/gui/DynamicHeightController.h"
#include "login/gui/Scheduler.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Object;
class ObjectTemplate;
class Sprite;
class Text;
class Transform;
} // namespace Ruvadi::Engine
namespace Corvane::Platform::GuiFrameworkCommon
{
class DynamicHeightController;
class InputBlock;
class InputEventService;
class Scheduler;
} // namespace Corvane::Platform::GuiFrameworkCommon

namespace Corvane::Platform::CrossGameSocial
{
class ICorvaneFriendService;
class IGameInviteService;
} // namespace Corvane::Platform::CrossGameSocial

namespace Corvane::Platform::CrossGameSocial::Internal
{

class AppLinkManager;
class ConfirmModalController;
class ErrorControllerManager;
class ILocalizationManager;
class LocalizedText;
class MessageModalController;
using GuiFrameworkCommon::DynamicHeightController;
using GuiFrameworkCommon::Scheduler;

using AppKeyCallback = std::function<void(const std::string&)>;
// An animation curve: the value at a progress from 0 to 1.
using AnimationCurve = std::function<float(float)>;

// The picture of a game on an image: the catalogue's content key, loaded once; the image draws nothing until it is
// there (and nothing when the key is empty or does not load). The shared loader of content pictures does it.
struct GamePicture
{
    static void Show(Ruvadi::Engine::Image* image, const std::string& key);
};

// A button and the switch-app icon beside it: disabled, both are off and no callback is kept (rows of the profiles
// and previews share it).
struct AppLinkControls
{
    Ruvadi::Engine::WeakRef<Ruvadi::Engine::Button> Button;
    Ruvadi::Engine::ObjectRef SwitchAppIcon;

    void Set(bool appLinkDisabled) const;
};

class SwitchAppModalController final : public Ruvadi::Engine::Component
{
public:
    static constexpr const char* SwitchAppTitleKey = "confirm_switch_app_store_title";
    static constexpr const char* SwitchAppDescKey = "confirm_switch_app_store_description";
    static constexpr const char* SwitchAppConfirmKey = "corvane_profile_switch";
    static constexpr const char* SwitchAppCancelKey = "corvane_profile_no";

    // Template field: the confirmation's template (the framework's confirm modal when none is set).
    void SetConfirmTemplate(std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> confirmTemplate);

    void Initialize(const ServiceLocator& serviceLocator, Ruvadi::Engine::Transform* modalParent,
                    std::string callingAppKey);
    // Nothing while a confirmation is open; otherwise makes it under the modal parent and initialises it.
    void OpenConfirmSwitchController(const std::string& appKey);
    void InitializeController(const std::string& appKey);
    // The localized title of the app's entry; empty when the catalogue lacks it.
    [[nodiscard]] std::string GetTranslatedTitleForApp(const std::string& appKey) const;
    [[nodiscard]] std::string GetTranslatedStoreName() const;
    // The app's store page, when the catalogue has it and it has a page.
    void OpenApplication(const std::string& appKey);
    void DestroyController();
    [[nodiscard]] ConfirmModalController* OpenController() const { return m_confirmSwitchController.Get(); }

private:
    std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> m_confirmTemplate;
    const ServiceLocator* m_serviceLocator = nullptr;
    const ILocalizationManager* m_localizationManager = nullptr;
    Ruvadi::Engine::Transform* m_modalParent = nullptr;
    Ruvadi::Engine::WeakRef<ConfirmModalController> m_confirmSwitchController;
    const AppInfoList* m_appInfoList = nullptr;
    std::string m_callingAppKey;
};

// One preview of a game.
class GamePreviewWidget final : public Ruvadi::Engine::Component
{
public:
    struct Fields
    {
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Image> GameImage;
        Ruvadi::Engine::WeakRef<LocalizedText> GameTitleText;
        Ruvadi::Engine::WeakRef<LocalizedText> GameDescriptionText;
        AppLinkControls Link;
        Ruvadi::Engine::WeakRef<DynamicHeightController> HeightController;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }

    void Initialize(const ServiceLocator& serviceLocator, const std::string& appKey, const std::string& gameTitleKey,
                    const std::string& gameDescriptionKey, const std::string& appImage, bool appLinkDisabled,
                    AppKeyCallback onClick);
    void InitializeSwitchApp(bool appLinkDisabled, AppKeyCallback onClick);
    // Bound to the button.
    void OnClick();

    [[nodiscard]] const std::string& AppKey() const { return m_appKey; }
    [[nodiscard]] bool AppLinkDisabled() const { return m_appLinkDisabled; }
    [[nodiscard]] DynamicHeightController* HeightController() const { return m_fields.HeightController.Get(); }

private:
    Fields m_fields;
    std::string m_appKey;
    AppKeyCallback m_onClick;
    bool m_appLinkDisabled = true;
};

class GamePreviewListWidget final : public Ruvadi::Engine::Component
{
public:
    struct Fields
    {
        std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> ItemTemplate;
        Ruvadi::Engine::ObjectRef ContentParent;
        Ruvadi::Engine::Transform* ItemParent = nullptr;
        Ruvadi::Engine::WeakRef<LocalizedText> Title;
        Ruvadi::Engine::WeakRef<DynamicHeightController> HeightController;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }

    void Initialize(const ServiceLocator& serviceLocator, const std::vector<AppInfo>& gamePreviewApps);
    void RefreshGamePreviewList(const std::vector<AppInfo>& gamePreviewApps);
    void CleanPreviewList();

    [[nodiscard]] DynamicHeightController* HeightController() const { return m_fields.HeightController.Get(); }
    [[nodiscard]] std::vector<GamePreviewWidget*> Items() const;

private:
    Fields m_fields;
    const ServiceLocator* m_serviceLocator = nullptr;
    std::vector<Ruvadi::Engine::WeakRef<GamePreviewWidget>> m_gamePreviewWidgets;
    AppLinkManager* m_appLinkManager = nullptr;
};

// One incoming invite.
class GameInviteItem final : public Ruvadi::Engine::Component
{
public:
    static constexpr const char* ONE_FRIEND_GAME_INVITE = "corvane_game_invite_one_friend";
    static constexpr const char* TWO_FRIEND_GAME_INVITE = "corvane_game_invite_two_friends";
    static constexpr const char* THREE_FRIEND_GAME_INVITE = "corvane_game_invite_three_friends";
    static constexpr const char* MULTIPLE_FRIEND_GAME_INVITE = "corvane_game_invite_multiple_friends";

    struct InviteText
    {
        std::string Key;
        std::vector<std::string> Args;
    };
    // The invite text by the number of names: the names themselves for 1 to 3; for 4 and more the first two and the
    // number of the others. None without names.
    [[nodiscard]] static std::optional<InviteText> InviteTextFor(const std::vector<std::string>& friendUsernames);

    struct Fields
    {
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Image> GameImage;
        Ruvadi::Engine::ObjectRef SeenIndicator;
        Ruvadi::Engine::WeakRef<LocalizedText> InviteMessageText;
        Ruvadi::Engine::WeakRef<LocalizedText> GameTitleText;
        Ruvadi::Engine::WeakRef<LocalizedText> GameDescriptionText;
        Ruvadi::Engine::WeakRef<LocalizedText> TapPromptText;
        Ruvadi::Engine::WeakRef<DynamicHeightController> HeightController;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }

    void Initialize(const ServiceLocator& serviceLocator, const std::string& appKey, const std::string& appImage,
                    const std::vector<std::string>& friendUsernames, const std::string& gameTitleKey,
                    const std::string& gameDescriptionKey, const std::string& tapPromptKey, bool isSeen,
                    AppKeyCallback onClick);
    void InitializeInviteText(const std::vector<std::string>& friendUsernames);
    // Bound to the item.
    void OnClick();

    [[nodiscard]] const std::string& AppKey() const { return m_appKey; }
    [[nodiscard]] DynamicHeightController* HeightController() const { return m_fields.HeightController.Get(); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }

private:
    Fields m_fields;
    std::string m_appKey;
    AppKeyCallback m_onClick;
    const ServiceLocator* m_serviceLocator = nullptr;
};

// The own profile's incoming invites.
class GameInviteWidget final : public Ruvadi::Engine::Component
{
public:
    struct Fields
    {
        std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> ItemTemplate;
        Ruvadi::Engine::Transform* InviteParent = nullptr;
        Ruvadi::Engine::WeakRef<LocalizedText> Title;
        Ruvadi::Engine::WeakRef<DynamicHeightController> HeightController;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::Scheduler> Scheduler;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::CanvasGroup> CanvasGroup;
        AnimationCurve OpacityCurve; // none: fades out (1 - progress)
        AnimationCurve ScaleCurve;   // none: shrinks to 80 %
        float AnimationTime = 0.25f; // seconds
    };
    void SetFields(Fields fields);

    void Initialize(const ServiceLocator& serviceLocator, const std::vector<GameInvite>& validGameInvites,
                    std::function<void()> onDismissInvites);
    void RefreshInvites(const std::vector<GameInvite>& gameInvites);
    void CleanInviteList();
    // Bound to the dismiss control: the widget fades and shrinks, then DismissAllInvites.
    void StartDismissAllInvites();
    void DismissAllInvites();

    [[nodiscard]] std::vector<GameInviteItem*> GameInviteItems() const;
    [[nodiscard]] DynamicHeightController* HeightController() const { return m_fields.HeightController.Get(); }

private:
    void SetLook(float opacity, float scale);

    Fields m_fields;
    const ServiceLocator* m_serviceLocator = nullptr;
    IGameInviteService* m_gameInviteService = nullptr;
    std::vector<Ruvadi::Engine::WeakRef<GameInviteItem>> m_gameInviteItems;
    AppLinkManager* m_appLinkManager = nullptr;
    const AppInfoList* m_appInfoList = nullptr;
    std::function<void()> m_onDismissInvites;
    bool m_dismissing = false;
};

// One game a friend can be invited to.
class SendGameInviteItem final : public Ruvadi::Engine::Component
{
public:
    struct Fields
    {
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Image> GameImage;
        Ruvadi::Engine::WeakRef<LocalizedText> SendInviteDescText; // its key from the template
        Ruvadi::Engine::WeakRef<LocalizedText> TapPromptText;
        Ruvadi::Engine::WeakRef<DynamicHeightController> HeightController;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::CanvasGroup> CanvasGroup;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }

    void Initialize(const ServiceLocator& serviceLocator, const std::string& appKey, const std::string& appImage,
                    const std::string& gameTitleKey, const std::string& friendUsername, std::function<void()> onClick);
    void InitializeDescription(const std::string& gameTitleKey, const std::string& friendUsername);
    void SetOpacity(float value);
    void SetScale(float x, float y);
    // Bound to the item.
    void OnClick();

    [[nodiscard]] const std::string& AppKey() const { return m_appKey; }
    [[nodiscard]] DynamicHeightController* HeightController() const { return m_fields.HeightController.Get(); }

private:
    Fields m_fields;
    std::string m_appKey;
    std::function<void()> m_onClick;
    const ServiceLocator* m_serviceLocator = nullptr;
    const ILocalizationManager* m_localizationManager = nullptr;
};

// A friend profile's games to invite the friend to.
class SendGameInviteWidget final : public Ruvadi::Engine::Component
{
public:
    static constexpr const char* SEND_INVITE_ERROR_KEY = "send_corvane_game_invite_error";
    static constexpr const char* SUCCESS_CLOSE_KEY = "corvane_profile_ok";
    static constexpr const char* SUCCESS_MESSAGE_KEY = "confirm_corvane_game_invite";

    struct Fields
    {
        std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> ItemTemplate;
        // The success message's template (the framework's message modal when none is set).
        std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> MessageTemplate;
        Ruvadi::Engine::Transform* InviteParent = nullptr;
        Ruvadi::Engine::ObjectRef ContentParent;
        Ruvadi::Engine::WeakRef<LocalizedText> Title;
        Ruvadi::Engine::WeakRef<DynamicHeightController> HeightController;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::Scheduler> Scheduler;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::CanvasGroup> CanvasGroup;
        AnimationCurve OpacityCurve;
        AnimationCurve ScaleCurve;
        float AnimationTime = 0.25f;
    };
    void SetFields(Fields fields);

    // The outcome of one send, for the host's road and tests: the app key and the failure's text (empty on success).
    using SendReport = std::function<void(const std::string& appKey, const std::string& failure)>;
    void SetOnSendFinished(SendReport report) { m_onSendFinished = std::move(report); }

    void Initialize(const ServiceLocator& serviceLocator, Ruvadi::Engine::Transform* modalParent,
                    const std::vector<AppInfo>& sendInviteApps, std::string friendUsername,
                    std::string friendCvxAccountId);
    void RefreshSendItems(const std::vector<AppInfo>& sendInviteApps);
    void CleanInviteList();
    void StartSendGameInvite(SendGameInviteItem& item, const AppInfo& appInfo);
    void OpenMessageController(const AppInfo& appInfo);
    void InitializeController(const AppInfo& appInfo);
    void DestroyController();
    void AnimateRemoveInvite(SendGameInviteItem& item);
    void RemoveGameInvite(SendGameInviteItem& item);
    // Bound to the dismiss control.
    void StartDismissAllInvites();
    void DismissAllInvites();

    [[nodiscard]] std::vector<SendGameInviteItem*> SendGameInviteItems() const;
    [[nodiscard]] MessageModalController* OpenMessage() const { return m_successMessageController.Get(); }
    [[nodiscard]] DynamicHeightController* HeightController() const { return m_fields.HeightController.Get(); }

protected:
    // A send still pending when the widget goes lowers its block.
    void OnDestroy() override;

private:
    void SetLook(float opacity, float scale);
    [[nodiscard]] std::string TitleOf(const AppInfo& appInfo) const;

    Fields m_fields;
    const ServiceLocator* m_serviceLocator = nullptr;
    const ILocalizationManager* m_localizationManager = nullptr;
    std::string m_friendUsername;
    std::string m_friendCvxAccountId;
    ICorvaneFriendService* m_friendService = nullptr;
    std::vector<Ruvadi::Engine::WeakRef<SendGameInviteItem>> m_sendGameInviteItems;
    ErrorControllerManager* m_errorControllerManager = nullptr;
    GuiFrameworkCommon::InputEventService* m_inputEventService = nullptr;
    Ruvadi::Engine::Transform* m_modalParent = nullptr;
    Ruvadi::Engine::WeakRef<MessageModalController> m_successMessageController;
    SendReport m_onSendFinished;
    std::weak_ptr<GuiFrameworkCommon::InputBlock> m_sendBlock; // the pending send's, while it runs
};

// The default curves of the invite widgets' animations: the opacity falls from 1 to 0, the scale from 1 to 0.8.
[[nodiscard]] float FadeOutCurve(float progress);
[[nodiscard]] float ShrinkCurve(float progress);

} // namespace Corvane::Platform::CrossGameSocial::Internal
