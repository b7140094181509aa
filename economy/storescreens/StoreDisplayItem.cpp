/*
 * Fills one tile from a store item and keeps its label current when the item's time runs out. Bind
 * finds the template's nodes and Init sets the text manager and scheduler; both come before
 * SetItem, which reads those pointers and picks between the special-offer layout and the plain one
 * with a counter. UpdateItemCostLabel then shows either the price or a label in its place. The
 * countdown is started apart from SetItem, and its callbacks write to the tile's nodes through
 * this, so OnDestroy cancels it. The text and visibility getters read back from the nodes, not
 * from the item.
 */
#include "economy/storescreens/StoreDisplayItem.h"

#include "economy/storelibrary/CvxPlatformRules.h"
#include "economy/storescreens/IapItem.h"
#include "economy/storescreens/StoreBadge.h"
#include "economy/storescreens/StoreBundleItemsGrid.h"
#include "economy/storescreens/StoreCountdownRoutine.h"
#include "economy/storescreens/StoreCountdownText.h"
#include "economy/storescreens/StoreViewParts.h"
#include "economy/storescreens/helpers/Schedule.h"
#include "engine/IClock.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "ui/framework/api/ITextManager.h"

#include <utility>

namespace Corvane::Store
{
namespace
{
using Corvane::Platform::InAppPurchases::CvxPlatformRuleData;
using Ruvadi::Engine::Text;
} // namespace

void StoreDisplayItem::Bind()
{
    auto& root = Owner();
    m_itemButton = root.GetComponent<Ruvadi::Engine::Button>();
    m_rawImage = StoreViewParts::Find<Ruvadi::Engine::RawImage>(root, "Picture");
    // The same node is kept twice: as an object to show or hide, and as the text to fill.
    m_itemNameContainer = StoreViewParts::Object(root, "Name");
    m_itemNameText = StoreViewParts::Find<Text>(root, "Name");
    m_itemNameGridLayoutVersionText = StoreViewParts::Find<Text>(root, "GridName");
    // A grid component already on the node is reused, so binding again does not add a second one.
    if (auto* grid = StoreViewParts::Object(root, "Bundle"))
        m_storeBundleItemsGrid = grid->GetComponent<StoreBundleItemsGrid>() != nullptr
                                     ? grid->GetComponent<StoreBundleItemsGrid>()
                                     : &grid->AddComponent<StoreBundleItemsGrid>();
    m_moreItemsIndicator = StoreViewParts::Object(root, "MoreItems");
    m_itemCostContainer = StoreViewParts::Object(root, "Cost");
    m_virtualCurrencyIcon = StoreViewParts::Object(root, "Cost/Icon");
    m_itemCost = StoreViewParts::Find<Text>(root, "Cost/Text");
    m_itemPurchasedOrExpiredLabelContainer = StoreViewParts::Object(root, "Purchased");
    m_itemPurchasedOrExpiredCheckmark = StoreViewParts::Object(root, "Purchased/Checkmark");
    m_itemPurchasedOrExpiredLabel = StoreViewParts::Find<Text>(root, "Purchased/Text");
    m_countdownTimerContainer = StoreViewParts::Object(root, "Countdown");
    m_countdownTimerText = StoreViewParts::Find<Text>(root, "Countdown/Text");
    m_counterImage = StoreViewParts::Object(root, "Counter");
    m_counterText = StoreViewParts::Find<Text>(root, "Counter/Text");
    m_storeBadge = StoreViewParts::Object(root, "Badge");
    m_storeBadgeImage = StoreViewParts::Find<Ruvadi::Engine::Image>(root, "Badge");
    m_badgeText = StoreViewParts::Find<Text>(root, "Badge/Text");
}

void StoreDisplayItem::Init(const Ruvadi::UI::Framework::ITextManager* textManager,
                            Corvane::Helper::Scheduler::IScheduler* scheduler)
{
    m_textManager = textManager;
    m_scheduler = scheduler;
}

std::string StoreDisplayItem::TextOf(const char* key) const
{
    return m_textManager == nullptr ? std::string(key) : m_textManager->GetString(key);
}

// The price label and the countdown share this clock, so both judge an end time by the same now.
std::int64_t StoreDisplayItem::NowMs() const
{
    return GetRuntime().Clock().UnixMillis();
}

void StoreDisplayItem::SetItem(const IapItemPtr& storeItem, bool isSpecialOfferItem, bool hasTimer,
                               bool displayItemGridForStoreItem)
{
    // A null item leaves the tile as it was, earlier item and texts included.
    if (storeItem == nullptr)
        return;
    m_item = storeItem;
    const std::string name =
        m_textManager == nullptr ? storeItem->ItemName() : m_textManager->GetString(storeItem->ItemName());
    // Filled even when the grid layout hides this node, so Name() still gives the item's name
    // there.
    StoreViewParts::SetText(m_itemNameText, name);
    if (isSpecialOfferItem)
    {
        // Only the area is switched here; the countdown itself starts with
        // SetAndUpdateCountdownTimer.
        StoreViewParts::SetActive(m_countdownTimerContainer, hasTimer);
        if (m_rawImage != nullptr)
            StoreViewParts::SetActive(&m_rawImage->Owner(), !displayItemGridForStoreItem);
        StoreViewParts::SetActive(m_itemNameContainer, !displayItemGridForStoreItem);
        // The limit is 3: three items leave the indicator off, a fourth turns it on while the grid
        // still gets just the first three.
        StoreViewParts::SetActive(m_moreItemsIndicator,
                                  displayItemGridForStoreItem &&
                                      storeItem->Items().size() >
                                          static_cast<std::size_t>(MaxLootRewardsToDisplayInSpecialOffersBundleLayout));
        if (m_storeBundleItemsGrid != nullptr)
            StoreViewParts::SetActive(&m_storeBundleItemsGrid->Owner(), displayItemGridForStoreItem);
        if (m_itemNameGridLayoutVersionText != nullptr)
            StoreViewParts::SetActive(&m_itemNameGridLayoutVersionText->Owner(), displayItemGridForStoreItem);
        if (displayItemGridForStoreItem)
        {
            StoreViewParts::SetText(m_itemNameGridLayoutVersionText, name);
            std::vector<std::pair<std::string, std::int32_t>> shown;
            for (const auto& entry : storeItem->Items())
            {
                if (shown.size() >= static_cast<std::size_t>(MaxLootRewardsToDisplayInSpecialOffersBundleLayout))
                    break;
                shown.emplace_back(entry.Key, entry.Value);
            }
            if (!storeItem->Items().empty() && m_storeBundleItemsGrid != nullptr)
            {
                m_storeBundleItemsGrid->Init(m_textManager);
                m_storeBundleItemsGrid->ShowBundleItems(shown);
            }
        }
    }
    else
        SetItemCount(*storeItem);
    UpdateItemCostLabel(*storeItem);
    if (m_textManager != nullptr)
        StoreBadge::Apply(*storeItem, *m_textManager, m_storeBadge, m_storeBadgeImage, m_badgeText);
}

// The counter is hidden first, so each early return leaves it off. Two or more awards and items
// together have no single count to show, and a lone currency award gets no counter either; a lone
// item with the value 5 shows "x5".
void StoreDisplayItem::SetItemCount(const IapItem& item)
{
    StoreViewParts::SetActive(m_counterImage, false);
    if (item.VirtualCurrencyAwards().size() + item.Items().size() > 1)
        return;
    if (!item.VirtualCurrencyAwards().empty())
        return;
    // The checks above leave at most one item, so the first entry is the whole content.
    const std::int32_t count = item.Items().empty() ? 0 : item.Items()[0].Value;
    StoreViewParts::SetText(m_counterText, "x" + std::to_string(count));
    StoreViewParts::SetActive(m_counterImage, true);
}

// Both areas are hidden first, then one branch shows its own. The order decides: expired wins over
// limit reached, which wins over the price, so an item both ended and bought up to its limit shows
// the expired label without a checkmark.
void StoreDisplayItem::UpdateItemCostLabel(const IapItem& item)
{
    StoreViewParts::SetActive(m_itemCostContainer, false);
    StoreViewParts::SetActive(m_itemPurchasedOrExpiredLabelContainer, false);
    // Counts that are missing or not numbers read as no limit (the price shows).
    const auto end = item.RuleNumber(CvxPlatformRuleData::END_TIME_MS);
    // An item without an end time does not expire here. An end equal to the current time counts as
    // past, which matches the tile countdown reading a span of 0 as expired.
    if (end && *end <= NowMs())
    {
        SetItemPurchasedOrExpiredLabel(TextOf(kExpiredKey), false);
        return;
    }
    const auto current = item.RuleNumber(CvxPlatformRuleData::CURRENT_PURCHASE_COUNT);
    const auto maximum = item.RuleNumber(CvxPlatformRuleData::MAX_PURCHASE_COUNT);
    // With a maximum of 3, a count of 3 shows the label with its checkmark, while a count of 2
    // still shows the price.
    if (current && maximum && *current >= *maximum)
    {
        SetItemPurchasedOrExpiredLabel(TextOf(kLimitReachedKey), true);
        return;
    }
    SetItemCost(item);
}

void StoreDisplayItem::SetItemCost(const IapItem& item)
{
    // Hidden first because the free branch does not touch the icon, which may still be on from an
    // earlier item with a price.
    StoreViewParts::SetActive(m_virtualCurrencyIcon, false);
    const auto cost = item.GetVirtualCurrencyCost();
    // Zero and negative amounts both read as free.
    if (cost.Amount < 1)
        StoreViewParts::SetText(m_itemCost, TextOf(kClaimFreeKey));
    else
    {
        StoreViewParts::SetText(m_itemCost, std::to_string(cost.Amount));
        StoreViewParts::SetActive(m_virtualCurrencyIcon, true);
    }
    StoreViewParts::SetActive(m_itemCostContainer, true);
}

// Serves both the expired and the limit case. The checkmark is set either way, so one left on by
// an earlier label does not linger.
void StoreDisplayItem::SetItemPurchasedOrExpiredLabel(const std::string& label, bool enableCheckmark)
{
    StoreViewParts::SetText(m_itemPurchasedOrExpiredLabel, label);
    StoreViewParts::SetActive(m_itemPurchasedOrExpiredLabelContainer, true);
    StoreViewParts::SetActive(m_itemPurchasedOrExpiredCheckmark, enableCheckmark);
}

void StoreDisplayItem::OnItemClick(std::function<void()> action)
{
    // An empty action is dropped here, since calling an empty std::function throws
    // std::bad_function_call.
    if (m_itemButton != nullptr && action)
        m_itemButton->OnClick().AddListener(std::move(action));
}

// The text manager's pointer is copied into the setup at this moment, so Init has to run before; a
// later Init does not reach a countdown already running. The callbacks hold this, so the promise
// must not outlive the tile uncancelled.
void StoreDisplayItem::SetAndUpdateCountdownTimer(std::int64_t endTimeMs)
{
    StoreCountdownRoutine::Restart(m_scheduler, Owner(), m_updateCountdownTimerPromise,
                                   {.EndTimeMs = endTimeMs,
                                    .Style = StoreCountdownText::Style::Tile,
                                    .Texts = m_textManager,
                                    .NowMs = [this] { return NowMs(); },
                                    .OnStart = [this] { StoreViewParts::SetActive(m_countdownTimerContainer, true); },
                                    .OnText = [this](const std::string& text, std::int64_t)
                                    { StoreViewParts::SetText(m_countdownTimerText, text); },
                                    .OnExpired =
                                        [this]
                                    {
                                        SetItemPurchasedOrExpiredLabel(TextOf(kExpiredKey), false);
                                        // The loop runs over a copy: a handler may call
                                        // AddOnItemExpired, which can reallocate the vector and
                                        // would leave the loop's iterators dangling. A handler
                                        // added that way is not called in this round.
                                        const auto handlers = m_onItemExpired;
                                        for (const auto& [id, handler] : handlers)
                                            handler();
                                    }});
}

void StoreDisplayItem::ShowPicture(std::shared_ptr<Ruvadi::Engine::Texture2D> texture)
{
    m_picture = std::move(texture);
    m_pictureState = m_picture != nullptr ? PictureState::Shown : PictureState::Failed;
    if (m_rawImage != nullptr)
    {
        // The template's colour stands for the picture until one arrives; a picture shows untinted.
        m_rawImage->SetColor(Ruvadi::Engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
        // The image gets a bare pointer, so m_picture has to hold the texture for as long as the
        // image shows it.
        m_rawImage->SetTexture(m_picture.get());
    }
}

std::uint64_t StoreDisplayItem::AddOnItemExpired(std::function<void()> handler)
{
    // Ids start at 1 and count up in the order of adding.
    const auto id = m_nextHandler++;
    m_onItemExpired.emplace_back(id, std::move(handler));
    return id;
}

// Ends the work tied to the tile while its members still exist: the picture request is disposed,
// and the countdown, whose callbacks hold this, is cancelled.
void StoreDisplayItem::OnDestroy()
{
    if (m_storeItemTextureRequest)
        m_storeItemTextureRequest->Dispose();
    m_storeItemTextureRequest = nullptr;
    if (m_updateCountdownTimerPromise)
        m_updateCountdownTimerPromise->Cancel();
    m_updateCountdownTimerPromise = nullptr;
    // The image may be destroyed before the tile, hence the check. Its texture is cleared because
    // m_picture gives up its hold when the tile goes, and the bare pointer could dangle.
    if (m_rawImage != nullptr && !m_rawImage->IsDestroyed())
        m_rawImage->SetTexture(nullptr);
}

// The price is asked first; the label counts only when the price area is hidden or has no text
// node.
std::string StoreDisplayItem::Label() const
{
    if (StoreViewParts::IsShown(m_itemCostContainer) && m_itemCost != nullptr)
        return m_itemCost->GetText();
    if (StoreViewParts::IsShown(m_itemPurchasedOrExpiredLabelContainer) && m_itemPurchasedOrExpiredLabel != nullptr)
        return m_itemPurchasedOrExpiredLabel->GetText();
    return {};
}

// The last text stays readable after the area is hidden, so pair this with CountdownShown.
std::string StoreDisplayItem::CountdownText() const
{
    return m_countdownTimerText == nullptr ? std::string() : m_countdownTimerText->GetText();
}

bool StoreDisplayItem::CountdownShown() const
{
    return StoreViewParts::IsShown(m_countdownTimerContainer);
}

bool StoreDisplayItem::CheckmarkShown() const
{
    // UpdateItemCostLabel hides the label's area without touching the checkmark, whose own state
    // can be left over from an earlier label, so both are asked.
    return StoreViewParts::IsShown(m_itemPurchasedOrExpiredCheckmark) &&
           StoreViewParts::IsShown(m_itemPurchasedOrExpiredLabelContainer);
}

bool StoreDisplayItem::CurrencyIconShown() const
{
    // The icon likewise keeps its own state when the price area around it is hidden.
    return StoreViewParts::IsShown(m_virtualCurrencyIcon) && StoreViewParts::IsShown(m_itemCostContainer);
}

// SetItemCount hides the counter without clearing its text, so a tile whose new item has no
// counter can still give the earlier "x5" here.
std::string StoreDisplayItem::CounterText() const
{
    return m_counterText == nullptr ? std::string() : m_counterText->GetText();
}

bool StoreDisplayItem::CounterShown() const
{
    return StoreViewParts::IsShown(m_counterImage);
}

bool StoreDisplayItem::BadgeShown() const
{
    return StoreViewParts::IsShown(m_storeBadge);
}

std::string StoreDisplayItem::BadgeText() const
{
    return m_badgeText == nullptr ? std::string() : m_badgeText->GetText();
}

std::string StoreDisplayItem::Name() const
{
    return m_itemNameText == nullptr ? std::string() : m_itemNameText->GetText();
}

bool StoreDisplayItem::MoreItemsShown() const
{
    return StoreViewParts::IsShown(m_moreItemsIndicator);
}

} // namespace Corvane::Store
