#pragma once
// One entry of a bundle's contents on a store tile or the details page: the item's count ("x{0}") and name. Its
// picture is the entry's own container; the id is not used. Bound to its node ("Normal", "Icon", "Count", "Name").
// Main thread.

#include "engine/Component.h"

#include <cstdint>
#include <string>

namespace Ruvadi::Engine
{
class GameObject;
class Text;
} // namespace Ruvadi::Engine

namespace Corvane::Store
{

class StoreBundleItem final : public Ruvadi::Engine::Component
{
public:
    void Bind();
    void SetItemCountAndName(std::int32_t count, const std::string& name);
    void SetItemIcon(const std::string& assetId);
    [[nodiscard]] std::string ItemCount() const;
    [[nodiscard]] std::string ItemName() const;

private:
    Ruvadi::Engine::GameObject* m_normalItemContainer = nullptr;
    Ruvadi::Engine::GameObject* m_itemIcon = nullptr;
    Ruvadi::Engine::Text* m_itemCount = nullptr;
    Ruvadi::Engine::Text* m_itemName = nullptr;
};

} // namespace Corvane::Store
