#include "ui/screens/templates/ToastsView.h"

#include "core/ChList.h"
#include "core/StaticCh.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/controls/tweens/ToastTweener.h"
#include "ui/controls/tweens/TweenUIControl.h"
#include "ui/framework/text/TextRider.h"
#include "ui/screens/ToastsController.h"
#include "ui/screens/templates/PopupTemplates.h"

#include <string>

namespace Ruvadi::UI::Screens
{
namespace
{

namespace Controls = UI::Controls;

// Hands the toasts' configuration to the banner's tweener whenever it is (re)loaded; the channel is sticky, so a
// banner built after the load gets it at once.
class ToastsConfigFeed final : public Engine::Component
{
public:
    void Feed(Controls::Tweens::ToastTweener& tweener)
    {
        m_subscription = Core::StaticCh<EvtToastsConfigLoaded>::Subscribe(
            [&tweener](const EvtToastsConfigLoaded& loaded) { tweener.SetConfig(loaded.Config); });
    }

protected:
    void OnDestroy() override { m_subscription.Dispose(); }

private:
    Core::ChList m_subscription;
};

// An empty marker beside the group, at the group's place moved up by rise.
Engine::GameObject& Marker(Engine::Runtime& runtime, Engine::GameObject& group, const char* name, float rise)
{
    Engine::GameObject& marker = runtime.CreateObject(group.Name() + name, group.GetScene());
    marker.GetTransform().SetParent(group.GetTransform().Parent());
    auto position = group.GetTransform().LocalPosition;
    position.y += rise;
    marker.GetTransform().LocalPosition = position;
    return marker;
}

} // namespace

void ToastsView::Bind(PopupDocument& popup)
{
    const std::string_view id = ToastsController::kId;
    popup.Add<Controls::RectUIControl>("toast_rect_parent", id, "toast_rect_parent");
    // The texts are keys of the toasts' table (the body's with the quest's tokens): riders resolve them.
    for (const char* path :
         {"toast_rect_parent/ContentGroup/toast_txt_header", "toast_rect_parent/ContentGroup/toast_txt_body",
          "toast_rect_parent/ButtonGroup/toast_btn_nav/toast_txt_btn"})
    {
        Engine::GameObject* text = popup.Node(path);
        if (text == nullptr)
            continue;
        text->AddComponent<Framework::Text::TextRider>();
        auto& control = text->AddComponent<Controls::BasicTextUIControl>();
        control.SetId(PopupDocument::ElementId(id, text->Name()));
    }
    popup.AddButton("toast_rect_parent/ButtonGroup/toast_btn_nav", id, "toast_btn_nav");

    Engine::GameObject* content = popup.Node("toast_rect_parent/ContentGroup");
    Engine::GameObject* buttons = popup.Node("toast_rect_parent/ButtonGroup");
    Engine::GameObject* tween = popup.Node("toast_rect_parent/toasts_tween");
    if (content == nullptr || buttons == nullptr || tween == nullptr)
        return;
    Engine::Runtime& runtime = popup.Root().GetRuntime();
    auto& tweener = tween->AddComponent<Controls::Tweens::ToastTweener>();
    Engine::GameObject& contentShown = Marker(runtime, *content, "Shown", 0.0f);
    Engine::GameObject& contentHidden = Marker(runtime, *content, "Hidden", kSlideDistance);
    Engine::GameObject& buttonsShown = Marker(runtime, *buttons, "Shown", 0.0f);
    Engine::GameObject& buttonsHidden = Marker(runtime, *buttons, "Hidden", kSlideDistance);
    tweener.SetContentGroup(content, &contentHidden, &contentShown);
    tweener.SetButtonGroup(buttons, &buttonsHidden, &buttonsShown);
    tween->AddComponent<ToastsConfigFeed>().Feed(tweener);
    popup.Add<Controls::Tweens::TweenUIControl>("toast_rect_parent/toasts_tween", id, "toasts_tween")
        ->SetTweenSequence(&tweener);
    // The groups wait above the banner until the first toast slides them in.
    content->GetTransform().LocalPosition = contentHidden.GetTransform().LocalPosition;
    buttons->GetTransform().LocalPosition = buttonsHidden.GetTransform().LocalPosition;
}

} // namespace Ruvadi::UI::Screens
