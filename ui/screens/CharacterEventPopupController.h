#pragma once
// The character event popup: one full-screen popup for the player's level-up and a hero's unlock, level-up and
// rank-up, the client messages the popup sequence hands it by EvtStartPopup. It turns the message into a
// CharacterEventData, shows the hero's model (or the player's avatar) with the name badge and the level-change or
// lock widget, consumes the message on the server without waiting for the reply, and when the player closes it
// hands the reply's rewards to the reward overview before the popup sequence goes on.
//
// Timing: the set-up runs on the frame after the start; the popup shows one frame after the model and the faction
// icon have loaded, or once the load time-out (the preference kLoadTimeoutKey, seconds, default 10) has passed
// without them. Closing plays the screen animator's hide, whose "popup-hidden" notification runs the close phase;
// one frame later the sequence is recalled, unless the close started a reward sequence: then the recall waits for
// EvtRewardsCollected, so the next popup never comes up under the reward overview. A consume reply counts only for
// the message it answers, so a late reply never hands its rewards to a later popup.
//
// The one instance is made by the UI manager from the app's controller table and lives for the run. Main thread.

#include "core/ChList.h"
#include "core/RepeatCall.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "ui/framework/api/IPopupManager.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"
#include "ui/screens/api/CharacterEventData.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class PlayerPrefs;
}

namespace Ruvadi::UI::Framework
{
class AnimatorElement;
class AudioElement;
class ButtonElement;
class CameraElement;
class ImageElement;
class ModelElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{

class CharacterEventPopupController final : public Framework::BaseController
{
public:
    static constexpr const char* ControllerID = "CharacterRankUp_Controller";
    static constexpr const char* kLogGroup = "ui.character_event_popup_controller";
    static constexpr bool EnableDebugMode = false;
    static constexpr bool LoadFactionIcons = true;

    static constexpr const char* kVisible = "Visible";
    static constexpr const char* kLevelUp = "LevelUp";
    static constexpr const char* kUnlock = "Unlock";
    static constexpr const char* kSecondaryName = "SecondaryName";
    static constexpr const char* kLocked = "Locked";

    static constexpr const char* kShowCharacterBadge = "show-character-badge";
    static constexpr const char* kHideCharacterBadge = "hide-character-badge";
    static constexpr const char* kShowLevelChangeWidget = "show-level-change-widget";
    static constexpr const char* kHideLevelChangeWidget = "hide-level-change-widget";
    static constexpr const char* kLevelChangeWidgetLevelUp = "level-change-widget-level-up";
    static constexpr const char* kShowLockWidget = "show-lock-widget";
    static constexpr const char* kHideLockWidget = "hide-lock-widget";
    static constexpr const char* kLockWidgetUnlock = "lock-widget-unlock";
    static constexpr const char* kPopupHidden = "popup-hidden";

    // How long the popup waits for its model and icon before it shows without them.
    static constexpr std::string_view kLoadTimeoutKey = "CharacterEvent_LoadTimeout.setting";
    static constexpr float kDefaultLoadTimeoutSeconds = 10.0f;
    // The stored time-out; one that is not a number, infinite or negative reads as the default.
    [[nodiscard]] static float ReadLoadTimeout(const Engine::PlayerPrefs* prefs);

    using AwardedItems = std::vector<Protos::Rpc::AwardedItemProto>;

    CharacterEventPopupController();
    ~CharacterEventPopupController() override;
    CharacterEventPopupController(const CharacterEventPopupController&) = delete;
    CharacterEventPopupController& operator=(const CharacterEventPopupController&) = delete;

    [[nodiscard]] Framework::FieldElementList FieldElements() const;
    void Dispose();

    // Shows an event that no client message carries (a picture of the popup, a developer panel): the phases run as
    // for a message, but nothing is consumed and the close recalls no popup sequence. Refused while a popup runs.
    void ShowWithoutMessage(CharacterEventData event, std::string popupKind);
    // Stores rewards for the popup shown now (none shown: they are dropped).
    void SetRewards(AwardedItems rewards);
    // Hides the badge, the level-change widget (its level-up flag cleared) and the screen; forgets both loads.
    void Reset();

    // The popup type's name ("PlayerLevelUp", "CharacterLevelUp", "CharacterUnlock", "CharacterRankUp") while the
    // screen is visible; empty otherwise.
    [[nodiscard]] std::string_view ShownPopupKind() const;
    [[nodiscard]] bool ScreenVisible() const { return m_screenVisible; }
    [[nodiscard]] bool CharacterLoaded() const { return m_characterLoaded; }
    [[nodiscard]] bool FactionIconLoaded() const { return m_factionIconLoaded; }
    [[nodiscard]] const std::optional<CharacterEventData>& CurrentEvent() const { return m_current; }
    // The rewards stored for the popup shown now; null when none are.
    [[nodiscard]] const AwardedItems* StoredRewards() const;
    // Where names and factions come from; the installed services unless a test hands in its own (kept borrowed).
    void UseLookups(const ICharacterEventLookups& lookups) { m_lookups = &lookups; }

    [[nodiscard]] Framework::AnimatorElement& ScreenAnimator() const { return *m_screenAnimator; }
    [[nodiscard]] Framework::AnimatorElement& LevelChangeAnimator() const { return *m_levelChangeAnimator; }
    [[nodiscard]] Framework::RectElement& LevelChangeRect() const { return *m_levelChangeRect; }
    [[nodiscard]] Framework::AnimatorElement& CharacterBadgeAnimator() const { return *m_badgeAnimator; }
    [[nodiscard]] Framework::AnimatorElement& LockWidgetAnimator() const { return *m_lockAnimator; }
    [[nodiscard]] Framework::RectElement& LockWidgetRect() const { return *m_lockRect; }
    [[nodiscard]] Framework::RectElement& Root() const { return *m_root; }
    [[nodiscard]] Framework::TextElement& NewsFlashLabel() const { return *m_newsFlash; }
    [[nodiscard]] Framework::TextElement& EventTypeLabel() const { return *m_eventType; }
    [[nodiscard]] Framework::TextElement& PrimaryName() const { return *m_primaryName; }
    [[nodiscard]] Framework::TextElement& SecondaryName() const { return *m_secondaryName; }
    [[nodiscard]] Framework::TextElement& LevelFrom() const { return *m_levelFrom; }
    [[nodiscard]] Framework::TextElement& LevelTo() const { return *m_levelTo; }
    [[nodiscard]] Framework::TextElement& DebugText() const { return *m_debugText; }
    [[nodiscard]] Framework::ImageElement& FactionIcon() const { return *m_factionIcon; }
    [[nodiscard]] Framework::ImageElement& PlayerIcon() const { return *m_playerIcon; }
    [[nodiscard]] Framework::ModelElement& CharacterModel() const { return *m_characterModel; }
    [[nodiscard]] Framework::ModelElement& AvatarModel() const { return *m_avatarModel; }
    [[nodiscard]] Framework::CameraElement& CharacterCamera() const { return *m_camera; }
    [[nodiscard]] Framework::AudioElement& AudioController() const { return *m_audio; }
    [[nodiscard]] Framework::ButtonElement& Close() const { return *m_close; }

private:
    using PopupType = Framework::IPopupManager::PopupType;

    void OnStartPopup(PopupType type);
    void Begin(CharacterEventData event, std::string popupKind, std::string messageId, std::optional<PopupType> type);
    void OnRewardsCollected();
    void ConsumeMessage(PopupType type, const std::string& messageId);
    void BeginSetUp();
    void FinishSetUp();
    void ShowScreen();
    void HideScreen();
    void BeginClosePhase();
    void FinishClosePhase();
    void SetBadgeVisible(bool visible);
    void StartFrames();
    Core::RepeatCall Step(float deltaTime);

    std::shared_ptr<Framework::AnimatorElement> m_screenAnimator;
    std::shared_ptr<Framework::AnimatorElement> m_levelChangeAnimator;
    std::shared_ptr<Framework::RectElement> m_levelChangeRect;
    std::shared_ptr<Framework::AnimatorElement> m_badgeAnimator;
    std::shared_ptr<Framework::AnimatorElement> m_lockAnimator;
    std::shared_ptr<Framework::RectElement> m_lockRect;
    std::shared_ptr<Framework::RectElement> m_root;
    std::shared_ptr<Framework::TextElement> m_newsFlash;
    std::shared_ptr<Framework::TextElement> m_eventType;
    std::shared_ptr<Framework::TextElement> m_primaryName;
    std::shared_ptr<Framework::TextElement> m_secondaryName;
    std::shared_ptr<Framework::TextElement> m_levelFrom;
    std::shared_ptr<Framework::TextElement> m_levelTo;
    std::shared_ptr<Framework::TextElement> m_debugText;
    std::shared_ptr<Framework::ImageElement> m_factionIcon;
    std::shared_ptr<Framework::ImageElement> m_playerIcon;
    std::shared_ptr<Framework::ModelElement> m_characterModel;
    std::shared_ptr<Framework::ModelElement> m_avatarModel;
    std::shared_ptr<Framework::CameraElement> m_camera;
    std::shared_ptr<Framework::AudioElement> m_audio;
    std::shared_ptr<Framework::ButtonElement> m_close;

    int m_visibleHash = 0;
    int m_levelUpHash = 0;
    int m_unlockHash = 0;
    int m_secondaryNameHash = 0;
    int m_lockedHash = 0;

    const ICharacterEventLookups* m_lookups = &ICharacterEventLookups::Installed();
    std::optional<CharacterEventData> m_current;
    std::string m_messageId; // the message of the popup that runs; empty when none does
    std::string m_popupKind;
    // The rewards of one message's consume reply; a reply for another message never lands here.
    struct Rewards
    {
        std::string MessageId;
        AwardedItems Items;
    };
    std::optional<Rewards> m_rewards;
    bool m_characterLoaded = false;
    bool m_factionIconLoaded = false;
    bool m_screenVisible = false;
    bool m_renderTextureStarted = false;

    // The frame-driven phases; each is pending until the frame that runs it.
    bool m_setUpPending = false;
    bool m_displayPending = false;
    bool m_readyFrameWaited = false;
    float m_waitedSeconds = 0.0f;
    float m_loadTimeoutSeconds = kDefaultLoadTimeoutSeconds;
    bool m_closePending = false;
    bool m_recallOnRewardsCollected = false;
    bool m_framesRegistered = false;
    // Bumped by every start and close, so a load answer of an earlier popup is told apart.
    unsigned m_loadGeneration = 0;
    // Lives as long as the controller: a consume reply that arrives after it is gone does nothing.
    std::shared_ptr<CharacterEventPopupController*> m_self;
    Core::ChList m_subscriptions;
};

inline constexpr Framework::ControllerRegistrar kCharacterEventPopupControllerRow =
    Framework::ControllerRegistrar::Of<CharacterEventPopupController>("Ruvadi.UI.CharacterEventPopupController");

} // namespace Ruvadi::UI::Screens
