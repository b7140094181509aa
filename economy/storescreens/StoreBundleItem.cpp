/*
 * Fills and reads back the list of a bundle's contents. ShowBundleItems clears the grid, then
 * instantiates the entry template once per pair, binds the new entry and writes its count and
 * name. Entries keeps no list of its own but collects the entries from the grid's live children.
 */
#include "economy/storescreens/StoreBundleItem.h"

#include "economy/storescreens/StoreBundleItemsGrid.h"
#include "economy/storescreens/StoreViewParts.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/Text.h"
#include "ui/framework/api/ITextManager.h"

namespace Corvane::Store
{

// Run it before the setters and getters: they work on the nodes found here, and the getters return
// an empty string while a text node is null.
void StoreBundleItem::Bind()
{
    m_normalItemContainer = StoreViewParts::Object(Owner(), "Normal");
    m_itemIcon = StoreViewParts::Object(Owner(), "Icon");
    m_itemCount = StoreViewParts::Find<Ruvadi::Engine::Text>(Owner(), "Normal/Count");
    m_itemName = StoreViewParts::Find<Ruvadi::Engine::Text>(Owner(), "Normal/Name");
}

void StoreBundleItem::SetItemCountAndName(std::int32_t count, const std::string& name)
{
    StoreViewParts::SetText(m_itemCount, "x" + std::to_string(count));
    StoreViewParts::SetText(m_itemName, name);
}

void StoreBundleItem::SetItemIcon(const std::string& /*assetId*/)
{
    StoreViewParts::SetActive(m_normalItemContainer, true);
    StoreViewParts::SetActive(m_itemIcon, false);
}

std::string StoreBundleItem::ItemCount() const
{
    return m_itemCount == nullptr ? std::string() : m_itemCount->GetText();
}

std::string StoreBundleItem::ItemName() const
{
    return m_itemName == nullptr ? std::string() : m_itemName->GetText();
}

void StoreBundleItemsGrid::ShowBundleItems(const std::vector<std::pair<std::string, std::int32_t>>& lootRewards)
{
    auto& runtime = GetRuntime();
    StoreViewParts::DestroyChildren(runtime, Owner());
    // Loaded on first use and kept. A failed load stays null, so the next call tries again; the
    // old entries have been cleared by then.
    if (m_storeBundleItemTemplate == nullptr)
        m_storeBundleItemTemplate = StoreViewParts::LoadTemplate(runtime, kEntryTemplate);
    if (m_storeBundleItemTemplate == nullptr)
        return;
    for (const auto& [key, count] : lootRewards)
    {
        auto& made = m_storeBundleItemTemplate->Instantiate(runtime, &Owner().GetTransform());
        auto& entry = made.AddComponent<StoreBundleItem>();
        entry.Bind();
        // Without a text manager the item key itself serves as the name.
        entry.SetItemCountAndName(count, m_textManager == nullptr ? key : m_textManager->GetString(key));
        entry.SetItemIcon(key);
    }
}

std::vector<StoreBundleItem*> StoreBundleItemsGrid::Entries() const
{
    std::vector<StoreBundleItem*> entries;
    for (auto* child : StoreViewParts::LiveChildren(Owner()))
        if (auto* entry = child->GetComponent<StoreBundleItem>())
            entries.push_back(entry);
    return entries;
}

} // namespace Corvane::Store
