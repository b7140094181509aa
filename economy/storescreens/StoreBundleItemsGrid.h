#pragma once
// The list of a bundle's contents (item name and count), one StoreBundleItem per entry made from the entry template
// ("ui/storescreens/StoreBundleItem.layout"). Main thread.

#include "engine/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{
class ObjectTemplate;
}
namespace Ruvadi::UI::Framework
{
class ITextManager;
}

namespace Corvane::Store
{

class StoreBundleItem;

class StoreBundleItemsGrid final : public Ruvadi::Engine::Component
{
public:
    static constexpr const char* kEntryTemplate = "ui/storescreens/StoreBundleItem.layout";

    void Init(const Ruvadi::UI::Framework::ITextManager* textManager) { m_textManager = textManager; }
    // Replaces the entries with one per pair, in order: (game item key, count).
    void ShowBundleItems(const std::vector<std::pair<std::string, std::int32_t>>& lootRewards);
    [[nodiscard]] std::vector<StoreBundleItem*> Entries() const;

private:
    const Ruvadi::UI::Framework::ITextManager* m_textManager = nullptr;
    std::shared_ptr<Ruvadi::Engine::ObjectTemplate> m_storeBundleItemTemplate;
};

} // namespace Corvane::Store
