#pragma once
// The mark that the layout loader (LayoutContent) puts on the root of every tree it builds from a document: the
// document's key in its content folder, without the file's ending ("ui/map/FactionBaseRooms"). A screen may rename
// the root it builds (two panels from one document); the mark still says which document the tree came from, for the
// tools that look at a built screen (the UI dump). One component on the root, nothing on the other nodes; it takes no
// part in a frame. Main thread only.
//
//     const auto keys = LayoutOrigin::Along(label);   // {"ui/map/MapScreen", "ui/map/FactionBaseRoomRow"}

#include "engine/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{

class GameObject;

class LayoutOrigin final : public Component
{
public:
    // The key is shared by every tree of one document, so a mark costs no copy of it.
    explicit LayoutOrigin(std::shared_ptr<const std::string> key) : m_key(std::move(key)) {}

    // Empty for a mark made without a key.
    [[nodiscard]] std::string_view Key() const
    {
        return m_key != nullptr ? std::string_view(*m_key) : std::string_view();
    }
    // The keys of the documents whose trees hold the object (its own mark included), outermost first.
    [[nodiscard]] static std::vector<std::string_view> Along(const GameObject& object);

protected:
    // A copy of a built tree is a tree of the same document.
    [[nodiscard]] std::shared_ptr<Component> Clone() const override;

private:
    std::shared_ptr<const std::string> m_key;
};

} // namespace Ruvadi::Engine
