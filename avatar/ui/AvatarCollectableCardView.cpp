/*
 * Makes the template from which an avatar item list copies its cards. The layout document is
 * loaded once, and each copy made later gets an icon control and a button control with fixed ids.
 * A document that cannot be read means no template at all, while a missing icon object costs only
 * the icon control.
 */
#include "avatar/ui/AvatarCollectableCardView.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"

#include <string>

namespace Ruvadi::Avatar::UI
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("ui.avatar_collectable_card_view", Core::LogLevel::Error);
    return s_log;
}

} // namespace

std::shared_ptr<const Engine::ObjectTemplate> AvatarCollectableCardView::Template(Engine::Runtime& runtime)
{
    std::string error;
    std::shared_ptr<const Engine::ObjectTemplate> document = Engine::LayoutContent::Load(runtime, kDocument, &error);
    if (document == nullptr)
    {
        Log().Error("{0}: the avatar item lists show no cards", error);
        return nullptr;
    }
    // The factory captures the document by shared pointer, so the loaded layout lives as long as
    // the template and is not read again for each card.
    return std::make_shared<Engine::ObjectTemplate>(
        "AvatarCollectableCard",
        [document](Engine::Runtime& engine) -> Engine::GameObject&
        {
            Engine::GameObject& tile = document->Instantiate(engine);
            std::string missing;
            if (Engine::GameObject* icon = Engine::LayoutPaths::FindObject(tile, "gear_img", &missing))
                icon->AddComponent<Ruvadi::UI::Controls::BasicImageUIControl>().SetId("avatar_item_icon");
            else
                Log().Error("{0}: {1}", kDocument, missing);
            // Added to the tile's root object, so the whole card is the button, and it is added
            // even when the icon was not found.
            auto& button = tile.AddComponent<Ruvadi::UI::Controls::BasicButtonUIControl>();
            button.SetTargetGraphic(tile.GetComponent<Engine::Image>());
            button.SetId("node_btn");
            return tile;
        });
}

} // namespace Ruvadi::Avatar::UI
