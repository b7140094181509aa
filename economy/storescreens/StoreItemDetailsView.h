#pragma once
// The page that opens when the player taps an item tile: picture, title, description, the bundle's contents, the
// price on the buy button, the purchase limit, the remaining time of a timed item, a badge and the buy button, which
// raises OnBuyStoreItemClicked for the item shown (one handler per showing: a second showing replaces the first's).
// A picture on its way (download or picture task) is dropped by Close and by every showing, so a late answer never
// puts one item's picture on another item's page.
// Bound to its nodes below its own ("Panel/Badge", "Panel/Badge/Text", "Panel/SpecialPicture", "Panel/Backsplash",
// "Panel/Picture", "Panel/Title", "Panel/Description", "Panel/Bundle", "Panel/Limit", "Panel/Countdown",
// "Panel/Countdown/Text", "Panel/Purchased", "Panel/Purchased/Text", "Panel/BuyInfo", "Panel/BuyInfo/Buy" with
// "Label", "Icon", "Price", and "Panel/Close"). Times are UTC milliseconds of the runtime's clock. Main thread.

#include "economy/storescreens/IStoreView.h"
#include "economy/storescreens/helpers/IScheduler.h"
#include "engine/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class Button;
class GameObject;
class Image;
class RawImage;
class RectTransform;
class Text;
class Texture2D;
} // namespace Ruvadi::Engine
namespace Ruvadi::UI::Framework
{
class ITextManager;
}

namespace Corvane::Store
{

class IStoreAssetManager;
class IStoreImageTask;
class StoreBundleItemsGrid;

class StoreItemDetailsView final : public Ruvadi::Engine::Component
{
public:
    static constexpr const char* kBuyForKey = "buy_for";
    static constexpr const char* kLimitKey = "store_item_details_purchase_limit_label";

    void Bind();
    void Init(const Ruvadi::UI::Framework::ITextManager* textManager, Corvane::Helper::Scheduler::IScheduler* scheduler,
              IStoreAssetManager* storeAssetManager);
    void ShowStoreItemDetailsPage(const IapItemPtr& iapItem, const std::string& storeItemAssetIdOrUrl,
                                  bool isSpecialOfferItem);
    void UpdateItemLabels(const IapItem& iapItem);
    void SetItemCost(const IapItem& storeItem);
    void SetItemPurchasedOrExpired(const std::string& label);
    void SetAndUpdateRotationCountdownTimer(std::int64_t endTimeMs);
    void DownloadStoreItemDisplayIcon(const std::string& storeItemAssetId);
    void Close();

    HandlerId AddOnBuyStoreItemClicked(std::function<void(const IapItemPtr&)> handler);
    void RemoveOnBuyStoreItemClicked(HandlerId id);
    HandlerId AddOnRotationCategoryExpired(std::function<void()> handler);
    void RemoveOnRotationCategoryExpired(HandlerId id);

    [[nodiscard]] const std::string& CurrentDisplayedStoreItem() const { return m_currentDisplayedStoreItem; }
    // What the page shows, for the road's lines and the tests.
    [[nodiscard]] bool IsShown() const;
    [[nodiscard]] Ruvadi::Engine::Button* BuyButton() const { return m_itemDetailsPageBuyButton; }
    [[nodiscard]] Ruvadi::Engine::Button* CloseButton() const { return m_closeButton; }
    [[nodiscard]] bool BuyButtonPressable() const;
    [[nodiscard]] std::string BuyText() const;
    [[nodiscard]] std::string PriceText() const;
    [[nodiscard]] bool PriceShown() const;
    [[nodiscard]] std::string LimitText() const;
    // The purchase limit shown (its maximum), or none.
    [[nodiscard]] const std::optional<std::int64_t>& LimitShownMaximum() const { return m_limitMaximum; }
    [[nodiscard]] bool LimitShown() const;
    [[nodiscard]] std::string CountdownText() const;
    // The countdown as its text key and arguments ("hours_minutes_timer 1 59"), for logs and the road's lines.
    [[nodiscard]] const std::string& CountdownPlain() const { return m_countdownPlain; }
    [[nodiscard]] bool CountdownShown() const;
    [[nodiscard]] std::string PurchasedText() const;
    [[nodiscard]] bool PurchasedShown() const;
    [[nodiscard]] bool SpecialPictureShown() const;
    [[nodiscard]] bool PictureShown() const;
    [[nodiscard]] const std::shared_ptr<Ruvadi::Engine::Texture2D>& SpecialPicture() const { return m_special; }
    [[nodiscard]] StoreBundleItemsGrid* BundleGrid() const { return m_storeBundleItemsGrid; }
    [[nodiscard]] bool BundleShown() const;

    float BuyInfoContainerYPositionForSpecialOffers = -40.0f;
    float BuyInfoContainerYPositionForNormalItems = 0.0f;

protected:
    void OnDestroy() override;

private:
    [[nodiscard]] std::int64_t NowMs() const;
    [[nodiscard]] std::string TextOf(const char* key) const;
    void SetBuyPressable(bool pressable);
    // Stops the running download and drops the running picture task, so no late answer reaches the page.
    void StopPictureRequests();

    const Ruvadi::UI::Framework::ITextManager* m_textManager = nullptr;
    Corvane::Helper::Scheduler::IScheduler* m_scheduler = nullptr;
    IStoreAssetManager* m_assetManager = nullptr;
    Ruvadi::Engine::RectTransform* m_buyInfoContainer = nullptr;
    Ruvadi::Engine::RawImage* m_specialOffersRawImage = nullptr;
    Ruvadi::Engine::RawImage* m_itemRawImage = nullptr;
    Ruvadi::Engine::GameObject* m_backSplashImage = nullptr;
    Ruvadi::Engine::Text* m_buyText = nullptr;
    Ruvadi::Engine::GameObject* m_virtualCurrencyIcon = nullptr;
    Ruvadi::Engine::Text* m_itemRequiredCurrencyAmount = nullptr;
    Ruvadi::Engine::Button* m_itemDetailsPageBuyButton = nullptr;
    Ruvadi::Engine::Button* m_closeButton = nullptr;
    Ruvadi::Engine::Text* m_itemDetailsTitle = nullptr;
    Ruvadi::Engine::Text* m_itemDetailsDescription = nullptr;
    Ruvadi::Engine::Text* m_itemPurchaseLimitLabel = nullptr;
    Ruvadi::Engine::GameObject* m_itemPurchasedOrExpiredLabelContainer = nullptr;
    Ruvadi::Engine::Text* m_itemPurchasedOrExpiredLabel = nullptr;
    Ruvadi::Engine::GameObject* m_rotationCountdownTimerContainer = nullptr;
    Ruvadi::Engine::Text* m_rotationCountdownTimerText = nullptr;
    Ruvadi::Engine::GameObject* m_storeBadge = nullptr;
    Ruvadi::Engine::Image* m_storeBadgeImage = nullptr;
    Ruvadi::Engine::Text* m_badgeText = nullptr;
    StoreBundleItemsGrid* m_storeBundleItemsGrid = nullptr;
    Corvane::Helper::Scheduler::SchedulerPromisePtr m_updateRotationCoutdownTimerPromise;
    Corvane::Helper::Scheduler::SchedulerPromisePtr m_downloadImagePromise;
    std::shared_ptr<IStoreImageTask> m_gameAssetRenderRequest;
    std::shared_ptr<Ruvadi::Engine::Texture2D> m_special;
    std::shared_ptr<Ruvadi::Engine::Texture2D> m_picture;
    std::string m_currentDisplayedStoreItem;
    std::string m_countdownPlain;
    std::optional<std::int64_t> m_limitMaximum;
    std::uint64_t m_buyListener = 0;
    std::vector<std::pair<HandlerId, std::function<void(const IapItemPtr&)>>> m_onBuyStoreItemClicked;
    std::vector<std::pair<HandlerId, std::function<void()>>> m_onRotationCategoryExpired;
    HandlerId m_nextHandler = 1;
};

} // namespace Corvane::Store
