/*
 * Builds one store category and keeps it current. AddStoreItems clears the previous content, drops
 * the items outside their rotation window, starts the countdown and makes the tiles; pictures
 * arrive later through callbacks that hold only weak references to the tiles. The countdown runs
 * as a scheduler routine that calls back into the category, marks the tiles expired and then tells
 * the registered handlers. Bind and Init come before AddStoreItems, and Dispose, also run on
 * destruction, stops the countdown and lets go of the services.
 */
#include "economy/storescreens/StoreCategory.h"

#include "economy/storelibrary/CvxPlatformRules.h"
#include "economy/storescreens/IStoreAssetManager.h"
#include "economy/storescreens/IapItem.h"
#include "economy/storescreens/StoreCountdownRoutine.h"
#include "economy/storescreens/StoreCountdownText.h"
#include "economy/storescreens/StoreDisplayItem.h"
#include "economy/storescreens/StoreImageDownload.h"
#include "economy/storescreens/StoreViewParts.h"
#include "economy/storescreens/helpers/Schedule.h"
#include "engine/IClock.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "engine/WeakRef.h"
#include "engine/ui/Text.h"
#include "ui/framework/api/ITextManager.h"

#include <algorithm>

namespace Corvane::Store
{
namespace
{
using Corvane::Platform::InAppPurchases::CvxPlatformRuleData;
using Corvane::Platform::InAppPurchases::CvxPlatformRules;
using Ruvadi::Engine::Text;
} // namespace

// Binds the new category before handing it out, so its nodes are already looked up; calling Init
// is left to the caller.
StoreCategory* StoreCategory::StoreCategoryFactory::Create(Ruvadi::Engine::Runtime& runtime,
                                                           Ruvadi::Engine::Transform* parent) const
{
    if (m_categoryTemplate == nullptr)
        return nullptr;
    auto& made = m_categoryTemplate->Instantiate(runtime, parent);
    auto& category = made.AddComponent<StoreCategory>();
    category.Bind();
    return &category;
}

void StoreCategory::Bind()
{
    auto& root = Owner();
    m_divider = StoreViewParts::Object(root, "Divider");
    m_tabTitle = StoreViewParts::Find<Text>(root, "TabTitle");
    m_categoryName = StoreViewParts::Find<Text>(root, "CategoryName");
    m_rotationCountdownTimerContainer = StoreViewParts::Object(root, "Countdown");
    m_rotationCountdownTimerText = StoreViewParts::Find<Text>(root, "Countdown/Text");
    m_normalItemsGrid = StoreViewParts::Object(root, "NormalGrid");
    m_specialOffersItemsGrid = StoreViewParts::Object(root, "SpecialGrid");
}

// The three pointers are borrowed and must stay valid until Dispose clears them. Tiles receive the
// text manager and scheduler as they are made, so a later Init does not reach tiles that already
// exist.
void StoreCategory::Init(const Ruvadi::UI::Framework::ITextManager* textManager,
                         Corvane::Helper::Scheduler::IScheduler* scheduler, IStoreAssetManager* assetManager)
{
    m_textManager = textManager;
    m_scheduler = scheduler;
    m_storeAssetManager = assetManager;
}

std::int64_t StoreCategory::NowMs() const
{
    return GetRuntime().Clock().UnixMillis();
}

bool StoreCategory::HasNoRotation(const IapItem& item)
{
    return !item.HasRule(CvxPlatformRules::CVX_ROTATION);
}

// An item without a rotation rule is never held back. The others are compared with the clock at
// the moment of the call, so the answer can change between two calls.
bool StoreCategory::IsNotCurrentlyInRotation(const IapItem& item) const
{
    if (HasNoRotation(item))
        return false;
    const std::int64_t now = NowMs();
    // A window bound that is missing or not a number does not hold the item back.
    const auto start = item.RuleDataNumber(CvxPlatformRules::CVX_ROTATION, CvxPlatformRuleData::START_TIME_MS);
    const auto end = item.RuleDataNumber(CvxPlatformRules::CVX_ROTATION, CvxPlatformRuleData::END_TIME_MS);
    // Both bounds belong to the window: with start 1000 and end 2000 the item is in rotation at
    // 1000 and at 2000, and out at 999 and 2001.
    return (start && now < *start) || (end && now > *end);
}

// Rebuilds the category from nothing on each call. The filter works on the caller's own vector,
// which is shorter afterwards when items were dropped. The result is false when the tile template
// or the grid is absent, or when no item is left; by then the old tiles and the old countdown are
// gone.
bool StoreCategory::AddStoreItems(const std::string& category, bool hasSpecialOffers, std::vector<IapItemPtr>& iapItems,
                                  const ItemClicked& onItemClicked)
{
    auto& runtime = GetRuntime();
    StoreViewParts::SetActive(m_specialOffersItemsGrid, hasSpecialOffers);
    StoreViewParts::SetActive(m_normalItemsGrid, !hasSpecialOffers);
    // The raw tile pointers are dropped before the tiles themselves are destroyed. Both grids are
    // emptied because the previous call may have filled the one that is now hidden.
    m_storeDisplayItems.clear();
    if (m_specialOffersItemsGrid != nullptr)
        StoreViewParts::DestroyChildren(runtime, *m_specialOffersItemsGrid);
    if (m_normalItemsGrid != nullptr)
        StoreViewParts::DestroyChildren(runtime, *m_normalItemsGrid);

    StoreViewParts::SetText(m_categoryName, category);
    if (m_categoryName != nullptr)
        StoreViewParts::SetActive(&m_categoryName->Owner(), !category.empty());
    StoreViewParts::SetActive(m_rotationCountdownTimerContainer, false);
    // Stopped here although the countdown's restart stops it too: a new set of items without
    // rotation never gets that far, and the old countdown would go on running.
    if (m_updateRotationCountdownTimerPromise)
        m_updateRotationCountdownTimerPromise->Stop();
    m_updateRotationCountdownTimerPromise = nullptr;

    const std::int64_t now = NowMs();
    // Zero stands for "no end found yet", which is why the comparison below also accepts any end
    // while this is not positive.
    std::int64_t soonestEnd = 0;
    bool rotation = false;
    bool futureEnd = false;
    for (const auto& item : iapItems)
    {
        if (item == nullptr || HasNoRotation(*item))
            continue;
        rotation = true;
        const auto end = item->RuleDataNumber(CvxPlatformRules::CVX_ROTATION, CvxPlatformRuleData::END_TIME_MS);
        // Ends already reached do not count. At 1000, with ends 900, 5000 and 3000, the first is
        // skipped, 5000 is taken and 3000 then replaces it.
        if (end && *end > now)
        {
            futureEnd = true;
            if (*end < soonestEnd || soonestEnd <= 0)
                soonestEnd = *end;
        }
    }
    if (rotation)
    {
        // Runs only when some item rotates; items without a rotation rule stay in the list.
        std::erase_if(iapItems,
                      [this](const IapItemPtr& item) { return item == nullptr || IsNotCurrentlyInRotation(*item); });
        SetAndUpdateRotationCountdownTimer(futureEnd ? soonestEnd : 0);
    }
    // Hidden on every rebuild, so AddTabTitle has to be called after AddStoreItems for the title
    // to show.
    if (m_tabTitle != nullptr)
        StoreViewParts::SetActive(&m_tabTitle->Owner(), false);

    // Each tile template is loaded the first time its kind is needed and kept for later calls; a
    // failed load is tried again on the next one.
    if (m_storeDisplayItemTemplate == nullptr && !hasSpecialOffers)
        m_storeDisplayItemTemplate = StoreViewParts::LoadTemplate(runtime, kTileTemplate);
    if (m_specialOfferStoreDisplayItemTemplate == nullptr && hasSpecialOffers)
        m_specialOfferStoreDisplayItemTemplate = StoreViewParts::LoadTemplate(runtime, kSpecialTileTemplate);
    const auto& tileTemplate = hasSpecialOffers ? m_specialOfferStoreDisplayItemTemplate : m_storeDisplayItemTemplate;
    auto* grid = hasSpecialOffers ? m_specialOffersItemsGrid : m_normalItemsGrid;
    if (tileTemplate == nullptr || grid == nullptr)
        return false;

    for (const auto& item : iapItems)
    {
        auto& made = tileTemplate->Instantiate(runtime, &grid->GetTransform());
        auto& tile = made.AddComponent<StoreDisplayItem>();
        tile.Bind();
        tile.Init(m_textManager, m_scheduler);
        // Becomes true only for a special offer whose rule carries an end time, and is passed on
        // to SetItem below.
        bool hasTimer = false;
        if (hasSpecialOffers)
        {
            const std::string url = item->ImageUrl();
            if (!url.empty())
                DownloadStoreItemDisplayImage(url, tile);
            if (const auto end = item->RuleNumber(CvxPlatformRuleData::END_TIME_MS))
            {
                tile.SetAndUpdateCountdownTimer(*end);
                hasTimer = true;
            }
            // The handler copies what it needs, so it depends neither on the loop's variables nor
            // on the caller's vector. The last argument tells the receiver that the string is a
            // download URL; normal tiles pass an image id and false.
            tile.OnItemClick([onItemClicked, item, url] { onItemClicked(item, url, true); });
        }
        else
        {
            const std::string imageId = item->ImageId();
            LoadStoreItemDisplayImage(imageId, tile);
            tile.OnItemClick([onItemClicked, item, imageId] { onItemClicked(item, imageId, false); });
        }
        tile.SetItem(item, hasSpecialOffers, hasTimer, false);
        m_storeDisplayItems.push_back(&tile);
    }
    return !m_storeDisplayItems.empty();
}

void StoreCategory::LoadStoreItemDisplayImage(const std::string& imageId, StoreDisplayItem& tile)
{
    if (m_storeAssetManager == nullptr || imageId.empty())
        return;
    auto task = m_storeAssetManager->GetImage(imageId);
    // The request is stored on the tile so that Dispose can find and dispose it while the picture
    // is still on its way.
    tile.StoreItemTextureRequest() = task;
    if (task == nullptr)
        return;
    // The answer may come after a rebuild has destroyed the tile; the weak reference then gives
    // null and the answer is ignored.
    const auto weakTile = Ruvadi::Engine::MakeWeakRef(&tile);
    // Set before the handler is attached: if the task answers at once, the picture or the failure
    // must not be overwritten by Loading.
    tile.SetPictureState(StoreDisplayItem::PictureState::Loading);
    task->OnCompleted(
        [weakTile](const std::shared_ptr<Ruvadi::Engine::Texture2D>& texture)
        {
            if (auto* shown = weakTile.Get(); shown != nullptr)
            {
                if (texture != nullptr)
                    shown->ShowPicture(texture);
                else
                    shown->SetPictureState(StoreDisplayItem::PictureState::Failed);
            }
        });
}

// Downloads run as a routine with the category's object as context, and no request is stored on
// the tile, so Dispose has none to cancel for it. A null texture marks the tile as failed; without
// a scheduler its state is left as it was.
void StoreCategory::DownloadStoreItemDisplayImage(const std::string& url, StoreDisplayItem& tile)
{
    if (m_scheduler == nullptr)
        return;
    const auto weakTile = Ruvadi::Engine::MakeWeakRef(&tile);
    tile.SetPictureState(StoreDisplayItem::PictureState::Loading);
    m_scheduler->Run(&Owner(),
                     StoreImageDownload::Run(GetRuntime(), url,
                                             [weakTile](std::shared_ptr<Ruvadi::Engine::Texture2D> texture)
                                             {
                                                 if (auto* shown = weakTile.Get())
                                                 {
                                                     if (texture != nullptr)
                                                         shown->ShowPicture(std::move(texture));
                                                     else
                                                         shown->SetPictureState(StoreDisplayItem::PictureState::Failed);
                                                 }
                                             }),
                     Corvane::Helper::Scheduler::SchedulerFlags::NONE);
}

void StoreCategory::ShowDivider(bool show)
{
    StoreViewParts::SetActive(m_divider, show);
}

void StoreCategory::AddTabTitle(const std::string& tabName)
{
    StoreViewParts::SetText(m_tabTitle, tabName);
    if (m_tabTitle != nullptr)
        StoreViewParts::SetActive(&m_tabTitle->Owner(), true);
}

// The callbacks capture this category, so the routine must not outlive it; Dispose stops it
// through the stored promise. OnStart reveals the timer, which AddStoreItems had hidden.
void StoreCategory::SetAndUpdateRotationCountdownTimer(std::int64_t endTimeMs)
{
    StoreCountdownRoutine::Restart(
        m_scheduler, Owner(), m_updateRotationCountdownTimerPromise,
        {.EndTimeMs = endTimeMs,
         .Style = StoreCountdownText::Style::Tile,
         .Texts = m_textManager,
         .NowMs = [this] { return NowMs(); },
         .OnStart = [this] { StoreViewParts::SetActive(m_rotationCountdownTimerContainer, true); },
         .OnText = [this](const std::string& text, std::int64_t)
         { StoreViewParts::SetText(m_rotationCountdownTimerText, text); },
         .OnExpired =
             [this]
         {
             // Tiles are marked first, so the handlers find them already expired.
             SetStoreDisplayItemsAsExpired();
             // Iterates over a copy because a handler may register another one, which could
             // reallocate the vector during the loop.
             const auto handlers = m_onRotationCategoryExpired;
             for (const auto& [id, handler] : handlers)
                 handler();
         }});
}

// Without a text manager the label is the text key itself. Tiles already destroyed are skipped.
void StoreCategory::SetStoreDisplayItemsAsExpired()
{
    const std::string expired = m_textManager == nullptr ? std::string(StoreDisplayItem::kExpiredKey)
                                                         : m_textManager->GetString(StoreDisplayItem::kExpiredKey);
    for (auto* tile : m_storeDisplayItems)
        if (tile != nullptr && !tile->IsDestroyed())
            tile->SetItemPurchasedOrExpiredLabel(expired, false);
}

// Can be called again without effect, since requests, promise and service pointers are cleared as
// they are let go. The tiles and the expiry handlers stay; picture loads asked for afterwards
// return early.
void StoreCategory::Dispose()
{
    for (auto* tile : m_storeDisplayItems)
        if (tile != nullptr && !tile->IsDestroyed())
        {
            if (auto& request = tile->StoreItemTextureRequest())
                request->Dispose();
            tile->StoreItemTextureRequest() = nullptr;
        }
    if (m_updateRotationCountdownTimerPromise)
        m_updateRotationCountdownTimerPromise->Stop();
    m_updateRotationCountdownTimerPromise = nullptr;
    m_scheduler = nullptr;
    m_storeAssetManager = nullptr;
    m_textManager = nullptr;
}

// Ids start at 1 and rise by one per handler; handlers run in the order they were added.
std::uint64_t StoreCategory::AddOnRotationCategoryExpired(std::function<void()> handler)
{
    const auto id = m_nextHandler++;
    m_onRotationCategoryExpired.emplace_back(id, std::move(handler));
    return id;
}

bool StoreCategory::DividerShown() const
{
    return StoreViewParts::IsShown(m_divider);
}

bool StoreCategory::CountdownShown() const
{
    return StoreViewParts::IsShown(m_rotationCountdownTimerContainer);
}

std::string StoreCategory::CountdownText() const
{
    return m_rotationCountdownTimerText == nullptr ? std::string() : m_rotationCountdownTimerText->GetText();
}

std::string StoreCategory::CategoryName() const
{
    return m_categoryName == nullptr ? std::string() : m_categoryName->GetText();
}

bool StoreCategory::CategoryNameShown() const
{
    return m_categoryName != nullptr && StoreViewParts::IsShown(&m_categoryName->Owner());
}

} // namespace Corvane::Store
