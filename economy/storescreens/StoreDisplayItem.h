#pragma once
// One item tile of a store category: picture, name, price or a purchased/expired label, a quantity counter, a badge
// and, for timed special offers, a countdown run on the screens' scheduler. Bound to the nodes of its template
// (ui/storescreens/StoreDisplayItem.layout: "Picture", "Name", "GridName", "Bundle", "MoreItems", "Cost/Icon",
// "Cost/Text", "Purchased/Checkmark", "Purchased/Text", "Countdown/Text", "Counter/Text", "Badge/Text"). Times are
// UTC milliseconds of the runtime's clock. Main thread.

#include "economy/storescreens/IStoreAssetManager.h"
#include "economy/storescreens/IStoreView.h"
#include "economy/storescreens/helpers/IScheduler.h"
#include "engine/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::Engine
{
class Button;
class GameObject;
class Image;
class RawImage;
class Text;
class Texture2D;
} // namespace Ruvadi::Engine
namespace Ruvadi::UI::Framework
{
class ITextManager;
}

namespace Corvane::Store
{

class IapItem;
class StoreBundleItemsGrid;

class StoreDisplayItem final : public Ruvadi::Engine::Component
{
public:
    static constexpr int MaxLootRewardsToDisplayInSpecialOffersBundleLayout = 3;
    static constexpr const char* kExpiredKey = "store_item_expired";
    static constexpr const char* kLimitReachedKey = "store_item_purchase_limit_reached";
    static constexpr const char* kClaimFreeKey = "claim_free";

    void Bind();
    void Init(const Ruvadi::UI::Framework::ITextManager* textManager,
              Corvane::Helper::Scheduler::IScheduler* scheduler);
    void SetItem(const IapItemPtr& storeItem, bool isSpecialOfferItem, bool hasTimer, bool displayItemGridForStoreItem);
    void SetItemCount(const IapItem& item);
    void UpdateItemCostLabel(const IapItem& item);
    void SetItemCost(const IapItem& item);
    void SetItemPurchasedOrExpiredLabel(const std::string& label, bool enableCheckmark);
    // Adds a tap handler; handlers add up and are never removed.
    void OnItemClick(std::function<void()> action);
    void SetAndUpdateCountdownTimer(std::int64_t endTimeMs);
    // The tile's picture shows the texture (kept alive by the tile).
    void ShowPicture(std::shared_ptr<Ruvadi::Engine::Texture2D> texture);
    // Where the tile's picture stands: not asked, on its way, shown, or failed (the picture stays as it was).
    enum class PictureState
    {
        None,
        Loading,
        Shown,
        Failed,
    };
    void SetPictureState(PictureState state) { m_pictureState = state; }
    [[nodiscard]] PictureState GetPictureState() const { return m_pictureState; }

    [[nodiscard]] std::shared_ptr<IStoreImageTask>& StoreItemTextureRequest() { return m_storeItemTextureRequest; }
    [[nodiscard]] std::uint64_t AddOnItemExpired(std::function<void()> handler);

    // What the tile shows, for the road's lines and the tests.
    [[nodiscard]] const IapItemPtr& Item() const { return m_item; }
    // The price text, the label shown in its place, or empty.
    [[nodiscard]] std::string Label() const;
    [[nodiscard]] std::string CountdownText() const;
    [[nodiscard]] bool CountdownShown() const;
    [[nodiscard]] bool CheckmarkShown() const;
    [[nodiscard]] bool CurrencyIconShown() const;
    [[nodiscard]] std::string CounterText() const;
    [[nodiscard]] bool CounterShown() const;
    [[nodiscard]] bool BadgeShown() const;
    [[nodiscard]] std::string BadgeText() const;
    [[nodiscard]] std::string Name() const;
    [[nodiscard]] const std::shared_ptr<Ruvadi::Engine::Texture2D>& Picture() const { return m_picture; }
    [[nodiscard]] Ruvadi::Engine::Button* ItemButton() const { return m_itemButton; }
    [[nodiscard]] StoreBundleItemsGrid* BundleGrid() const { return m_storeBundleItemsGrid; }
    [[nodiscard]] bool MoreItemsShown() const;

protected:
    void OnDestroy() override;

private:
    [[nodiscard]] std::int64_t NowMs() const;
    [[nodiscard]] std::string TextOf(const char* key) const;

    const Ruvadi::UI::Framework::ITextManager* m_textManager = nullptr;
    Corvane::Helper::Scheduler::IScheduler* m_scheduler = nullptr;
    Ruvadi::Engine::GameObject* m_itemCostContainer = nullptr;
    Ruvadi::Engine::Text* m_itemCost = nullptr;
    Ruvadi::Engine::GameObject* m_itemPurchasedOrExpiredLabelContainer = nullptr;
    Ruvadi::Engine::Text* m_itemPurchasedOrExpiredLabel = nullptr;
    Ruvadi::Engine::GameObject* m_itemPurchasedOrExpiredCheckmark = nullptr;
    Ruvadi::Engine::GameObject* m_countdownTimerContainer = nullptr;
    Ruvadi::Engine::Text* m_countdownTimerText = nullptr;
    Ruvadi::Engine::Button* m_itemButton = nullptr;
    Ruvadi::Engine::RawImage* m_rawImage = nullptr;
    Ruvadi::Engine::GameObject* m_itemNameContainer = nullptr;
    Ruvadi::Engine::Text* m_itemNameText = nullptr;
    Ruvadi::Engine::Text* m_counterText = nullptr;
    Ruvadi::Engine::GameObject* m_counterImage = nullptr;
    Ruvadi::Engine::GameObject* m_virtualCurrencyIcon = nullptr;
    Ruvadi::Engine::Text* m_itemNameGridLayoutVersionText = nullptr;
    StoreBundleItemsGrid* m_storeBundleItemsGrid = nullptr;
    Ruvadi::Engine::GameObject* m_moreItemsIndicator = nullptr;
    Ruvadi::Engine::GameObject* m_storeBadge = nullptr;
    Ruvadi::Engine::Image* m_storeBadgeImage = nullptr;
    Ruvadi::Engine::Text* m_badgeText = nullptr;
    Corvane::Helper::Scheduler::SchedulerPromisePtr m_updateCountdownTimerPromise;
    std::shared_ptr<IStoreImageTask> m_storeItemTextureRequest;
    std::shared_ptr<Ruvadi::Engine::Texture2D> m_picture;
    IapItemPtr m_item;
    PictureState m_pictureState = PictureState::None;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> m_onItemExpired;
    std::uint64_t m_nextHandler = 1;
};

} // namespace Corvane::Store
