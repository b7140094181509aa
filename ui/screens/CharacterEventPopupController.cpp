/*
 * Runs one character event popup at a time, from the start signal to the recall of the popup
 * sequence. A start event or a direct call fills the current event in Begin; after that Step,
 * called once a frame, moves the popup through set-up, the wait for model and icon, and display.
 * Hiding merely starts an animation, whose closing notification opens the close phase, and the
 * next frame ends it. Three pending flags tell Step which stage is due, and a filled m_current
 * means busy. The load generation and the message id let late answers be told apart from those of
 * the running popup.
 */
#include "ui/screens/CharacterEventPopupController.h"

#include "boot/content/AssetLoadingExtensions.h"
#include "boot/services/EvtSystemBackPressed.h"
#include "core/IUpdateManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/PlayerPrefs.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"
#include "protocol/core/Trigger.msg.h"
#include "protocol/gamerpc/MessageRpc.msg.h"
#include "protocol/inventory/CharacterLevelUp.msg.h"
#include "protocol/inventory/CharacterRankUp.msg.h"
#include "protocol/inventory/CharacterUnlock.msg.h"
#include "protocol/inventory/ClientMessage.msg.h"
#include "protocol/inventory/PlayerLevelUp.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IMessageManager.h"
#include "state/rules/ITriggerManager.h"
#include "ui/framework/api/EvtCacheSimpleReward.h"
#include "ui/framework/api/EvtRewardsCollected.h"
#include "ui/framework/api/EvtStartPopup.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/AudioElement.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/CameraElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ModelElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/api/IBadgeDisplayManager.h"

#include <cmath>
#include <utility>

namespace Ruvadi::UI::Screens
{
namespace
{

namespace Elements = Framework;
namespace Messages = Protos::Inventory::Messages;
using Protos::Inventory::ClientMessageProto;
using PopupType = Framework::IPopupManager::PopupType;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create(CharacterEventPopupController::kLogGroup, Core::LogLevel::Error);
    return s_log;
}

std::string Controller()
{
    return CharacterEventPopupController::ControllerID;
}

// This helper and those below run in the constructor's initializer list, so they take nothing from
// the controller still being built.
std::shared_ptr<Elements::AnimatorElement> Animator(const char* id)
{
    return Elements::MakeElement<Elements::AnimatorElement>(std::string(id), Controller());
}

std::shared_ptr<Elements::RectElement> Rect(const char* id)
{
    return Elements::MakeElement<Elements::RectElement>(std::string(id), Controller(), true);
}

std::shared_ptr<Elements::TextElement> Text(const char* id)
{
    return Elements::MakeElement<Elements::TextElement>(std::string(id), Controller(), std::string());
}

std::shared_ptr<Elements::ImageElement> Image(const char* id)
{
    return Elements::MakeElement<Elements::ImageElement>(std::string(id), Controller(), std::string(), 1.0F);
}

std::shared_ptr<Elements::ModelElement> Model(const char* id)
{
    return Elements::MakeElement<Elements::ModelElement>(std::string(id), Controller());
}

// Null means a popup this controller does not handle. The cases match those in OnStartPopup: a
// type added there but not here would be shown, yet its message would not be consumed.
const State::IMessageManager::Kind* KindOf(PopupType type)
{
    switch (type)
    {
    case PopupType::PlayerLevelUp:
        return &Messages::PlayerLevelUp::kMessageInfo;
    case PopupType::CharacterUnlock:
        return &Messages::CharacterUnlock::kMessageInfo;
    case PopupType::CharacterLevelUp:
        return &Messages::CharacterLevelUp::kMessageInfo;
    case PopupType::CharacterRankUp:
        return &Messages::CharacterRankUp::kMessageInfo;
    default:
        return nullptr;
    }
}

void RecallPopupSequence()
{
    Core::Singleton<Framework::IPopupManager>::Require().RecallPopups();
}

void UpdateBadges(const char* feature)
{
    if (auto* badges = Core::Singleton<IBadgeDisplayManager>::Get()) // Get: no badges shown, none to refresh
        badges->UpdateBadges({feature});
}

} // namespace

// Gives the stored time-out, or the default when there are no preferences or the stored value is
// negative or not finite. Zero is accepted: the popup then shows in its first waiting frame if a
// load is still open.
float CharacterEventPopupController::ReadLoadTimeout(const Engine::PlayerPrefs* prefs)
{
    if (prefs == nullptr)
        return kDefaultLoadTimeoutSeconds;
    const float stored = prefs->GetFloat(kLoadTimeoutKey, kDefaultLoadTimeoutSeconds);
    // The finite test is needed beside the comparison: NaN < 0 is false, so NaN would pass, and a
    // wait compared with NaN would never run out.
    if (!std::isfinite(stored) || stored < 0.0f)
    {
        Log().Warning("{0} holds no usable time-out; {1} s is used", kLoadTimeoutKey, kDefaultLoadTimeoutSeconds);
        return kDefaultLoadTimeoutSeconds;
    }
    return stored;
}

// Builds the elements, hashes the animator parameter names once and connects the events. m_self
// wraps the plain this pointer in a shared_ptr, not to own the controller but so that weak copies
// of it can tell a late server reply whether the controller still exists.
CharacterEventPopupController::CharacterEventPopupController()
    : BaseController(ControllerID), m_screenAnimator(Animator("screen_animator")),
      m_levelChangeAnimator(Animator("level_change_animator")), m_levelChangeRect(Rect("level_change_rect")),
      m_badgeAnimator(Animator("character_badge_animator")), m_lockAnimator(Animator("lock_widget_animator")),
      m_lockRect(Rect("lock_widget_rect")), m_root(Rect("root")), m_newsFlash(Text("news_flash_label")),
      m_eventType(Text("event_type_label")), m_primaryName(Text("primary_name")),
      m_secondaryName(Text("secondary_name")), m_levelFrom(Text("level_from")), m_levelTo(Text("level_to")),
      m_debugText(Text("debug_text")), m_factionIcon(Image("faction_icon")), m_playerIcon(Image("player_icon")),
      m_characterModel(Model("character_model")), m_avatarModel(Model("avatar_model")),
      m_camera(Elements::MakeElement<Elements::CameraElement>(std::string("character_camera"), Controller(), true)),
      m_audio(Elements::MakeElement<Elements::AudioElement>(std::string("audio_controller"), Controller())),
      m_close(Elements::MakeElement<Elements::ButtonElement>(
          std::string("close"), Controller(), std::string(), std::string(), [this] { HideScreen(); },
          Elements::TextReferenceList())),
      m_visibleHash(Engine::Animator::StringToHash(kVisible)), m_levelUpHash(Engine::Animator::StringToHash(kLevelUp)),
      m_unlockHash(Engine::Animator::StringToHash(kUnlock)),
      m_secondaryNameHash(Engine::Animator::StringToHash(kSecondaryName)),
      m_lockedHash(Engine::Animator::StringToHash(kLocked)),
      m_self(std::make_shared<CharacterEventPopupController*>(this))
{
    m_debugText->SetActive(EnableDebugMode);
    m_root->SetActive(false, false);

    // The handlers capture this, so the subscriptions are kept in m_subscriptions, which Dispose
    // releases.
    m_subscriptions.Move(Core::StaticCh<Elements::EvtStartPopup>::Subscribe([this](const Elements::EvtStartPopup& start)
                                                                            { OnStartPopup(start.PopupType); }));
    m_subscriptions.Move(Core::StaticCh<Elements::EvtRewardsCollected>::Subscribe(
        [this](const Elements::EvtRewardsCollected&) { OnRewardsCollected(); }));
    m_subscriptions.Move(Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Subscribe(
        [this](const Boot::Services::EvtSystemBackPressed&)
        {
            // While the popup is still loading a back press does nothing, and the popup appears as
            // planned.
            if (m_screenVisible)
                HideScreen();
        }));

    using Note = Elements::AnimatorUIControlNotification;
    // From here the screen's own animation sets the timing: its notifications switch the badge,
    // level and lock animators on and off at the moments the animation chooses.
    auto& screen = *m_screenAnimator;
    screen.SubscribeToNotification(kShowCharacterBadge, [this](const Note&) { SetBadgeVisible(true); });
    screen.SubscribeToNotification(kHideCharacterBadge, [this](const Note&) { SetBadgeVisible(false); });
    screen.SubscribeToNotification(kShowLevelChangeWidget,
                                   [this](const Note&) { m_levelChangeAnimator->SetBool(m_visibleHash, true); });
    screen.SubscribeToNotification(kHideLevelChangeWidget,
                                   [this](const Note&) { m_levelChangeAnimator->SetBool(m_visibleHash, false); });
    screen.SubscribeToNotification(kLevelChangeWidgetLevelUp,
                                   [this](const Note&) { m_levelChangeAnimator->SetBool(m_levelUpHash, true); });
    screen.SubscribeToNotification(kShowLockWidget,
                                   [this](const Note&) { m_lockAnimator->SetBool(m_visibleHash, true); });
    screen.SubscribeToNotification(kHideLockWidget,
                                   [this](const Note&) { m_lockAnimator->SetBool(m_visibleHash, false); });
    // FinishSetUp sets the locked parameter to true; clearing it here lets the lock open in view
    // of the player.
    screen.SubscribeToNotification(kLockWidgetUnlock,
                                   [this](const Note&) { m_lockAnimator->SetBool(m_lockedHash, false); });
    // The end of the hide animation, not the call to HideScreen, starts the clean-up, so model and
    // camera stay in place until the screen is gone.
    screen.SubscribeToNotification(kPopupHidden, [this](const Note&) { BeginClosePhase(); });
}

CharacterEventPopupController::~CharacterEventPopupController()
{
    Dispose();
}

// Also called by the destructor, so it may run a second time after an explicit call; the flag
// keeps the frame callback from being removed twice.
void CharacterEventPopupController::Dispose()
{
    if (m_framesRegistered)
    {
        // The registered callback refers to this object, so it has to go before the object does.
        if (auto* loop = Core::Singleton<Core::IUpdateManager>::Get()) // Get: the run's end may empty it first
            loop->Remove(Core::UpdateFunc::Of<&CharacterEventPopupController::Step>(*this));
        m_framesRegistered = false;
    }
    m_subscriptions.Dispose();
    // From here the weak handle in a pending consume reply no longer locks, and the reply returns
    // without touching the controller.
    m_self.reset();
}

Framework::FieldElementList CharacterEventPopupController::FieldElements() const
{
    return {m_screenAnimator,
            m_levelChangeAnimator,
            m_levelChangeRect,
            m_badgeAnimator,
            m_lockAnimator,
            m_lockRect,
            m_root,
            m_newsFlash,
            m_eventType,
            m_primaryName,
            m_secondaryName,
            m_levelFrom,
            m_levelTo,
            m_debugText,
            m_factionIcon,
            m_playerIcon,
            m_characterModel,
            m_avatarModel,
            m_camera,
            m_audio,
            m_close};
}

// Empty while the popup loads or hides, not just when none runs. The view points into m_popupKind,
// which the close phase clears and the next popup overwrites.
std::string_view CharacterEventPopupController::ShownPopupKind() const
{
    return m_screenVisible ? std::string_view(m_popupKind) : std::string_view();
}

// Gives the rewards only when they carry the id of the running message; a popup without a message
// has an empty id and so gets null. The pointer leads into m_rewards and ends with its next
// change.
const CharacterEventPopupController::AwardedItems* CharacterEventPopupController::StoredRewards() const
{
    return m_rewards && !m_messageId.empty() && m_rewards->MessageId == m_messageId ? &m_rewards->Items : nullptr;
}

void CharacterEventPopupController::SetRewards(AwardedItems rewards)
{
    if (m_messageId.empty())
    {
        Log().Warning("Rewards stored while no character event popup runs: they are dropped");
        return;
    }
    // Stamped with the running message's id, which StoredRewards compares later. A successful
    // consume reply for the same message replaces what is stored here.
    m_rewards = Rewards{.MessageId = m_messageId, .Items = std::move(rewards)};
}

// Puts the animators and load flags back to their resting values. It leaves m_current and the
// pending flags alone, so it does not end a running popup.
void CharacterEventPopupController::Reset()
{
    SetBadgeVisible(false);
    m_levelChangeAnimator->SetBool(m_visibleHash, false);
    m_levelChangeAnimator->SetBool(m_levelUpHash, false);
    m_screenAnimator->SetBool(m_visibleHash, false);
    m_screenVisible = false;
    m_characterLoaded = false;
    m_factionIconLoaded = false;
}

void CharacterEventPopupController::OnStartPopup(PopupType type)
{
    // Busy from the start until the close phase is over: a second popup would take over the first one's screen.
    if (m_screenVisible || m_current)
        return;
    // Each missing piece from here on (manager, message id, inventory, message) ends the call
    // before any state has changed, so the controller stays free for the next start.
    const auto* popups = Core::Singleton<Framework::IPopupManager>::Get(); // Get: the sender may be a test or a sample
    const auto messageId = popups != nullptr ? popups->CurrMessageId() : std::nullopt;
    if (!messageId || messageId->empty())
        return;
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // Get: no inventory, no message
    const auto* message = inventory != nullptr ? inventory->Get<ClientMessageProto>(*messageId) : nullptr;
    if (message == nullptr)
        return;

    // Stays empty until a case below fills it; the default case returns, so it holds a value when
    // Begin takes it.
    std::optional<CharacterEventData> event;
    const ICharacterEventLookups& lookups = *m_lookups;
    switch (type)
    {
    case PopupType::PlayerLevelUp:
    {
        const auto& levelUp = message->PlayerLevelUp();
        event = CharacterEventData::PlayerLevelUpEvent(levelUp.OldLevel, levelUp.NewLevel, lookups);
        break;
    }
    case PopupType::CharacterLevelUp:
    {
        const auto& levelUp = message->CharacterLevelUp();
        event =
            CharacterEventData::AllyLevelUpEvent(levelUp.RefPcCharacterId, levelUp.OldLevel, levelUp.NewLevel, lookups);
        // Ally events also ask the badge display to refresh the feature they bear on; a player
        // level-up does not.
        UpdateBadges("LEVEL_REWARD_CRAFT");
        break;
    }
    case PopupType::CharacterUnlock:
        event = CharacterEventData::AllyUnlockEvent(message->CharacterUnlock().RefPcCharacterId, lookups);
        UpdateBadges("LEVEL_REWARD_CRAFT");
        break;
    case PopupType::CharacterRankUp:
    {
        const auto& rankUp = message->CharacterRankUp();
        event =
            CharacterEventData::AllyAffinityUpEvent(rankUp.RefPcCharacterId, rankUp.OldRank, rankUp.NewRank, lookups);
        UpdateBadges("RANK_REWARD_CRAFT");
        break;
    }
    default:
        return; // another popup's message
    }

    Begin(std::move(*event), Protocol::EnumNameOrNumber(type), *messageId, type);
}

// The empty message id and absent type have three effects: nothing is consumed, SetRewards drops
// what it is given, and the close phase does not recall the sequence.
void CharacterEventPopupController::ShowWithoutMessage(CharacterEventData event, std::string popupKind)
{
    if (m_screenVisible || m_current)
    {
        Log().Warning("{0}: another character event popup runs; nothing is shown", popupKind);
        return;
    }
    Begin(std::move(event), std::move(popupKind), std::string(), std::nullopt);
}

// Common start of both kinds of popup; the callers have checked that none runs. Event, id and kind
// are stored before anything else because the set-up, the log lines and the consume reply read
// them.
void CharacterEventPopupController::Begin(CharacterEventData event, std::string popupKind, std::string messageId,
                                          std::optional<PopupType> type)
{
    m_current = std::move(event);
    m_messageId = std::move(messageId);
    m_popupKind = std::move(popupKind);
    // Cleared before the message is consumed, so that a reply arriving within that call is kept.
    m_rewards.reset();
    // Callbacks of loads started earlier carry a lower number. One begun at generation 4 finds 5
    // after the close and 6 after the next start, and changes nothing either time.
    ++m_loadGeneration;
    BeginSetUp();
    // The display routine: it waits for the loads the set-up starts.
    m_displayPending = true;
    m_readyFrameWaited = false;
    m_waitedSeconds = 0.0f;
    auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // Get: without a runtime the default holds
    // Read anew for each popup, so a changed preference takes effect with the next one.
    m_loadTimeoutSeconds = ReadLoadTimeout(runtime != nullptr ? &runtime->Prefs() : nullptr);
    StartFrames();
    if (type)
        ConsumeMessage(*type, m_messageId);
    // Sent for popups without a message too. Listeners get the event while the screen is still
    // being prepared, before it is visible.
    Core::StaticCh<CharacterEventData>::Send(*m_current);
    if (m_audio != nullptr)
        m_audio->Play(m_popupKind);
}

// Tells the server that the message has been seen and keeps the rewards it answers with. The popup
// does not wait for this: when consuming fails it still shows, and no rewards come from the reply.
void CharacterEventPopupController::ConsumeMessage(PopupType type, const std::string& messageId)
{
    auto* messages = Core::Singleton<State::IMessageManager>::Get(); // Get: the popup shows without a server
    const auto* kind = KindOf(type);
    if (messages == nullptr || kind == nullptr)
    {
        Log().Error("Cannot Consume Message {0}", messageId);
        Log().Error("no message manager");
        return;
    }
    // The reply may come after the controller is gone, so the callback holds this weak handle
    // instead of this.
    const std::weak_ptr<CharacterEventPopupController*> self = m_self;
    messages->ConsumeMessage(
        *kind, messageId,
        [self, messageId](const Protos::Rpc::ConsumeMessageResponseProto& reply)
        {
            const auto alive = self.lock();
            if (!alive)
                return;
            CharacterEventPopupController& controller = **alive;
            // An answer that arrived can still carry a refusal; its rewards are not taken then.
            if (reply.Status != Protos::StatusCode::SUCCESS)
            {
                Log().Error("Consume Message Failed {0}", messageId);
                return;
            }
            Log().Trace("Consume Message Succeeded {0}", reply.ToString());
            if (controller.m_messageId != messageId)
            {
                // Its popup has closed: the rewards are the server's record now, not this screen's to hand on.
                Log().Warning("Consume reply for {0} came after its popup closed; its {1} rewards are not shown",
                              messageId, reply.Rewards.size());
                return;
            }
            controller.m_rewards = Rewards{.MessageId = messageId, .Items = reply.Rewards};
        },
        [messageId](const std::string& error)
        {
            Log().Error("Cannot Consume Message {0}", messageId);
            Log().Error("{0}", error);
        });
}

// First half of the set-up. It switches the objects on now and leaves filling them to FinishSetUp
// in the next Step.
void CharacterEventPopupController::BeginSetUp()
{
    Log().Trace("Configuring Popup: {0} / {1}", CharacterEventData::CharacterName(m_current->CharacterType),
                CharacterEventData::EventName(m_current->EventType));
    // At once: the animators below it take their parameters only while their objects are active.
    m_root->SetActive(true, true);
    m_camera->SetActive(true);
    m_setUpPending = true;
}

// Second half of the set-up, run by Step while m_setUpPending is set. It needs m_current, which
// Begin fills before setting that flag, and BeginClosePhase clears the flag before the event goes.
void CharacterEventPopupController::FinishSetUp()
{
    const CharacterEventData& event = *m_current;
    const bool isAlly = event.CharacterType == CharacterEventData::Character::Ally;
    const bool isUnlock = event.EventType == CharacterEventData::Event::Unlock;
    const unsigned generation = m_loadGeneration;

    // The flag pairs start with stop: the render texture is started once for each popup and
    // stopped in the close phase only if it was started.
    if (!m_renderTextureStarted)
    {
        m_camera->StartRenderTexture();
        m_renderTextureStarted = true;
    }
    m_newsFlash->SetText(event.GetNewsFlashLabelText(), {});

    // The condition covers both tests, as ?: binds more loosely than &&. A player, an ally without
    // a faction, or icons switched off all give no icon.
    const auto iconId = LoadFactionIcons && isAlly ? event.GetAllyFactionIconId(*m_lookups) : std::nullopt;
    // An ally of no faction has no icon to show: the image stays hidden rather than a blank box.
    m_factionIcon->SetActive(iconId.has_value());
    m_playerIcon->SetActive(!isAlly);
    // A load is started only for an icon other than the one already in the image. In the other
    // cases nothing is left to wait for, so the icon counts as loaded at once.
    if (iconId && *iconId != m_factionIcon->Data()._imagePath)
        m_factionIcon->SetImagePath(*iconId,
                                    [this, generation, requested = *iconId](const std::string& shown)
                                    {
                                        if (generation != m_loadGeneration)
                                            return;
                                        // A failed load answers with the missing picture's id: the load is over,
                                        // and the popup shows at once without the icon, not with that mark.
                                        if (shown == Boot::Content::AssetLoadingExtensions::missingSpriteId)
                                        {
                                            Log().Error("{0}: the faction icon {1} could not be loaded; the popup "
                                                        "shows without it",
                                                        m_popupKind, requested);
                                            m_factionIcon->SetActive(false);
                                        }
                                        m_factionIconLoaded = true;
                                    });
    else
        m_factionIconLoaded = true;

    // Both models are cleared, whichever is needed, because the popup before may have been of the
    // other kind and would leave its figure standing.
    m_characterModel->UnloadModel();
    m_avatarModel->UnloadModel();
    // Sets nothing but a flag that Step reads later, so it does no harm if the load calls it at
    // once. The generation is copied in, which ties it to this popup.
    const auto loaded = [this, generation]
    {
        if (generation == m_loadGeneration)
            m_characterLoaded = true;
    };
    if (isAlly && event.CharId.empty())
    {
        // A message without its hero has no model to wait for: the popup shows without one.
        Log().Warning("{0}: the message names no hero; no model is shown", m_popupKind);
        m_characterLoaded = true;
    }
    else if (isAlly)
        m_characterModel->LoadCharacterModel(event.CharId, loaded);
    else
        m_avatarModel->LoadPlayerAvatar(loaded);

    // The two parameters are opposites: an unlock sets the first, while a player level-up, ally
    // level-up or affinity rise sets the second.
    m_screenAnimator->SetBool(m_unlockHash, isUnlock);
    m_screenAnimator->SetBool(m_levelUpHash, !isUnlock);

    m_primaryName->SetText(event.PrimaryName, {});
    // Has to be in place before the badge is shown, since SetBadgeVisible reads this text to
    // decide on the second name line.
    m_secondaryName->SetText(event.SecondaryName, {});

    // Activated before its animator is given a parameter in the next step, for the same reason as
    // the root in BeginSetUp.
    m_lockRect->SetActive(isUnlock, true);
    m_lockAnimator->SetBool(m_lockedHash, true);

    m_levelChangeRect->SetActive(!isUnlock, true);
    // An unlock has no numbers to show, so the texts keep their old values inside the hidden
    // widget. A rise from 4 to 5 puts "4" and "5" in them.
    if (!isUnlock)
    {
        m_eventType->SetText(std::string(CharacterEventData::EventName(event.EventType)), {});
        m_levelFrom->SetText(std::to_string(event.From), {});
        m_levelTo->SetText(std::to_string(event.To), {});
    }
}

// Ends the wait, whether the loads finished or the time ran out. With the pending flag cleared,
// Step asks for no more frames while the popup stands open.
void CharacterEventPopupController::ShowScreen()
{
    m_displayPending = false;
    m_screenAnimator->SetBool(m_visibleHash, true);
    m_screenVisible = true;
}

// Starts the hide animation and nothing more. m_current stays filled, so a new popup is still
// refused until the close phase is over. A second call finds the flag cleared and returns.
void CharacterEventPopupController::HideScreen()
{
    if (!m_screenVisible)
        return;
    m_screenAnimator->SetBool(m_visibleHash, false);
    m_screenVisible = false;
}

// Frees what the popup used, hands its rewards on and leaves the rest to the next frame. The
// message id is kept until then, because StoredRewards needs it here and FinishClosePhase uses it
// to decide on the recall.
void CharacterEventPopupController::BeginClosePhase()
{
    if (!m_current || m_closePending)
        return;            // a hide without a popup of ours (the template's first pass, a repeated notification)
    m_closePending = true; // from here: a reward sequence that ends within its start is recalled by the frame
    m_displayPending = false;
    m_setUpPending = false;
    ++m_loadGeneration; // loads still under way no longer count
    m_camera->SetActive(false);
    if (m_renderTextureStarted)
    {
        m_camera->StopRenderTexture();
        m_renderTextureStarted = false;
    }
    m_characterModel->UnloadModel();
    m_avatarModel->UnloadModel();
    // The parameters are put back while the root is still active, as an inactive animator would
    // not take them; the root is switched off near the end.
    m_screenAnimator->SetBool(m_unlockHash, false);
    m_screenAnimator->SetBool(m_levelUpHash, false);
    SetBadgeVisible(false);
    m_levelChangeAnimator->SetBool(m_visibleHash, false);
    m_levelChangeAnimator->SetBool(m_levelUpHash, false);
    m_screenAnimator->SetBool(m_visibleHash, false);
    m_screenVisible = false;
    m_characterLoaded = false;
    m_factionIconLoaded = false;

    // Starts as false, so a popup without rewards is followed by the recall in FinishClosePhase.
    m_recallOnRewardsCollected = false;
    const AwardedItems* rewards = StoredRewards();
    if (rewards != nullptr && !rewards->empty())
    {
        Protos::Rpc::RewardBoxResultsProto box;
        // A copy, because m_rewards is cleared further down while the box travels with the event.
        box.Reward = *rewards;
        // Sent before the sequence is started, so the rewards are already cached when the reward
        // display opens.
        Core::StaticCh<Elements::EvtCacheSimpleReward>::Send(
            Elements::EvtCacheSimpleReward(Protos::Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD, std::move(box), true));
        Framework::IPopupManager& popups = Core::Singleton<Framework::IPopupManager>::Require();
        // Set first: the overview may end the sequence within the call.
        m_recallOnRewardsCollected = true;
        popups.StartRewardSequence(Framework::RewardDisplayType::SIMPLE);
        // Three outcomes are possible. If the sequence stays open, the flag stays set and
        // OnRewardsCollected recalls later. If it ended within the call, OnRewardsCollected has
        // cleared the flag already. If it was refused, the flag is cleared here. In the last two
        // cases the next frame does the recall.
        if (!popups.RewardSequenceOpen())
            m_recallOnRewardsCollected = false; // refused, or already over: recall as without rewards
    }
    m_rewards.reset();
    m_root->SetActive(false, false);
    // Step usually left the update loop once the popup was shown, so it has to be registered again
    // to finish the close.
    StartFrames();
}

// Last stage, one frame after the clean-up. It makes the controller free, goes on with the
// sequence unless a reward display will do that, and reports a finished ally unlock.
void CharacterEventPopupController::FinishClosePhase()
{
    // Cleared before the recall: a popup that starts within it would otherwise be closed by the
    // next Step.
    m_closePending = false;
    // Idle before the recall: the popup manager starts the next popup within it.
    const auto closed = std::move(m_current);
    const bool fromSequence = !m_messageId.empty();
    // Moving out of an optional leaves it filled with a moved-from value, so this reset is what
    // makes the controller free.
    m_current.reset();
    m_messageId.clear();
    m_popupKind.clear();
    // A popup shown without a message is no step of the sequence: there is nothing to go on with.
    if (!m_recallOnRewardsCollected && fromSequence)
        RecallPopupSequence();
    // Reads the moved-out event, since after the recall m_current may belong to the next popup.
    // Unlocks shown without a message fire the trigger as well.
    if (closed && closed->CharacterType == CharacterEventData::Character::Ally &&
        closed->EventType == CharacterEventData::Event::Unlock)
    {
        Protos::Common::TriggerProto trigger;
        trigger.MutableOnCharacterUnlockEnd().RefCiCharacter = closed->CharId;
        Core::Singleton<State::Rules::ITriggerManager>::Require().ActivateTrigger(trigger);
    }
}

// Tells two cases apart. With the flag set, the rewards are those this controller handed on, and
// the sequence goes on from here or from the pending frame. Without it, the event matters only
// while this popup is on screen.
void CharacterEventPopupController::OnRewardsCollected()
{
    if (m_recallOnRewardsCollected)
    {
        // Cleared before the recall, because the next popup may start within it and needs the flag
        // at rest.
        m_recallOnRewardsCollected = false;
        // Ended within its own start, before the close phase's frame: that frame recalls, once.
        if (!m_closePending)
            RecallPopupSequence();
        return;
    }
    if (m_screenVisible)
        RecallPopupSequence();
}

// The second name parameter is set from the current text on hiding as well as on showing, so it
// follows the label at each call.
void CharacterEventPopupController::SetBadgeVisible(bool visible)
{
    m_badgeAnimator->SetBool(m_visibleHash, visible);
    m_badgeAnimator->SetBool(m_secondaryNameHash, !m_secondaryName->Data()._text.empty());
}

// May be called at any stage: the flag keeps Step from being registered twice. The update loop is
// required here, since without it a popup would stay in its first stage.
void CharacterEventPopupController::StartFrames()
{
    if (m_framesRegistered)
        return;
    Core::Singleton<Core::IUpdateManager>::Require().Add(
        Core::UpdateFunc::Of<&CharacterEventPopupController::Step>(*this));
    m_framesRegistered = true;
}

// Does at most one stage a frame, with closing first. When the loads finish quickly, the first
// frame fills the screen, the second sees both loads done and the third shows the popup. The extra
// frame lies between the end of the loads and the display.
Core::RepeatCall CharacterEventPopupController::Step(float deltaTime)
{
    if (m_closePending)
        FinishClosePhase();
    else if (m_setUpPending)
    {
        m_setUpPending = false;
        FinishSetUp();
    }
    else if (m_displayPending)
    {
        // Counts from the frame after the set-up. With a time-out of 2 s and frames of 0.5 s, the
        // fourth waiting frame gives up. Loads are tested before the time, so those done by that
        // very frame still count.
        m_waitedSeconds += deltaTime;
        if (m_readyFrameWaited)
            ShowScreen();
        else if (m_characterLoaded && m_factionIconLoaded)
            m_readyFrameWaited = true;
        else if (m_waitedSeconds >= m_loadTimeoutSeconds)
        {
            Log().Error("{0}: model or icon not loaded after {1} s; the popup shows without them", m_popupKind,
                        m_loadTimeoutSeconds);
            // An icon that never came shows no missing-picture mark in its place.
            if (!m_factionIconLoaded)
                m_factionIcon->SetActive(false);
            // An icon that arrives after this sets its flag but does not switch the image back on.
            ShowScreen();
        }
    }
    // Asked after the stage has run, because FinishClosePhase may have started the next popup. Its
    // StartFrames found the registration still in place, so this same callback has to carry on.
    if (m_closePending || m_setUpPending || m_displayPending)
        return Core::RepeatCall::Again;
    // Cleared together with Done, so that the next StartFrames registers again.
    m_framesRegistered = false;
    return Core::RepeatCall::Done;
}

} // namespace Ruvadi::UI::Screens
