/*
 * Plays the requested vault steps through the screens' own buttons, as a state machine that
 * LateUpdate moves along frame by frame. Attach copies the steps; once the hub has settled,
 * Subscribe installs the callbacks that report results, and the bag button is pressed.
 * StartCurrent then starts the step at m_next, the callbacks log the outcome and set m_answered,
 * and LateUpdate reads that flag to settle and go on. Answers count only in Phase::WaitForAnswer,
 * so that phase has to be set before a step presses anything that can answer at once.
 */
#include "roads/economy/VaultRoad.h"

#include "app/common/AppLog.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/constants/UIScreenConst.h"
#include "economy/api/BeaconHelper.h"
#include "economy/packopening/PackOpeningCutsceneHelper.h"
#include "economy/vault/ConsumableItemSubController.h"
#include "economy/vault/ConsumablesController.h"
#include "economy/vault/VaultController.h"
#include "economy/vault/VaultItemSubController.h"
#include "economy/vault/VaultListing.h"
#include "economy/vault/VaultOverflowPopupController.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "map/screens/UniversalHubController.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "roads/base/KnownNames.h"
#include "roads/base/RewardsLine.h"
#include "roads/map/MapTapRoad.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IVaultManager.h"
#include "ui/framework/api/EvtCacheSimpleReward.h"
#include "ui/framework/api/EvtConsumablePopupClose.h"
#include "ui/framework/api/EvtConsumablePopupOpen.h"
#include "ui/framework/api/EvtConsumableUsed.h"
#include "ui/framework/api/EvtVaultExpansionPopup.h"
#include "ui/framework/api/IPopupManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/SliderElement.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::App
{
namespace
{

namespace Vault = Economy::Vault;
using Step = AppOptions::VaultStep;
using Core::Constants::UIScreenConst;

constexpr const char* kObjectName = "[vault-road]";
constexpr const char* kBagButton = "hub_bag_btn";

UI::Framework::IUIManager* Ui()
{
    return Core::Singleton<UI::Framework::IUIManager>::Get(); // Get: a failed boot has none
}

// Looks the controller up afresh on each call instead of keeping a pointer. Null stands alike for
// no UI manager, a null from GetController and a controller of another type, so callers need a
// single check.
template <typename T> T* Controller(std::string_view id)
{
    auto* ui = Ui();
    return ui != nullptr ? dynamic_cast<T*>(ui->GetController(id)) : nullptr;
}

bool CurrentScreenIs(std::string_view id)
{
    const auto* ui = Ui();
    const auto current = ui != nullptr ? ui->CurrScreen() : nullptr;
    return current != nullptr && current->ScreenId() == id;
}

// What the button's control reports on a tap.
void Press(UI::Framework::ButtonElement& button)
{
    button.OnInteraction(button.FullId(), UI::Framework::InteractionType::Click);
}

// Zero means either that the item is not held or that there is no inventory yet; the log lines
// cannot tell the two apart.
std::int32_t Held(const std::string& itemId)
{
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // Get: none before the login
    const auto* held = inventory != nullptr ? inventory->Get<Protos::Inventory::PlayerVaultItem>(itemId) : nullptr;
    return held != nullptr ? held->Quantity : 0;
}

std::string StatusText(const std::optional<Protos::StatusCode>& status)
{
    return status ? Protocol::EnumNameOrNumber(*status) : std::string("no reply");
}

// Pages are searched in index order and the first match wins. The pointer is borrowed from the
// vault's own tile, so use it at once and do not keep it across frames.
Vault::VaultItemSubController* TileOf(const Vault::VaultController& vault, const std::string& itemId)
{
    for (int page = 0; page < Vault::VaultController::TAB_COUNT; ++page)
        for (const auto& tile : vault.PageTiles(page))
            if (tile->ItemId() == itemId)
                return tile.get();
    return nullptr;
}

// The items the vault's pages show a tile of, what a step may name instead of one it shows none of.
std::vector<std::string> TiledItems(const Vault::VaultController& vault)
{
    std::vector<std::string> items;
    for (int page = 0; page < Vault::VaultController::TAB_COUNT; ++page)
        for (const auto& tile : vault.PageTiles(page))
            items.emplace_back(tile->ItemId());
    return items;
}

// Without a popup manager nothing counts as running, so such a run does not wait here. With one,
// every state other than IDLE holds the road back.
bool PresentationRunning()
{
    const auto* popups = Core::Singleton<UI::Framework::IPopupManager>::Get(); // Get: a run without popups
    return popups != nullptr && popups->GetPopupState() != UI::Framework::PopupState::IDLE;
}

} // namespace

void VaultRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (!options.VaultRequested)
        return;
    // The object lives in the persistent scene because the road has to go on running across the
    // change from the hub to the vault. An empty step list is fine: the pages are printed, then
    // the road finishes.
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<VaultRoad>();
    road.m_steps = options.Vault;
}

void VaultRoad::OnDestroy()
{
    // The observers set in Subscribe hold a raw this, so each is replaced by an empty one before
    // the road goes away; a later answer would otherwise call into a destroyed object. The
    // controllers are looked up again, as they may already be gone.
    m_subscriptions.Dispose();
    Economy::PackOpening::PackOpeningCutsceneHelper::SetObserver({});
    if (auto* vault = Controller<Vault::VaultController>(Vault::VaultController::kId))
        vault->SetAnswerObserver({});
    if (auto* popup = Controller<Vault::VaultOverflowPopupController>(Vault::VaultOverflowPopupController::kId))
        popup->SetPurchaseObserver({});
}

void VaultRoad::Subscribe()
{
    // Without a vault controller no observer is set, and StartCurrent then fails the first step
    // with "no vault controller" instead of waiting for an answer.
    if (auto* vault = Controller<Vault::VaultController>(Vault::VaultController::kId))
        vault->SetAnswerObserver(
            [this](const Vault::VaultController::Answer& answer)
            {
                // Drops answers to calls the road is not waiting on, such as one that arrives
                // after the timeout has finished the road.
                if (!WaitingForAnswer())
                    return;
                if (answer.Call == "use")
                    AppLog().Info("vault use {0} -> {1}, {0} now {2}", answer.ItemId, StatusText(answer.Status),
                                  Held(answer.ItemId));
                else if (answer.Call == "discard")
                    AppLog().Info("vault discard {0} x{1} -> {2}, {0} now {3}", answer.ItemId, answer.Quantity,
                                  StatusText(answer.Status), Held(answer.ItemId));
                else if (answer.Quantity < 1 && !answer.Status)
                    AppLog().Info("vault briefcase {0}: none affordable, nothing sent", answer.ItemId);
                else
                {
                    // Reached when something was sent or a status came back. A Quantity of 3
                    // without a status prints "x3 -> no reply"; a Quantity of 0 without a status
                    // took the branch above.
                    AppLog().Info("vault briefcase {0} x{1} -> {2}, {3} reward items", answer.ItemId, answer.Quantity,
                                  StatusText(answer.Status), answer.RewardItems.size());
                    // An empty optional does not compare equal to SUCCESS, so a call without a
                    // reply prints no rewards line.
                    if (answer.Status == Protos::StatusCode::SUCCESS)
                        AppLog().Info("{0}", RewardsLine::Of(answer.RewardItems));
                }
                // A refusal or a missing reply also ends the step: the status is only logged, and
                // the run goes on with the next step.
                Answered();
            });
    if (auto* popup = Controller<Vault::VaultOverflowPopupController>(Vault::VaultOverflowPopupController::kId))
        popup->SetPurchaseObserver(
            [this](const Vault::VaultOverflowPopupController::PurchaseAnswer& answer)
            {
                if (!WaitingForAnswer())
                    return;
                AppLog().Info("vault expansion {0} -> {1}, capacity {2} -> {3}", answer.VaultTypeId,
                              StatusText(answer.Status), answer.CapacityBefore, answer.CapacityAfter);
                // The popup is looked up again inside the callback, so the lambda holds nothing
                // but this and copes with a popup that is gone or already closed.
                if (auto* open =
                        Controller<Vault::VaultOverflowPopupController>(Vault::VaultOverflowPopupController::kId);
                    open != nullptr && open->Showing())
                    Press(open->CloseButton()); // a refusal leaves it open: the player closes it
                Answered();
            });
    // This assignment sets the list and the two subscriptions below are added to it with Move, so
    // it has to stay first; assigned later, it would replace them.
    m_subscriptions = Core::StaticCh<UI::Framework::EvtConsumableUsed>::Subscribe(
        [this](const UI::Framework::EvtConsumableUsed&)
        {
            // The event's content is not read, so the current step's kind decides whether the use
            // belongs to the road.
            if (WaitingForAnswer() && m_next < m_steps.size() && m_steps[m_next].Kind == Step::Action::Heal)
            {
                AppLog().Info("consumable {0} used -> SUCCESS", m_steps[m_next].Id);
                Answered();
            }
        });
    m_subscriptions.Move(Core::StaticCh<UI::Framework::EvtConsumablePopupClose>::Subscribe(
        [this](const UI::Framework::EvtConsumablePopupClose&)
        {
            // The popup may also close after a successful use. The m_answered check keeps that
            // close from printing "not used" after the SUCCESS line; only a close that comes first
            // is reported so. A close during LookAtPopup is ignored here and caught by
            // PressHealTile.
            if (WaitingForAnswer() && !m_answered && m_next < m_steps.size() &&
                m_steps[m_next].Kind == Step::Action::Heal)
            {
                AppLog().Info("consumable {0} used -> not used", m_steps[m_next].Id);
                Answered();
            }
        }));
    // The beacon opening caches its reward once TRIGGER_BEACON has succeeded, before the reveal loads.
    m_subscriptions.Move(Core::StaticCh<UI::Framework::EvtCacheSimpleReward>::Subscribe(
        [this](const UI::Framework::EvtCacheSimpleReward& cached)
        {
            // Only logs and does not call Answered: a beacon step is over when its reveal has
            // finished and the vault is current again, which LateUpdate checks.
            if (WaitingForAnswer() && m_next < m_steps.size() && m_steps[m_next].Kind == Step::Action::Beacon)
            {
                AppLog().Info(
                    "beacon {0}: TRIGGER_BEACON -> SUCCESS, hero {1}", m_steps[m_next].Id,
                    Economy::PackOpening::PackOpeningCutsceneHelper::ExtractHeroIdFromReward(&cached.Rewards));
                AppLog().Info("{0}", RewardsLine::Of(cached.Rewards));
            }
        }));
    // OnFinished only records the hero and a flag. The step is ended from LateUpdate, because the
    // vault may not be the current screen yet when the reveal reports its end.
    Economy::PackOpening::PackOpeningCutsceneHelper::SetObserver(
        {.OnPlay = [](const std::string& hero, std::string_view cutscene, const std::string& environment)
         { AppLog().Info("pack opening {0}: {1} in {2}", hero, cutscene, environment); },
         .OnFinished =
             [this](const std::string& hero)
         {
             m_heroRevealed = hero;
             m_revealFinished = true;
         }});
}

void VaultRoad::PrintPages() const
{
    const auto* vault = Controller<Vault::VaultController>(Vault::VaultController::kId);
    const auto* manager = Core::Singleton<State::IVaultManager>::Get(); // Get: none before the state managers
    for (int page = 0; page < Vault::VaultController::TAB_COUNT; ++page)
    {
        // The same index picks the type from kPages and the tiles from PageTiles, so both must
        // keep the same page order.
        const char* type = Vault::VaultController::kPages[static_cast<std::size_t>(page)].VaultType;
        // A missing controller prints 0 tiles and a missing manager prints a capacity of -1, which
        // keeps an unknown capacity apart from a real 0.
        AppLog().Info("vault page {0}: {1} tiles, {2} of {3}", type,
                      vault != nullptr ? vault->PageTiles(page).size() : 0, Vault::ListVaultType(type).Quantity,
                      manager != nullptr ? manager->GetSoftCapacityOfVaultType(type) : -1);
    }
}

// True means that the step was started, not that it succeeded; the outcome comes through the
// callbacks, possibly before this returns. LateUpdate has already checked that m_next is within
// m_steps.
bool VaultRoad::StartCurrent(std::string& reason)
{
    const Step& step = m_steps[m_next];
    auto* vault = Controller<Vault::VaultController>(Vault::VaultController::kId);
    if (vault == nullptr)
    {
        reason = "no vault controller";
        return false;
    }
    // Cleared before any press, because an answer can arrive inside the press itself. Cleared
    // afterwards, that answer would be lost and the step would run into its timeout.
    m_answered = false;
    switch (step.Kind)
    {
    case Step::Action::Use:
    case Step::Action::Briefcase:
    case Step::Action::Discard:
    {
        // Use, briefcase and discard all start from the item's tile. When there is none, the
        // reason names the items that do have tiles, which helps to correct the step's id.
        auto* tile = TileOf(*vault, step.Id);
        if (tile == nullptr)
        {
            reason = Core::Format("no tile shows {0}; {1}", step.Id, KnownNames("items", TiledItems(*vault)));
            return false;
        }
        if (step.Kind == Step::Action::Discard)
        {
            // Whether the item can be discarded is read from the screen: if the form is not
            // visible right after the press, the step fails.
            Press(tile->DiscardButton());
            if (!vault->DiscardForm().Visible())
            {
                reason = Core::Format("{0} cannot be discarded", step.Id);
                return false;
            }
            // The amount goes through the slider before the confirming press, since the button
            // takes no count of its own. A step with Count 3 moves the slider to 3.0.
            vault->DiscardSlider().OnInteraction(static_cast<float>(step.Count));
            Press(vault->DiscardButton());
            return true;
        }
        // Selecting comes first for both kinds: the briefcase panel and the use button are checked
        // and pressed only for the item just selected.
        Press(tile->SelectButton());
        if (step.Kind == Step::Action::Briefcase)
        {
            if (!vault->BriefcasePanel().Visible())
            {
                reason = Core::Format("{0} opened no briefcase panel", step.Id);
                return false;
            }
            Press(vault->OpenBriefcaseButton());
            return true;
        }
        if (!vault->UseButton().Visible())
        {
            reason = Core::Format("{0} cannot be used here", step.Id);
            return false;
        }
        Press(vault->UseButton());
        return true;
    }
    case Step::Action::Expand:
    {
        // The popup is checked directly after Send, so its handler has to open it within this
        // call; a popup that opened a frame later would fail the step.
        Core::StaticCh<UI::Framework::EvtVaultExpansionPopup>::Send(UI::Framework::EvtVaultExpansionPopup{step.Id});
        auto* popup = Controller<Vault::VaultOverflowPopupController>(Vault::VaultOverflowPopupController::kId);
        if (popup == nullptr || !popup->Showing())
        {
            reason = "the expansion popup did not open";
            return false;
        }
        Press(popup->ExpandButton());
        return true;
    }
    case Step::Action::Heal:
    {
        using Mode = UI::Framework::EvtConsumablePopupOpen::ConsumablePopupMode;
        Core::StaticCh<UI::Framework::EvtConsumablePopupOpen>::Send(UI::Framework::EvtConsumablePopupOpen(
            Mode::PLAYER_HEALTH_INCREASE, std::string(Vault::ConsumablesController::kPlayerAvatarId)));
        auto* popup = Controller<Vault::ConsumablesController>(Vault::ConsumablesController::kId);
        if (popup == nullptr || !popup->PopupRect().Visible())
        {
            reason = "the consumables popup did not open";
            return false;
        }
        // The casts cut off the fraction for the log: a health of 74.9 prints as 74.
        const auto health = popup->HealthSlider().GetData();
        AppLog().Info("consumables PLAYER_HEALTH_INCREASE: {0} tiles, health {1} of {2}", popup->Tiles().size(),
                      static_cast<int>(health._overridenValue), static_cast<int>(health._max));
        // The player reads the popup before tapping the item's tile (LookAtPopup).
        m_lookingAtPopup = true;
        return true;
    }
    case Step::Action::Beacon:
        // Both are reset before the sequence starts. The vault is still the current screen here,
        // so a flag left from an earlier beacon step would end this one on the next frame.
        m_revealFinished = false;
        m_heroRevealed.clear();
        if (!Economy::BeaconHelper::TriggerBeaconOpeningSequence(step.Id, std::string(UIScreenConst::VaultId)))
        {
            reason = "no beacon opener";
            return false;
        }
        return true;
    }
    reason = "unknown step";
    return false;
}

// Second half of a heal step, run kLookFrames after StartCurrent opened the popup. The popup is
// checked again because it can have closed in between.
bool VaultRoad::PressHealTile(std::string& reason)
{
    const Step& step = m_steps[m_next];
    auto* popup = Controller<Vault::ConsumablesController>(Vault::ConsumablesController::kId);
    if (popup == nullptr || !popup->PopupRect().Visible())
    {
        reason = "the consumables popup closed before its tile was tapped";
        return false;
    }
    std::vector<std::string> listed;
    for (const auto& tile : popup->Tiles())
    {
        // Tiles without an item, or with an item of another type, have no RefViId to compare and
        // are also left out of the list in the failure reason.
        if (!tile->Item() ||
            tile->Item()->TypeCase() != Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase::PlayerVaultItem)
            continue;
        const std::string& item = tile->Item()->PlayerVaultItem().RefViId;
        if (item == step.Id)
        {
            Press(tile->ItemButton());
            return true;
        }
        listed.push_back(item);
    }
    reason = Core::Format("the consumables popup lists no {0}; {1}", step.Id, KnownNames("consumables", listed));
    return false;
}

void VaultRoad::LateUpdate()
{
    if (Finished())
        return;
    auto& runtime = GetRuntime();
    const std::int64_t frame = runtime.FrameCount();
    switch (m_phase)
    {
    // The checks run from left to right and stop at the first that holds, so no popup is closed
    // before the landing has settled or while a fight holds the screens.
    case Phase::WaitForLanding:
    {
        // A fight started at the landing holds the hub until it ends: the vault's scene would replace the fight's.
        if (!LandedAndSettled(kSettleFrames) || FightHoldsTheScreens() || CloseThePopupInTheWay() ||
            PresentationRunning())
            return;
        // The map's prompts open when it lands: the player closes them before opening the bag.
        if (MapTapRoad::CloseInTheWay(runtime, m_promptSettlesAt))
            return;
        // The bag is the last element registered under its name. A missing hub, a missing name, an
        // empty list and an element that is no button all end as null and finish the road with one
        // reason.
        auto* hub = Controller<UI::Framework::IController>(Map::Screens::UniversalHubController::kId);
        const auto found = hub != nullptr ? hub->Elements().find(kBagButton)
                                          : UI::Framework::IController::ElementMap::const_iterator{};
        auto* bag = hub != nullptr && found != hub->Elements().end() && !found->second.empty()
                        ? dynamic_cast<UI::Framework::ButtonElement*>(found->second.back().get())
                        : nullptr;
        if (bag == nullptr)
        {
            Finish("no hub bag button");
            return;
        }
        // Runs once, since no phase leads back to WaitForLanding, and before the press, so that
        // the observers are in place before any step starts.
        Subscribe();
        Press(*bag);
        m_phase = Phase::WaitForVault;
        m_phaseFrame = frame;
        return;
    }
    case Phase::WaitForVault:
        // With the bag pressed at frame 100 and kGiveUpAfterFrames at 900, frame 1000 still waits
        // and frame 1001 gives up.
        if (CurrentScreenIs(UIScreenConst::VaultId))
        {
            PrintPages();
            m_phase = Phase::StartStep;
        }
        else if (frame > m_phaseFrame + kGiveUpAfterFrames)
            Finish("the vault did not open");
        return;
    case Phase::StartStep:
    {
        if (m_next >= m_steps.size())
        {
            Finish();
            return;
        }
        // The landing's popups keep coming while the vault is open: each is closed before the next step. The vault's
        // own popup sequence (started when it opens) runs to its end first, so that a step's popup never opens over
        // one of the sequence's: the popups show one at a time.
        if (FightHoldsTheScreens() || CloseThePopupInTheWay() ||
            MapTapRoad::CloseInTheWay(runtime, m_promptSettlesAt) || PresentationRunning())
            return;
        // Some answers come while the step presses (a refusal made on the screen itself).
        m_phase = Phase::WaitForAnswer;
        m_phaseFrame = frame;
        std::string reason;
        // An answer given during the start is only noted here and handled on the next frame. For a
        // heal step the exchange clears the flag and puts the reading pause in place of the wait.
        if (!StartCurrent(reason))
            Finish(reason);
        else if (std::exchange(m_lookingAtPopup, false))
            m_phase = Phase::LookAtPopup;
        return;
    }
    case Phase::LookAtPopup:
    {
        // With the popup opened at frame 200 and kLookFrames at 10, frames 201 to 209 wait and the
        // tile is tapped at frame 210.
        if (frame < m_phaseFrame + kLookFrames)
            return;
        // The phase changes before the tap so that a use reported within it counts, and the new
        // m_phaseFrame gives the answer its full timeout from the tap.
        m_phase = Phase::WaitForAnswer;
        m_phaseFrame = frame;
        std::string reason;
        if (!PressHealTile(reason))
            Finish(reason);
        return;
    }
    case Phase::WaitForAnswer:
    {
        const Step& step = m_steps[m_next];
        // Both conditions are needed: the reveal can finish before the vault is back, and the
        // vault is still current before the reveal loads. A beacon whose reveal does not finish
        // runs into the timeout below.
        if (step.Kind == Step::Action::Beacon && m_revealFinished && CurrentScreenIs(UIScreenConst::VaultId))
        {
            AppLog().Info("pack opening {0} done, pushed vault", m_heroRevealed);
            Answered();
        }
        // Checked before the timeout, so an answer that is there on the last frame still counts.
        // The failure text numbers steps from 1: m_next 0 is "step 1".
        if (m_answered)
        {
            m_phase = Phase::Settle;
            m_phaseFrame = frame;
        }
        else if (frame > m_phaseFrame + kGiveUpAfterFrames)
            Finish(Core::Format("step {0} got no answer", m_next + 1));
        return;
    }
    case Phase::Settle:
        // Each frame with a presentation restarts the count. If the last one runs at frame 300,
        // m_next moves on at frame 306 and the next step starts at 307 at the earliest.
        if (PresentationRunning())
            m_phaseFrame = frame;
        else if (frame > m_phaseFrame + kSettleFrames)
        {
            ++m_next;
            m_phase = Phase::StartStep;
        }
        return;
    }
}

} // namespace Ruvadi::App
