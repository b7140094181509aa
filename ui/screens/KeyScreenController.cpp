/*
 * Drives the key panel from three sources: the tracker reply, the frame loop and the player's
 * input. The reply runs OnFirstUpdate, which registers Countdown; from then on each frame advances
 * the timer and refreshes the figures when it reports a change. EvtOpenKeyCollect shows the panel
 * through OnOpen, and the buttons and the back key all leave through Close, which announces the
 * end with EvtCloseKeyCollect. The map indicators are kept current even while the panel is hidden,
 * but the frame loop touches the panel's own texts only while m_main is visible.
 */
#include "ui/screens/KeyScreenController.h"

#include "boot/services/EvtSystemBackPressed.h"
#include "core/IUpdateManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/UpdateFunc.h"
#include "core/constants/UIScreenConst.h"
#include "state/api/EvtCloseKeyCollect.h"
#include "state/api/EvtOpenKeyCollect.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/controls/UIScreenHelper.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

namespace Elements = Framework;
using Core::Constants::UIScreenConst;

std::shared_ptr<Elements::RectElement> Rect(const char* id, bool active)
{
    return Elements::MakeElement<Elements::RectElement>(std::string(id), std::string(KeyScreenController::kId), active);
}

std::shared_ptr<Elements::TextElement> Text(const char* id)
{
    return Elements::MakeElement<Elements::TextElement>(std::string(id), std::string(KeyScreenController::kId),
                                                        std::string());
}

std::shared_ptr<Elements::ButtonElement> Button(const char* id, std::function<void()> onClick)
{
    return Elements::MakeElement<Elements::ButtonElement>(std::string(id), std::string(KeyScreenController::kId),
                                                          std::string(), std::string(), std::move(onClick),
                                                          Elements::TextReferenceList());
}

// Takes the context by value so that a caller can move its map in; a screen that needs no context
// gets an empty map.
void PushScreen(std::string_view screenId, Elements::UIScreenData::ContextMap context)
{
    Core::Singleton<Elements::IUIManager>::Require().Push(std::make_shared<Elements::UIScreenData>(
        std::string(screenId), std::move(context), true, std::nullopt, false, std::string()));
}

} // namespace

// The indicators start as they would look for zero waiting keys, unavailable shown and available
// hidden, and stay so until the tracker reply brings a real count. m_self is made in the
// initializer list because the request at the end of the body already needs it.
KeyScreenController::KeyScreenController()
    : BaseController(kId), m_keysAvailable(Rect("map_keys_available_rect", false)),
      m_keysUnavailable(Rect("map_keys_unavailable_rect", true)), m_timer(Text("txt_timer")),
      m_keyCount(Text("txt_key_count")), m_keyCurrent(Text("txt_key_current")), m_keyCapacity(Text("txt_key_capacity")),
      m_almostFullText(Text("txt_keys_almost_full")), m_main(Rect("rect_main", false)),
      m_keysFull(Rect("rect_keys_full", false)), m_keysAlmostFull(Rect("rect_keys_almost_full", false)),
      m_briefcases(Button("btn_briefcases", [this] { OnBriefcases(); })),
      m_store(Button("btn_store", [this] { OnStore(); })), m_collect(Button("btn_collect", [this] { OnCollect(); })),
      m_back(Button("btn_back", [this] { Close(); })), m_self(std::make_shared<KeyScreenController*>(this))
{
    m_subscriptions =
        Core::StaticCh<State::EvtOpenKeyCollect>::Subscribe([this](const State::EvtOpenKeyCollect&) { OnOpen(); });
    // Added with Move because a second assignment would replace the list that holds the open
    // subscription.
    m_subscriptions.Move(Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Subscribe(
        [this](const Boot::Services::EvtSystemBackPressed&)
        {
            // The back key is heard for the controller's whole life. Without this test a press
            // while the panel is closed would still send EvtCloseKeyCollect.
            if (m_screenVisible)
                Close();
        }));
    m_keyManager = &Core::Singleton<State::IKeyManager>::Require();
    // The countdown is built on the key manager, so the manager has to be fetched first.
    m_countdown = std::make_unique<State::FreeKeyCountdown>(*m_keyManager);
    // The reply may come after this controller is disposed. The callback therefore holds only a
    // weak pointer to m_self, and once Dispose has reset that, lock() returns null and the reply
    // is ignored.
    const std::weak_ptr<KeyScreenController*> self = m_self;
    m_keyManager->UpdateAllFreeKeysTrackers(
        [self](const auto&)
        {
            if (const auto alive = self.lock())
                (*alive)->OnFirstUpdate();
        },
        {});
}

KeyScreenController::~KeyScreenController()
{
    Dispose();
}

Framework::FieldElementList KeyScreenController::FieldElements() const
{
    return {m_keysAvailable, m_keysUnavailable, m_timer,   m_keyCount, m_keyCurrent,
            m_keyCapacity,   m_almostFullText,  m_main,    m_keysFull, m_keysAlmostFull,
            m_briefcases,    m_store,           m_collect, m_back};
}

// May run twice, once by hand and again from the destructor: the registered flag keeps the second
// run from removing the countdown again.
void KeyScreenController::Dispose()
{
    if (m_countdownRegistered)
    {
        if (auto* loop = Core::Singleton<Core::IUpdateManager>::Get()) // Get: the run's end may empty it first
            loop->Remove(Core::UpdateFunc::Of<&KeyScreenController::Countdown>(*this));
        m_countdownRegistered = false;
    }
    m_subscriptions.Dispose();
    // Expires the weak pointers held by replies still under way, so they no longer reach this
    // object.
    m_self.reset();
}

std::chrono::milliseconds KeyScreenController::TimeUntilNextKey() const
{
    return m_countdown->TimeUntilNextKey();
}

// Runs when the tracker update succeeds. It fills the map indicators and restarts the countdown
// before the first frame can advance it.
void KeyScreenController::OnFirstUpdate()
{
    const auto waiting = m_keyManager->GetNumFreeKeysAvailable();
    UpdateKeyButtonState(waiting);
    m_countdown->Restart();
    // A further reply refreshes the figures but must not add a second frame entry, which would
    // advance the countdown twice per frame.
    if (m_countdownRegistered)
        return;
    Core::Singleton<Core::IUpdateManager>::Require().Add(Core::UpdateFunc::Of<&KeyScreenController::Countdown>(*this));
    m_countdownRegistered = true;
}

// Returns Again on every path, so it stays in the frame loop until Dispose removes it.
Core::RepeatCall KeyScreenController::Countdown(float deltaTime)
{
    // The waiting count is read again only when Advance returns true; on other frames just the
    // timer text can change.
    if (m_countdown->Advance(State::FreeKeyCountdown::FrameMillis(deltaTime)))
    {
        const auto waiting = m_keyManager->GetNumFreeKeysAvailable();
        UpdateKeyButtonState(waiting);
        if (m_main->Visible())
            UpdateCurrentKeysAndCollectState(waiting);
    }
    // The timer text is written here and not in OnOpen, so a newly opened panel gets its current
    // time on the next frame of a running countdown.
    if (m_main->Visible())
        m_timer->SetText(State::FormatKeyTimer(m_countdown->TimeUntilNextKey()), {});
    return Core::RepeatCall::Again;
}

// For whole numbers the two tests are exact opposites, so one indicator is on and the other off.
// With waiting 0 the unavailable one shows and the count reads "0"; with 3 the available one shows
// and the count reads "3".
void KeyScreenController::UpdateKeyButtonState(std::int32_t waiting)
{
    m_keysAvailable->SetActive(waiting > 0, false);
    m_keysUnavailable->SetActive(waiting < 1, false);
    m_keyCount->SetText(std::to_string(waiting), {});
}

// Takes one snapshot from ReadKeyVault and draws everything from it, so the texts, the warnings
// and the collect button agree with each other.
void KeyScreenController::UpdateCurrentKeysAndCollectState(std::int32_t waiting)
{
    const auto vault = State::ReadKeyVault(waiting);
    m_keyCurrent->SetText(vault.CurrentText, {});
    m_keyCapacity->SetText(vault.CapacityText, {});
    m_keysFull->SetActive(vault.Full, false);
    m_keysAlmostFull->SetActive(vault.AlmostFull, false);
    // The warning text is set only when its rect is shown; otherwise it keeps its last number,
    // unseen. With RoomLeft 2 the text key gets one Number token holding "2".
    if (vault.AlmostFull)
        m_almostFullText->SetText(
            kAlmostFullTextKey,
            std::make_shared<const std::vector<Framework::TextReference>>(std::vector<Framework::TextReference>{
                Framework::TextReference(Framework::TokenTypeEnum::Number, std::to_string(vault.RoomLeft))}));
    m_collect->SetInteractable(vault.CanCollect);
}

void KeyScreenController::OnOpen()
{
    m_screenVisible = true;
    m_main->SetActive(true, false);
    // The frame loop skips these figures while the panel is hidden, so they are read afresh on
    // opening.
    UpdateCurrentKeysAndCollectState(m_keyManager->GetNumFreeKeysAvailable());
}

// The shared way out for the back button, the back key and the other three buttons. The flag is
// cleared and the panel hidden before the event goes out, so a listener that asks ScreenVisible
// gets false.
void KeyScreenController::Close()
{
    m_screenVisible = false;
    if (m_main->Visible())
        m_main->SetActive(false, false);
    Core::StaticCh<State::EvtCloseKeyCollect>::Send(State::EvtCloseKeyCollect{});
}

void KeyScreenController::OnCollect()
{
    // The same weak way back as in the constructor: the reply can arrive after the panel has
    // closed or the controller has been disposed.
    const std::weak_ptr<KeyScreenController*> self = m_self;
    m_keyManager->CollectFreeKeysByTrackerId(State::KeyManager::kTrackerId,
                                             [self](const auto&)
                                             {
                                                 const auto alive = self.lock();
                                                 if (!alive)
                                                     return;
                                                 auto& controller = **alive;
                                                 // The count is read again when the reply arrives,
                                                 // since the value from before the collection is out
                                                 // of date.
                                                 const auto waiting =
                                                     controller.m_keyManager->GetNumFreeKeysAvailable();
                                                 // Both sets of figures are redrawn without a
                                                 // visibility test, because the panel may be closed
                                                 // or open again by the time the reply comes.
                                                 controller.UpdateKeyButtonState(waiting);
                                                 controller.UpdateCurrentKeysAndCollectState(waiting);
                                             },
                                             {});
    Close(); // at once, without waiting for the reply
}

void KeyScreenController::OnBriefcases()
{
    // The panel closes first, so EvtCloseKeyCollect is sent before the next screen is pushed.
    Close();
    PushScreen(UIScreenConst::VaultId, {});
}

void KeyScreenController::OnStore()
{
    Close();
    // The store screen is told where to open through one context entry: a location message with
    // its main store flag set, wrapped by UIScreenHelper and filed under StoreLocationFeature.
    Protos::Gmt::StoreLocationFeatureProto mainStore;
    mainStore.SetMainStore(true);
    Elements::UIScreenData::ContextMap context;
    context.emplace(std::string(UIScreenConst::StoreLocationFeature),
                    Framework::UIScreenHelper::GetStoreLocationScreenUIContextualData(std::move(mainStore)));
    PushScreen(UIScreenConst::StoreId, std::move(context));
}

} // namespace Ruvadi::UI::Screens
