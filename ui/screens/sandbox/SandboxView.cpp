/*
 * Attaches the sandbox's controls to the nodes of an already instantiated layout document. Build
 * goes section by section, giving each control an id made of the sandbox controller's id and an
 * element name, which is how the view and the controller meet without holding each other. Row
 * templates are loaded once, before the lists that use them, and shared by the three scroll view
 * sections. Most helpers skip a control whose node is absent and carry on, so one gap in the
 * layout does not stop the rest from being bound.
 */
#include "ui/screens/sandbox/SandboxView.h"

#include "boot/services/PoolObject.h"
#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/controls/RowControls.h"
#include "ui/controls/ScrollingListUIControl.h"
#include "ui/controls/TabView.h"
#include "ui/controls/TabViewUIControl.h"
#include "ui/controls/tweens/TweenUIControl.h"
#include "ui/screens/sandbox/SandboxController.h"
#include "ui/screens/sandbox/TestTweenSequence.h"
#include "ui/screens/templates/PopupTemplates.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

namespace Ruvadi::UI::Screens::Sandbox
{
namespace
{

using Mode = Controls::ScrollingListUIControl::Mode;

// Taken from the controller itself, so the ids built here cannot drift from the controller's own.
constexpr const char* kId = SandboxController::_controllerId;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.sandbox_view", Core::LogLevel::Error);
    return s_log;
}

// The section rects, in the order of SandboxController::Section, and the buttons that show them.
constexpr std::array<const char*, SandboxController::kSectionCount> kSectionRects = {"sandbox_rect_main",
                                                                                     "sandbox_rect_buttons",
                                                                                     "sandbox_rect_text",
                                                                                     "sandbox_rect_scrollview",
                                                                                     "sandbox_rect_scrollview_recycle",
                                                                                     "sandbox_rect_scrollview_snap",
                                                                                     "sandbox_rect_image",
                                                                                     "sandbox_rect_tween",
                                                                                     "sandbox_rect_sublist",
                                                                                     "sandbox_rect_tabview"};
// Entry i belongs to the rect at entry i, as Build binds both in one loop. The array size is fixed
// by kSectionCount, so a forgotten name still compiles but leaves a null pointer at the end, which
// must not reach the string building in Build.
constexpr std::array<const char*, SandboxController::kSectionCount> kSectionButtons = {
    "sandbox_btn_main_section",
    "sandbox_btn_button_section",
    "sandbox_btn_text_section",
    "sandbox_btn_scrollview_section",
    "sandbox_btn_scrollview_recycle_section",
    "sandbox_btn_scrollview_snap_section",
    "sandbox_btn_image_section",
    "sandbox_btn_tween_section",
    "sandbox_btn_sublist",
    "sandbox_btn_tabview"};

// Gives the path of a node below a section's rect: "sandbox_rect_image" and
// "sandbox_btn_image_change" become the area path followed by
// /sandbox_rect_image/sandbox_btn_image_change.
std::string InSection(const char* section, const std::string& path)
{
    return std::string(SandboxView::kArea) + "/" + section + "/" + path;
}

// A control on the node of the row of that name, with the name as its id (the list gives it the row's id).
template <typename Control> Control* RowControl(Engine::GameObject& row, const char* name)
{
    // A missing node is logged and returned as null; the caller may ignore it, and the rest of the
    // row is still dressed.
    auto* control = Controls::RowControls::Add<Control>(row, name);
    if (control == nullptr)
        Log().Error("sandbox row {0} has no node {1}", row.Name(), name);
    return control;
}

void RowButton(Engine::GameObject& row, const char* name)
{
    if (Controls::RowControls::Button(row, name) == nullptr)
        Log().Error("sandbox row {0} has no node {1}", row.Name(), name);
}

// The list control on a node holding its viewport and content, scrolling one way, clamped and without inertia.
Controls::ScrollingListUIControl* AddList(const PopupDocument& screen, const std::string& path, const char* element,
                                          bool vertical, Mode mode, const char* prefix)
{
    // The element name is the id and the path picks the node. The scroll view sections reuse the
    // same element names at different paths, so one list element of the controller stands for a
    // control in each of them.
    auto* list = screen.Add<Controls::ScrollingListUIControl>(path, kId, element);
    if (list == nullptr)
        return nullptr;
    Engine::GameObject& node = list->Owner();
    list->SetViewport(Engine::LayoutPaths::Find<Engine::RectTransform>(node, "Viewport"));
    list->SetContent(Engine::LayoutPaths::Find<Engine::RectTransform>(node, "Viewport/Content"));
    // Exactly one axis is on: a vertical list has horizontal scrolling off, and the other way
    // round.
    list->SetVertical(vertical);
    list->SetHorizontal(!vertical);
    list->SetMovementType(Engine::ScrollRect::MovementType::Clamped);
    list->SetInertia(false);
    list->SetMode(mode);
    list->SetSubControllerPrefix(prefix);
    return list;
}

// A recycling list's pool template: a row of the document, dressed with its controls, under an inactive holder beside
// the list (never handed out itself); each copy the pool makes carries its controls.
Boot::Services::PoolObject* RowPoolTemplate(Engine::Runtime& runtime, Engine::GameObject& beside,
                                            const std::shared_ptr<const Engine::ObjectTemplate>& rows,
                                            const char* poolType)
{
    // Without a row document there is nothing to pool, and the caller passes this null on as the
    // list's prefab.
    if (rows == nullptr)
        return nullptr;
    // The holder is created in the list's scene and parented beneath the list's node, so the
    // template belongs to the same part of the tree as the list it serves.
    Engine::GameObject& holder = runtime.CreateObject("[row template]", beside.GetScene());
    (void)holder.GetTransform().SetParent(&beside.GetTransform());
    holder.AddComponent<Engine::RectTransform>();
    // Switched off before the row is instantiated under it, so the template is not active in the
    // tree even for a moment. Instantiating first would let it show up as a stray row.
    holder.SetActive(false);
    Engine::GameObject& row = rows->Instantiate(runtime, &holder.GetTransform());
    auto& pooled = row.AddComponent<Boot::Services::PoolObject>();
    pooled.SetPoolTypeId(poolType);
    pooled.SetLifetime(0); // out until the list gives it back
    return &pooled;
}

// The templates the lists copy their rows from: Row for the plain lists, Nested for rows holding a
// list of their own. Either one is null when its document could not be bound.
struct RowTemplates
{
    std::shared_ptr<const Engine::ObjectTemplate> Row;
    std::shared_ptr<const Engine::ObjectTemplate> Nested;
};

RowTemplates LoadRows(const Engine::Runtime& runtime)
{
    std::string error;
    RowTemplates rows;
    rows.Row = Engine::LayoutContent::Bound(
        runtime, SandboxView::kRowDocument, [](Engine::GameObject& row) { RowButton(row, "list_button"); }, &error);
    // The item template comes first because the nested row's inner list needs it as its prefab. If
    // it fails, Nested stays null and the nested document is not tried.
    auto item = Engine::LayoutContent::Bound(
        runtime, SandboxView::kItemDocument, [](Engine::GameObject& row) { RowButton(row, "list_btn_sub"); }, &error);
    if (item != nullptr)
        rows.Nested = Engine::LayoutContent::Bound(
            runtime, SandboxView::kNestedRowDocument,
            [item](Engine::GameObject& row)
            {
                (void)RowControl<Controls::RectUIControl>(row, "list_subparent");
                Engine::GameObject* node = Engine::LayoutContent::FindNamed(row, "list_sublist");
                if (node == nullptr)
                    return;
                auto& list = node->AddComponent<Controls::ScrollingListUIControl>();
                // Only the bare element name is set here, as for the row's other controls, because
                // one template serves many rows and the row's own id is not known yet.
                list.SetId("list_sublist");
                list.SetViewport(Engine::LayoutPaths::Find<Engine::RectTransform>(*node, "Viewport"));
                list.SetContent(Engine::LayoutPaths::Find<Engine::RectTransform>(*node, "Viewport/Content"));
                // The inner list scrolls sideways while the list around it scrolls vertically, so
                // the two use different axes.
                list.SetVertical(false);
                list.SetHorizontal(true);
                list.SetMovementType(Engine::ScrollRect::MovementType::Clamped);
                list.SetInertia(false);
                // Must agree with the item ids built in SandboxListSubController2::SetData, where
                // item 0 ends in list_sublist_sub_0.
                list.SetSubControllerPrefix("list_sublist_sub_");
                list.SetPrefab(item);
            },
            &error);
    // One message covers both templates. The result is still returned, so the sections are bound
    // even when their lists have no rows to copy.
    if (rows.Row == nullptr || rows.Nested == nullptr)
        Log().Error("{0}: the sandbox's lists show no rows", error);
    return rows;
}

// The two row lists of a scroll view section, in the section's mode.
void BindLists(const PopupDocument& screen, Engine::Runtime& runtime, const char* section, Mode mode,
               const RowTemplates& rows)
{
    // What differs between the vertical and the horizontal list; Window and PoolType are read only
    // in recycle mode.
    struct Side
    {
        const char* Element;
        bool Vertical;
        const char* Prefix;
        int Window;
        const char* PoolType;
    };
    for (const Side& side : {Side{"sandbox_vert_list", true, "sandbox_vert_sub_", SandboxView::kVerticalWindow,
                                  SandboxView::kVerticalPoolType},
                             Side{"sandbox_horiz_list", false, "sandbox_horiz_sub_", SandboxView::kHorizontalWindow,
                                  SandboxView::kHorizontalPoolType}})
    {
        // The element name doubles as the node name below the section, and a list that could not
        // be added does not keep the other side from being bound.
        auto* list = AddList(screen, InSection(section, side.Element), side.Element, side.Vertical, mode, side.Prefix);
        if (list == nullptr)
            continue;
        // A recycling list takes its rows from a pool, so it gets a window size and a pooled
        // template instead of a plain prefab. Each side has its own pool type, which keeps
        // vertical and horizontal rows apart.
        if (mode == Mode::RECYCLE)
        {
            list->SetWindowSize(side.Window);
            list->SetPoolObjectPrefab(RowPoolTemplate(runtime, list->Owner(), rows.Row, side.PoolType));
            continue;
        }
        list->SetPrefab(rows.Row);
        // The snap target is optional in the layout; without a SnapTarget node the list keeps its
        // snap mode but is given no target.
        if (mode == Mode::SNAP)
            if (Engine::GameObject* target = Engine::LayoutPaths::FindObject(list->Owner(), "SnapTarget"))
                list->SetSnapTarget(&target->GetTransform());
    }
    // Bound once per scroll view section under the same id, like the lists, since the controller
    // has a single result text for them.
    screen.Add<Controls::BasicTextUIControl>(InSection(section, "sandbox_sv_result_text"), kId,
                                             "sandbox_sv_result_text");
}

void BindImage(const PopupDocument& screen, const std::string& path, const char* element)
{
    if (auto* image = screen.Add<Controls::BasicImageUIControl>(path, kId, element))
        image->TakeOverAuthoredImage();
}

void BindTween(const PopupDocument& screen)
{
    const char* section = "sandbox_rect_tween";
    BindImage(screen, InSection(section, "Stage/sandbox_img_tween1"), "sandbox_img_tween1");
    BindImage(screen, InSection(section, "Stage/sandbox_img_tween2"), "sandbox_img_tween2");
    screen.Add<Controls::BasicTextUIControl>(InSection(section, "sandbox_txt_tween"), kId, "sandbox_txt_tween");
    for (const char* button : {"sandbox_btn_image_tween_play", "sandbox_btn_image_tween_stop"})
        screen.AddButton(InSection(section, std::string("TweenButtons/") + button), kId, button);
    // The control node and both pictures are needed together: the sequence points at both
    // transforms, so with one absent neither sequence nor control is added. The texts, buttons and
    // images above are bound regardless.
    Engine::GameObject* node = screen.Node(InSection(section, "sandbox_tween_control"));
    Engine::GameObject* first = screen.Node(InSection(section, "Stage/sandbox_img_tween1"));
    Engine::GameObject* second = screen.Node(InSection(section, "Stage/sandbox_img_tween2"));
    if (node == nullptr || first == nullptr || second == nullptr)
        return;
    // The pictures' own objects move and grow; the control and its sequence sit on a node of their own.
    auto& sequence = node->AddComponent<TestTweenSequence>();
    // Plain pointers into the layout, so the picture objects have to live as long as the sequence
    // uses them. They are set before the control receives the sequence.
    sequence.objectToTween1 = &first->GetTransform();
    sequence.objectToTween2 = &second->GetTransform();
    sequence.timeBetweenTweens = 0.25F;
    auto& control = node->AddComponent<Controls::Tweens::TweenUIControl>();
    control.SetTweenSequence(&sequence);
    // The control is added straight to the node rather than through the screen's Add, so its full
    // id has to be composed here.
    control.SetId(PopupDocument::ElementId(kId, "sandbox_tween_control"));
}

void BindTabView(const PopupDocument& screen)
{
    const char* section = "sandbox_rect_tabview";
    if (Engine::GameObject* node = screen.Node(InSection(section, "TabFrame/sandbox_tab_view")))
    {
        // The TabView does the paging and the control beside it exposes that view under an element
        // id, so the view is set up first and then handed over.
        auto& tabs = node->AddComponent<Controls::TabView>();
        tabs.SetViewport(Engine::LayoutPaths::Find<Engine::RectTransform>(*node, "Viewport"));
        tabs.SetContent(Engine::LayoutPaths::Find<Engine::RectTransform>(*node, "Viewport/Content"));
        tabs.SetMaxPagesPerSwipe(1);
        auto& control = node->AddComponent<Controls::TabViewUIControl>();
        control.SetTabView(&tabs);
        control.SetId(PopupDocument::ElementId(kId, "sandbox_tab_view"));
    }
    // Tab names count from 1 and jump names from 0: i = 0 binds sandbox_btn_tab1 and
    // sandbox_btn_jump_tab0, i = 2 binds sandbox_btn_tab3 and sandbox_btn_jump_tab2.
    for (int i = 0; i < 3; ++i)
    {
        const std::string tab = "sandbox_btn_tab" + std::to_string(i + 1);
        const std::string jump = "sandbox_btn_jump_tab" + std::to_string(i);
        screen.AddButton(InSection(section, "TabButtons/" + tab), kId, tab);
        screen.AddButton(InSection(section, "JumpButtons/" + jump), kId, jump);
    }
}

} // namespace

Engine::GameObject* SandboxView::Build(Engine::Runtime& runtime, Engine::GameObject& document)
{
    const PopupDocument screen(document, kDocument);
    // Each pass binds one section's rect and the button that shows it; the rects sit under the
    // area, the buttons under the section grid.
    for (std::size_t i = 0; i < kSectionRects.size(); ++i)
    {
        screen.Add<Controls::RectUIControl>(std::string(kArea) + "/" + kSectionRects.at(i), kId, kSectionRects.at(i));
        screen.AddButton(std::string(kSectionGrid) + "/" + kSectionButtons.at(i), kId, kSectionButtons.at(i));
    }
    for (const char* letter : {"sandbox_btn_a", "sandbox_btn_b", "sandbox_btn_c", "sandbox_btn_d"})
        screen.AddButton(InSection("sandbox_rect_buttons", std::string("Letters/") + letter), kId, letter);
    screen.Add<Controls::BasicTextUIControl>(InSection("sandbox_rect_buttons", "sandbox_button_result_txt"), kId,
                                             "sandbox_button_result_txt");
    for (const char* text : {"sandbox_txt_sample_1_text", "sandbox_txt_timer_text"})
        screen.Add<Controls::BasicTextUIControl>(InSection("sandbox_rect_text", text), kId, text);

    // Loaded once ahead of the list sections; the nested template is used further down by the
    // sublist section.
    const RowTemplates rows = LoadRows(runtime);
    BindLists(screen, runtime, "sandbox_rect_scrollview", Mode::LEGACY, rows);
    BindLists(screen, runtime, "sandbox_rect_scrollview_recycle", Mode::RECYCLE, rows);
    BindLists(screen, runtime, "sandbox_rect_scrollview_snap", Mode::SNAP, rows);

    for (const char* image : {"sandbox_img_sample_1", "sandbox_img_sample_2"})
        BindImage(screen, InSection("sandbox_rect_image", std::string("Pictures/") + image), image);
    screen.AddButton(InSection("sandbox_rect_image", "sandbox_btn_image_change"), kId, "sandbox_btn_image_change");
    BindTween(screen);

    // The outer list of the nested section: its prefab is the row that already carries an inner
    // list, so each copy brings its own.
    if (auto* parents = AddList(screen, InSection("sandbox_rect_sublist", "sandbox_vert_listparent"),
                                "sandbox_vert_listparent", true, Mode::LEGACY, "sandbox_vert_parentsub_"))
        parents->SetPrefab(rows.Nested);
    screen.Add<Controls::BasicTextUIControl>(InSection("sandbox_rect_sublist", "sandbox_txt_sublist_result"), kId,
                                             "sandbox_txt_sublist_result");
    BindTabView(screen);
    // The same object that was passed in, returned even when some controls could not be bound.
    return &document;
}

} // namespace Ruvadi::UI::Screens::Sandbox
