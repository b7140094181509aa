/*
 * Plays a scripted list of store steps on the live store screens by pressing their own buttons and
 * logging what they show. LateUpdate is the engine: a phase machine that opens the screens after
 * landing, waits for catalogue and pictures, then alternates between WaitForStep, where
 * StartCurrent begins the next step, and the wait phase which that step chose. Callbacks put on
 * the screens in Open and StartCurrent only log and leave a flag or an answer behind; the phase
 * changes on a later frame, when LateUpdate reads them. The pointers in m_screens are valid from
 * Open until a close step clears them, and m_waitFrames is the one clock that the wait phases
 * share.
 */
#include "roads/economy/StoreScreensRoad.h"

#include "app/common/AppLog.h"
#include "economy/storelibrary/PurchaseResult.h"
#include "economy/storescreens/IapItem.h"
#include "economy/storescreens/StoreCategory.h"
#include "economy/storescreens/StoreCurrencyHandler.h"
#include "economy/storescreens/StoreDisplayItem.h"
#include "economy/storescreens/StoreItemDetailsView.h"
#include "economy/storescreens/StoreManager.h"
#include "economy/storescreens/StoreTab.h"
#include "economy/storescreens/StoreView.h"
#include "economy/storescreens/StoreViewController.h"
#include "economy/storescreens/StoreViewState.h"
#include "economy/storescreens/helpers/ErrorToastService.h"
#include "economy/storescreens/helpers/GenericModal.h"
#include "economy/storescreens/helpers/ModalService.h"
#include "economy/storescreens/helpers/ToastService.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Ruvadi::App
{
namespace
{

using Step = AppOptions::StoreScreensStep;
namespace Store = Corvane::Store;

constexpr const char* kObjectName = "[store-screens-road]";
// Frames the catalogue, a picture, an answer or a scroll may take before the road gives up.
constexpr int kMaxWaitFrames = 900;
// Frames a modal is read once it shows before its OK is pressed, as long as the scripted player looks at a popup.
constexpr int kModalReadFrames = 30;

// The separator depends on the text so far, not on the index: "a" and "b" give "a, b", an empty
// list gives "", and empty leading parts leave no comma behind.
std::string Joined(const std::vector<std::string>& parts)
{
    std::string joined;
    for (const auto& part : parts)
        joined += (joined.empty() ? "" : ", ") + part;
    return joined;
}

// Walks the categories in order and returns the first match, so an item listed in two categories
// is always found in the earlier one. Null tiles and tiles without an item are skipped; null means
// no tile carries the sku.
Store::StoreDisplayItem* TileOf(const Store::StoreView& view, const std::string& sku)
{
    for (auto* category : view.StoreCategories())
        for (auto* tile : category->StoreDisplayItems())
            if (tile != nullptr && tile->Item() != nullptr && tile->Item()->SkuId() == sku)
                return tile;
    return nullptr;
}

// The screens' dialog box (the modal service's generic modal), or null.
Corvane::Helper::Modals::GenericModal* DialogOf(const Corvane::Helper::Modals::ModalService& modals)
{
    // Inactive objects are searched as well, so the title can still be read in the end-of-display
    // callback even if the dialog's object has been switched off by then.
    const auto boxes =
        modals.Owner().GetComponentsInChildren<Corvane::Helper::Modals::GenericModal>(Engine::IncludeInactive::Yes);
    return boxes.empty() ? nullptr : boxes.front();
}

// The dialog's title as it shows.
std::string ShownTitle(const Corvane::Helper::Modals::ModalService& modals)
{
    const auto* dialog = DialogOf(modals);
    return dialog != nullptr && dialog->TitleText() != nullptr ? dialog->TitleText()->GetText() : std::string();
}

// Invokes the click event directly and does not look at whether the button can be pressed; a
// caller that cares, as the buy step does, has to ask first. A null button is ignored.
void Press(Engine::Button* button)
{
    if (button != nullptr)
        button->OnClick().Invoke();
}

} // namespace

void StoreScreensRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (!options.StoreScreensRequested)
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<StoreScreensRoad>();
    // Set right after the component is created; the steps are not read before the road reaches
    // WaitForStep, which takes several frames.
    road.m_steps = options.StoreScreens;
}

void StoreScreensRoad::Open()
{
    m_screens = Store::StoreScreensTemplate::Instantiate(GetRuntime(), nullptr);
    // Root, View and State are used later without a null check, so the road ends here if one of
    // them is absent. The toast, error toast and modal services may be null and are tested where
    // they are used.
    if (m_screens.Root == nullptr || m_screens.View == nullptr || m_screens.State == nullptr)
    {
        Finish(m_screens.Error.empty() ? "the store screens' template has no store view" : m_screens.Error);
        return;
    }
    // Held weakly because a close step destroys the screens while the road lives on, and OnDestroy
    // still has to ask whether there is a state to detach from.
    m_state = Engine::MakeWeakRef(m_screens.State);
    const auto toastLine = [](std::string_view text)
    {
        AppLog().Info("store screens: toast \"{0}\"", text);
    };
    if (m_screens.Toast != nullptr)
        m_screens.Toast->SetOnToastShown(toastLine);
    // An error toast before the catalogue is in tells that it failed to load: the steps then play on the bare screen.
    if (m_screens.ErrorToast != nullptr)
        m_screens.ErrorToast->SetOnToastShown(
            [toastLine, self = Engine::MakeWeakRef<Engine::Component>(this)](std::string_view text)
            {
                // The line is printed even when the road is gone; only the flag needs the road,
                // hence the weak reference instead of a plain this.
                toastLine(text);
                if (auto* road = static_cast<StoreScreensRoad*>(self.Get()))
                    road->m_errorShown = true;
            });
    if (auto* modals = m_screens.Modal)
        modals->AddOnModalEndDisplay(
            [modals]
            {
                // The state is read as the display ends, so it tells which button ended it; a
                // state other than Okay or Cancel prints "none".
                const auto state = modals->State();
                AppLog().Info("store screens: modal \"{0}\" -> {1}", ShownTitle(*modals),
                              state == Corvane::Helper::Modals::ModalState::Okay     ? "Okay"
                              : state == Corvane::Helper::Modals::ModalState::Cancel ? "Cancel"
                                                                                     : "none");
            });
    m_phase = Phase::WaitForCatalogue;
    m_waitFrames = 0;
}

void StoreScreensRoad::PrintCatalogue() const
{
    const auto& view = *m_screens.View;
    std::vector<std::string> tabs;
    for (const auto* tab : view.StoreTabs())
        tabs.push_back(tab->TabId());
    AppLog().Info("store screens: tabs [{0}]", Joined(tabs));
    for (const auto* tab : view.StoreTabs())
    {
        // A tab without a category still appears in the tabs line above but gets no category line.
        const auto* category = view.CategoryOfTab(tab->TabId());
        if (category == nullptr)
            continue;
        std::vector<std::string> tiles;
        for (const auto* tile : category->StoreDisplayItems())
            if (tile != nullptr && tile->Item() != nullptr)
                tiles.push_back(tile->Item()->SkuId() + " " + tile->Label());
        AppLog().Info("store screens: category {0}: [{1}]", tab->TabId(), Joined(tiles));
    }
}

// Only a picture that is still loading and has an image URL holds the road up. A failed picture
// counts as settled, and so does a tile without a URL, whatever state it reports, as nothing will
// arrive for it.
bool StoreScreensRoad::PicturesSettled() const
{
    for (const auto* category : m_screens.View->StoreCategories())
        for (const auto* tile : category->StoreDisplayItems())
            if (tile != nullptr && tile->GetPictureState() == Store::StoreDisplayItem::PictureState::Loading &&
                tile->Item() != nullptr && !tile->Item()->ImageUrl().empty())
                return false;
    return true;
}

void StoreScreensRoad::PrintPictures() const
{
    for (const auto* category : m_screens.View->StoreCategories())
        for (const auto* tile : category->StoreDisplayItems())
        {
            // PicturesSettled waits for the pictures of all tiles, but only special items with an
            // image URL are reported.
            if (tile == nullptr || tile->Item() == nullptr || !tile->Item()->IsSpecialItem() ||
                tile->Item()->ImageUrl().empty())
                continue;
            const auto& picture = tile->Picture();
            // Runs after PicturesSettled, so a picture not shown by now is one that failed rather
            // than one still on its way. The texture is tested too because its size is read.
            if (picture != nullptr && tile->GetPictureState() == Store::StoreDisplayItem::PictureState::Shown)
                AppLog().Info("store screens: picture {0} downloaded {1}x{2}", tile->Item()->SkuId(), picture->Width(),
                              picture->Height());
            else
                AppLog().Info("store screens: picture {0} failed", tile->Item()->SkuId());
        }
    AppLog().Info("store screens: balances {0}", ShownBalances());
}

// Reads the amounts on display, not an account's holdings, so it must be called when the screen is
// up to date. Without a currency map it gives "[]".
std::string StoreScreensRoad::ShownBalances() const
{
    std::vector<std::string> balances;
    if (const auto* currencies = m_screens.View->CurrencyMap())
        for (const auto& shown : currencies->ShownAmounts())
            balances.push_back(shown.Currency + " " + std::to_string(shown.Amount));
    return "[" + Joined(balances) + "]";
}

void StoreScreensRoad::PrintDetails() const
{
    const auto* details = m_screens.View->DetailsView();
    if (details == nullptr)
        return;
    // When the page shows no separate price, the buy button's text stands in for it.
    const std::string price = details->PriceShown() ? details->PriceText() : details->BuyText();
    // The maximum is dereferenced only after both tests; a hidden limit, or one without a maximum,
    // prints "none".
    const std::string limit =
        details->LimitShown() && details->LimitShownMaximum() ? std::to_string(*details->LimitShownMaximum()) : "none";
    // Purchased wins over the countdown when both are shown.
    const std::string countdown = details->PurchasedShown()   ? details->PurchasedText()
                                  : details->CountdownShown() ? details->CountdownPlain()
                                                              : "none";
    AppLog().Info("store screens: details {0}: {1}, limit {2}, {3}", details->CurrentDisplayedStoreItem(), price, limit,
                  countdown);
}

// Needs a step left and a live View, both checked in WaitForStep. Each case either sets the phase
// that waits for its result, returns to WaitForStep when there is nothing to wait for, or ends the
// road through Finish.
void StoreScreensRoad::StartCurrent()
{
    // m_next moves on before the step is played, so a step is started once even if it ends at
    // once.
    const Step& step = m_steps[m_next++];
    // Each step gets the full kMaxWaitFrames of its own, whatever the earlier ones used.
    m_waitFrames = 0;
    auto& view = *m_screens.View;
    switch (step.Kind)
    {
    case Step::Action::Open:
    {
        auto* tile = TileOf(view, step.Arg);
        if (tile == nullptr)
            return Finish("store screens: no tile of " + step.Arg);
        m_openedSku = step.Arg;
        Press(tile->ItemButton());
        m_phase = Phase::WaitForDetails;
        return;
    }
    case Step::Action::Buy:
    {
        // The purchase is for whatever item the details page shows, so an open step has to come
        // before it.
        auto* details = view.DetailsView();
        if (details == nullptr || !details->IsShown())
            return Finish("store screens: buy with no details page open");
        // Not a failure: the refusal is logged and the next step follows, without a balances line.
        if (!details->BuyButtonPressable())
        {
            AppLog().Info("store screens: buy {0}: the buy button cannot be pressed, nothing sent",
                          details->CurrentDisplayedStoreItem());
            m_phase = Phase::WaitForStep;
            return;
        }
        // The previous answer must go first, or a second buy would end on the first one's sku. The
        // balances are taken and the callback set before the press, so that an answer arriving
        // during the press itself is not missed and cannot alter the "before" text.
        m_purchaseAnswer.reset();
        m_balancesBefore = ShownBalances();
        if (auto* controller = m_screens.State->Controller())
            controller->SetOnPurchaseAnswered(
                [this](const std::string& sku, Corvane::Platform::InAppPurchases::PurchaseResult result)
                {
                    AppLog().Info("store screens: buy {0} -> {1}", sku,
                                  Corvane::Platform::InAppPurchases::ToString(result));
                    // Whatever the result, the answer ends the wait, so a failed purchase gets its
                    // balances line too. The phase is left to LateUpdate, because the screen may
                    // still be blocked at this point.
                    m_purchaseAnswer = sku;
                });
        Press(details->BuyButton());
        m_phase = Phase::WaitForPurchase;
        return;
    }
    case Step::Action::Tab:
    {
        // The details page covers the list: a tab step closes it first, as its close button does.
        if (auto* details = view.DetailsView(); details != nullptr && details->IsShown())
            Press(details->CloseButton());
        // Kept in a local so that begin, end and the found iterator belong to the same container.
        const auto tabs = view.StoreTabs();
        const auto found =
            std::find_if(tabs.begin(), tabs.end(), [&](const auto* tab) { return tab->TabId() == step.Arg; });
        if (found == tabs.end())
            return Finish("store screens: no tab " + step.Arg);
        m_tab = step.Arg;
        Press((*found)->TabButton());
        m_phase = Phase::WaitForScroll;
        return;
    }
    case Step::Action::Modal:
    {
        // No store screen opens a modal: this one is the record of the dialog the screens carry, asking about the
        // item with its own texts (the store library's keys, which the dialog shows from the "Store" table).
        auto* tile = TileOf(view, step.Arg);
        if (tile == nullptr || tile->Item() == nullptr)
            return Finish("store screens: no tile of " + step.Arg);
        if (m_screens.Modal == nullptr)
            return Finish("store screens: the screens have no modal service");
        const auto& item = *tile->Item();
        Corvane::Helper::Modals::ModalMessage message;
        message.Message = item.Description();
        message.TitleText = item.Title();
        // The banner is left unset, not set to an empty text, for an item that has none.
        if (const std::string banner = item.BannerText(); !banner.empty())
            message.BannerText = banner;
        // Both callbacks are empty because the listener added in Open already logs which button
        // ended the modal.
        message.OkayButtonCallback = [] {
        };
        message.CancelButtonCallback = [] {
        };
        // A frame number left from an earlier modal step would make WaitForModal take a modal
        // still in the queue for one already closed, and end the step before it showed.
        m_modalShownAt.reset();
        m_screens.Modal->DisplayMessage(std::move(message));
        m_phase = Phase::WaitForModal;
        return;
    }
    case Step::Action::Close:
        Press(view.CloseButton());
        AppLog().Info("store screens: closed");
        GetRuntime().Destroy(*m_screens.Root);
        // Drops the pointers into the destroyed template. The null View is also what WaitForStep
        // tests to refuse a step after close.
        m_screens = {};
        m_phase = Phase::WaitForStep;
        return;
    }
}

void StoreScreensRoad::LateUpdate()
{
    if (Finished())
        return;
    // Waiting for the landing has no limit, and WaitForStep does not count. Elsewhere the count
    // may reach 900; the frame that makes it 901 gives up.
    if (m_phase != Phase::WaitForLanding && m_phase != Phase::WaitForStep && ++m_waitFrames > kMaxWaitFrames)
        return Finish("store screens: gave up waiting");
    switch (m_phase)
    {
    case Phase::WaitForLanding:
        if (Landed() && !OtherStepsPending())
            Open();
        return;
    case Phase::WaitForCatalogue:
        // An error toast alone is not enough: with tabs present, or the loading blocker still up,
        // the catalogue may yet be usable.
        if (m_errorShown && m_screens.View->StoreTabs().empty() && !m_screens.View->LoadingBlockerShown())
        {
            // This branch runs on each frame until the toast has gone, so the flag keeps the line
            // to a single print.
            if (!m_failurePrinted)
                AppLog().Info("store screens: catalogue failed");
            m_failurePrinted = true;
            // The steps wait for the toast to go, so that a close does not take it away unseen.
            if (m_screens.ErrorToast == nullptr || !m_screens.ErrorToast->ToastCurrentlyDisplaying())
                m_phase = Phase::WaitForStep;
            return;
        }
        if (!m_screens.View->StoreTabs().empty() && !m_screens.View->LoadingBlockerShown() &&
            m_screens.View->ContentShown())
        {
            PrintCatalogue();
            // The count is not reset here: catalogue and pictures share one allowance, so a
            // catalogue that took 300 frames leaves 600 for the pictures.
            m_phase = Phase::WaitForPictures;
        }
        return;
    case Phase::WaitForPictures:
        if (PicturesSettled())
        {
            PrintPictures();
            m_phase = Phase::WaitForStep;
        }
        return;
    case Phase::WaitForStep:
        // Tested before the View, so a close as the last step ends the run normally. With no steps
        // at all the road finishes here after printing the catalogue.
        if (m_next >= m_steps.size())
            return Finish();
        if (m_screens.View == nullptr)
            return Finish("store screens: a step after close");
        StartCurrent();
        return;
    // StartCurrent set the count to 0 on the frame of the tap; the next LateUpdate makes it 1 and
    // returns, the one after makes it 2 and prints.
    case Phase::WaitForDetails:
        // A frame after the tap: the page's countdown has taken its first step.
        if (m_waitFrames >= 2)
        {
            PrintDetails();
            m_phase = Phase::WaitForStep;
        }
        return;
    case Phase::WaitForPurchase:
        // The answer can come while the loading blocker is still up; waiting for both keeps the
        // "after" balances from being read too early.
        if (m_purchaseAnswer && !m_screens.View->LoadingBlockerShown())
        {
            AppLog().Info("store screens: buy {0}: balances {1} -> {2}", *m_purchaseAnswer, m_balancesBefore,
                          ShownBalances());
            m_phase = Phase::WaitForStep;
        }
        return;
    case Phase::WaitForModal:
    {
        auto& modals = *m_screens.Modal;
        if (!m_modalShownAt)
        {
            // A queued modal waits for the toasts before it.
            if (modals.ModalCurrentlyDisplaying())
            {
                m_modalShownAt = m_waitFrames;
                AppLog().Info("store screens: modal \"{0}\" shown", ShownTitle(modals));
            }
            return;
        }
        // Any end of the modal ends the step, whether by the press below or by something else.
        if (!modals.ModalCurrentlyDisplaying())
        {
            m_phase = Phase::WaitForStep;
            return;
        }
        // Equality makes this a single press: shown at count 4, OK is pressed at 34 and not again
        // while the dialog closes. Time in the queue counts towards the same 900 frames, so a
        // modal has to show by 870 for its OK to be reached.
        if (m_waitFrames == *m_modalShownAt + kModalReadFrames)
            if (auto* dialog = DialogOf(modals))
                Press(dialog->OkayButton());
        return;
    }
    case Phase::WaitForScroll:
        // Scrolling also reads false before a scroll has begun, so the first frame after the press
        // is not taken as its end.
        if (m_waitFrames >= 2 && !m_screens.View->Scrolling())
        {
            AppLog().Info("store screens: scrolled to {0}", m_tab);
            m_phase = Phase::WaitForStep;
        }
        return;
    }
}

// The buy step's callback holds a plain this, so it must be taken off the controller before the
// road goes. After a close step the state may no longer exist, and then there is nothing to
// detach.
void StoreScreensRoad::OnDestroy()
{
    if (auto* state = m_state.Get())
        if (auto* controller = state->Controller())
            controller->SetOnPurchaseAnswered(nullptr);
}

} // namespace Ruvadi::App
