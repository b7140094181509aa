/*
 * Drives the settings screen: the constructor builds the elements and ties their clicks to
 * handlers, and screen events refresh what they show. Opening the screen reads the player id, the
 * e-mail state and the StrideLink state, then raises the visible flag of the screen's animator.
 * One prompt panel with a yes and a no button serves both logout and download, so each flow sets
 * the labels, handlers and visibility it needs before showing it. The download runs as two
 * per-frame callbacks in turn: DownloadSizing waits for the size and asks the player,
 * DownloadAssetsCheck then steps the downloader until it finishes or fails. Holding a downloader
 * is what marks a download as under way, so each way out of the flow must drop it.
 */
#include "ui/screens/SettingsScreenController.h"

#include "boot/IAuthManager.h"
#include "boot/ISceneManager.h"
#include "boot/content/AssetBundleDownloader.h"
#include "boot/login/api/IHelpshiftManager.h"
#include "boot/services/EvtSystemBackPressed.h"
#include "core/BuildConstants.h"
#include "core/EvtAssetDownloading.h"
#include "core/Format.h"
#include "core/IUpdateManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/UpdateFunc.h"
#include "device/api/IStrideLinkManager.h"
#include "engine/RoutineHost.h"
#include "engine/Runtime.h"
#include "engine/UrlOpener.h"
#include "engine/tween/Animator.h"
#include "login/api/IAccountDeletionManager.h"
#include "platform/network/IGameRpc.h"
#include "protocol/gamerpc/PlayerSettingsRpc.msg.h"
#include "protocol/inventory/PlayerSettings.msg.h"
#include "state/api/IDevRosterManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IPlayerManager.h"
#include "state/api/IRosterManager.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/controllers/UIManagerExtensions.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/SliderElement.h"
#include "ui/framework/elements/TextElement.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace Ruvadi::UI::Screens
{
namespace
{

namespace F = Framework;
using Self = SettingsScreenController;

// Fill of the prompt's yes button while it is disabled during the size computation; DownloadSizing
// puts white back when the button can be pressed again.
constexpr Engine::Color kGrey{0.3F, 0.3F, 0.3F, 1.0F};

// The makers below pass this id to each element, so that all of them belong to the same
// controller.
std::string Controller()
{
    return Self::_controllerId;
}

std::shared_ptr<F::ImageElement> Image(const char* id)
{
    return F::MakeElement<F::ImageElement>(std::string(id), Controller(), std::string(), 1.0F);
}

std::shared_ptr<F::TextElement> Text(const char* id, std::string text = {})
{
    return F::MakeElement<F::TextElement>(std::string(id), Controller(), std::move(text));
}

// The handler may be empty: the prompt's two buttons start that way and get theirs from each flow
// that opens the prompt.
std::shared_ptr<F::ButtonElement> Button(const char* id, const char* label, std::function<void()> onClick)
{
    return F::MakeElement<F::ButtonElement>(std::string(id), Controller(), std::string(label), std::string(),
                                            std::move(onClick), F::TextReferenceList());
}

std::shared_ptr<F::RectElement> Rect(const char* id)
{
    return F::MakeElement<F::RectElement>(std::string(id), Controller(), true);
}

// Sliders run from 0 to 100, not from 0 to 1.
std::shared_ptr<F::SliderElement> Slider(const char* id, std::function<void(float)> onChange)
{
    return F::MakeElement<F::SliderElement>(std::string(id), Controller(), 0.0F, 100.0F, std::move(onChange));
}

std::shared_ptr<F::AnimatorElement> MakeAnimator(const char* id)
{
    return F::MakeElement<F::AnimatorElement>(std::string(id), Controller());
}

// The content downloader on an object of its own, whose routine host runs its size computation.
class EngineContentDownload final : public ISettingsContentDownload
{
public:
    // The object is created in the persistent scene, so it does not hang on the scene the settings
    // screen is shown in. The routine host has to exist before the downloader, which is
    // constructed with it.
    explicit EngineContentDownload(Engine::Runtime& runtime)
        : m_runtime(runtime), m_object(&runtime.CreateObject("SettingsContentDownload", &runtime.PersistentScene()))
    {
        auto& host = m_object->AddComponent<Engine::RoutineHost>();
        m_downloader = std::make_unique<Boot::Content::AssetBundleDownloader>(runtime, host);
    }
    ~EngineContentDownload() override { Dispose(); }
    EngineContentDownload(const EngineContentDownload&) = delete;
    EngineContentDownload& operator=(const EngineContentDownload&) = delete;

    // After Dispose the downloader is null and the queries answer false or zero instead of
    // reaching through it. A disposed download therefore never reports its size as computed.
    [[nodiscard]] bool CompletedCalculatingFileSize() const override
    {
        return m_downloader && m_downloader->CompletedCalculatingFileSize();
    }
    [[nodiscard]] std::int64_t TotalDownload() const override
    {
        return m_downloader ? m_downloader->TotalDownload() : 0;
    }
    [[nodiscard]] std::int64_t CurrentDownload() const override
    {
        return m_downloader ? m_downloader->CurrentDownload() : 0;
    }
    bool UpdateDownload() override { return m_downloader && m_downloader->UpdateDownload(); }
    [[nodiscard]] int Pending() const override { return m_downloader ? m_downloader->Pending() : 0; }
    [[nodiscard]] int FailedBundles() const override { return m_downloader ? m_downloader->FailedBundles() : 0; }
    // Can run more than once: the screen calls it before dropping the downloader, and the
    // destructor calls it again. Both pointers are null after the first run, so the second does
    // nothing. The downloader goes before the object, because it works with the routine host that
    // lives on that object.
    void Dispose() override
    {
        if (m_downloader)
            m_downloader->Dispose();
        m_downloader.reset();
        // At the end of a run the runtime may have gone before the screen's controller.
        if (m_object != nullptr && Core::Singleton<Engine::Runtime>::Get() == &m_runtime)
            m_runtime.Destroy(*m_object);
        m_object = nullptr;
    }

private:
    // Dispose compares only the address of this reference with the current runtime before using
    // it, since the runtime may already be gone by then.
    Engine::Runtime& m_runtime;
    Engine::GameObject* m_object = nullptr;
    std::unique_ptr<Boot::Content::AssetBundleDownloader> m_downloader;
};

// The default factory. The runtime is looked up when a download starts, not when the controller is
// made.
std::unique_ptr<ISettingsContentDownload> EngineDownload()
{
    return std::make_unique<EngineContentDownload>(Core::Singleton<Engine::Runtime>::Require());
}

} // namespace

// The group is created on the first call and shared by all later ones.
const Core::LogGroup& SettingsScreenController::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.settings", Core::LogLevel::Error);
    return s_log;
}

// Decided at compile time. The constructor uses it to hide the unlock button and take its handler
// away, and UnlockAllCharacters asks again because it is public and can be called without the
// button.
bool SettingsScreenController::DeveloperButtonsEnabled()
{
#if RUVADI_DEVELOPMENT_BUILD
    return true;
#else
    return false;
#endif
}

bool SettingsScreenController::IsSecureAddress(std::string_view address)
{
    // Only a page over a secure connection opens; a build setting could hold anything.
    constexpr std::string_view kScheme = "https://";
    if (!address.starts_with(kScheme) || address.size() == kScheme.size())
        return false;
    const char first = address[kScheme.size()];
    // The cast to unsigned char matters where char is signed: bytes from 0x80 up would be negative
    // there, compare as below a space and be refused.
    return first != '/' && first != '?' && first != '#' &&
           std::none_of(address.begin(), address.end(),
                        [](char c)
                        { return static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) == 0x7F; });
}

// Integer division rounds down: 5000000 bytes give 4, and anything under 1048576 bytes gives 0.
// DownloadSizing therefore decides whether there is anything to download from the bytes, not from
// this figure.
std::int64_t SettingsScreenController::DownloadMegabytes(std::int64_t bytes)
{
    return bytes / kBytesPerMegabyte;
}

SettingsScreenController::SettingsScreenController() : SettingsScreenController(&EngineDownload) {}

// The handlers capture this but run only on later events, so it does not matter that members are
// still being built when they are made. The visibility hash is computed once and used for both
// animators. The prompt's yes and no buttons get no handler here, because their meaning depends on
// the flow that opens the prompt. The roster and player managers, the latter through ReadPlayerId,
// are required in the body and must be installed before the controller is made.
SettingsScreenController::SettingsScreenController(DownloadFactory downloads)
    : BaseController(_controllerId), m_downloads(std::move(downloads)),
      _visibleHash(Engine::Animator::StringToHash(ANIMATOR_VISIBILITY_PARAM)),
      m_self(std::make_shared<SettingsScreenController*>(this)), _background(Image("settings_img_background")),
      _promptPanel(Image("settings_img_prompt")), _emailImageElement(Image("settings_email_btn_image")),
      _strlkImageElement(Image("settings_strlk_btn_image")), _promptImageAlert(Image("settings_img_alert")),
      _promptYesBtnFill(Image("settings_btn_prompt_yes_fill")), _promptNoBtnFill(Image("settings_btn_prompt_no_fill")),
      _sceneText(Text("settings_txt_title", "Settings")), _promptText(Text("settings_txt_prompt")),
      _buildText(Text("settings_txt_build_number", std::to_string(Core::BuildConstants::BuildNumber))),
      _emailBtnText(Text("settings_txt_email")), _delAccBtnText(Text("settings_txt_del_acc", "Account Deletion")),
      _commitText(Text("settings_txt_commit_number")),
      _versionText(Text("settings_txt_version_number", std::string(Core::BuildConstants::BuildVersion))),
      _envText(Text("settings_txt_env_number", std::string(Core::BuildConstants::BundleId))),
      _idText(Text("settings_txt_playerId")), _promptHeaderText(Text("settings_popup_header")),
      _strlkBtnText(Text("settings_txt_strlk_btn")), _promptButtonYes(Button("settings_btn_prompt_yes", "Yes", {})),
      _promptButtonNo(Button("settings_btn_prompt_no", "No", {})),
      _privacyButton(Button("settings_btn_privacy", "Privacy Policy", [this] { OnPrivacyClicked(); })),
      _licencesButton(Button("settings_btn_licences", "Licences", {})),
      _termsButton(Button("settings_btn_termsofservice", "Terms of Service", [this] { OnTermsClicked(); })),
      _bgMusicSlider(Slider("settings_sldr_music", [this](float value) { OnMusicSliderChanged(value); })),
      _bgSFXSlider(Slider("settings_sldr_sfx", [this](float value) { OnSFXSliderChanged(value); })),
      _envRect(Rect("settings_rect_env")), _versionRect(Rect("settings_rect_version")),
      _buildRect(Rect("settings_rect_build")), _promptLoadingRect(Rect("rect_loading")),
      _animator(MakeAnimator("settings_animator")), _promptAnimator(MakeAnimator("settings_animator_prompt")),
      _backButton(Button("settings_btn_back", "Back", [this] { PlayHideAnimation(); })),
      _unlockCharactersButton(
          Button("settings_btn_unlockcharacters", "Unlock All Characters", [this] { UnlockAllCharacters(); })),
      _logoutButton(Button("settings_btn_logout", "Log Out", [this] { OnLogoutClicked(); })),
      _downloadAssetsButton(
          Button("settings_btn_download_assets", "Download All Assets", [this] { OnDownloadAssetsClicked(); })),
      _resetPlayerButton(Button("settings_btn_resetplayer", "Reset Player DB", {})),
      _deleteAccountButton(
          Button("settings_btn_delete_acc", "Delete Account", [this] { StartAccountDeleteProcess(); })),
      _emailSubscriptionButton(
          Button("settings_btn_email", "Enable Email Subscription", [this] { ToggleEmailSubscription(); })),
      _helpshiftFaqsButton(Button("settings_btn_helpshiftfaqs", "Help", [this] { ShowHelpshiftFaqs(); })),
      _enableStrdLnkButton(Button("settings_btn_enable_strdlnk", "Enable StrideLink", [this] { ToggleStrdLnk(); }))
{
    _promptPanel->SetActive(false);
    _envRect->SetActive(false, false);
    _buildRect->SetActive(false, false);
    _resetPlayerButton->SetActive(false);
    // A player-facing build carries no developer call.
    if (!DeveloperButtonsEnabled())
    {
        _unlockCharactersButton->SetActive(false);
        _unlockCharactersButton->SetButtonEventOnClick({});
    }
    ReadPlayerId();
    _allPlayableChars = Core::Singleton<State::IRosterManager>::Require().GetAllPlayableCharacterKeysSet();

    // These callbacks hold a plain this, so the subscriptions must not outlive the controller; the
    // destructor disposes them.
    _subscriptions.Move(
        Core::StaticCh<F::EvtScreenOpened>::Subscribe([this](const F::EvtScreenOpened&) { OnScreenOpened(); }));
    _subscriptions.Move(Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Subscribe(
        [this](const Boot::Services::EvtSystemBackPressed&) { OnSystemBackPressed(); }));
    // Leaving by the back button takes two steps: PlayHideAnimation lowers the visible flag, and
    // the animator's hide notification then calls OnBackClicked, which pops the screen. The prompt
    // has the same arrangement, with OnPromptClosed switching its panel off.
    _animator->SubscribeToNotification(kSettingsHide,
                                       [this](const F::AnimatorUIControlNotification&) { OnBackClicked(); });
    _promptAnimator->SubscribeToNotification(kPromptHide,
                                             [this](const F::AnimatorUIControlNotification&) { OnPromptClosed(); });
}

SettingsScreenController::~SettingsScreenController()
{
    // The per-frame callbacks come off first, so that none can run on a controller with its
    // downloader already disposed. Resetting m_self makes the weak pointers held by e-mail replies
    // expire, and a late reply is dropped.
    Unregister();
    if (_assetBundleDownloader)
        _assetBundleDownloader->Dispose();
    _subscriptions.Dispose();
    m_self.reset();
}

// The elements are listed by hand in the order of their declaration; a new element is missing from
// the list until it is added here as well.
F::FieldElementList SettingsScreenController::FieldElements() const
{
    return {_background,
            _promptPanel,
            _emailImageElement,
            _strlkImageElement,
            _promptImageAlert,
            _promptYesBtnFill,
            _promptNoBtnFill,
            _sceneText,
            _promptText,
            _buildText,
            _emailBtnText,
            _delAccBtnText,
            _commitText,
            _versionText,
            _envText,
            _idText,
            _promptHeaderText,
            _strlkBtnText,
            _promptButtonYes,
            _promptButtonNo,
            _privacyButton,
            _licencesButton,
            _termsButton,
            _bgMusicSlider,
            _bgSFXSlider,
            _envRect,
            _versionRect,
            _buildRect,
            _promptLoadingRect,
            _animator,
            _promptAnimator,
            _backButton,
            _unlockCharactersButton,
            _logoutButton,
            _downloadAssetsButton,
            _resetPlayerButton,
            _deleteAccountButton,
            _emailSubscriptionButton,
            _helpshiftFaqsButton,
            _enableStrdLnkButton};
}

// The first id found is kept and later calls return at once. While the player manager has none,
// the text stays as it is and the next opening of the screen tries again.
void SettingsScreenController::ReadPlayerId()
{
    if (!_playerId.empty())
        return;
    if (const auto id = Core::Singleton<State::IPlayerManager>::Require().PlayerId())
    {
        _playerId = *id;
        _idText->SetText(_playerId, {});
    }
}

// The event arrives for any screen that opens, so the handler first checks that settings is the
// current one.
void SettingsScreenController::OnScreenOpened()
{
    if (!F::UIManagerExtensions::IsCurrentScreen(Core::Singleton<F::IUIManager>::Require(), _screenId))
        return;
    // Created with the UI manager, the controller may have come before the login that knows the player.
    ReadPlayerId();
    // A toggle still waiting for its reply keeps showing what the player chose.
    if (!m_emailPending)
        ShowEmailState(GetEmailSubscriptionStatus());
    ShowStrideLinkState(GetStrideLinkStatus());
    _animator->SetBool(_visibleHash, true);
}

// The system back button pops the screen directly, without waiting for the hide animation as the
// on-screen back button does.
void SettingsScreenController::OnSystemBackPressed()
{
    if (F::UIManagerExtensions::IsCurrentScreen(Core::Singleton<F::IUIManager>::Require(), _screenId))
        OnBackClicked();
}

void SettingsScreenController::PlayHideAnimation()
{
    _animator->SetBool(_visibleHash, false);
}

// The prompt's handlers are cleared before the pop, so that a logout or download answer left on
// the buttons cannot be triggered after the screen has closed. The next flow that opens the prompt
// sets its own.
void SettingsScreenController::OnBackClicked()
{
    _promptButtonYes->SetButtonEventOnClick({});
    _promptButtonNo->SetButtonEventOnClick({});
    Core::Singleton<F::IUIManager>::Require().Pop(false);
}

// Missing settings count as not subscribed.
bool SettingsScreenController::GetEmailSubscriptionStatus() const
{
    const auto* settings =
        Core::Singleton<State::IInventoryManager>::Require().Get<Protos::Inventory::PlayerSettings>("true");
    return settings != nullptr && settings->EmailSubscription;
}

// Records the shown state along with the text and image, because ToggleEmailSubscription works out
// the next state from what is shown and not from the inventory. The image is visible only while
// the subscription is off.
void SettingsScreenController::ShowEmailState(bool subscribed)
{
    m_emailShown = subscribed;
    _emailBtnText->SetText(subscribed ? LOC_EMAIL_SUB_ENABLE_TEXT : LOC_EMAIL_SUB_DISABLE_TEXT, {});
    _emailImageElement->SetActive(!subscribed);
}

void SettingsScreenController::ToggleEmailSubscription()
{
    if (m_emailPending)
        return; // one call at a time: a second reply could not tell which state the server holds
    // Both callbacks carry the earlier state by value, so a failure can restore it. With the
    // button showing subscribed, before is true, wanted is false, and a failed reply shows
    // subscribed again.
    const bool before = m_emailShown;
    const bool wanted = !before;
    ShowEmailState(wanted);
    Protos::Rpc::PlayerSettingsRequestProto request;
    request.EmailSubscription = wanted;
    // Set before the call is sent: OnEmailReply ignores anything that arrives while no reply is
    // pending, so a callback that ran during Send would otherwise be lost.
    m_emailPending = true;
    // The shared object holds only a pointer to the controller. Locking it succeeds while the
    // controller lives, which is why the callbacks dereference twice.
    const std::weak_ptr<SettingsScreenController*> self = m_self;
    const auto sent =
        Core::Singleton<Platform::Network::IGameRpc>::Require().Send<Protos::Rpc::PlayerSettingsResponseProto>(
            request,
            [self, before](const Protos::Rpc::PlayerSettingsResponseProto& reply)
            {
                if (const auto alive = self.lock())
                    (*alive)->OnEmailReply(before, reply.Result != Protos::StatusCode::SUCCESS);
            },
            [self, before](const Platform::Network::RpcException&)
            {
                if (const auto alive = self.lock())
                    (*alive)->OnEmailReply(before, true);
            });
    if (!sent)
    {
        Log().Error("{0}: {1}", kEmailFailed, sent.Error().Message);
        OnEmailReply(before, true);
    }
}

// Replies, errors and a failed send all end here. The pending flag lets only the first of them
// act, so a send that both fails and calls back is handled once. On success the button already
// shows the wanted state and nothing else changes.
void SettingsScreenController::OnEmailReply(bool before, bool failed)
{
    if (!m_emailPending)
        return;
    m_emailPending = false;
    if (!failed)
        return;
    Log().Error("{0}", kEmailFailed);
    // The server kept the state it had.
    ShowEmailState(before);
}

bool SettingsScreenController::GetStrideLinkStatus() const
{
    return Core::Singleton<Device::IStrideLinkManager>::Require().IsEnabled();
}

// Uses the same two text keys as the e-mail button, with the image again visible only while the
// feature is off.
void SettingsScreenController::ShowStrideLinkState(bool enabled)
{
    m_strideLinkShown = enabled;
    _strlkImageElement->SetActive(!enabled);
    _strlkBtnText->SetText(enabled ? LOC_EMAIL_SUB_ENABLE_TEXT : LOC_EMAIL_SUB_DISABLE_TEXT, {});
}

void SettingsScreenController::ToggleStrdLnk()
{
    auto& strideLink = Core::Singleton<Device::IStrideLinkManager>::Require();
    if (strideLink.IsEnabled())
    {
        strideLink.DisableStrideLink();
        Log().Trace("Disabled Stride Link");
    }
    else
    {
        strideLink.TryEnable();
        Log().Trace("Enabled Stride Link");
    }
    // A device that refuses keeps it off: the button tells what the manager reports.
    ShowStrideLinkState(strideLink.IsEnabled());
}

void SettingsScreenController::ShowHelpshiftFaqs()
{
    Core::Singleton<Boot::Login::IHelpshiftManager>::Require().ShowFaqs(HELPSHIFT_ENTRYPOINT_SETTINGS_SCREEN);
}

// Both page buttons pass through this check, so an address from the build constants that fails it
// is logged and never reaches the opener. The second argument serves only the log line.
void SettingsScreenController::OpenPage(std::string_view address, const char* what)
{
    if (!IsSecureAddress(address))
    {
        Log().Error("The {0} address is not an https address: nothing opens", what);
        return;
    }
    Core::Singleton<Engine::Runtime>::Require().Extension<Engine::UrlOpener>().OpenURL(std::string(address));
}

void SettingsScreenController::OnPrivacyClicked()
{
    OpenPage(Core::BuildConstants::PrivacyPolicyURL(), "privacy policy");
}

void SettingsScreenController::OnTermsClicked()
{
    OpenPage(Core::BuildConstants::TermsOfServiceURL(), "terms of service");
}

void SettingsScreenController::StartAccountDeleteProcess()
{
    Core::Singleton<Login::IAccountDeletionManager>::Require().LaunchAccountDeletionProcess();
}

void SettingsScreenController::UnlockAllCharacters()
{
    if (!DeveloperButtonsEnabled())
        return;
    const auto& roster = Core::Singleton<State::IRosterManager>::Require();
    auto* dev = Core::Singleton<State::IDevRosterManager>::Get(); // Get: no boot row installs it: nothing unlocks
    if (dev == nullptr)
    {
        Log().Error("No roster: the heroes cannot be unlocked");
        return;
    }
    // The roster may not have been read when the UI manager made this controller.
    if (_allPlayableChars.empty())
        _allPlayableChars = roster.GetAllPlayableCharacterKeysSet();
    // Builds the playable keys that are not yet unlocked, in roster order and without repeats.
    // With playable keys A, B, B, C and A unlocked, the list is B, C. When nothing is left, the
    // developer call is skipped.
    const auto unlockedList = roster.GetUnlockedCharacterKeysSet(false);
    const std::set<std::string> unlocked(unlockedList.begin(), unlockedList.end());
    std::set<std::string> seen;
    std::vector<std::string> locked;
    for (const auto& key : _allPlayableChars)
        if (!unlocked.contains(key) && seen.insert(key).second)
            locked.push_back(key);
    if (!locked.empty())
        dev->DevUnlockPlayableCharacters(locked, false);
}

// Hiding through this method switches the panel off at once. OnPlayerLogoutNo lowers only the
// animator flag instead, which leaves the panel active until the hide notification reaches
// OnPromptClosed.
void SettingsScreenController::SetPromptPanel(bool state)
{
    _promptPanel->SetActive(state);
    _promptAnimator->SetBool(_visibleHash, state);
}

void SettingsScreenController::ShowPrompt(bool show)
{
    SetPromptPanel(show);
}

// Sets labels, visibility and handlers afresh, because a download prompt may have used the same
// buttons with "OK" and a hidden no.
void SettingsScreenController::OnLogoutClicked()
{
    _promptHeaderText->SetText("Log Out?", {});
    _promptText->SetText("Are you sure? Reset the client if you proceed.", {});
    _promptButtonYes->SetText("Yes", {});
    _promptButtonNo->SetText("No", {});
    _promptButtonNo->SetActive(true);
    _promptButtonYes->SetEnabled(true);
    _promptButtonYes->SetButtonEventOnClick([this] { OnPlayerLogoutYes(); });
    _promptButtonNo->SetButtonEventOnClick([this] { OnPlayerLogoutNo(); });
    ShowPrompt(true);
}

void SettingsScreenController::OnPlayerLogoutYes()
{
    SetPromptPanel(false);
    Core::Singleton<Boot::IAuthManager>::Require().Logout();
}

void SettingsScreenController::OnPlayerLogoutNo()
{
    _promptAnimator->SetBool(_visibleHash, false);
}

void SettingsScreenController::OnPromptClosed()
{
    _promptPanel->SetActive(false);
}

// Used while the size is being computed and when there is nothing to download. In the first case
// the yes button is disabled, so the handler matters only once it is enabled again. Dropping the
// downloader is what allows OnDownloadAssetsClicked to start another download.
void SettingsScreenController::DismissDownloadAction()
{
    _promptButtonYes->SetButtonEventOnClick(
        [this]
        {
            if (_assetBundleDownloader)
                _assetBundleDownloader->Dispose();
            _assetBundleDownloader.reset();
            Unregister();
            m_sizing = SizingStep::None;
            ShowPrompt(false);
            RestorePromptButtons();
        });
}

void SettingsScreenController::RestorePromptButtons()
{
    // The next prompt finds both buttons as the logout prompt expects them; a "No" labelled "Yes" would invert it.
    _promptButtonNo->SetActive(true);
    _promptButtonYes->SetText("Yes", {});
    _promptButtonNo->SetText("No", {});
}

void SettingsScreenController::OnDownloadAssetsClicked()
{
    if (_assetBundleDownloader)
        return; // one download at a time
    // An empty factory is treated like one that returns null, since calling an empty std::function
    // would throw.
    _assetBundleDownloader = m_downloads ? m_downloads() : nullptr;
    if (!_assetBundleDownloader)
    {
        Log().Error("No content downloader: nothing can be downloaded");
        return;
    }
    _promptHeaderText->SetText(kDownloadHeader, {});
    _promptButtonYes->SetText("OK", {});
    _promptButtonYes->SetEnabled(false);
    _promptYesBtnFill->SetColor(kGrey);
    _promptButtonNo->SetActive(false);
    _promptText->SetText(std::string(), {});
    _promptImageAlert->SetActive(false);
    _promptLoadingRect->SetActive(true, false);
    DismissDownloadAction();
    ShowPrompt(true);

    // The step and the frame count are set before the callback is registered, because
    // DownloadSizing ends at once when it finds the step None.
    m_sizing = SizingStep::Computing;
    m_sizingFrames = 0;
    Core::Singleton<Core::IUpdateManager>::Require().Add(
        Core::UpdateFunc::Of<&SettingsScreenController::DownloadSizing>(*this));
    m_sizingRegistered = true;
}

// Runs once per frame through two steps: Computing waits for the size, Delay keeps the prompt
// hidden for a moment before it returns with the result. Each path that returns Done also clears
// the registered flag, so that Unregister removes only a callback that is still in place.
Core::RepeatCall SettingsScreenController::DownloadSizing(float deltaTime)
{
    if (!_assetBundleDownloader || m_sizing == SizingStep::None)
    {
        m_sizingRegistered = false;
        return Core::RepeatCall::Done;
    }
    if (m_sizing == SizingStep::Computing)
    {
        if (!_assetBundleDownloader->CompletedCalculatingFileSize())
        {
            // A size computation that never ends would leave a prompt that cannot be dismissed.
            if (++m_sizingFrames < kSizingFrames)
                return Core::RepeatCall::Again;
            _promptLoadingRect->SetActive(false, false);
            m_sizing = SizingStep::None;
            m_sizingRegistered = false;
            ShowDownloadFailed(kSizingFailed, 0, 0);
            return Core::RepeatCall::Done;
        }
        _promptLoadingRect->SetActive(false, false);
        ShowPrompt(false);
        // The count starts with the next frame. With frames of 0.016 seconds, six of them leave
        // 0.004 of the 0.1, and the seventh takes it below zero and shows the result.
        m_sizing = SizingStep::Delay;
        m_delayLeft = 0.1F;
        return Core::RepeatCall::Again;
    }
    m_delayLeft -= deltaTime;
    if (m_delayLeft > 0.0F)
        return Core::RepeatCall::Again;
    m_sizing = SizingStep::None;
    m_sizingRegistered = false;

    _promptHeaderText->SetText(kDownloadHeader, {});
    _promptImageAlert->SetActive(true);
    _promptButtonYes->SetEnabled(true);
    _promptYesBtnFill->SetColor(Engine::Color::White());
    // Bytes still to fetch. Below 1 the prompt has only an OK that drops the downloader; otherwise
    // it asks, and the downloader stays alive for the answer.
    const std::int64_t total = _assetBundleDownloader->TotalDownload();
    if (total < 1)
    {
        _promptButtonYes->SetText("OK", {});
        _promptButtonNo->SetActive(false);
        _promptText->SetText(kNoAssets, {});
        DismissDownloadAction();
    }
    else
    {
        _promptButtonYes->SetText("Yes", {});
        _promptButtonNo->SetActive(true);
        _promptText->SetText(Core::Format(kDownloadQuestion, DownloadMegabytes(total)), {});
        _promptButtonYes->SetButtonEventOnClick([this] { OnDownloadAssetsYesClick(); });
        // Declining drops the downloader. The labels need no restoring here, as this prompt
        // already shows "Yes" and "No".
        _promptButtonNo->SetButtonEventOnClick(
            [this]
            {
                if (_assetBundleDownloader)
                    _assetBundleDownloader->Dispose();
                _assetBundleDownloader.reset();
                ShowPrompt(false);
            });
    }
    ShowPrompt(true);
    return Core::RepeatCall::Done;
}

// A second press while the check is running returns early, as it would load the loading screen
// again and register the same callback twice.
void SettingsScreenController::OnDownloadAssetsYesClick()
{
    if (!_assetBundleDownloader || m_checkRegistered)
        return;
    Core::Singleton<Boot::ISceneManager>::Require().LoadSceneAdditively(LOADING_SCREEN_NAME);
    ShowPrompt(false);
    // No byte count is negative, so the first check sees a change and starts counting idle frames
    // from zero.
    m_lastDone = -1;
    m_framesWithoutProgress = 0;
    Core::Singleton<Core::IUpdateManager>::Require().Add(
        Core::UpdateFunc::Of<&SettingsScreenController::DownloadAssetsCheck>(*this));
    m_checkRegistered = true;
}

// Steps the downloader once per frame and then picks one of three outcomes: finished, failed, or
// run again. Finished needs both the full byte count and no work left. With 100 of 100 bytes but a
// request still in flight it goes on; with 80 of 100 and nothing in flight or pending it fails.
Core::RepeatCall SettingsScreenController::DownloadAssetsCheck(float /*deltaTime*/)
{
    if (!_assetBundleDownloader)
    {
        m_checkRegistered = false;
        return Core::RepeatCall::Done;
    }
    // The step comes before the counts are read, so the event and the tests below describe the
    // state after it.
    const bool inFlight = _assetBundleDownloader->UpdateDownload();
    const std::int64_t done = _assetBundleDownloader->CurrentDownload();
    const std::int64_t total = _assetBundleDownloader->TotalDownload();
    Core::StaticCh<Core::EvtAssetDownloading>::Send(
        Core::EvtAssetDownloading{.AssetsDownloaded = done, .TotalAssetsToDownload = total});
    Log().Info("Downloading assets: {0} / {1}", done, total);

    const bool workLeft = inFlight || _assetBundleDownloader->Pending() > 0;
    if (done >= total && !workLeft)
    {
        EndDownload();
        m_checkRegistered = false;
        return Core::RepeatCall::Done;
    }
    // Any change of the byte count resets the idle count. If it stays at 0 from the start, the
    // first check records it, the next 600 count up, and the 600th of those reaches kStalledFrames
    // and ends the download.
    if (done != m_lastDone)
    {
        m_lastDone = done;
        m_framesWithoutProgress = 0;
    }
    else
        ++m_framesWithoutProgress;
    // Nothing left to fetch short of the total (bundles that failed every attempt never arrive), or no byte for
    // kStalledFrames frames: waiting on would keep the loading screen up for ever.
    if (!workLeft || m_framesWithoutProgress >= kStalledFrames)
    {
        ShowDownloadFailed(kDownloadFailed, done, total);
        m_checkRegistered = false;
        return Core::RepeatCall::Done;
    }
    return Core::RepeatCall::Again;
}

// Needs a live downloader; DownloadAssetsCheck, its only caller, has tested for one. The
// downloader is dropped here, so the OK button only has to close the prompt and restore the
// labels.
void SettingsScreenController::EndDownload()
{
    _assetBundleDownloader->Dispose();
    _assetBundleDownloader.reset();
    Core::Singleton<Boot::ISceneManager>::Require().HideLoadingScreen();
    _promptButtonYes->SetText("OK", {});
    _promptButtonNo->SetActive(false);
    _promptText->SetText(kAllDownloaded, {});
    _promptButtonYes->SetButtonEventOnClick(
        [this]
        {
            ShowPrompt(false);
            RestorePromptButtons();
        });
    ShowPrompt(true);
}

// Serves both a failed size computation and a failed download. The failed bundle count is read for
// the log before the downloader is disposed, since it is gone afterwards.
void SettingsScreenController::ShowDownloadFailed(const char* body, std::int64_t done, std::int64_t total)
{
    Log().Error("The content download stopped at {0} of {1} bytes ({2} bundles failed)", done, total,
                _assetBundleDownloader ? _assetBundleDownloader->FailedBundles() : 0);
    if (_assetBundleDownloader)
        _assetBundleDownloader->Dispose();
    _assetBundleDownloader.reset();
    Core::Singleton<Boot::ISceneManager>::Require().HideLoadingScreen();
    _promptHeaderText->SetText(kDownloadHeader, {});
    _promptImageAlert->SetActive(true);
    _promptButtonYes->SetText("OK", {});
    // After a failed size computation the button is still disabled from OnDownloadAssetsClicked,
    // and without this the prompt could not be closed.
    _promptButtonYes->SetEnabled(true);
    _promptButtonNo->SetActive(false);
    _promptText->SetText(Core::Format(body, done, total), {});
    _promptButtonYes->SetButtonEventOnClick(
        [this]
        {
            ShowPrompt(false);
            RestorePromptButtons();
        });
    ShowPrompt(true);
}

// Called by the destructor and by the dismiss handler. Only callbacks whose flag is set are
// removed.
void SettingsScreenController::Unregister()
{
    auto* loop = Core::Singleton<Core::IUpdateManager>::Get(); // Get: the run's end may empty it first
    if (loop != nullptr && m_sizingRegistered)
        loop->Remove(Core::UpdateFunc::Of<&SettingsScreenController::DownloadSizing>(*this));
    if (loop != nullptr && m_checkRegistered)
        loop->Remove(Core::UpdateFunc::Of<&SettingsScreenController::DownloadAssetsCheck>(*this));
    // Cleared even when there is no update loop any more, so a repeated call finds nothing to
    // remove.
    m_sizingRegistered = false;
    m_checkRegistered = false;
}

// The volumes are the sliders' own: the volume handlers on them show the stored volume when the screen shows and
// store each value the player sets, so the screen neither reads nor writes them (one writer a volume).
void SettingsScreenController::OnMusicSliderChanged(float /*value*/) {}

void SettingsScreenController::OnSFXSliderChanged(float /*value*/) {}

} // namespace Ruvadi::UI::Screens
