/*
 * Turns the vault's scene document into a working screen: Build adds controls to the nodes the
 * layout already holds, first the tabs and pages, then the two item panels, then the animator.
 * Nodes are found by path, and controls are filed under the controller's id and an element name,
 * which ties the two sides together. Tiles differ: they are made on demand from one shared
 * template, so their controls start with bare element names. Presses on tabs and stepper buttons
 * act through weak references, straight on the tab view or the slider.
 */
#include "economy/vault/VaultScreenView.h"

#include "core/Format.h"
#include "core/LogGroup.h"
#include "economy/vault/AuthoredImage.h"
#include "economy/vault/VaultController.h"
#include "economy/vault/VaultTabButton.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/WeakRef.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "ui/controls/AnimatorUIControl.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/NonScrollingListUIControl.h"
#include "ui/controls/NotifyAnimatorUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/controls/SliderUIControl.h"
#include "ui/controls/TabView.h"
#include "ui/framework/text/TextRider.h"
#include "ui/screens/templates/PopupTemplates.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Economy::Vault
{
namespace
{

namespace Controls = UI::Controls;
using UI::Screens::PopupDocument;
constexpr const char* kId = VaultController::kId;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.vault_screen_view", Core::LogLevel::Error);
    return s_log;
}

// A text element's view; initialKey (of the UI table) is the key the node shows until the element gives one, for a
// text whose controller only ever sets its tokens.
// The node's text rider (made when it has none), through which the keys its control is given show as their texts.
UI::Framework::Text::TextRider* AddRider(const PopupDocument& screen, const std::string& path)
{
    Engine::GameObject* node = screen.Node(path);
    if (node == nullptr)
        return nullptr;
    // A rider the node already has is reused, so calling this twice for a path does not stack a
    // second one.
    auto* rider = node->GetComponent<UI::Framework::Text::TextRider>();
    return rider != nullptr ? rider : &node->AddComponent<UI::Framework::Text::TextRider>();
}

// The rider goes on before the control. On a missing node AddRider returns null, so the key is
// skipped while Add still runs for the path. An empty initialKey leaves the rider's InitialKey as
// it was.
void AddText(const PopupDocument& screen, const std::string& path, const std::string& element,
             std::string_view initialKey = {})
{
    if (auto* rider = AddRider(screen, path); rider != nullptr && !initialKey.empty())
        rider->InitialKey = std::string(initialKey);
    screen.Add<Controls::BasicTextUIControl>(path, kId, element);
}

// A tile: its document with the controls named by element only; the list gives them the tile's ids.
std::shared_ptr<const Engine::ObjectTemplate> TileTemplate(Engine::Runtime& runtime)
{
    std::string error;
    auto document = Engine::LayoutContent::Load(runtime, VaultScreenView::kTileDocument, &error);
    // Without the tile layout the rest of the screen is still built: the null goes through
    // BindPages to SetLayoutItem on the lists.
    if (document == nullptr)
    {
        Log().Error("{0}: the vault shows no tiles", error);
        return nullptr;
    }
    // The lambda holds the loaded document by shared pointer, so the layout lives as long as the
    // template can still make tiles. Each run instantiates a fresh tile and binds it before
    // returning it.
    return std::make_shared<Engine::ObjectTemplate>(
        "VaultTile",
        [document](Engine::Runtime& engine) -> Engine::GameObject&
        {
            Engine::GameObject& tile = document->Instantiate(engine);
            const PopupDocument tileDocument(tile, VaultScreenView::kTileDocument);
            // Names a tile control by its element alone, without kId. One template serves all the
            // pages, so a fixed full id would be the same on every tile. A null control is passed
            // over, which leaves the rest of the tile bound.
            const auto named = [](auto* control, const char* element)
            {
                if (control != nullptr)
                    control->SetId(element);
            };
            named(&tile.AddComponent<Controls::RectUIControl>(), "vault_item_sub_parent");
            const std::string select = "vault_item_sub_select_button";
            named(tileDocument.AddButton(select, "", ""), "vault_item_sub_select_button");
            named(tileDocument.AddButton("vault_item_sub_discard_button", "", ""), "vault_item_sub_discard_button");
            const auto text = [&](const std::string& path, const char* element)
            {
                if (Engine::GameObject* node = tileDocument.Node(path))
                    node->AddComponent<UI::Framework::Text::TextRider>();
                named(tileDocument.Add<Controls::BasicTextUIControl>(path, "", ""), element);
            };
            for (const char* element : {"vault_item_sub_name", "vault_item_sub_desc"})
                text(select + "/" + element, element);
            // The count stands under the item's picture, as the player's stack of it.
            const std::string icon = "vault_item_sub_icon_column";
            text(icon + "/vault_item_sub_quantity", "vault_item_sub_quantity");
            named(AddAuthoredImage(tileDocument, icon + "/vault_item_sub_icon", "", ""), "vault_item_sub_icon");
            named(tileDocument.Add<Controls::RectUIControl>("vault_item_badge_rect", "", ""), "vault_item_badge_rect");
            text("vault_item_badge_rect/vault_item_badge_text", "vault_item_badge_text");
            return tile;
        });
}

// Goes over the tabs twice. The first pass binds each tab and its page; the second, once the tab
// view exists, wires the presses to it. TAB_COUNT, kPages and the numbered nodes of the layout
// must stay in step.
void BindPages(const PopupDocument& screen, Engine::GameObject& document, Engine::Runtime& runtime)
{
    const auto tile = TileTemplate(runtime);
    // Layout names count from 1 and kPages from 0: n = 1 reads kPages[0] and binds
    // vault_tab_1_button and vault_page_1.
    for (int n = 1; n <= VaultController::TAB_COUNT; ++n)
    {
        const auto& row = VaultController::kPages[static_cast<std::size_t>(n - 1)];
        const std::string tab = Core::Format("Content/Tabs/vault_tab_{0}_button", n);
        const std::string enabled = Core::Format("vault_tab_{0}_enabled_rect", n);
        const std::string disabled = Core::Format("vault_tab_{0}_disabled_rect", n);
        screen.Add<Controls::RectUIControl>(tab + "/" + enabled, kId, enabled);
        screen.Add<Controls::RectUIControl>(tab + "/" + disabled, kId, disabled);
        screen.Add<Controls::RectUIControl>(tab + Core::Format("/tab{0}_badge_rect", n), kId,
                                            Core::Format("tab{0}_badge_rect", n));
        AddText(screen, tab + Core::Format("/vault_tab_{0}_title_text", n),
                Core::Format("vault_tab_{0}_title_text", n));
        AddAuthoredImage(screen, tab + Core::Format("/vault_tab_{0}_icon", n), kId,
                         Core::Format("vault_tab_{0}_icon", n));
        // The component learns its two looks from these references. SetSelected passes over one
        // that resolves to nothing, so a tab lacking one look still switches the other.
        if (Engine::GameObject* node = screen.Node(tab))
        {
            auto& button = node->AddComponent<VaultTabButton>();
            button._tabEnabledRect = Engine::ObjectRef(screen.Node(tab + "/" + enabled));
            button._tabDisabledRect = Engine::ObjectRef(screen.Node(tab + "/" + disabled));
        }
        screen.AddButton(tab, kId, Core::Format("vault_tab_{0}_button", n));
        const std::string page = Core::Format("Content/Pages/Strip/vault_page_{0}", n);
        AddText(screen, page + Core::Format("/vault_pg_{0}_title_text", n), Core::Format("vault_pg_{0}_title_text", n));
        AddText(screen, page + Core::Format("/vault_pg_{0}_capacity_num_text", n),
                Core::Format("vault_pg_{0}_capacity_num_text", n));
        auto* list = screen.Add<Controls::NonScrollingListUIControl>(page + "/" + row.ListId, kId, row.ListId);
        // List setup is the last step of the pass, so leaving here costs this page its tiles
        // alone; its tab, title and capacity text are bound already.
        if (list == nullptr)
            continue;
        list->SetSubControllerPrefix(row.TilePrefix);
        // The list's own node serves as its content, so its rect and its size fitter are both
        // taken from there.
        list->SetContent(list->Owner().GetComponent<Engine::RectTransform>(),
                         list->Owner().GetComponent<Engine::ContentSizeFitter>());
        list->SetLayoutItem(tile);
    }
    // The pages side by side in a tab view under the tab bar: a tab's press glides to its page, a swipe turns
    // pages, and the view turns every tab to its look for the page it settles on.
    Engine::GameObject* viewport = screen.Node("Content/Pages");
    // Without the viewport there is no tab view to drive, so the press listeners below are not
    // added either.
    if (viewport == nullptr)
        return;
    auto& tabView = viewport->AddComponent<Controls::TabView>();
    tabView.SetViewport(viewport->GetComponent<Engine::RectTransform>());
    // The strip is looked up below the viewport but the tab bar below the whole document, since
    // Content/Tabs stands beside Content/Pages and not inside it.
    tabView.SetContent(Engine::LayoutPaths::Find<Engine::RectTransform>(*viewport, "Strip"));
    tabView.SetHeader(Engine::LayoutPaths::Find<Engine::RectTransform>(document, "Content/Tabs"));
    tabView.SetMaxPagesPerSwipe(1);
    // The tab view is given indexes from 0 while the nodes count from 1: p = 2 listens on
    // vault_tab_3_button and selects index 2.
    for (int p = 0; p < VaultController::TAB_COUNT; ++p)
    {
        Engine::GameObject* node = screen.Node(Core::Format("Content/Tabs/vault_tab_{0}_button", p + 1));
        auto* button = node != nullptr ? node->GetComponent<Engine::Button>() : nullptr;
        // The listener sits on the tab button, outside the viewport, and may outlast the tab view;
        // through the weak reference a press then does nothing. p is captured by value, so each
        // tab keeps its own index.
        if (button != nullptr)
            button->OnClick().AddListener(
                [view = Engine::MakeWeakRef(&tabView), p]
                {
                    if (Controls::TabView* tabs = view.Get())
                        tabs->SetSelectedTabIndex(p);
                });
    }
    (void)document;
}

// A slider of the document (its fill under "FillArea/Fill") in whole steps, as the slider element's view.
Engine::Slider* AddSlider(const PopupDocument& screen, const std::string& path, const char* element)
{
    Engine::GameObject* node = screen.Node(path);
    if (node == nullptr)
        return nullptr;
    auto& slider = node->AddComponent<Engine::Slider>();
    slider.SetFillRect(Engine::LayoutPaths::Find<Engine::RectTransform>(*node, "FillArea/Fill"));
    // These sliders pick how many items to discard or open, so a drag must not rest on a fraction.
    slider.SetWholeNumbers(true);
    node->AddComponent<Controls::SliderUIControl>().SetId(PopupDocument::ElementId(kId, element));
    return &slider;
}

// A stepper button beside a slider: one whole step down or up per press (the slider reports the new value).
void AddStep(const PopupDocument& screen, const std::string& path, const char* element, Engine::Slider* slider,
             float step)
{
    AddAuthoredImage(screen, path, kId, element);
    Engine::GameObject* node = screen.Node(path);
    auto* button = node != nullptr ? node->GetComponent<Engine::Button>() : nullptr;
    if (button == nullptr || slider == nullptr)
        return;
    // At value 3, a step of -1.0 asks for 2. No bound is checked here: the sum goes to SetValue as
    // it is. The weak reference covers a slider destroyed before its button.
    button->OnClick().AddListener(
        [weak = Engine::MakeWeakRef(slider), step]
        {
            if (Engine::Slider* target = weak.Get())
                (void)target->SetValue(target->Value() + step);
        });
}

// Binds two separate panels: the selected item, with its info and discard forms as children, and
// the briefcase, with its own slider and buttons. Paths are built from the panel down, so renaming
// a parent node in the layout affects all the elements below it.
void BindPanel(const PopupDocument& screen)
{
    const std::string panel = "vault_selected_item_rect";
    screen.Add<Controls::RectUIControl>(panel, kId, panel);
    AddText(screen, panel + "/Header/vault_sel_item_title", "vault_sel_item_title");
    for (const char* text : {"vault_sel_item_quantity", "vault_sel_item_desc"})
        AddText(screen, panel + "/" + text, text);
    AddAuthoredImage(screen, panel + "/Header/vault_sel_item_icon", kId, "vault_sel_item_icon");
    screen.AddButton(panel + "/Header/vault_sel_item_info_button", kId, "vault_sel_item_info_button");
    const std::string info = panel + "/vault_item_info_rect";
    const std::string discard = panel + "/vault_discard_item_rect";
    screen.Add<Controls::RectUIControl>(info, kId, "vault_item_info_rect");
    screen.Add<Controls::RectUIControl>(discard, kId, "vault_discard_item_rect");
    screen.AddButton(info + "/vault_sel_item_use_button", kId, "vault_sel_item_use_button");
    screen.AddButton(info + "/vault_selected_item_close_button", kId, "vault_selected_item_close_button");
    AddText(screen, discard + "/vault_discard_item_title", "vault_discard_item_title",
            VaultScreenView::kDiscardTitleKey);
    AddText(screen, discard + "/vault_discard_item_quantity_text", "vault_discard_item_quantity_text");
    (void)AddSlider(screen, discard + "/vault_discard_slider", "vault_discard_slider");
    screen.AddButton(discard + "/Buttons/vault_discard_item_discard_button", kId, "vault_discard_item_discard_button");
    screen.AddButton(discard + "/Buttons/vault_discard_item_cancel_button", kId, "vault_discard_item_cancel_button");

    const std::string briefcase = "rect_vault_selected_briefcase_item";
    screen.Add<Controls::RectUIControl>(briefcase, kId, briefcase);
    const std::string frame = briefcase + "/Header/img_briefcase_icon_frame";
    AddAuthoredImage(screen, frame, kId, "img_briefcase_icon_frame");
    for (int k = 1; k <= VaultController::BRIEFCASE_TIER_COUNT; ++k)
        AddAuthoredImage(screen, frame + Core::Format("/img_briefcase_tier_star_{0}", k), kId,
                         Core::Format("img_briefcase_tier_star_{0}", k));
    AddAuthoredImage(screen, briefcase + "/img_key_info_bg", kId, "img_key_info_bg");
    AddText(screen, briefcase + "/img_key_info_bg/txt_briefcase_key_quantity_info", "txt_briefcase_key_quantity_info");
    AddAuthoredImage(screen, briefcase + "/img_cant_afford_notif", kId, "img_cant_afford_notif");
    // The slider has to exist before the two steps are added, as they capture a reference to it. A
    // null result leaves them as pictures without a press.
    auto* slider =
        AddSlider(screen, briefcase + "/Quantity/slider_selected_briefcase_item", "slider_selected_briefcase_item");
    AddStep(screen, briefcase + "/Quantity/img_briefcase_subtract_button_bg", "img_briefcase_subtract_button_bg",
            slider, -1.0f);
    AddStep(screen, briefcase + "/Quantity/img_briefcase_add_button_bg", "img_briefcase_add_button_bg", slider, 1.0f);
    // The controller labels these two with keys (the open button's with the keys it costs): their controls find a
    // rider to show them through.
    for (const char* button : {"btn_open_selected_briefcase_item", "btn_close_selected_briefcase_item"})
        (void)AddRider(screen, briefcase + "/Buttons/" + button + "/Label");
    // Bound after the loop above, so the labels of the open and close buttons already have their
    // riders.
    for (const char* button :
         {"btn_open_selected_briefcase_item", "btn_briefcase_overview_store", "btn_close_selected_briefcase_item"})
        screen.AddButton(briefcase + "/Buttons/" + button, kId, button);
    AddAuthoredImage(screen,
                     briefcase + "/Buttons/btn_open_selected_briefcase_item/img_open_selected_briefcase_item_button_bg",
                     kId, "img_open_selected_briefcase_item_button_bg");
}

// "Hide" plays the hide for kHideSeconds and raises "vault-hide" at its end; "Show" returns to the shown state.
void BindAnimator(const PopupDocument& screen, Engine::GameObject& document)
{
    using Notify = Controls::AnimatorUIControlNotificationType;
    // Two states joined by two triggers, all on the document's root node. The parameters must
    // carry the names the controller sets, hence its constants.
    auto& animator = document.AddComponent<Engine::Animator>();
    animator.AddParameter(VaultController::ANIMATOR_SHOW_PARAM, Engine::AnimatorParameterType::Trigger);
    animator.AddParameter(VaultController::ANIMATOR_HIDE_PARAM, Engine::AnimatorParameterType::Trigger);
    const int shown = animator.AddState("Shown", 1.0f, true);
    const int hiding = animator.AddState("Hiding", VaultScreenView::kHideSeconds, false);
    // Fires at 0.99 of the state: 0.99 x 0.25 s is about 0.2475 s after hiding begins, a moment
    // before its full length. Changing kHideSeconds moves it in proportion.
    animator.AddBehaviour(hiding, std::make_shared<Controls::NotifyAnimatorUIControl>(
                                      VaultController::HIDE_NOTIFICATION, Notify::NormalizedTime, 0.99f));
    // The condition names its trigger by hash, so it must use the same constant as AddParameter
    // above; another spelling would not match the parameter.
    animator.AddTransition(
        shown, hiding,
        {{Engine::Animator::StringToHash(VaultController::ANIMATOR_HIDE_PARAM), Engine::AnimatorConditionMode::If, 0}});
    // The one way out of Hiding. After the notification the animator stays in that state until the
    // show trigger is set, so showing the screen again depends on it.
    animator.AddTransition(
        hiding, shown,
        {{Engine::Animator::StringToHash(VaultController::ANIMATOR_SHOW_PARAM), Engine::AnimatorConditionMode::If, 0}});
    (void)screen;
    // Added last, once the states and transitions are complete. It goes straight onto the
    // document, so ElementId composes its full id here.
    auto& control = document.AddComponent<Controls::AnimatorUIControl>();
    control.SetId(PopupDocument::ElementId(kId, "vault_animator"));
}

} // namespace

// Expects a document whose nodes are already built, since binding searches them by path. The
// PopupDocument is a local wrapper that none of the listeners added here keep, so it can go when
// Build returns.
Engine::GameObject* VaultScreenView::Build(Engine::Runtime& runtime, Engine::GameObject& document)
{
    const PopupDocument screen(document, kDocument);
    screen.AddButton("Content/Header/vault_back_button", kId, "vault_back_button");
    BindPages(screen, document, runtime);
    BindPanel(screen);
    BindAnimator(screen, document);
    return &document;
}

} // namespace Ruvadi::Economy::Vault
