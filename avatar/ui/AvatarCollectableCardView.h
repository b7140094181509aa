#pragma once
// The row of an avatar item card in a screen's list (the character info screen's training rewards, the roster's
// gear lists): a copy of the tile document with the card's icon ("avatar_item_icon") and its craft button
// ("node_btn"), named by element only: the list gives them the card's ids. Main thread only.
//
//     list.SetLayoutItem(AvatarCollectableCardView::Template(runtime));

#include <memory>

namespace Ruvadi::Engine
{
class ObjectTemplate;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Avatar::UI
{

class AvatarCollectableCardView
{
public:
    AvatarCollectableCardView() = delete;

    static constexpr const char* kDocument = "ui/scenes/RosterGearTabEntry.layout";

    // The tile's template; null, with an error logged, when its document cannot be read.
    [[nodiscard]] static std::shared_ptr<const Engine::ObjectTemplate> Template(Engine::Runtime& runtime);
};

} // namespace Ruvadi::Avatar::UI
