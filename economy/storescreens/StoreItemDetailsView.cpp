/*
 * Fills and drives the page of one store item. Bind finds the nodes and Init hands over the
 * services; after that each showing rewrites the texts, sends for a picture, rebuilds the labels
 * and starts a countdown when the item has an end time still ahead. The SKU kept in
 * m_currentDisplayedStoreItem ties the asynchronous parts together: a picture is accepted only
 * while the SKU it was requested for is still the current one. Clicks on the buy button and the
 * end of a countdown go out to handlers registered by id. Nodes that were not found stay null and
 * are skipped, so a page lacking some of its parts still works with the rest.
 */
#include "economy/storescreens/StoreItemDetailsView.h"

#include "economy/storelibrary/CvxPlatformRules.h"
#include "economy/storescreens/IStoreAssetManager.h"
#include "economy/storescreens/IapItem.h"
#include "economy/storescreens/StoreBadge.h"
#include "economy/storescreens/StoreBundleItemsGrid.h"
#include "economy/storescreens/StoreCountdownRoutine.h"
#include "economy/storescreens/StoreCountdownText.h"
#include "economy/storescreens/StoreImageAddress.h"
#include "economy/storescreens/StoreImageDownload.h"
#include "economy/storescreens/StoreViewParts.h"
#include "economy/storescreens/helpers/Schedule.h"
#include "economy/storescreens/helpers/ShownText.h"
#include "engine/IClock.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "engine/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/api/ITextManager.h"

#include <utility>

namespace Corvane::Store
{
namespace
{
using Corvane::Platform::InAppPurchases::CvxPlatformRuleData;
using Corvane::Platform::InAppPurchases::CvxPlatformRules;
using Ruvadi::Engine::Text;
} // namespace

// Call this once, before Init and the first showing: each call adds another StoreBundleItemsGrid
// to the bundle node. The grid is the only part created here, the others are looked up by path.
void StoreItemDetailsView::Bind()
{
    auto& root = Owner();
    m_storeBadge = StoreViewParts::Object(root, "Panel/Badge");
    m_storeBadgeImage = StoreViewParts::Find<Ruvadi::Engine::Image>(root, "Panel/Badge");
    m_badgeText = StoreViewParts::Find<Text>(root, "Panel/Badge/Text");
    m_specialOffersRawImage = StoreViewParts::Find<Ruvadi::Engine::RawImage>(root, "Panel/SpecialPicture");
    m_backSplashImage = StoreViewParts::Object(root, "Panel/Backsplash");
    // The item picture lies below the backsplash node, which is why the two are switched on and
    // off together further down.
    m_itemRawImage = StoreViewParts::Find<Ruvadi::Engine::RawImage>(root, "Panel/Backsplash/Picture");
    m_itemDetailsTitle = StoreViewParts::Find<Text>(root, "Panel/Title");
    m_itemDetailsDescription = StoreViewParts::Find<Text>(root, "Panel/Description");
    if (auto* grid = StoreViewParts::Object(root, "Panel/Bundle"))
        m_storeBundleItemsGrid = &grid->AddComponent<StoreBundleItemsGrid>();
    m_itemPurchaseLimitLabel = StoreViewParts::Find<Text>(root, "Panel/Limit");
    m_rotationCountdownTimerContainer = StoreViewParts::Object(root, "Panel/Countdown");
    m_rotationCountdownTimerText = StoreViewParts::Find<Text>(root, "Panel/Countdown/Text");
    m_itemPurchasedOrExpiredLabelContainer = StoreViewParts::Object(root, "Panel/Purchased");
    m_itemPurchasedOrExpiredLabel = StoreViewParts::Find<Text>(root, "Panel/Purchased/Text");
    m_buyInfoContainer = StoreViewParts::Find<Ruvadi::Engine::RectTransform>(root, "Panel/BuyInfo");
    m_itemDetailsPageBuyButton = StoreViewParts::Find<Ruvadi::Engine::Button>(root, "Panel/BuyInfo/Buy");
    m_buyText = StoreViewParts::Find<Text>(root, "Panel/BuyInfo/Buy/Label");
    m_virtualCurrencyIcon = StoreViewParts::Object(root, "Panel/BuyInfo/Buy/Icon");
    m_itemRequiredCurrencyAmount = StoreViewParts::Find<Text>(root, "Panel/BuyInfo/Buy/Price");
    m_closeButton = StoreViewParts::Find<Ruvadi::Engine::Button>(root, "Panel/Close");
}

// The three pointers are kept, not owned, and each may be null. Without a text manager the page
// shows raw keys, without a scheduler no picture is downloaded from an address, and without an
// asset manager no picture task is started.
void StoreItemDetailsView::Init(const Ruvadi::UI::Framework::ITextManager* textManager,
                                Corvane::Helper::Scheduler::IScheduler* scheduler,
                                IStoreAssetManager* storeAssetManager)
{
    m_textManager = textManager;
    m_scheduler = scheduler;
    m_assetManager = storeAssetManager;
}

// Falls back to the key itself, so a page without a text manager shows "claim_free" rather than an
// empty label.
std::string StoreItemDetailsView::TextOf(const char* key) const
{
    return m_textManager == nullptr ? std::string(key) : m_textManager->GetString(key);
}

std::int64_t StoreItemDetailsView::NowMs() const
{
    return GetRuntime().Clock().UnixMillis();
}

void StoreItemDetailsView::SetBuyPressable(bool pressable)
{
    if (m_itemDetailsPageBuyButton != nullptr)
        m_itemDetailsPageBuyButton->SetInteractable(pressable);
}

// Brings the page from whatever it showed before to the given item. Everything optional is hidden
// first and shown again only if this item has it, so nothing of the previous item remains visible.
// A null item returns before the first change and leaves the page as it was.
void StoreItemDetailsView::ShowStoreItemDetailsPage(const IapItemPtr& iapItem, const std::string& storeItemAssetIdOrUrl,
                                                    bool isSpecialOfferItem)
{
    if (iapItem == nullptr)
        return;
    // Set before any picture is requested, because DownloadStoreItemDisplayIcon takes the SKU for
    // its late check from this field.
    m_currentDisplayedStoreItem = iapItem->SkuId();
    if (m_storeBundleItemsGrid != nullptr)
        StoreViewParts::SetActive(&m_storeBundleItemsGrid->Owner(), false);
    // One buy handler at a time: a second showing without a Close replaces the first one's.
    if (m_itemDetailsPageBuyButton != nullptr)
    {
        if (m_buyListener != 0)
            m_itemDetailsPageBuyButton->OnClick().RemoveListener(m_buyListener);
        // The listener holds its own copy of the item pointer, so a click raises the item this
        // showing was made for. The returned id is kept for the next showing, which removes
        // exactly this listener.
        m_buyListener = m_itemDetailsPageBuyButton->OnClick().AddListener(
            [this, iapItem]
            {
                // Runs over a copy, since a handler may add or remove handlers, which would
                // invalidate the iterators of the member vector. A handler removed during the
                // round is therefore still called once in it.
                const auto handlers = m_onBuyStoreItemClicked;
                for (const auto& [id, handler] : handlers)
                    handler(iapItem);
            });
    }
    // Title and description are handed to the text manager as keys; only without one do they
    // appear as the item carries them.
    StoreViewParts::SetText(m_itemDetailsTitle,
                            m_textManager == nullptr ? iapItem->Title() : m_textManager->GetString(iapItem->Title()));
    StoreViewParts::SetText(m_itemDetailsDescription, m_textManager == nullptr
                                                          ? iapItem->Description()
                                                          : m_textManager->GetString(iapItem->Description()));
    // Both picture places start hidden and are switched on by the callback that delivers a
    // texture. A failed or missing picture thus leaves a gap, not the previous item's image.
    if (m_itemRawImage != nullptr)
        StoreViewParts::SetActive(&m_itemRawImage->Owner(), false);
    StoreViewParts::SetActive(m_backSplashImage, false);
    if (m_specialOffersRawImage != nullptr)
        StoreViewParts::SetActive(&m_specialOffersRawImage->Owner(), false);
    if (m_buyInfoContainer != nullptr)
    {
        // Only the vertical position changes, x is kept. With the default values a special offer
        // puts the buy area at y = -40 and a normal item puts it back to 0, so the page can switch
        // between both kinds in either direction.
        auto position = m_buyInfoContainer->AnchoredPosition();
        position.y =
            isSpecialOfferItem ? BuyInfoContainerYPositionForSpecialOffers : BuyInfoContainerYPositionForNormalItems;
        m_buyInfoContainer->SetAnchoredPosition(position);
    }
    // A picture still on its way belongs to the item shown before: it is dropped whatever this item shows.
    StopPictureRequests();
    if (!storeItemAssetIdOrUrl.empty())
    {
        // The form of the string decides the route, not isSpecialOfferItem: an address is
        // downloaded into the special picture, while anything else counts as an asset id and goes
        // through the asset manager into the picture on the backsplash. An empty string requests
        // nothing.
        if (StoreImageAddress::IsAddress(storeItemAssetIdOrUrl))
        {
            if (m_scheduler != nullptr)
            {
                // The download can outlast the page, so the callback holds a weak reference and
                // the SKU by value instead of this.
                const auto self = Ruvadi::Engine::MakeWeakRef(this);
                m_downloadImagePromise = m_scheduler->Run(
                    StoreImageDownload::Run(
                        GetRuntime(), storeItemAssetIdOrUrl,
                        [self, sku = iapItem->SkuId()](std::shared_ptr<Ruvadi::Engine::Texture2D> texture)
                        {
                            auto* page = self.Get();
                            // Three reasons to drop the answer: the page is gone, the download
                            // brought no texture, or another item is shown. If A was requested and
                            // B is on the page, "A" differs from "B" and the texture is let go.
                            // After Close the field is empty and differs from the SKU of A as
                            // well.
                            if (page == nullptr || texture == nullptr || page->m_currentDisplayedStoreItem != sku)
                                return;
                            // The image receives only a raw pointer, so the page has to keep the
                            // texture alive through m_special.
                            page->m_special = std::move(texture);
                            if (page->m_specialOffersRawImage != nullptr)
                            {
                                page->m_specialOffersRawImage->SetTexture(page->m_special.get());
                                StoreViewParts::SetActive(&page->m_specialOffersRawImage->Owner(), true);
                            }
                        }),
                    Corvane::Helper::Scheduler::SchedulerFlags::NONE);
            }
        }
        else
            DownloadStoreItemDisplayIcon(storeItemAssetIdOrUrl);
    }
    // A single entry is no bundle: with one the grid stays hidden, with two or more it is filled
    // first and then shown.
    if (iapItem->Items().size() > 1 && m_storeBundleItemsGrid != nullptr)
    {
        std::vector<std::pair<std::string, std::int32_t>> entries;
        for (const auto& entry : iapItem->Items())
            entries.emplace_back(entry.Key, entry.Value);
        m_storeBundleItemsGrid->Init(m_textManager);
        m_storeBundleItemsGrid->ShowBundleItems(entries);
        StoreViewParts::SetActive(&m_storeBundleItemsGrid->Owner(), true);
    }
    StoreViewParts::SetActive(m_rotationCountdownTimerContainer, false);
    // The old countdown has to end before UpdateItemLabels runs below, because that call may start
    // the new one in the same promise. Stopped afterwards, the new item's countdown would be the
    // one that ends.
    if (m_updateRotationCoutdownTimerPromise)
        m_updateRotationCoutdownTimerPromise->Stop();
    m_updateRotationCoutdownTimerPromise = nullptr;
    SetItemCost(*iapItem);
    UpdateItemLabels(*iapItem);
    // The badge code takes the text manager by reference, so the call is left out when there is
    // none and the badge nodes stay as they are.
    if (m_textManager != nullptr)
        StoreBadge::Apply(*iapItem, *m_textManager, m_storeBadge, m_storeBadgeImage, m_badgeText);
    Owner().SetActive(true);
}

// The amount decides between two layouts. For 250 the button reads the "buy_for" text with the
// icon and "250" beside it; for 0 it reads "claim_free" and both icon and price are hidden. The
// price text is not cleared in the free case, so PriceText can still return an earlier price and
// has to be read together with PriceShown.
void StoreItemDetailsView::SetItemCost(const IapItem& storeItem)
{
    StoreViewParts::SetText(m_buyText, TextOf(kBuyForKey));
    const auto cost = storeItem.GetVirtualCurrencyCost();
    if (m_itemRequiredCurrencyAmount != nullptr)
        StoreViewParts::SetActive(&m_itemRequiredCurrencyAmount->Owner(), cost.Amount != 0);
    StoreViewParts::SetActive(m_virtualCurrencyIcon, cost.Amount != 0);
    if (cost.Amount == 0)
        StoreViewParts::SetText(m_buyText, TextOf("claim_free"));
    else
        StoreViewParts::SetText(m_itemRequiredCurrencyAmount, std::to_string(cost.Amount));
}

// Decides whether the item can be bought and which label says why not. It starts with all labels
// hidden and the button off; each early return leaves the button off with the reason shown, and
// only a run through all checks ends with it on. The order matters: an expired rotation wins over
// a reached limit, and that wins over a passed end time.
void StoreItemDetailsView::UpdateItemLabels(const IapItem& iapItem)
{
    if (m_itemPurchaseLimitLabel != nullptr)
        StoreViewParts::SetActive(&m_itemPurchaseLimitLabel->Owner(), false);
    StoreViewParts::SetActive(m_rotationCountdownTimerContainer, false);
    StoreViewParts::SetActive(m_itemPurchasedOrExpiredLabelContainer, false);
    SetBuyPressable(false);
    m_limitMaximum.reset();
    // Read once, so the end time checks below compare against the same moment.
    const std::int64_t now = NowMs();
    if (iapItem.HasRule(CvxPlatformRules::CVX_ROTATION))
    {
        const auto end = iapItem.RuleDataNumber(CvxPlatformRules::CVX_ROTATION, CvxPlatformRuleData::END_TIME_MS);
        // The end itself already counts as expired: with an end of 5000, a clock at 5000 closes
        // the item, while at 4999 it is still on sale. A rotation without a readable end time has
        // no countdown and goes on to the other checks.
        if (end && *end <= now)
        {
            SetItemPurchasedOrExpired(TextOf(StoreCountdownText::kExpiredKey));
            return;
        }
        // Provisional only: a reached purchase limit or a passed end time further down turns the
        // button off again.
        SetBuyPressable(true);
        if (end)
            SetAndUpdateRotationCountdownTimer(*end);
    }
    if (iapItem.HasPurchaseLimits())
    {
        // Counts that are missing or not numbers read as no limit.
        const auto maximum = iapItem.RuleNumber(CvxPlatformRuleData::MAX_PURCHASE_COUNT);
        const auto current = iapItem.RuleNumber(CvxPlatformRuleData::CURRENT_PURCHASE_COUNT);
        if (maximum)
        {
            m_limitMaximum = maximum;
            const std::vector<std::string> limit{std::to_string(*maximum)};
            // Without a text manager the bare key is shown, without the number.
            StoreViewParts::SetText(m_itemPurchaseLimitLabel,
                                    m_textManager == nullptr
                                        ? std::string(kLimitKey)
                                        : Corvane::Helper::Utils::ShownText::Of(
                                              m_textManager->GetStringFormatted(kLimitKey, limit), limit));
            if (m_itemPurchaseLimitLabel != nullptr)
                StoreViewParts::SetActive(&m_itemPurchaseLimitLabel->Owner(), true);
            // With a maximum of 5, a count of 4 still allows a purchase and 5 does not. A missing
            // count leaves the item on sale, with the limit label shown all the same.
            if (current && *current >= *maximum)
            {
                SetItemPurchasedOrExpired(TextOf("store_item_purchase_limit_reached"));
                return;
            }
        }
    }
    // This lookup names no rule, so it also covers items that have an end time but no rotation. If
    // the rotation has started a countdown above, this one is restarted in its place, as both use
    // the same promise.
    if (const auto end = iapItem.RuleNumber(CvxPlatformRuleData::END_TIME_MS))
    {
        if (*end <= now)
        {
            SetItemPurchasedOrExpired(TextOf(StoreCountdownText::kExpiredKey));
            return;
        }
        SetAndUpdateRotationCountdownTimer(*end);
    }
    SetBuyPressable(true);
}

// Serves a reached limit and an expired item alike; only the label differs. The countdown is
// hidden because it shares the page with this label at no time, but its routine is not stopped
// here.
void StoreItemDetailsView::SetItemPurchasedOrExpired(const std::string& label)
{
    SetBuyPressable(false);
    StoreViewParts::SetActive(m_rotationCountdownTimerContainer, false);
    StoreViewParts::SetText(m_itemPurchasedOrExpiredLabel, label);
    StoreViewParts::SetActive(m_itemPurchasedOrExpiredLabelContainer, true);
}

// Hands the countdown to StoreCountdownRoutine, which reports back through the callbacks given
// here. They capture this directly, so the routine must not outlive the page; OnDestroy cancels it
// for that reason.
void StoreItemDetailsView::SetAndUpdateRotationCountdownTimer(std::int64_t endTimeMs)
{
    StoreCountdownRoutine::Restart(
        m_scheduler, Owner(), m_updateRotationCoutdownTimerPromise,
        {.EndTimeMs = endTimeMs,
         .Style = StoreCountdownText::Style::Details,
         .Texts = m_textManager,
         .NowMs = [this] { return NowMs(); },
         .OnStart = [this] { StoreViewParts::SetActive(m_rotationCountdownTimerContainer, true); },
         .OnText =
             [this](const std::string& text, std::int64_t remainingMs)
         {
             // Built from the same remaining time as the visible text, so CountdownPlain and the
             // label describe the same moment.
             m_countdownPlain = StoreCountdownText::Plain(remainingMs, StoreCountdownText::Style::Details);
             StoreViewParts::SetText(m_rotationCountdownTimerText, text);
         },
         .OnExpired =
             [this]
         {
             // The page is switched to expired before the handlers run, so they find the button
             // already off. They are called from a copy, as with the buy handlers, so one of them
             // may remove itself.
             SetItemPurchasedOrExpired(TextOf(StoreCountdownText::kExpiredKey));
             const auto handlers = m_onRotationCategoryExpired;
             for (const auto& [id, handler] : handlers)
                 handler();
         }});
}

// Each request is tested and then reset, so a call with nothing running has no effect and a
// finished request is not stopped twice.
void StoreItemDetailsView::StopPictureRequests()
{
    if (m_downloadImagePromise)
        m_downloadImagePromise->Cancel();
    m_downloadImagePromise = nullptr;
    if (m_gameAssetRenderRequest)
        m_gameAssetRenderRequest->Dispose();
    m_gameAssetRenderRequest = nullptr;
}

// Replaces any earlier picture task. The SKU to check against comes from the page and not from the
// argument, so the current item must be set before the call. With no asset manager, or no task
// from it, the picture simply stays hidden.
void StoreItemDetailsView::DownloadStoreItemDisplayIcon(const std::string& storeItemAssetId)
{
    if (m_gameAssetRenderRequest)
        m_gameAssetRenderRequest->Dispose();
    m_gameAssetRenderRequest = nullptr;
    if (m_assetManager == nullptr)
        return;
    m_gameAssetRenderRequest = m_assetManager->GetImage(storeItemAssetId);
    if (m_gameAssetRenderRequest == nullptr)
        return;
    const auto self = Ruvadi::Engine::MakeWeakRef(this);
    m_gameAssetRenderRequest->OnCompleted(
        [self, sku = m_currentDisplayedStoreItem](const std::shared_ptr<Ruvadi::Engine::Texture2D>& texture)
        {
            auto* page = self.Get();
            if (page == nullptr || texture == nullptr || page->m_currentDisplayedStoreItem != sku)
                return;
            // Kept here because the image gets only the raw pointer.
            page->m_picture = texture;
            if (page->m_itemRawImage != nullptr)
            {
                page->m_itemRawImage->SetTexture(page->m_picture.get());
                StoreViewParts::SetActive(&page->m_itemRawImage->Owner(), true);
            }
            // The backsplash appears together with the picture, so an empty frame is never left on
            // the page while the task is running.
            StoreViewParts::SetActive(page->m_backSplashImage, true);
        });
}

// Ends the showing but keeps the page usable: nodes, services and registered handlers remain, and
// the next showing starts from them. The special picture and the bundle grid are not switched off
// here, as each showing hides them before it fills the page.
void StoreItemDetailsView::Close()
{
    m_currentDisplayedStoreItem.clear();
    // This clears the button completely, including listeners that others have added to it. The id
    // goes back to 0, which stands for no listener, so the next showing does not try to remove
    // one.
    if (m_itemDetailsPageBuyButton != nullptr)
        m_itemDetailsPageBuyButton->OnClick().RemoveAllListeners();
    m_buyListener = 0;
    StopPictureRequests();
    if (m_updateRotationCoutdownTimerPromise)
        m_updateRotationCoutdownTimerPromise->Stop();
    m_updateRotationCoutdownTimerPromise = nullptr;
    Owner().SetActive(false);
    if (m_itemRawImage != nullptr)
        StoreViewParts::SetActive(&m_itemRawImage->Owner(), false);
    StoreViewParts::SetActive(m_backSplashImage, false);
}

// Unlike Close it touches no node or button and only ends what could still call back: the picture
// task, the countdown and the download.
void StoreItemDetailsView::OnDestroy()
{
    if (m_gameAssetRenderRequest)
        m_gameAssetRenderRequest->Dispose();
    m_gameAssetRenderRequest = nullptr;
    if (m_updateRotationCoutdownTimerPromise)
        m_updateRotationCoutdownTimerPromise->Cancel();
    if (m_downloadImagePromise)
        m_downloadImagePromise->Cancel();
    m_updateRotationCoutdownTimerPromise = nullptr;
    m_downloadImagePromise = nullptr;
}

// Both handler lists draw their ids from one counter that starts at 1. If the first buy handler
// gets 1, an expiry handler added next gets 2, so an id from one list matches nothing in the
// other.
HandlerId StoreItemDetailsView::AddOnBuyStoreItemClicked(std::function<void(const IapItemPtr&)> handler)
{
    const auto id = m_nextHandler++;
    m_onBuyStoreItemClicked.emplace_back(id, std::move(handler));
    return id;
}

// An id that is unknown or already removed changes nothing.
void StoreItemDetailsView::RemoveOnBuyStoreItemClicked(HandlerId id)
{
    std::erase_if(m_onBuyStoreItemClicked, [id](const auto& entry) { return entry.first == id; });
}

HandlerId StoreItemDetailsView::AddOnRotationCategoryExpired(std::function<void()> handler)
{
    const auto id = m_nextHandler++;
    m_onRotationCategoryExpired.emplace_back(id, std::move(handler));
    return id;
}

void StoreItemDetailsView::RemoveOnRotationCategoryExpired(HandlerId id)
{
    std::erase_if(m_onRotationCategoryExpired, [id](const auto& entry) { return entry.first == id; });
}

bool StoreItemDetailsView::IsShown() const
{
    return Owner().ActiveSelf();
}

bool StoreItemDetailsView::BuyButtonPressable() const
{
    return m_itemDetailsPageBuyButton != nullptr && m_itemDetailsPageBuyButton->Interactable();
}

// The text getters return an empty string when the node is missing, and otherwise the last text
// written, even while the node is hidden. Whether the player can see it is answered by the
// matching Shown method.
std::string StoreItemDetailsView::BuyText() const
{
    return m_buyText == nullptr ? std::string() : m_buyText->GetText();
}

std::string StoreItemDetailsView::PriceText() const
{
    return m_itemRequiredCurrencyAmount == nullptr ? std::string() : m_itemRequiredCurrencyAmount->GetText();
}

bool StoreItemDetailsView::PriceShown() const
{
    return m_itemRequiredCurrencyAmount != nullptr && StoreViewParts::IsShown(&m_itemRequiredCurrencyAmount->Owner());
}

std::string StoreItemDetailsView::LimitText() const
{
    return m_itemPurchaseLimitLabel == nullptr ? std::string() : m_itemPurchaseLimitLabel->GetText();
}

bool StoreItemDetailsView::LimitShown() const
{
    return m_itemPurchaseLimitLabel != nullptr && StoreViewParts::IsShown(&m_itemPurchaseLimitLabel->Owner());
}

std::string StoreItemDetailsView::CountdownText() const
{
    return m_rotationCountdownTimerText == nullptr ? std::string() : m_rotationCountdownTimerText->GetText();
}

bool StoreItemDetailsView::CountdownShown() const
{
    return StoreViewParts::IsShown(m_rotationCountdownTimerContainer);
}

// Tells a reached limit from an expired item, which PurchasedShown alone cannot do.
std::string StoreItemDetailsView::PurchasedText() const
{
    return m_itemPurchasedOrExpiredLabel == nullptr ? std::string() : m_itemPurchasedOrExpiredLabel->GetText();
}

bool StoreItemDetailsView::PurchasedShown() const
{
    return StoreViewParts::IsShown(m_itemPurchasedOrExpiredLabelContainer);
}

bool StoreItemDetailsView::SpecialPictureShown() const
{
    return m_specialOffersRawImage != nullptr && StoreViewParts::IsShown(&m_specialOffersRawImage->Owner());
}

// Becomes true only once a texture has arrived, not when the picture is requested.
bool StoreItemDetailsView::PictureShown() const
{
    return m_itemRawImage != nullptr && StoreViewParts::IsShown(&m_itemRawImage->Owner());
}

bool StoreItemDetailsView::BundleShown() const
{
    return m_storeBundleItemsGrid != nullptr && StoreViewParts::IsShown(&m_storeBundleItemsGrid->Owner());
}

} // namespace Corvane::Store
