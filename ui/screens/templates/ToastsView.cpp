#include "ui/screens/templates/ToastsView.h"

#include "boot/BuiltInScenes.h"
#include "core/ChList.h"
#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/controls/tweens/ToastTweener.h"
#include "ui/controls/tweens/TweenUIControl.h"
#include "ui/framework/text/TextRider.h"
#include "ui/screens/ToastsController.h"

#include <string>

namespace Ruvadi::UI::Screens
{
namespace
{

namespace Controls = UI::Controls;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(ToastsController::kLogGroup, Core::LogLevel::Error);
    return s_log;
}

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

Engine::GameObject* Node(Engine::GameObject& banner, std::string_view path)
{
    Engine::GameObject* node = Engine::LayoutPaths::FindObject(banner, path);
    if (node == nullptr)
        Log().Error("toast banner: the document has no node {0}", path);
    return node;
}

template <typename Control> Control* AddControl(Engine::GameObject& node)
{
    auto& control = node.AddComponent<Control>();
    control.SetId(std::string(ToastsController::kId) + "." + node.Name());
    return &control;
}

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

Engine::GameObject* ToastsView::Build(Engine::Runtime& runtime, Engine::GameObject& root)
{
    Engine::GameObject* banner = Boot::BuiltInScenes::BuildDocument(runtime, root, kDocument);
    if (banner == nullptr)
        return nullptr;
    Engine::GameObject* parent = Node(*banner, "toast_rect_parent");
    Engine::GameObject* content = Node(*banner, "toast_rect_parent/ContentGroup");
    Engine::GameObject* buttons = Node(*banner, "toast_rect_parent/ButtonGroup");
    Engine::GameObject* header = Node(*banner, "toast_rect_parent/ContentGroup/toast_txt_header");
    Engine::GameObject* body = Node(*banner, "toast_rect_parent/ContentGroup/toast_txt_body");
    Engine::GameObject* button = Node(*banner, "toast_rect_parent/ButtonGroup/toast_btn_nav");
    Engine::GameObject* label = Node(*banner, "toast_rect_parent/ButtonGroup/toast_btn_nav/toast_txt_btn");
    Engine::GameObject* tween = Node(*banner, "toast_rect_parent/toasts_tween");
    if (parent == nullptr || content == nullptr || buttons == nullptr || header == nullptr || body == nullptr ||
        button == nullptr || label == nullptr || tween == nullptr)
        return nullptr;

    AddControl<Controls::RectUIControl>(*parent);
    AddControl<Controls::BasicTextUIControl>(*header);
    // The body's key carries the quest's tokens: a rider resolves them.
    body->AddComponent<Framework::Text::TextRider>();
    AddControl<Controls::BasicTextUIControl>(*body);
    AddControl<Controls::BasicTextUIControl>(*label);
    if (auto* control = AddControl<Controls::BasicButtonUIControl>(*button))
        control->SetTargetGraphic(button->GetComponent<Engine::Image>());

    auto& tweener = tween->AddComponent<Controls::Tweens::ToastTweener>();
    Engine::GameObject& contentShown = Marker(runtime, *content, "Shown", 0.0f);
    Engine::GameObject& contentHidden = Marker(runtime, *content, "Hidden", kSlideDistance);
    Engine::GameObject& buttonsShown = Marker(runtime, *buttons, "Shown", 0.0f);
    Engine::GameObject& buttonsHidden = Marker(runtime, *buttons, "Hidden", kSlideDistance);
    tweener.SetContentGroup(content, &contentHidden, &contentShown);
    tweener.SetButtonGroup(buttons, &buttonsHidden, &buttonsShown);
    tween->AddComponent<ToastsConfigFeed>().Feed(tweener);
    auto* tweenControl = AddControl<Controls::Tweens::TweenUIControl>(*tween);
    tweenControl->SetTweenSequence(&tweener);
    // The groups wait above the banner until the first toast slides them in.
    content->GetTransform().LocalPosition = contentHidden.GetTransform().LocalPosition;
    buttons->GetTransform().LocalPosition = buttonsHidden.GetTransform().LocalPosition;
    return banner;
}

} // namespace Ruvadi::UI::Screens
