/*
 * Builds the overlay's object tree from a layout document and puts on its nodes the controls that
 * the controller's elements find by id. Build makes the screen under the canvas, then adds the
 * rects, texts, images, buttons, list, banner waits and visibility animator in turn. The list
 * makes its entries from EntryTemplate, which fits out a second document with controls whose ids
 * carry no controller prefix. A missing node leaves out its own control rather than stopping the
 * build; Build returns null when the document itself yields no root. Two small components work on
 * afterwards: one advances the animator, the other holds the load of the go button's picture.
 */
#include "activities/altrealities/AltRealitiesSelectView.h"

#include "activities/altrealities/AltRealitiesSelectController.h"
#include "boot/BuiltInScenes.h"
#include "core/LogGroup.h"
#include "engine/AsyncOperationHandle.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/WeakRef.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/AnimatorUIControl.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/NotifyAnimatorUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/controls/ScrollingListUIControl.h"
#include "ui/controls/tweens/TweenUIControl.h"
#include "ui/controls/tweens/WaitForTimeTweenSequence.h"
#include "ui/framework/text/TextRider.h"

#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Activities::AltRealities
{
namespace
{

namespace Controls = UI::Controls;
using View = AltRealitiesSelectView;
constexpr const char* kId = AltRealitiesSelectController::kId;

const Core::LogGroup& Log()
{
    // The group is made on the first call and kept by reference, so later calls log to the same
    // one.
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("ui.alt_realities_select_view", Core::LogLevel::Warning);
    return s_log;
}

// The node at the path below the root, or null with an error naming the document.
Engine::GameObject* Node(Engine::GameObject& root, std::string_view path)
{
    // "." stands for the root itself, which lets AddVisibilityAnimator use Add on the root without
    // a path lookup.
    if (path == ".")
        return &root;
    Engine::GameObject* node = Engine::LayoutPaths::FindObject(root, path);
    if (node == nullptr)
        Log().Error("{0}: the document has no node {1}", root.Name(), path);
    return node;
}

// A control on the node, bound to "<prefix><node's name>" (the prefix holds the controller id and a dot, or nothing
// in an entry, whose list gives the controls their entry's ids).
template <typename Control> Control* Add(Engine::GameObject& root, std::string_view path, const std::string& prefix)
{
    Engine::GameObject* node = Node(root, path);
    // The error is already logged by Node, so callers just test for null and go on with the next
    // control.
    if (node == nullptr)
        return nullptr;
    auto& control = node->AddComponent<Control>();
    // The id takes the node's name, not its path: "rect_main/Panel/txt_name" with the controller's
    // prefix gives "AltRealitiesSelect_Controller.txt_name". Two nodes of the same name in
    // different branches would therefore get the same id, so names must be unique across the
    // document, and renaming a node there breaks its binding.
    control.SetId(prefix + node->Name());
    return &control;
}

// The image control is the node's picture, in place of the image the document gave it.
void AddImage(Engine::GameObject& root, std::string_view path, const std::string& prefix)
{
    if (auto* control = Add<Controls::BasicImageUIControl>(root, path, prefix))
        control->TakeOverAuthoredImage();
}

// A text the controller fills with keys; the rider resolves them and shows any other text as it stands.
void AddKeyText(Engine::GameObject& root, std::string_view path, const std::string& prefix,
                std::string_view initialKey = {})
{
    // The rider and the text control must sit on the same node. An empty initial key is the normal
    // case for the screen's texts, which the controller fills; the entry's "list_txt_wip" is given
    // its key here instead.
    if (Engine::GameObject* node = Node(root, path))
        node->AddComponent<UI::Framework::Text::TextRider>().InitialKey = std::string(initialKey);
    Add<Controls::BasicTextUIControl>(root, path, prefix);
}

void AddButton(Engine::GameObject& root, std::string_view path, const std::string& prefix)
{
    // The graphic is looked up on the button's own node, not on its children: for "btn_go" the
    // child "img_go" is a separate image control with its own id.
    if (auto* button = Add<Controls::BasicButtonUIControl>(root, path, prefix))
        button->SetTargetGraphic(button->Owner().GetComponent<Engine::Image>());
}

// A tween of the element id that waits `seconds`, on an object of its own below the parent (a tween control drives
// the first sequence of its object).
void AddWait(Engine::GameObject& parent, const std::string& id, float seconds)
{
    // The holder's name is the full id as passed in. Making it a child of the parent ties its life
    // to the parent, so an entry's waits go when the entry is destroyed.
    Engine::GameObject& holder = parent.GetRuntime().CreateObject(id, parent.GetScene());
    (void)holder.GetTransform().SetParent(&parent.GetTransform());
    // The sequence goes on before the tween control, with its time set, so the control has a
    // sequence to drive from the start.
    auto& wait = holder.AddComponent<Controls::Tweens::WaitForTimeTweenSequence>();
    wait._time = seconds;
    holder.AddComponent<Controls::Tweens::TweenUIControl>().SetId(id);
}

// Steps the overlay's animator on game time each frame: the map runs no animation step of its own.
class AnimatorStep final : public Engine::Component
{
public:
    void Update() override
    {
        // A disabled or inactive animator is skipped and holds its state. Were the animator also
        // stepped elsewhere, transitions would run at double speed and the hidden notification
        // would come early.
        if (auto* animator = Owner().GetComponent<Engine::Animator>();
            animator != nullptr && animator->IsActiveAndEnabled())
            animator->Advance(GetRuntime().DeltaTime());
    }
};

// "Visible" true plays "Opening" into "Shown"; false plays "Closing" into "Hidden", whose end raises the hidden
// notification. The overlay starts hidden and silent.
void AddVisibilityAnimator(Engine::GameObject& root)
{
    auto& animator = root.AddComponent<Engine::Animator>();
    animator.AddParameter(AltRealitiesSelectController::ANIMATOR_VISIBILITY_PARAM, Engine::AnimatorParameterType::Bool);
    const int visible = Engine::Animator::StringToHash(AltRealitiesSelectController::ANIMATOR_VISIBILITY_PARAM);
    const int hidden = animator.AddState("Hidden", 1.0F, true);
    const int opening = animator.AddState("Opening", View::kTransitionSeconds, false);
    const int shown = animator.AddState("Shown", 1.0F, true);
    const int closing = animator.AddState("Closing", View::kTransitionSeconds, false);
    // Opening can start from Closing as well as from Hidden, and Closing from Opening as well as
    // from Shown, so a change of "Visible" halfway through a transition turns it round without
    // waiting for the end. A Closing cut short this way does not reach the point where its
    // notification is raised.
    for (const int from : {hidden, closing})
        animator.AddTransition(from, opening, {{visible, Engine::AnimatorConditionMode::If, 0}});
    for (const int from : {opening, shown})
        animator.AddTransition(from, closing, {{visible, Engine::AnimatorConditionMode::IfNot, 0}});
    // These two carry no condition: Opening and Closing run on into their resting states without a
    // further change of "Visible".
    animator.AddTransition(opening, shown, {});
    animator.AddTransition(closing, hidden, {});
    // The time is a fraction of the state, so 1.0 means the end of Closing whatever
    // kTransitionSeconds is. The controller closes the overlay on this notification, so without it
    // the overlay would fade out but still count as open.
    animator.AddBehaviour(closing, std::make_shared<Controls::NotifyAnimatorUIControl>(
                                       AltRealitiesSelectController::kHiddenNotification,
                                       Controls::AnimatorUIControlNotificationType::NormalizedTime, 1.0F));
    root.AddComponent<AnimatorStep>();
    // Add first gives the control the root's own name as id, since the prefix is empty; the next
    // line replaces it with the id the controller's animator element uses.
    if (auto* control = Add<Controls::AnimatorUIControl>(root, ".", std::string()))
        control->SetId(std::string(kId) + ".reality_select_animator");
}

void AddList(Engine::GameObject& root, const std::string& path, const std::string& prefix)
{
    Engine::GameObject* node = Node(root, path);
    auto* viewport = Engine::LayoutPaths::Find<Engine::RectTransform>(root, path + "/Viewport");
    auto* content = Engine::LayoutPaths::Find<Engine::RectTransform>(root, path + "/Viewport/Content");
    // All three nodes are checked before the list control is added, so a faulty document gives no
    // list at all rather than one without a viewport or content.
    if (node == nullptr || viewport == nullptr || content == nullptr)
    {
        Log().Error("{0}: the reality list has no viewport and content", root.Name());
        return;
    }
    auto& list = node->AddComponent<Controls::ScrollingListUIControl>();
    list.SetViewport(viewport);
    list.SetContent(content);
    list.SetVertical(false);
    list.SetHorizontal(true);
    list.SetInertia(false);
    list.SetMode(Controls::ScrollingListUIControl::Mode::SNAP);
    list.SetPrefab(View::EntryTemplate(root.GetRuntime()));
    list.SetSubControllerPrefix(AltRealitiesSelectController::kEntryPrefix);
    // The snap target is optional: without the node none is set, and no error is logged.
    if (Engine::GameObject* target = Engine::LayoutPaths::FindObject(root, path + "/SnapTarget"))
        list.SetSnapTarget(&target->GetTransform());
    list.SetSnappingSpeed(View::kSnappingSpeed);
    list.SetId(prefix + node->Name());
}

// The go button's picture, loaded from the runtime's content; the controller only tints it and shows or hides it.
// The load lives on the picture's object: a sprite made over a texture lasts as long as its load.
class GoPicture final : public Engine::Component
{
public:
    void Load(Controls::BasicImageUIControl& go)
    {
        // The handle is stored before the callback is attached, so the load is already held by
        // this component when the completion runs.
        m_load = GetRuntime().Content().LoadAsync<Engine::Sprite>(View::kGoPicture);
        m_load->OnCompleted(
            [image = Engine::MakeWeakRef(&go)](const Engine::AsyncOperationHandle<Engine::Sprite>& done)
            {
                // The load can finish after the image has been destroyed; the weak reference then
                // gives null and the result is dropped.
                Controls::BasicImageUIControl* shown = image.Get();
                if (shown == nullptr)
                    return;
                // A load can also end without a sprite. The control then keeps what it had, and
                // the button works without its picture.
                if (done.Status() != Engine::AsyncOperationStatus::Succeeded || done.Result() == nullptr)
                {
                    Log().Warning("the go button's picture {0} does not load: {1}", View::kGoPicture, done.Error());
                    return;
                }
                shown->SetSprite(done.Result());
            });
    }

private:
    std::optional<Engine::AsyncOperationHandle<Engine::Sprite>> m_load;
};

} // namespace

std::shared_ptr<const Engine::ObjectTemplate> AltRealitiesSelectView::EntryTemplate(Engine::Runtime& runtime)
{
    std::string error;
    // The function given here fits out the entry's object with its controls; the error text is
    // filled in for the log when no template can be made.
    auto made = Engine::LayoutContent::Bound(
        runtime, View::kEntryDocument,
        [](Engine::GameObject& entry)
        {
            // The empty prefix leaves bare ids such as "list_img_reality", which the list then
            // completes for each entry.
            for (const char* image : {"list_img_reality", "list_img_overlay", "list_img_current"})
                AddImage(entry, image, std::string());
            AddKeyText(entry, "list_txt_wip", std::string(), View::kWipKey);
            // The four selection tweens share one length, so an entry's fade and scale waits end
            // together.
            for (const char* tween : {"tween_in_selected_ele", "tween_out_selected_ele", "tween_in_scale_selected_ele",
                                      "tween_out_scale_selected_ele"})
                AddWait(entry, tween, View::kSelectionSeconds);
        },
        &error);
    if (made == nullptr)
        Log().Error("{0}: the reality list shows no entries", error);
    return made;
}

Engine::GameObject* AltRealitiesSelectView::Build(Engine::Runtime& runtime, Engine::GameObject& canvas)
{
    Engine::GameObject* root = Boot::BuiltInScenes::BuildDocument(runtime, canvas, kDocument);
    if (root == nullptr)
        return nullptr;
    // Everything bound to the controller gets this prefix, "AltRealitiesSelect_Controller.", the
    // dot included.
    const std::string prefix = std::string(kId) + ".";
    const std::string main = "rect_main";
    const std::string panel = main + "/Panel";
    const std::string banner = "rect_new_reality";
    // The banner's node lies beside "rect_main", not below it, so hiding the main rect does not
    // hide the banner.
    Add<Controls::RectUIControl>(*root, main, prefix);
    Add<Controls::RectUIControl>(*root, banner, prefix);
    for (const std::string& text :
         {panel + "/txt_name", panel + "/txt_desc", panel + "/Factions/txt_faction1", panel + "/Factions/txt_faction2",
          panel + "/Energy/txt_progress", panel + "/Cost/txt_cost", panel + "/btn_go/txt_go_btn",
          banner + "/txt_new_reality"})
        AddKeyText(*root, text, prefix);
    for (const std::string& image :
         {panel + "/img_reality_preview", panel + "/Factions/img_faction1", panel + "/Factions/img_faction2",
          panel + "/EnergyBar/img_progress_fill", panel + "/btn_go/img_go",
          panel + "/ListRow/reality_list_btn_left/reality_list_btn_img_left",
          panel + "/ListRow/reality_list_btn_right/reality_list_btn_img_right", banner + "/img_new_reality"})
        AddImage(*root, image, prefix);
    // This has to follow the image loop, because it looks for the image control that AddImage put
    // on "img_go"; run earlier, it would find none and the picture would not be loaded.
    if (auto* go = Engine::LayoutPaths::Find<Controls::BasicImageUIControl>(*root, panel + "/btn_go/img_go"))
        go->Owner().AddComponent<GoPicture>().Load(*go);
    for (const std::string& button :
         {panel + "/Header/btn_back", panel + "/btn_go", panel + "/ListRow/reality_list_btn_left",
          panel + "/ListRow/reality_list_btn_right"})
        AddButton(*root, button, prefix);
    AddList(*root, panel + "/ListRow/reality_list", prefix);
    // AddWait takes the id as it is, so the prefix is joined here. The waits hang below the root
    // rather than the banner, so they do not depend on the banner's rect being active.
    AddWait(*root, prefix + "tween_in_new_reality", kBannerInSeconds);
    AddWait(*root, prefix + "tween_out_new_reality", kBannerOutSeconds);
    AddVisibilityAnimator(*root);
    return root;
}

} // namespace Ruvadi::Activities::AltRealities
