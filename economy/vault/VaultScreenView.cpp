#include "economy/vault/VaultScreenView.h"

#include "core/Format.h"
#include "core/LogGroup.h"
#include "economy/vault/VaultController.h"
#include "economy/vault/VaultTabButton.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/AnimatorUIControl.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/NonScrollingListUIControl.h"
#include "ui/controls/NotifyAnimatorUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/framework/text/TextRider.h"
#include "ui/screens/templates/PopupTemplates.h"

#include <array>
#include <memory>
#include <string>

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

void AddText(const PopupDocument& screen, const std::string& path, const std::string& element)
{
    if (Engine::GameObject* node = screen.Node(path))
        if (node->GetComponent<UI::Framework::Text::TextRider>() == nullptr)
            node->AddComponent<UI::Framework::Text::TextRider>();
    screen.Add<Controls::BasicTextUIControl>(path, kId, element);
}

// A tile: its document with the controls named by element only; the list gives them the tile's ids.
std::shared_ptr<const Engine::ObjectTemplate> TileTemplate(Engine::Runtime& runtime)
{
    std::string error;
    auto document = Engine::LayoutContent::Load(runtime, VaultScreenView::kTileDocument, &error);
    if (document == nullptr)
    {
        Log().Error("{0}: the vault shows no tiles", error);
        return nullptr;
    }
    return std::make_shared<Engine::ObjectTemplate>(
        "VaultTile",
        [document](Engine::Runtime& engine) -> Engine::GameObject&
        {
            Engine::GameObject& tile = document->Instantiate(engine);
            const PopupDocument tileDocument(tile, VaultScreenView::kTileDocument);
            const auto named = [](auto* control, const char* element)
            {
                if (control != nullptr)
                    control->SetId(element);
            };
            named(&tile.AddComponent<Controls::RectUIControl>(), "vault_item_sub_parent");
            const std::string select = "vault_item_sub_select_button";
            named(tileDocument.AddButton(select, "", ""), "vault_item_sub_select_button");
            named(tileDocument.AddButton("vault_item_sub_discard_button", "", ""), "vault_item_sub_discard_button");
            for (const char* text : {"vault_item_sub_name", "vault_item_sub_quantity"})
            {
                const std::string path = select + "/" + text;
                if (Engine::GameObject* node = tileDocument.Node(path))
                    node->AddComponent<UI::Framework::Text::TextRider>();
                named(tileDocument.Add<Controls::BasicTextUIControl>(path, "", ""), text);
            }
            return tile;
        });
}

void BindPages(const PopupDocument& screen, Engine::GameObject& document, Engine::Runtime& runtime)
{
    const auto tile = TileTemplate(runtime);
    std::array<Engine::GameObject*, VaultController::TAB_COUNT> pages{};
    std::array<VaultTabButton*, VaultController::TAB_COUNT> tabs{};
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
        if (Engine::GameObject* node = screen.Node(tab))
        {
            auto& button = node->AddComponent<VaultTabButton>();
            button._tabEnabledRect = Engine::ObjectRef(screen.Node(tab + "/" + enabled));
            button._tabDisabledRect = Engine::ObjectRef(screen.Node(tab + "/" + disabled));
            tabs[static_cast<std::size_t>(n - 1)] = &button;
        }
        screen.AddButton(tab, kId, Core::Format("vault_tab_{0}_button", n));
        const std::string page = Core::Format("Content/Pages/vault_page_{0}", n);
        pages[static_cast<std::size_t>(n - 1)] = screen.Node(page);
        AddText(screen, page + Core::Format("/vault_pg_{0}_title_text", n), Core::Format("vault_pg_{0}_title_text", n));
        AddText(screen, page + Core::Format("/vault_pg_{0}_capacity_num_text", n),
                Core::Format("vault_pg_{0}_capacity_num_text", n));
        auto* list = screen.Add<Controls::NonScrollingListUIControl>(page + "/" + row.ListId, kId, row.ListId);
        if (list == nullptr)
            continue;
        list->SetSubControllerPrefix(row.TilePrefix);
        list->SetContent(list->Owner().GetComponent<Engine::RectTransform>(),
                         list->Owner().GetComponent<Engine::ContentSizeFitter>());
        list->SetLayoutItem(tile);
    }
    // A tab shows its page, hides the others and turns every tab to its look.
    for (int p = 0; p < VaultController::TAB_COUNT; ++p)
    {
        Engine::GameObject* node = screen.Node(Core::Format("Content/Tabs/vault_tab_{0}_button", p + 1));
        auto* button = node != nullptr ? node->GetComponent<Engine::Button>() : nullptr;
        if (button == nullptr)
            continue;
        button->OnClick().AddListener(
            [pages, tabs, p]
            {
                for (int k = 0; k < VaultController::TAB_COUNT; ++k)
                {
                    if (Engine::GameObject* page = pages[static_cast<std::size_t>(k)])
                        page->SetActive(k == p);
                    if (VaultTabButton* tab = tabs[static_cast<std::size_t>(k)])
                        tab->SetSelected(k == p);
                }
            });
    }
    (void)document;
}

void BindPanel(const PopupDocument& screen)
{
    const std::string panel = "vault_selected_item_rect";
    screen.Add<Controls::RectUIControl>(panel, kId, panel);
    for (const char* text : {"vault_sel_item_title", "vault_sel_item_quantity", "vault_sel_item_desc"})
        AddText(screen, panel + "/" + text, text);
    const std::string info = panel + "/vault_item_info_rect";
    const std::string discard = panel + "/vault_discard_item_rect";
    screen.Add<Controls::RectUIControl>(info, kId, "vault_item_info_rect");
    screen.Add<Controls::RectUIControl>(discard, kId, "vault_discard_item_rect");
    screen.AddButton(info + "/vault_sel_item_use_button", kId, "vault_sel_item_use_button");
    screen.AddButton(info + "/vault_selected_item_close_button", kId, "vault_selected_item_close_button");
    screen.AddButton(discard + "/vault_discard_item_discard_button", kId, "vault_discard_item_discard_button");
    screen.AddButton(discard + "/vault_discard_item_cancel_button", kId, "vault_discard_item_cancel_button");

    const std::string briefcase = "rect_vault_selected_briefcase_item";
    screen.Add<Controls::RectUIControl>(briefcase, kId, briefcase);
    AddText(screen, briefcase + "/Keys/txt_briefcase_key_quantity_info", "txt_briefcase_key_quantity_info");
    screen.Add<Controls::BasicImageUIControl>(briefcase + "/img_cant_afford_notif", kId, "img_cant_afford_notif");
    for (const char* button :
         {"btn_open_selected_briefcase_item", "btn_briefcase_overview_store", "btn_close_selected_briefcase_item"})
        screen.AddButton(briefcase + "/Buttons/" + button, kId, button);
}

// "Hide" plays the hide for kHideSeconds and raises "vault-hide" at its end; "Show" returns to the shown state.
void BindAnimator(const PopupDocument& screen, Engine::GameObject& document)
{
    using Notify = Controls::AnimatorUIControlNotificationType;
    auto& animator = document.AddComponent<Engine::Animator>();
    animator.AddParameter(VaultController::ANIMATOR_SHOW_PARAM, Engine::AnimatorParameterType::Trigger);
    animator.AddParameter(VaultController::ANIMATOR_HIDE_PARAM, Engine::AnimatorParameterType::Trigger);
    const int shown = animator.AddState("Shown", 1.0f, true);
    const int hiding = animator.AddState("Hiding", VaultScreenView::kHideSeconds, false);
    animator.AddBehaviour(hiding, std::make_shared<Controls::NotifyAnimatorUIControl>(
                                      VaultController::HIDE_NOTIFICATION, Notify::NormalizedTime, 0.99f));
    animator.AddTransition(
        shown, hiding,
        {{Engine::Animator::StringToHash(VaultController::ANIMATOR_HIDE_PARAM), Engine::AnimatorConditionMode::If, 0}});
    animator.AddTransition(
        hiding, shown,
        {{Engine::Animator::StringToHash(VaultController::ANIMATOR_SHOW_PARAM), Engine::AnimatorConditionMode::If, 0}});
    (void)screen;
    auto& control = document.AddComponent<Controls::AnimatorUIControl>();
    control.SetId(PopupDocument::ElementId(kId, "vault_animator"));
}

} // namespace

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
