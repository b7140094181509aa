#pragma once
// The settings screen ("settings"): the build's version and the player id, the e-mail subscription and StrideLink
// toggles, the support desk's FAQ, the privacy and terms pages, account deletion, logout behind a prompt, the music
// and effect volumes, and the download of every content bundle not on the device yet (a size prompt, then the
// loading screen). In development builds two developer buttons (unlock every hero; a player reset without action).
//
// The e-mail button shows the new state at once and the server's state again when the reply fails; StrideLink shows
// the state its manager reports after the switch. The download ends with an error prompt when the downloader reports
// failed bundles or makes no progress for kStalledFrames frames. The one instance is made by the UI manager from the
// app's controller table. Main thread.

#include "core/ChList.h"
#include "core/RepeatCall.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Framework
{
class AnimatorElement;
class ButtonElement;
class ImageElement;
class RectElement;
class SliderElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{

// What the settings screen needs of the content downloader, so that tests can stand in for the content store.
class ISettingsContentDownload
{
public:
    virtual ~ISettingsContentDownload() = default;
    [[nodiscard]] virtual bool CompletedCalculatingFileSize() const = 0;
    [[nodiscard]] virtual std::int64_t TotalDownload() const = 0;
    [[nodiscard]] virtual std::int64_t CurrentDownload() const = 0;
    // One step; whether any request is in flight afterwards.
    virtual bool UpdateDownload() = 0;
    [[nodiscard]] virtual int Pending() const = 0;
    [[nodiscard]] virtual int FailedBundles() const = 0;
    virtual void Dispose() = 0;
};

class SettingsScreenController final : public Framework::BaseController
{
public:
    using DownloadFactory = std::function<std::unique_ptr<ISettingsContentDownload>()>;

    static constexpr const char* _controllerId = "Settings_Controller";
    static constexpr const char* _screenId = "settings";
    static constexpr const char* LOC_EMAIL_SUB_ENABLE_TEXT = "UI.Settings.settings_txt_email_enable";
    static constexpr const char* LOC_EMAIL_SUB_DISABLE_TEXT = "UI.Settings.settings_txt_email_disable";
    static constexpr const char* HELPSHIFT_ENTRYPOINT_SETTINGS_SCREEN = "Logged-in_Main-Menu";
    static constexpr const char* LOADING_SCREEN_NAME = "LoadingScreen";
    static constexpr const char* ANIMATOR_VISIBILITY_PARAM = "Visible";
    static constexpr const char* kSettingsHide = "settings-hide";
    static constexpr const char* kPromptHide = "prompt-hide";
    static constexpr const char* kEmailFailed = "Failed to unsubscribe to Email";
    static constexpr const char* kDownloadHeader = "Download All Assets";
    static constexpr const char* kNoAssets = "There are no assets to download. Press OK to return to Settings.";
    static constexpr const char* kDownloadQuestion = "Do you want to download all content? It is recommended to be "
                                                     "connected to wifi. Download size: {0}MB";
    static constexpr const char* kAllDownloaded = "All assets downloaded. Press OK to return to Settings.";
    static constexpr const char* kDownloadFailed =
        "The download did not finish: {0} of {1} bytes downloaded. Press OK to return to Settings.";
    static constexpr const char* kSizingFailed =
        "The download size could not be worked out. Press OK to return to Settings.";
    // Frames of the download check without a byte of progress after which the download counts as stalled, and
    // frames the size computation may take before it counts as failed.
    static constexpr int kStalledFrames = 600;
    static constexpr int kSizingFrames = 1800;
    static constexpr std::int64_t kBytesPerMegabyte = 1048576;

    // The default factory downloads from the content system with the content downloader of the engine's runtime.
    SettingsScreenController();
    explicit SettingsScreenController(DownloadFactory downloads);
    ~SettingsScreenController() override;
    SettingsScreenController(const SettingsScreenController&) = delete;
    SettingsScreenController& operator=(const SettingsScreenController&) = delete;

    [[nodiscard]] Framework::FieldElementList FieldElements() const;
    // Whether the developer buttons act (development builds only).
    [[nodiscard]] static bool DeveloperButtonsEnabled();
    // Whether a page at the address may open: an https address with a host part.
    [[nodiscard]] static bool IsSecureAddress(std::string_view address);
    // The download size offered in the prompt, in whole megabytes.
    [[nodiscard]] static std::int64_t DownloadMegabytes(std::int64_t bytes);

    void OnScreenOpened();
    void OnSystemBackPressed();
    void OnBackClicked();
    void PlayHideAnimation();
    void ToggleEmailSubscription();
    void ToggleStrdLnk();
    void ShowHelpshiftFaqs();
    void OnPrivacyClicked();
    void OnTermsClicked();
    void OnLicencesClicked() {}
    void StartAccountDeleteProcess();
    void UnlockAllCharacters();
    void ShowPlayerResetPrompt() {}
    void OnLogoutClicked();
    void OnPlayerLogoutYes();
    void OnPlayerLogoutNo();
    void OnPromptClosed();
    void SetPromptPanel(bool state);
    void OnDownloadAssetsClicked();
    void OnDownloadAssetsYesClick();
    void OnMusicSliderChanged(float value);
    void OnSFXSliderChanged(float value);

    // What the e-mail button shows now.
    [[nodiscard]] bool EmailSubscriptionShown() const { return m_emailShown; }
    // From a toggle until its reply (or failure) has come.
    [[nodiscard]] bool EmailReplyPending() const { return m_emailPending; }
    [[nodiscard]] bool StrideLinkShown() const { return m_strideLinkShown; }
    [[nodiscard]] bool Downloading() const { return _assetBundleDownloader != nullptr; }
    [[nodiscard]] bool DownloadCheckRunning() const { return m_checkRegistered; }

    [[nodiscard]] Framework::ImageElement& PromptPanel() const { return *_promptPanel; }
    [[nodiscard]] Framework::ImageElement& EmailImage() const { return *_emailImageElement; }
    [[nodiscard]] Framework::ImageElement& StrideLinkImage() const { return *_strlkImageElement; }
    [[nodiscard]] Framework::ImageElement& PromptAlert() const { return *_promptImageAlert; }
    [[nodiscard]] Framework::ImageElement& PromptYesFill() const { return *_promptYesBtnFill; }
    [[nodiscard]] Framework::TextElement& PromptText() const { return *_promptText; }
    [[nodiscard]] Framework::TextElement& PromptHeader() const { return *_promptHeaderText; }
    [[nodiscard]] Framework::TextElement& EmailText() const { return *_emailBtnText; }
    [[nodiscard]] Framework::TextElement& StrideLinkText() const { return *_strlkBtnText; }
    [[nodiscard]] Framework::TextElement& BuildText() const { return *_buildText; }
    [[nodiscard]] Framework::TextElement& VersionText() const { return *_versionText; }
    [[nodiscard]] Framework::TextElement& EnvText() const { return *_envText; }
    [[nodiscard]] Framework::TextElement& PlayerIdText() const { return *_idText; }
    [[nodiscard]] Framework::ButtonElement& PromptYes() const { return *_promptButtonYes; }
    [[nodiscard]] Framework::ButtonElement& PromptNo() const { return *_promptButtonNo; }
    [[nodiscard]] Framework::ButtonElement& BackButton() const { return *_backButton; }
    [[nodiscard]] Framework::ButtonElement& EmailButton() const { return *_emailSubscriptionButton; }
    [[nodiscard]] Framework::ButtonElement& StrideLinkButton() const { return *_enableStrdLnkButton; }
    [[nodiscard]] Framework::ButtonElement& UnlockCharactersButton() const { return *_unlockCharactersButton; }
    [[nodiscard]] Framework::ButtonElement& ResetPlayerButton() const { return *_resetPlayerButton; }
    [[nodiscard]] Framework::ButtonElement& DownloadButton() const { return *_downloadAssetsButton; }
    [[nodiscard]] Framework::ButtonElement& PrivacyButton() const { return *_privacyButton; }
    [[nodiscard]] Framework::ButtonElement& TermsButton() const { return *_termsButton; }
    [[nodiscard]] Framework::ButtonElement& LicencesButton() const { return *_licencesButton; }
    [[nodiscard]] Framework::RectElement& LoadingRect() const { return *_promptLoadingRect; }
    [[nodiscard]] Framework::RectElement& EnvRect() const { return *_envRect; }
    [[nodiscard]] Framework::RectElement& BuildRect() const { return *_buildRect; }
    [[nodiscard]] Framework::SliderElement& MusicSlider() const { return *_bgMusicSlider; }
    [[nodiscard]] Framework::SliderElement& SfxSlider() const { return *_bgSFXSlider; }
    [[nodiscard]] Framework::AnimatorElement& Animator() const { return *_animator; }
    [[nodiscard]] Framework::AnimatorElement& PromptAnimator() const { return *_promptAnimator; }

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    enum class SizingStep
    {
        None,
        Computing,
        Delay,
    };

    [[nodiscard]] bool GetEmailSubscriptionStatus() const;
    void ShowEmailState(bool subscribed);
    [[nodiscard]] bool GetStrideLinkStatus() const;
    void ShowStrideLinkState(bool enabled);
    void OnEmailReply(bool before, bool failed);
    void ReadPlayerId();
    void OpenPage(std::string_view address, const char* what);
    void ShowPrompt(bool show);
    // Yes reads "OK" and dismisses: the downloader is dropped, the prompt hidden, no shown again as "Yes".
    void DismissDownloadAction();
    // After a download prompt: no shown again, the labels "Yes" and "No".
    void RestorePromptButtons();
    void EndDownload();
    // The error prompt: body formatted with the bytes done and the total.
    void ShowDownloadFailed(const char* body, std::int64_t done, std::int64_t total);
    [[nodiscard]] Core::RepeatCall DownloadSizing(float deltaTime);
    [[nodiscard]] Core::RepeatCall DownloadAssetsCheck(float deltaTime);
    void Unregister();

    DownloadFactory m_downloads;
    std::string _playerId;
    std::vector<std::string> _allPlayableChars;
    Core::ChList _subscriptions;
    std::unique_ptr<ISettingsContentDownload> _assetBundleDownloader;
    int _visibleHash = 0;
    bool m_emailShown = false;
    bool m_emailPending = false;
    bool m_strideLinkShown = false;
    SizingStep m_sizing = SizingStep::None;
    bool m_sizingRegistered = false;
    bool m_checkRegistered = false;
    float m_delayLeft = 0.0F;
    int m_sizingFrames = 0;
    std::int64_t m_lastDone = -1;
    int m_framesWithoutProgress = 0;
    // The replies' callbacks hold this weakly, so that a reply after the controller is gone is dropped.
    std::shared_ptr<SettingsScreenController*> m_self;

    std::shared_ptr<Framework::ImageElement> _background;
    std::shared_ptr<Framework::ImageElement> _promptPanel;
    std::shared_ptr<Framework::ImageElement> _emailImageElement;
    std::shared_ptr<Framework::ImageElement> _strlkImageElement;
    std::shared_ptr<Framework::ImageElement> _promptImageAlert;
    std::shared_ptr<Framework::ImageElement> _promptYesBtnFill;
    std::shared_ptr<Framework::ImageElement> _promptNoBtnFill;
    std::shared_ptr<Framework::TextElement> _sceneText;
    std::shared_ptr<Framework::TextElement> _promptText;
    std::shared_ptr<Framework::TextElement> _buildText;
    std::shared_ptr<Framework::TextElement> _emailBtnText;
    std::shared_ptr<Framework::TextElement> _delAccBtnText;
    std::shared_ptr<Framework::TextElement> _commitText;
    std::shared_ptr<Framework::TextElement> _versionText;
    std::shared_ptr<Framework::TextElement> _envText;
    std::shared_ptr<Framework::TextElement> _idText;
    std::shared_ptr<Framework::TextElement> _promptHeaderText;
    std::shared_ptr<Framework::TextElement> _strlkBtnText;
    std::shared_ptr<Framework::ButtonElement> _promptButtonYes;
    std::shared_ptr<Framework::ButtonElement> _promptButtonNo;
    std::shared_ptr<Framework::ButtonElement> _privacyButton;
    std::shared_ptr<Framework::ButtonElement> _licencesButton;
    std::shared_ptr<Framework::ButtonElement> _termsButton;
    std::shared_ptr<Framework::SliderElement> _bgMusicSlider;
    std::shared_ptr<Framework::SliderElement> _bgSFXSlider;
    std::shared_ptr<Framework::RectElement> _envRect;
    std::shared_ptr<Framework::RectElement> _versionRect;
    std::shared_ptr<Framework::RectElement> _buildRect;
    std::shared_ptr<Framework::RectElement> _promptLoadingRect;
    std::shared_ptr<Framework::AnimatorElement> _animator;
    std::shared_ptr<Framework::AnimatorElement> _promptAnimator;
    std::shared_ptr<Framework::ButtonElement> _backButton;
    std::shared_ptr<Framework::ButtonElement> _unlockCharactersButton;
    std::shared_ptr<Framework::ButtonElement> _logoutButton;
    std::shared_ptr<Framework::ButtonElement> _downloadAssetsButton;
    std::shared_ptr<Framework::ButtonElement> _resetPlayerButton;
    std::shared_ptr<Framework::ButtonElement> _deleteAccountButton;
    std::shared_ptr<Framework::ButtonElement> _emailSubscriptionButton;
    std::shared_ptr<Framework::ButtonElement> _helpshiftFaqsButton;
    std::shared_ptr<Framework::ButtonElement> _enableStrdLnkButton;
};

inline constexpr Framework::ControllerRegistrar kSettingsScreenControllerRow =
    Framework::ControllerRegistrar::Of<SettingsScreenController>("Ruvadi.UI.Misc.SettingsScreenController");

} // namespace Ruvadi::UI::Screens
