/*
 * Opens the store screen once the landing is quiet and plays a list of steps on it, each an info
 * popup or a slot purchase, by pressing the screen's own buttons. LateUpdate opens the store and
 * waits for it to populate, then for each step starts it, waits for its answer and lets its
 * presentation settle. The population observer and the slot-purchased channel only set flags,
 * m_populated and m_answered, which the phases read. m_next moves on after settling, so all log
 * lines of a step can still read it. Presses due later are kept as frame numbers, 0 meaning none.
 */
#include "roads/economy/StoreRoad.h"

#include "app/common/AppLog.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/constants/UIScreenConst.h"
#include "economy/store/StoreController.h"
#include "economy/store/StorePopups.h"
#include "economy/store/StoreSimpleCostSubController.h"
#include "economy/store/StoreSlotLocationSubController.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "protocol/world/Ui.msg.h"
#include "roads/base/RewardsLine.h"
#include "roads/map/MapTapRoad.h"
#include "state/api/EvtSlotPurchased.h"
#include "state/api/IClockManager.h"
#include "state/api/IInventoryManager.h"
#include "ui/framework/api/IPopupManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/controls/UIScreenHelper.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/RewardOverviewController.h"

#include <memory>
#include <span>
#include <vector>

namespace Ruvadi::App
{
namespace
{

namespace Store = Economy::Store;
using Core::Constants::UIScreenConst;

constexpr const char* kObjectName = "[store-road]";

UI::Framework::IUIManager* Ui()
{
    return Core::Singleton<UI::Framework::IUIManager>::Get(); // Get: a failed boot has none
}

// Null without a UI manager or when the id gives no StoreController. It is looked up again for
// each use, as the answer can change between frames.
Store::StoreController* Controller()
{
    auto* ui = Ui();
    return ui != nullptr ? dynamic_cast<Store::StoreController*>(ui->GetController(Store::StoreController::kId))
                         : nullptr;
}

// Reports the click to the element itself, with no screen position involved. StartCurrent relies
// on the effect being immediate: it tests the popup's visibility right after the press.
void Press(UI::Framework::ButtonElement& button)
{
    button.OnInteraction(button.FullId(), UI::Framework::InteractionType::Click);
}

// Each state other than IDLE counts as running; without a popup manager nothing does.
bool PresentationRunning()
{
    const auto* popups = Core::Singleton<UI::Framework::IPopupManager>::Get(); // Get: a run without popups
    return popups != nullptr && popups->GetPopupState() != UI::Framework::PopupState::IDLE;
}

std::string ContextName(Store::StoreContext context)
{
    switch (context)
    {
    case Store::StoreContext::CoreShop:
        return "CoreShop";
    case Store::StoreContext::OldShop:
        return "OldShop";
    case Store::StoreContext::HardCurrency:
        return "HardCurrency";
    case Store::StoreContext::Unset:
        // Leaves the switch for the return below, which also serves a value outside the
        // enumerators.
        break;
    }
    return "Unset";
}

// hh:mm:ss until resetMs on the client's clock; 00:00:00 once it has passed.
std::string TimeLeft(std::int64_t resetMs)
{
    const auto* clock = Core::Singleton<State::IClockManager>::Get(); // Get: a failed boot has none
    const std::int64_t now = clock != nullptr ? static_cast<std::int64_t>(clock->GetNowUtcInMilliseconds()) : 0;
    const std::int64_t seconds = resetMs > now ? (resetMs - now) / 1000 : 0;
    // With 45,296 seconds left, 45296 / 3600 gives 12, 754 % 60 gives 34 and 45296 % 60 gives 56,
    // so the text is 12:34:56. Hours do not wrap into days: two days read 48:00:00.
    return Core::Format(
        "{0}:{1}:{2}", seconds / 3600 < 10 ? "0" + std::to_string(seconds / 3600) : std::to_string(seconds / 3600),
        (seconds / 60) % 60 < 10 ? "0" + std::to_string((seconds / 60) % 60) : std::to_string((seconds / 60) % 60),
        seconds % 60 < 10 ? "0" + std::to_string(seconds % 60) : std::to_string(seconds % 60));
}

// The result still belongs to the store's tab; use it within the same call and do not keep it.
Store::StoreSlotLocationSubController* LocationOf(const Store::StoreController& store, const std::string& id)
{
    for (const auto& location : store.CoreTab().Locations())
        if (location->LocationId() == id)
            return location.get();
    return nullptr;
}

// A slot counts only under the step's location. If a matching location lacks the slot, the search
// goes on through the rest, and null means no match at all.
Store::StoreSlotSubController* SlotOf(const Store::StoreController& store, const AppOptions::StoreStep& step)
{
    for (const auto& location : store.CoreTab().Locations())
        if (location->LocationId() == step.Location)
            for (const auto& slot : location->Slots())
                if (slot->Slot().RefPsspSlot == step.Slot)
                    return slot.get();
    return nullptr;
}

// One of the reward overview's own buttons, pressed as its control reports a press: the overview of a purchase can
// lie under the store's canvas, where a tap does not reach it. False when there is none to press.
bool PressRewardOverviewButton(std::string_view element)
{
    auto* ui = Ui();
    auto* overview = ui != nullptr ? ui->GetController(UI::Screens::RewardOverviewController::ControllerId) : nullptr;
    if (overview == nullptr)
        return false;
    const auto found = overview->Elements().find(element);
    // The emptiness test guards the back() below, which needs at least one element.
    if (found == overview->Elements().end() || found->second.empty())
        return false;
    // One name can hold several elements; the last is taken, and only if it is a button.
    auto* button = dynamic_cast<UI::Framework::ButtonElement*>(found->second.back().get());
    if (button == nullptr)
        return false;
    Press(*button);
    return true;
}

// "[Credits 120, ...]": how many of each vault item the player holds now.
std::string HeldText(const std::vector<std::string>& items)
{
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // Get: none before the login
    std::string text;
    for (const auto& item : items)
    {
        // An item the player does not hold prints as 0, so each item asked for keeps its place and
        // the texts before and after a purchase line up.
        const auto* held = inventory != nullptr ? inventory->Get<Protos::Inventory::PlayerVaultItem>(item) : nullptr;
        text += Core::Format("{0}{1} {2}", text.empty() ? "" : ", ", item, held != nullptr ? held->Quantity : 0);
    }
    return "[" + text + "]";
}

} // namespace

// The request is separate from the list: without steps the road still opens and prints the store,
// then finishes when StartStep finds nothing to do.
void StoreRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (!options.StoreRequested)
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<StoreRoad>();
    road.m_steps = options.Store;
}

// The channel subscription and the population observer both hold this road, so both are released
// here; the controller may already be gone.
void StoreRoad::OnDestroy()
{
    m_subscriptions.Dispose();
    if (auto* store = Controller())
        store->SetPopulationObserver({});
}

// Called from the population observer, so a store that populates again prints its whole state
// again.
void StoreRoad::PrintScreen() const
{
    const auto* store = Controller();
    if (store == nullptr)
        return;
    const auto& locations = store->CoreTab().Locations();
    AppLog().Info("store: tab {0}, {1} locations", ContextName(store->DisplayedContext()), locations.size());
    for (const auto& location : locations)
    {
        std::string slots;
        for (const auto& slot : location->Slots())
        {
            if (!slots.empty())
                slots += ", ";
            slots += slot->Describe();
        }
        const auto& record = location->Record();
        // Only a location with an interval tracker gets the reset time; for the others the suffix
        // is empty.
        const std::string resets =
            record.IntervalTracker.HasValue() ? ", resets in " + TimeLeft(record.IntervalTracker->ResetTime) : "";
        AppLog().Info("store location {0}: [{1}]{2}", location->LocationId(), slots, resets);
    }
}

// Starts step m_next. False means it could not start, with reason filled for LateUpdate to finish
// the road with. True means that the info popup is open with its close scheduled, that the
// confirmation is open with its press scheduled, or that a disabled slot was answered at once.
bool StoreRoad::StartCurrent(std::string& reason)
{
    const auto& step = m_steps[m_next];
    auto* store = Controller();
    if (store == nullptr)
    {
        reason = "no store controller";
        return false;
    }
    if (step.Info)
    {
        auto* location = LocationOf(*store, step.Location);
        if (location == nullptr)
        {
            reason = Core::Format("the store shows no location {0}", step.Location);
            return false;
        }
        // Cleared before the press, or the previous step's answer would end this one at once.
        m_answered = false;
        Press(location->InfoButton());
        const auto& info = store->InfoPopUp();
        if (!info.PopUpRect().Visible())
        {
            reason = Core::Format("the info popup of {0} did not open", step.Location);
            return false;
        }
        AppLog().Info("store info {0}: header \"{1}\", body \"{2}\"", step.Location, info.HeaderText().Data()._text,
                      info.BodyText().Data()._text);
        // The popup stays up for kSettleFrames; WaitForAnswer then presses its close button.
        m_infoCloseAtFrame = GetRuntime().FrameCount() + kSettleFrames;
        return true;
    }
    auto* slot = SlotOf(*store, step);
    if (slot == nullptr)
    {
        reason = Core::Format("the store shows no slot {0}/{1}", step.Location, step.Slot);
        return false;
    }
    m_answered = false;
    // A disabled button is a valid outcome and not a failure. m_costItems stays empty on this
    // path, so Settle prints no balance line for the step.
    if (!slot->PurchaseButton().Data()._isInteractable)
    {
        AppLog().Info("store slot {0}/{1}: purchase disabled, nothing sent", step.Location, step.Slot);
        m_answered = true;
        return true;
    }
    Press(slot->PurchaseButton());
    auto& popup = store->ConfirmationPopUp();
    if (!popup.PopUpRect().Visible())
    {
        reason = Core::Format("the confirmation for {0}/{1} did not open", step.Location, step.Slot);
        return false;
    }
    // Asked only for more than one, as a single purchase presses no quantity button.
    if (step.Quantity > 1 && !popup.CostView().QuantityRect().Visible())
    {
        reason = Core::Format("{0}/{1} offers no quantity", step.Location, step.Slot);
        return false;
    }
    // The count is taken to open at 1, so a quantity of 3 needs two presses. The comparison below
    // then catches a count that stopped short, before anything is bought.
    for (int i = 1; i < step.Quantity; ++i)
        Press(popup.CostView().IncreaseButton());
    if (popup.CostView().GetCurrentQuantity() != step.Quantity)
    {
        reason = Core::Format("{0}/{1} cannot be bought {2} times", step.Location, step.Slot, step.Quantity);
        return false;
    }
    // Taken before the confirm press: Settle prints these held amounts beside those it reads after
    // the purchase.
    m_costItems = slot->GetCurrencies();
    m_heldBefore = HeldText(m_costItems);
    // The player reads the confirmation before buying (a picture taken on this line shows it).
    AppLog().Info("store confirmation {0}/{1} x{2}", step.Location, step.Slot, popup.CostView().GetCurrentQuantity());
    m_confirmAtFrame = GetRuntime().FrameCount() + kSettleFrames;
    return true;
}

void StoreRoad::LateUpdate()
{
    if (Finished())
        return;
    auto& runtime = GetRuntime();
    const std::int64_t frame = runtime.FrameCount();
    switch (m_phase)
    {
    // The order of the tests counts: the two closing helpers are reached only once the landing has
    // settled and no fight holds the screens. Each obstacle ends this frame's work, and all are
    // asked again on the next.
    case Phase::WaitForLanding:
    {
        // A fight started at the landing holds the screens until it ends: the store's would replace the fight's.
        if (!LandedAndSettled(kSettleFrames) || FightHoldsTheScreens() || CloseThePopupInTheWay() ||
            PresentationRunning())
            return;
        if (MapTapRoad::CloseInTheWay(runtime, m_promptSettlesAt))
            return;
        auto* store = Controller();
        auto* ui = Ui();
        if (store == nullptr || ui == nullptr)
        {
            Finish("no store screen");
            return;
        }
        // Observer and subscription are in place before the Push below, so a store that populates
        // during the call is not missed.
        store->SetPopulationObserver(
            [this]
            {
                m_populated = true;
                PrintScreen();
            });
        m_subscriptions = Core::StaticCh<State::EvtSlotPurchased>::Subscribe(
            [this](const State::EvtSlotPurchased& event)
            {
                // Only an answer to the step under way counts; an event in another phase would be
                // printed against the wrong step. The bounds test also guards the read of m_steps
                // below.
                if (Finished() || m_phase != Phase::WaitForAnswer || m_next >= m_steps.size())
                    return;
                const auto& step = m_steps[m_next];
                AppLog().Info("store purchase {0}/{1} x{2} -> {3}", step.Location, step.Slot, step.Quantity,
                              event.Error.value_or("SUCCESS"));
                if (!event.Error)
                    AppLog().Info("{0}", RewardsLine::Of(std::span(&event.Rewards, 1)));
                // Set with or without an error: a refused purchase is an answer too, and the list
                // goes on.
                m_answered = true;
            });
        // The screen's context carries this feature, marked as the main store.
        Protos::Gmt::StoreLocationFeatureProto main;
        main.SetMainStore(true);
        UI::Framework::UIScreenData::ContextMap data;
        data.emplace(std::string(UIScreenConst::StoreLocationFeature),
                     UI::Framework::UIScreenHelper::GetStoreLocationScreenUIContextualData(main));
        ui->Push(std::make_shared<UI::Framework::UIScreenData>(std::string(UIScreenConst::StoreId), std::move(data),
                                                               true, std::nullopt, false, std::string()));
        m_phase = Phase::WaitForStore;
        m_phaseFrame = frame;
        return;
    }
    case Phase::WaitForStore:
        // The flag may already be set when this phase begins, if the store populated during the
        // Push.
        if (m_populated)
        {
            m_phase = Phase::Opened;
            m_phaseFrame = frame;
        }
        else if (frame > m_phaseFrame + kGiveUpAfterFrames)
            Finish("the store did not populate");
        return;
    // Asks for an unbroken quiet stretch: a presentation or a prompt in the way moves m_phaseFrame
    // up to the current frame, and the count of kOpenedFrames starts over.
    case Phase::Opened:
        if (PresentationRunning() || MapTapRoad::CloseInTheWay(runtime, m_promptSettlesAt))
            m_phaseFrame = frame;
        else if (frame > m_phaseFrame + kOpenedFrames)
            m_phase = Phase::StartStep;
        return;
    case Phase::StartStep:
    {
        if (m_next >= m_steps.size())
        {
            Finish();
            return;
        }
        // PresentationRunning is left out of these tests on purpose of the flow: Settle may go on
        // with a reward overview still open, and waiting for it here would hold up the list.
        if (FightHoldsTheScreens() || CloseThePopupInTheWay() || MapTapRoad::CloseInTheWay(runtime, m_promptSettlesAt))
            return;
        m_phase = Phase::WaitForAnswer;
        // The answer limit counts from here, so it includes the frames the confirmation stays up
        // before it is pressed.
        m_phaseFrame = frame;
        std::string reason;
        if (!StartCurrent(reason))
            Finish(reason);
        return;
    }
    case Phase::WaitForAnswer:
        // Reset to 0 before the press, so the confirm button is pressed once per purchase.
        if (m_confirmAtFrame != 0 && frame >= m_confirmAtFrame)
        {
            m_confirmAtFrame = 0;
            if (auto* store = Controller())
                Press(store->ConfirmationPopUp().ConfirmButton());
        }
        // An info step has no event to wait for; the closing of its popup is its answer.
        if (m_infoCloseAtFrame != 0 && frame >= m_infoCloseAtFrame)
        {
            m_infoCloseAtFrame = 0;
            auto* store = Controller();
            if (store == nullptr)
            {
                Finish("no store controller");
                return;
            }
            Press(store->InfoPopUp().CloseButton());
            if (store->InfoPopUp().PopUpRect().Visible())
            {
                Finish(Core::Format("the info popup of {0} did not close", m_steps[m_next].Location));
                return;
            }
            AppLog().Info("store info {0}: closed", m_steps[m_next].Location);
            m_answered = true;
        }
        if (m_answered)
        {
            // The confirmation stays open after its outcome: the player closes it.
            if (auto* store = Controller(); store != nullptr && store->ConfirmationPopUp().PopUpRect().Visible())
                Press(store->ConfirmationPopUp().CloseButton());
            m_phase = Phase::Settle;
            m_phaseFrame = frame;
            // Two clocks start together: m_phaseFrame is moved forward while something still runs,
            // whereas m_settleStart stays put and bounds the whole phase.
            m_settleStart = frame;
            m_overviewPresses = 0;
        }
        else if (frame > m_phaseFrame + kGiveUpAfterFrames)
            Finish(Core::Format("step {0} got no answer", m_next + 1));
        return;
    case Phase::Settle:
        // Tested first, so that the restarts below cannot keep the phase alive for ever. In the
        // reason, -1 stands for no popup manager.
        if (frame > m_settleStart + kGiveUpAfterFrames)
        {
            const auto* popups = Core::Singleton<UI::Framework::IPopupManager>::Get(); // Get: a run without popups
            Finish(Core::Format("what step {0} started did not end (popup state {1}, screen {2})", m_next + 1,
                                popups != nullptr ? static_cast<int>(popups->GetPopupState()) : -1,
                                Ui() != nullptr && Ui()->CurrScreen() ? Ui()->CurrScreen()->ScreenId() : "none"));
            return;
        }
        // The branches go from waiting to acting: a prompt or a young presentation restarts the
        // quiet count, then up to two presses try to close the overview, then a last wait of
        // kOverviewTapFrames passes before the warning.
        if (MapTapRoad::CloseInTheWay(runtime, m_promptSettlesAt))
            m_phaseFrame = frame;
        else if (PresentationRunning() && frame <= m_settleStart + kOverviewTapFrames)
            m_phaseFrame = frame;
        else if (PresentationRunning() && m_overviewPresses < 2)
        {
            // The overview's close, then (a purchase of beacons) its open-later, as the player would.
            const char* button = m_overviewPresses == 0 ? "btn_close_reward" : "sub_beacon_reward.btn_open_later";
            // Counted even if no button is found, so each of the two gets one try per step.
            ++m_overviewPresses;
            m_phaseFrame = frame;
            if (PressRewardOverviewButton(button))
                AppLog().Info("store: the purchase's reward overview pressed {0}", button);
        }
        else if (PresentationRunning() && frame <= m_phaseFrame + kOverviewTapFrames)
            return;
        else if (PresentationRunning() && !m_overviewWarned)
        {
            // The overview of a purchase can lie under the store's canvas and stay open: the purchases go on.
            m_overviewWarned = true;
            // Given once per road, as the flag is not reset. Once it is set, a presentation that
            // stays open falls through to the quiet count below and no longer blocks the steps.
            AppLog().Warning("store: the reward overview stays open (popup state REWARD); the purchases go on");
            m_phaseFrame = frame;
        }
        else if (frame > m_phaseFrame + kSettleFrames)
        {
            // The purchase's inventory change has come with its presentation: what it cost is held no more.
            if (!m_costItems.empty())
                AppLog().Info("store purchase {0}/{1} x{2}: balances {3} -> {4}", m_steps[m_next].Location,
                              m_steps[m_next].Slot, m_steps[m_next].Quantity, m_heldBefore, HeldText(m_costItems));
            // Emptied so that an info step or a disabled slot coming next does not print this
            // purchase's balances again.
            m_costItems.clear();
            ++m_next;
            m_phase = Phase::StartStep;
        }
        return;
    }
}

} // namespace Ruvadi::App
