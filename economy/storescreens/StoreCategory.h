#pragma once
// One category of the store list: an optional title and name, a grid of item tiles (StoreDisplayItem; the special
// offers' grid or the normal one), a divider and, for rotating items, a countdown to the soonest end. Filters out the
// items outside their rotation window, makes one tile per item left, fetches each tile's picture (from the game's
// picture system for normal items, by download for special offers) and reports when the rotation runs out. Bound to
// its template's nodes (ui/storescreens/StoreCategory.layout: "Divider", "TabTitle", "CategoryName", "Countdown",
// "Countdown/Text", "NormalGrid", "SpecialGrid"). Times are UTC milliseconds of the runtime's clock. Main thread.

#include "economy/storescreens/IStoreView.h"
#include "economy/storescreens/helpers/IScheduler.h"
#include "engine/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
class ObjectTemplate;
class Text;
} // namespace Ruvadi::Engine
namespace Ruvadi::UI::Framework
{
class ITextManager;
}

namespace Corvane::Store
{

class IStoreAssetManager;
class StoreDisplayItem;

class StoreCategory final : public Ruvadi::Engine::Component
{
public:
    static constexpr const char* kTemplate = "ui/storescreens/StoreCategory.layout";
    static constexpr const char* kTileTemplate = "ui/storescreens/StoreDisplayItem.layout";
    static constexpr const char* kSpecialTileTemplate = "ui/storescreens/PromotedOfferDisplayItem.layout";

    // Makes categories from the category template.
    class StoreCategoryFactory
    {
    public:
        explicit StoreCategoryFactory(std::shared_ptr<Ruvadi::Engine::ObjectTemplate> categoryTemplate)
            : m_categoryTemplate(std::move(categoryTemplate))
        {
        }
        // Null without a template.
        StoreCategory* Create(Ruvadi::Engine::Runtime& runtime, Ruvadi::Engine::Transform* parent) const;

    private:
        std::shared_ptr<Ruvadi::Engine::ObjectTemplate> m_categoryTemplate;
    };

    void Bind();
    void Init(const Ruvadi::UI::Framework::ITextManager* textManager, Corvane::Helper::Scheduler::IScheduler* scheduler,
              IStoreAssetManager* assetManager);
    // Shortens items by those outside their rotation window; true when at least one tile was made.
    bool AddStoreItems(const std::string& category, bool hasSpecialOffers, std::vector<IapItemPtr>& iapItems,
                       const ItemClicked& onItemClicked);
    void ShowDivider(bool show);
    void AddTabTitle(const std::string& tabName);
    [[nodiscard]] bool IsNotCurrentlyInRotation(const IapItem& item) const;
    [[nodiscard]] static bool HasNoRotation(const IapItem& item);
    void SetAndUpdateRotationCountdownTimer(std::int64_t endTimeMs);
    void SetStoreDisplayItemsAsExpired();
    void Dispose();

    std::uint64_t AddOnRotationCategoryExpired(std::function<void()> handler);

    [[nodiscard]] const std::vector<StoreDisplayItem*>& StoreDisplayItems() const { return m_storeDisplayItems; }
    [[nodiscard]] bool DividerShown() const;
    [[nodiscard]] bool CountdownShown() const;
    [[nodiscard]] std::string CountdownText() const;
    [[nodiscard]] std::string CategoryName() const;
    [[nodiscard]] bool CategoryNameShown() const;

protected:
    void OnDestroy() override { Dispose(); }

private:
    void LoadStoreItemDisplayImage(const std::string& imageId, StoreDisplayItem& tile);
    void DownloadStoreItemDisplayImage(const std::string& url, StoreDisplayItem& tile);
    [[nodiscard]] std::int64_t NowMs() const;

    const Ruvadi::UI::Framework::ITextManager* m_textManager = nullptr;
    Corvane::Helper::Scheduler::IScheduler* m_scheduler = nullptr;
    IStoreAssetManager* m_storeAssetManager = nullptr;
    Ruvadi::Engine::Text* m_tabTitle = nullptr;
    Ruvadi::Engine::Text* m_categoryName = nullptr;
    Ruvadi::Engine::GameObject* m_rotationCountdownTimerContainer = nullptr;
    Ruvadi::Engine::Text* m_rotationCountdownTimerText = nullptr;
    Ruvadi::Engine::GameObject* m_normalItemsGrid = nullptr;
    Ruvadi::Engine::GameObject* m_specialOffersItemsGrid = nullptr;
    Ruvadi::Engine::GameObject* m_divider = nullptr;
    std::shared_ptr<Ruvadi::Engine::ObjectTemplate> m_storeDisplayItemTemplate;
    std::shared_ptr<Ruvadi::Engine::ObjectTemplate> m_specialOfferStoreDisplayItemTemplate;
    std::vector<StoreDisplayItem*> m_storeDisplayItems;
    Corvane::Helper::Scheduler::SchedulerPromisePtr m_updateRotationCountdownTimerPromise;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> m_onRotationCategoryExpired;
    std::uint64_t m_nextHandler = 1;
};

} // namespace Corvane::Store
