/*
 * Builds the quest tracker's object tree from layout documents and puts on its nodes the controls
 * that carry the ids of the tracker's elements. Build makes the root document first, adds the
 * controls of its fixed nodes, gives the lists their item templates, and ends with the tabs and
 * the animator. The item templates load their document once, when Build runs, and bind a fresh set
 * of controls on each instance they make. A path that finds no node is logged and passed over, so
 * the rest of the tracker still goes up; a root document that does not build ends Build with null.
 * Ids come from a prefix and the node's own name, which ties the layouts' node names to the code.
 */
#include "standin/QuestTrackerView.h"

#include "app/common/AppLog.h"
#include "boot/BuiltInScenes.h"
#include "core/Format.h"
#include "core/LogGroup.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/WeakRef.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "map/screens/views/MapScreensView.h"
#include "progression/questtracker/QuestTrackerController.h"
#include "progression/questtracker/QuestTrackerTabButton.h"
#include "ui/controls/AnimatorUIControl.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/NonScrollingListUIControl.h"
#include "ui/controls/NotifyAnimatorUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/framework/api/IUIElementInteractable.h"
#include "ui/framework/controls/AbstractUIControl.h"
#include "ui/framework/elements/TabViewElement.h"
#include "ui/framework/text/TextRider.h"

#include <array>
#include <memory>
#include <string>

namespace Ruvadi::App
{
namespace
{

namespace Controls = UI::Controls;
using Tracker = Progression::QuestTracker::QuestTrackerController;
// The first part of the full ids in this view: Build's prefix, the tab view's id and the animator
// control's id all start with it.
constexpr std::string_view kId = Tracker::CONTROLLER_ID;

// Finds a node for the binders below. Null means the node is missing and the error is already
// logged, so callers test for null and log nothing more.
Engine::GameObject* Node(Engine::GameObject& root, std::string_view path, std::string_view document)
{
    // "." stands for the root itself, so a table of paths can also name the object the document
    // was instantiated as.
    Engine::GameObject* node = path == "." ? &root : Engine::LayoutPaths::FindObject(root, path);
    if (node == nullptr)
        AppLog().Error("quest tracker: {0} has no node {1}", document, path);
    return node;
}

// A control on the node at the path, named prefix + the node's name (an empty prefix: the list names it).
template <typename Control>
Control* AddControl(Engine::GameObject& root, std::string_view path, std::string_view document, std::string_view prefix)
{
    Engine::GameObject* node = Node(root, path, document);
    if (node == nullptr)
        return nullptr;
    // The text rider goes on before the text control, and only where the document did not already
    // put one, so a node never gets a second one from here.
    if constexpr (std::is_same_v<Control, Controls::BasicTextUIControl>)
        if (node->GetComponent<UI::Framework::Text::TextRider>() == nullptr)
            node->AddComponent<UI::Framework::Text::TextRider>();
    // The component is added without a look for an earlier one, so two calls on one node give it
    // two controls; the campaign dot relies on this.
    auto& control = node->AddComponent<Control>();
    // The id takes the node's name without its path: "rect_quest_slot/Title/txt_header" with an
    // empty prefix becomes "txt_header". Nodes bound under one prefix therefore need different
    // names, even in different branches, and renaming a node in a layout changes its id.
    control.SetId(Core::Format("{0}{1}", prefix, node->Name()));
    // The button's target graphic is the image on its own node, not one on a child.
    if constexpr (std::is_same_v<Control, Controls::BasicButtonUIControl>)
        control.SetTargetGraphic(node->GetComponent<Engine::Image>());
    // A picture control draws as the document drew the node (a filled bar stays a filled bar).
    if constexpr (std::is_same_v<Control, Controls::BasicImageUIControl>)
        control.TakeOverAuthoredImage();
    return &control;
}

// The controls of one row, named prefix + suffix.
void BindRow(Engine::GameObject& row, std::string_view prefix)
{
    // The document's name serves the error lines alone; the nodes are looked up in the row that
    // was passed in.
    const auto doc = QuestTrackerView::kRowDocument;
    // The "." entry puts a rect control on the row's root, whose id is the prefix and the root's
    // own name.
    for (const char* rect : {".", "rect_quest_slot", "rect_empty_slot", "rect_quest_slot/rect_progress_bar",
                             "rect_quest_slot/rect_collect", "rect_quest_slot/Actions/rect_remove_quest"})
        AddControl<Controls::RectUIControl>(row, rect, doc, prefix);
    // The paths are relative to the row's root, so the same table fits a row in a list and the one
    // in the removal confirmation.
    for (const char* text : {"rect_quest_slot/Title/txt_header", "rect_quest_slot/Title/txt_quest_src_name",
                             "rect_quest_slot/txt_description", "rect_quest_slot/txt_campaign_info",
                             "rect_quest_slot/txt_encounter_type_description", "rect_quest_slot/txt_requirement",
                             "rect_quest_slot/txt_complete_parent_requirement", "rect_quest_slot/txt_completed",
                             "rect_quest_slot/rect_progress_bar/txt_progress",
                             "rect_quest_slot/rect_collect/txt_reward_collect", "rect_empty_slot/txt_quest_empty"})
        AddControl<Controls::BasicTextUIControl>(row, text, doc, prefix);
    AddControl<Controls::BasicImageUIControl>(row, "rect_quest_slot/rect_progress_bar/Bar/img_progress_fill", doc,
                                              prefix);
    for (const char* button :
         {"rect_quest_slot/Actions/btn_click_area_full", "rect_quest_slot/Actions/btn_click_area_partial",
          "rect_quest_slot/Actions/btn_replay_cinematic", "rect_quest_slot/Actions/rect_remove_quest/btn_remove_quest"})
        AddControl<Controls::BasicButtonUIControl>(row, button, doc, prefix);
}

// Loads a layout document as a template. A failure is logged with the loader's own text and
// answered with null, which the callers pass on instead of stopping the build.
std::shared_ptr<Engine::ObjectTemplate> Load(Engine::Runtime& runtime, std::string_view key)
{
    std::string error;
    auto document = Engine::LayoutContent::Load(runtime, std::string(key), &error);
    if (document == nullptr)
        AppLog().Error("quest tracker: {0}", error);
    return document;
}

// The template of a quest row with its controls, used by the quest lists and by the campaign's
// missions. Null when the row document does not load.
std::shared_ptr<const Engine::ObjectTemplate> RowTemplate(Engine::Runtime& runtime)
{
    auto document = Load(runtime, QuestTrackerView::kRowDocument);
    if (document == nullptr)
        return nullptr;
    // The lambda holds the document by shared pointer, so the document lives as long as the
    // template and later rows need no further load.
    return std::make_shared<Engine::ObjectTemplate>("QuestRow",
                                                    [document](Engine::Runtime& engine) -> Engine::GameObject&
                                                    {
                                                        Engine::GameObject& row = document->Instantiate(engine);
                                                        // Binding happens on the instance, since the
                                                        // document itself carries none of these controls; a
                                                        // row made straight from the document would have no
                                                        // ids to be found by.
                                                        BindRow(row, "");
                                                        return row;
                                                    });
}

// Makes the node at the path a list. The prefix names the list's own control, while itemPrefix
// goes before the number of each item: "sub_" gives "sub_0", "sub_1" and so on.
Controls::NonScrollingListUIControl* AddList(Engine::GameObject& root, std::string_view path, std::string_view document,
                                             std::string_view prefix, std::string_view itemPrefix,
                                             std::shared_ptr<const Engine::ObjectTemplate> item)
{
    auto* list = AddControl<Controls::NonScrollingListUIControl>(root, path, document, prefix);
    if (list == nullptr)
        return nullptr;
    list->SetSubControllerPrefix(std::string(itemPrefix));
    // The list's node is its own content: the items go under the rect that carries the control,
    // and the size fitter is taken from that same node.
    list->SetContent(list->Owner().GetComponent<Engine::RectTransform>(),
                     list->Owner().GetComponent<Engine::ContentSizeFitter>());
    // The item may be null when its document did not load; the list control is still there under
    // its id.
    list->SetLayoutItem(std::move(item));
    return list;
}

// The template of one quest list: a header that toggles it and an inner list of rows. The row
// template is passed in so that all quest lists share the one loaded row document.
std::shared_ptr<const Engine::ObjectTemplate> ListTemplate(Engine::Runtime& runtime,
                                                           std::shared_ptr<const Engine::ObjectTemplate> row)
{
    auto document = Load(runtime, QuestTrackerView::kListDocument);
    if (document == nullptr)
        return nullptr;
    // A null row does not stop this template: the header and its button are still bound, and the
    // null goes on to the inner list.
    return std::make_shared<Engine::ObjectTemplate>(
        "QuestList",
        [document, row](Engine::Runtime& engine) -> Engine::GameObject&
        {
            Engine::GameObject& list = document->Instantiate(engine);
            const auto doc = QuestTrackerView::kListDocument;
            for (const char* rect : {"header", "rect_quest_list", "header/btn_toggle_quest_list/bttn_toggle_expanded",
                                     "header/btn_toggle_quest_list/bttn_toggle_unexpanded"})
                AddControl<Controls::RectUIControl>(list, rect, doc, "");
            AddControl<Controls::BasicTextUIControl>(list, "header/btn_toggle_quest_list/txt_header", doc, "");
            AddControl<Controls::BasicButtonUIControl>(list, "header/btn_toggle_quest_list", doc, "");
            // This list sits inside an item of the outer list, so its prefix is empty like those
            // of the other controls here; the outer list supplies the front part of the id.
            AddList(list, "rect_quest_list/list_quest_sublist", doc, "", "sub_", row);
            return list;
        });
}

// A chapter of the campaign tab: its label, its locked cover and its button (the chapter item's elements).
std::shared_ptr<const Engine::ObjectTemplate> ChapterTemplate(Engine::Runtime& runtime)
{
    auto document = Load(runtime, QuestTrackerView::kChapterDocument);
    if (document == nullptr)
        return nullptr;
    return std::make_shared<Engine::ObjectTemplate>(
        "ChapterItem",
        [document](Engine::Runtime& engine) -> Engine::GameObject&
        {
            Engine::GameObject& item = document->Instantiate(engine);
            const auto doc = QuestTrackerView::kChapterDocument;
            AddControl<Controls::BasicTextUIControl>(item, "list_txt_chapter", doc, "");
            AddControl<Controls::RectUIControl>(item, "list_rect_locked", doc, "");
            // The button is on the item's root, so AddControl names it after the root object. The
            // fixed id replaces that name and must be set after AddControl returns.
            if (auto* button = AddControl<Controls::BasicButtonUIControl>(item, ".", doc, ""))
                button->SetId("list_btn_main");
            return item;
        });
}

// A campaign's dot of the carousel: its background (the selected or unselected colour) and its button (the dot
// item's elements), both on the dot's one node.
std::shared_ptr<const Engine::ObjectTemplate> DotTemplate(Engine::Runtime& runtime)
{
    auto document = Load(runtime, QuestTrackerView::kDotDocument);
    if (document == nullptr)
        return nullptr;
    return std::make_shared<Engine::ObjectTemplate>(
        "CampaignDot",
        [document](Engine::Runtime& engine) -> Engine::GameObject&
        {
            Engine::GameObject& dot = document->Instantiate(engine);
            const auto doc = QuestTrackerView::kDotDocument;
            // Both controls sit on one node and would get the same id from its name, so each takes
            // an id of its own: "list_img_bg" for the picture and "list_btn_main" for the button.
            if (auto* background = AddControl<Controls::BasicImageUIControl>(dot, ".", doc, ""))
                background->SetId("list_img_bg");
            if (auto* button = AddControl<Controls::BasicButtonUIControl>(dot, ".", doc, ""))
                button->SetId("list_btn_main");
            return dot;
        });
}

// "Hide" plays the hide and raises "missions-hide" at its end; "DeletePopup" false plays the confirmation's hide and
// raises "missions-delete-hide".
void BindAnimator(Engine::GameObject& root)
{
    using Notify = Controls::AnimatorUIControlNotificationType;
    // Parameters are added by name but conditions refer to them by hash, so both must start from
    // the same constant.
    const auto hash = [](const char* name)
    {
        return Engine::Animator::StringToHash(name);
    };
    auto& animator = root.AddComponent<Engine::Animator>();
    animator.AddParameter(Tracker::ANIMATOR_SHOW_PARAM, Engine::AnimatorParameterType::Trigger);
    animator.AddParameter(Tracker::ANIMATOR_HIDE_PARAM, Engine::AnimatorParameterType::Trigger);
    // A bool and not a trigger, because its true and its false each drive a transition: true opens
    // the confirmation and false starts its hide.
    animator.AddParameter(Tracker::ANIMATOR_DELETE_POPUP_PARAM, Engine::AnimatorParameterType::Bool);
    const int shown = animator.AddState("Shown", 1.0f, true);
    // The two hiding states do not loop, unlike the two shown ones; each runs once for
    // kHideSeconds.
    const int hiding = animator.AddState("Hiding", QuestTrackerView::kHideSeconds, false);
    const int deleteShown = animator.AddState("DeleteShown", 1.0f, true);
    const int deleteHiding = animator.AddState("DeleteHiding", QuestTrackerView::kHideSeconds, false);
    // The notification comes at 0.99 of the state's length: with kHideSeconds at 0.25 that is
    // 0.2475 seconds into the hide.
    animator.AddBehaviour(hiding, std::make_shared<Controls::NotifyAnimatorUIControl>(Tracker::HIDE_NOTIFICATION,
                                                                                      Notify::NormalizedTime, 0.99f));
    animator.AddBehaviour(deleteHiding, std::make_shared<Controls::NotifyAnimatorUIControl>(
                                            Tracker::DELETE_HIDE_NOTIFICATION, Notify::NormalizedTime, 0.99f));
    const Engine::AnimatorCondition hide{hash(Tracker::ANIMATOR_HIDE_PARAM), Engine::AnimatorConditionMode::If, 0};
    const Engine::AnimatorCondition show{hash(Tracker::ANIMATOR_SHOW_PARAM), Engine::AnimatorConditionMode::If, 0};
    const Engine::AnimatorCondition asked{hash(Tracker::ANIMATOR_DELETE_POPUP_PARAM), Engine::AnimatorConditionMode::If,
                                          0};
    const Engine::AnimatorCondition dropped{hash(Tracker::ANIMATOR_DELETE_POPUP_PARAM),
                                            Engine::AnimatorConditionMode::IfNot, 0};
    // Hide is accepted from all three other states, so the tracker can close while the
    // confirmation is open or on its way out. Without the last two sources, "missions-hide" would
    // not come from there.
    for (const int from : {shown, deleteShown, deleteHiding})
        animator.AddTransition(from, hiding, {hide});
    // Show is the one way out of Hiding, and it leads to the plain tracker.
    animator.AddTransition(hiding, shown, {show});
    animator.AddTransition(shown, deleteShown, {asked});
    // Asking again after a dropped confirmation starts from DeleteHiding, which has no transition
    // back to Shown. A second removal therefore goes DeleteShown, DeleteHiding, DeleteShown.
    animator.AddTransition(deleteHiding, deleteShown, {asked});
    animator.AddTransition(deleteShown, deleteHiding, {dropped});
    auto& control = root.AddComponent<Controls::AnimatorUIControl>();
    control.SetId(Core::Format("{0}.transition_animator", kId));
}

// The view of the tracker's tab view element: the element's tab shows its page and hides the other, and turns each
// tab button to its look; a tab button's tap selects its page at once and tells the element.
class QuestTrackerTabPages final : public UI::Framework::AbstractUIControl<UI::Framework::TabViewElementData>
{
public:
    // Pages and Tabs share one index: 0 is the quests tab and 1 the campaign tab. It is also the
    // index a tap hands to the element.
    std::array<Engine::ObjectRef, 2> Pages;
    // Plain pointers to components on the tab buttons' nodes; an entry stays null when its node is
    // missing.
    std::array<Progression::QuestTracker::QuestTrackerTabButton*, 2> Tabs{};

    // Sets both pages and both tabs on each call, so repeating an index does no harm. Select(1)
    // hides page 0 and shows page 1; an index other than 0 or 1 hides both pages and leaves both
    // tabs unselected.
    void Select(int index)
    {
        for (std::size_t k = 0; k < Pages.size(); ++k)
        {
            if (Engine::GameObject* page = Pages[k].Get())
                page->SetActive(static_cast<int>(k) == index);
            if (Tabs[k] != nullptr)
                Tabs[k]->SetSelected(static_cast<int>(k) == index);
        }
    }
    void OnTapped(int index)
    {
        Select(index);
        // Before an element is bound the pointer is null and the cast gives null as well, so a tap
        // then switches the page and tells no one.
        if (auto* element = dynamic_cast<UI::Framework::IUIElementInteractable<int>*>(Element()))
            element->OnInteraction(index);
    }

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override
    {
        static const Core::LogGroup& s_log =
            Core::LogGroup::Create("ui.quest_tracker_tab_pages", Core::LogLevel::Error);
        return s_log;
    }
    void Init() override {}
    // A newly bound element may already hold data, so its page is applied at once, replacing the
    // page chosen when the tabs were built.
    void OnNewElement() override { OnElementData(); }
    void OnElementData() override
    {
        // Each run selects the page in the element's data, also over one that a tap has chosen
        // since.
        if (Element() != nullptr)
            Select(Element()->GetData().JumpToPageIndex);
    }
    void OnCleanup() override {}
};

// The two tab buttons with their looks, and the pages' control bound to "qt_tab_view".
void BindTabs(Engine::GameObject& root, std::string_view document)
{
    // The pages' control lives on this node, so without it neither tab is set up.
    Engine::GameObject* parent = Node(root, "qt_rect_parent", document);
    if (parent == nullptr)
        return;
    auto& pages = parent->AddComponent<QuestTrackerTabPages>();
    pages.SetId(Core::Format("{0}.qt_tab_view", kId));
    // A missing page leaves an empty reference, which Select skips; the other page still switches.
    pages.Pages = {Engine::ObjectRef(Node(root, "qt_rect_parent/qt_tab_quests", document)),
                   Engine::ObjectRef(Node(root, "qt_rect_parent/qt_tab_campaign", document))};
    // The order must match that of Pages, since the loop's index is used for the tab, its page and
    // its tap.
    const char* paths[2] = {"qt_rect_parent/Tabs/qt_btn_quests_tab", "qt_rect_parent/Tabs/qt_btn_campaign_tab"};
    for (int t = 0; t < 2; ++t)
    {
        Engine::GameObject* node = Node(root, paths[t], document);
        if (node == nullptr)
            continue;
        auto& tab = node->AddComponent<Progression::QuestTracker::QuestTrackerTabButton>();
        tab._tabBg = Engine::ObjectRef(node);
        // The label is looked up directly and not through Node, so a tab without one logs no
        // error.
        tab._tabTitleText = Engine::ObjectRef(Engine::LayoutPaths::FindObject(*node, "Label"));
        tab._tabSelectedScale = {1.0f, 1.0f, 1.0f}; // the header's layout keeps both the same size
        // The theme's primary and secondary buttons, with their white labels.
        tab._selectedColor = Engine::Color::FromHex("#2A62D4").value_or(Engine::Color::White());
        tab._unselectedColor = Engine::Color::FromHex("#3A4560").value_or(Engine::Color::White());
        tab._selectedTextColor = Engine::Color::White();
        tab._unselectedTextColor = Engine::Color::White();
        pages.Tabs[static_cast<std::size_t>(t)] = &tab;
        // The listener holds the pages' control weakly, so a click after that control is gone does
        // nothing. The index is captured by value because the loop changes it: the first button
        // keeps 0 and the second 1.
        if (auto* button = node->GetComponent<Engine::Button>())
            button->OnClick().AddListener(
                [control = Engine::MakeWeakRef(&pages), t]
                {
                    if (auto* shown = control.Get())
                        shown->OnTapped(t);
                });
    }
    // Comes after the loop, because Select gives a tab its look through the Tabs entries filled
    // there. The tracker starts on the quests page until an element's data names another.
    pages.Select(Tracker::MISSIONS_QUEST_TAB_IDX);
}

} // namespace

void QuestTrackerView::Register(Engine::Runtime& runtime)
{
    using Row = Progression::QuestTracker::QuestListItemSubController;
    // Each name serves both as the content key and as the material's own name, so a lookup by the
    // row's constants finds these materials.
    for (const char* material : {Row::kCollectHeaderMaterial, Row::kDefaultHeaderMaterial})
        runtime.Content().Register(material, std::make_shared<Engine::Material>(material));
}

Engine::GameObject* QuestTrackerView::Build(Engine::Runtime& runtime, Engine::GameObject& canvas)
{
    Engine::GameObject* root = Boot::BuiltInScenes::BuildDocument(runtime, canvas, kDocument);
    if (root == nullptr)
        return nullptr;
    // The prefix ends in a dot, so the node "qt_btn_back" gets the controller's id, a dot and
    // "qt_btn_back".
    const std::string id = Core::Format("{0}.", kId);
    const auto doc = kDocument;
    for (const char* rect :
         {"qt_rect_parent", "qt_rect_parent/qt_rect_reward_preview", "qt_rect_parent/qt_rect_quest_remove_confirmation",
          "qt_rect_parent/qt_tab_campaign/qt_rect_campaign_locked"})
        AddControl<Controls::RectUIControl>(*root, rect, doc, id);
    AddControl<Controls::BasicTextUIControl>(*root, "qt_rect_parent/qt_tab_campaign/Carousel/qt_txt_campaign_title",
                                             doc, id);
    // The two tab buttons get a button control here and their selected look later in BindTabs;
    // both components live on the same node.
    for (const char* button :
         {"qt_rect_parent/Header/qt_btn_back", "qt_rect_parent/Tabs/qt_btn_quests_tab",
          "qt_rect_parent/Tabs/qt_btn_campaign_tab", "qt_rect_parent/qt_tab_campaign/Carousel/qt_btn_prev_campaign",
          "qt_rect_parent/qt_tab_campaign/Carousel/qt_btn_next_campaign",
          "qt_rect_parent/qt_rect_quest_remove_confirmation/Buttons/qt_btn_quest_remove",
          "qt_rect_parent/qt_rect_quest_remove_confirmation/Buttons/qt_btn_cancel_delete"})
        AddControl<Controls::BasicButtonUIControl>(*root, button, doc, id);
    // One template serves the quest lists and the campaign's missions, so the row document is
    // loaded once for both.
    const auto row = RowTemplate(runtime);
    AddList(*root, "qt_rect_parent/qt_tab_quests/qt_list_quests", doc, id, "quest_list_item_",
            ListTemplate(runtime, row));
    AddList(*root, "qt_rect_parent/qt_tab_campaign/qt_list_campaigns", doc, id, "campaign_list_item_",
            DotTemplate(runtime));
    AddList(*root, "qt_rect_parent/qt_tab_campaign/qt_list_campaign_chapters", doc, id, "campaign_chapter_list_item_",
            ChapterTemplate(runtime));
    // The preview's rows are the reward overview's, as on the map's other reward previews.
    AddList(*root, "qt_rect_parent/qt_rect_reward_preview/qt_list_reward_preview", doc, id, "sub_",
            Map::Screens::MapScreensView::RewardRowTemplate(runtime));
    // The rows sit directly in this list, with no quest list in between, so their ids are one
    // level shorter than those on the quests tab.
    AddList(*root, "qt_rect_parent/qt_tab_campaign/MissionsView/qt_list_campaign_missions", doc, id,
            "campaign_mission_list_item_", row);
    // The confirmation shows the quest in a row of its own, bound by its full ids.
    if (Engine::GameObject* holder =
            Node(*root, "qt_rect_parent/qt_rect_quest_remove_confirmation/quest_to_remove", doc))
        if (auto confirmation = Load(runtime, kRowDocument))
        {
            // The document is instantiated directly, as RowTemplate would bind the row with an
            // empty prefix and no list is here to complete the ids.
            Engine::GameObject& shown = confirmation->Instantiate(runtime);
            shown.GetTransform().SetParent(&holder->GetTransform());
            // The prefix already holds the whole path, so the header text's id is the controller's
            // id, QUEST_TO_REMOVE_ID and "txt_header", joined by dots.
            BindRow(shown, Core::Format("{0}{1}.", id, Tracker::QUEST_TO_REMOVE_ID));
        }
    // BindTabs attaches a tap only to a button component it finds on the node, so it runs after
    // the button controls above have been added.
    BindTabs(*root, doc);
    BindAnimator(*root);
    return root;
}

} // namespace Ruvadi::App
