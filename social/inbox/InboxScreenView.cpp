/*
 * Attaches the inbox screen's controls to the nodes of its document under the ids that the
 * controller and the rows use for their elements. Build binds the header buttons, the tabs with
 * their pages and lists, and the detail panel, then puts the animator on the document's root
 * object. Node paths follow the document's layout while ids follow the controller and row code, so
 * renaming either side means changing the matching string here. Tab switching is done here by
 * button listeners. Hiding is driven by the animator's visibility parameter and announced by a
 * notification.
 */
#include "social/inbox/InboxScreenView.h"

#include "core/Format.h"
#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "social/inbox/InboxController.h"
#include "social/inbox/InboxTabButton.h"
#include "ui/controls/AnimatorUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/NotifyAnimatorUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/screens/templates/PopupTemplates.h"
#include "ui/screens/templates/ScreenBinder.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Ruvadi::Social::Inbox
{
namespace
{

namespace Controls = UI::Controls;
using UI::Screens::PopupDocument;
using Binder = UI::Screens::ScreenBinder;
// The controller's own id, so that the controls bound here and the elements the controller makes
// share one prefix.
constexpr const char* kId = InboxController::_controllerId;
constexpr std::size_t kTabs = InboxController::kTabs;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.inbox_screen_view", Core::LogLevel::Error);
    return s_log;
}

std::shared_ptr<const Engine::ObjectTemplate> RowTemplate(Engine::Runtime& runtime, const char* key,
                                                          std::function<void(const Binder&)> bind)
{
    return Binder::RowTemplate(runtime, key, std::move(bind), Log());
}

// The first argument is the node's path inside the row, the second the element id. The ids must
// match those InboxMessageSubController's constructor passes to ElementId; nesting appears in the
// path alone, so "Body/Top/unread_rect/unread_text" is simply "unread_text".
void BindMessageRow(const Binder& row)
{
    (void)row.Add<Controls::BasicImageUIControl>("msg_icon", "msg_icon");
    row.Button("select_button", "select_button");
    row.Text("Body/Top/title_text", "title_text");
    (void)row.Add<Controls::RectUIControl>("Body/Top/unread_rect", "unread_rect");
    row.Text("Body/Top/unread_rect/unread_text", "unread_text");
    row.Text("Body/timer_text", "timer_text");
    for (int n = 1; n <= 2; ++n)
    {
        // Slots are numbered from 1 here but from 0 in the row's accessors: RewardRect(0) is
        // "reward_rect_1", with its icon at "Body/Rewards/reward_rect_1/icon1".
        const std::string reward = Core::Format("Body/Rewards/reward_rect_{0}", n);
        (void)row.Add<Controls::RectUIControl>(reward, Core::Format("reward_rect_{0}", n));
        (void)row.Add<Controls::BasicImageUIControl>(reward + Core::Format("/icon{0}", n), Core::Format("icon{0}", n));
        row.Text(reward + Core::Format("/quantity_text{0}", n), Core::Format("quantity_text{0}", n));
    }
}

// The ids here pair with the elements made in InboxNewsSubController's constructor.
void BindNewsRow(const Binder& row)
{
    (void)row.Add<Controls::BasicImageUIControl>("Top/image", "image");
    row.Text("Top/title_text", "title_text");
    (void)row.Add<Controls::RectUIControl>("Top/unread_banner", "unread_banner");
    row.Text("Top/unread_banner/unread_text", "unread_text");
    row.Text("desc_text", "desc_text");
    row.Text("Bottom/timestamp_text", "timestamp_text");
    row.Button("Bottom/select_button", "select_button");
}

// Rows of the detail panel's reward list. The quantity text sits inside the quantity_parent image,
// so hiding that node hides the number too.
void BindRewardRow(const Binder& row)
{
    (void)row.Add<Controls::BasicImageUIControl>("icon", "icon");
    row.Text("label", "label");
    (void)row.Add<Controls::BasicImageUIControl>("quantity_parent", "quantity_parent");
    row.Text("quantity_parent/quantity_text", "quantity_text");
}

// The tab buttons, the pages' notices and lists; a tab button shows its page and turns every tab to its look.
void BindTabs(const PopupDocument& screen, const Binder& bind, Engine::Runtime& runtime)
{
    // Each template is made once and shared: the news list takes newsRow, the other lists
    // messageRow.
    const auto messageRow = RowTemplate(runtime, InboxScreenView::kMessageRowDocument, BindMessageRow);
    const auto newsRow = RowTemplate(runtime, InboxScreenView::kNewsRowDocument, BindNewsRow);
    std::array<Engine::GameObject*, kTabs> pages{};
    std::array<InboxTabButton*, kTabs> tabs{};
    // One index ties together a tab's button, page, notice and list. Index 1 gives
    // inbox_tab_1_button, inbox_page_1 and inbox_messages_list, so _listIds must keep the order of
    // InboxTabs and hold at least kTabs entries.
    for (std::size_t t = 0; t < kTabs; ++t)
    {
        const std::string tab = Core::Format("Content/Tabs/inbox_tab_{0}_button", t);
        // A document without this button leaves tabs[t] null; the page and list are still bound,
        // and the code below checks for the null.
        if (Engine::GameObject* node = screen.Node(tab))
        {
            auto& button = node->AddComponent<InboxTabButton>();
            // The background is the button's own node; the label and the enabled mark are children
            // of it.
            button._tabBg = Engine::ObjectRef(node);
            button._tabTitleText = Engine::ObjectRef(screen.Node(tab + "/Label"));
            button._tabEnabledRect =
                Engine::ObjectRef(screen.Node(tab + Core::Format("/inbox_tab_{0}_enabled_rect", t)));
            tabs[t] = &button;
        }
        const std::string page = Core::Format("Content/Pages/inbox_page_{0}", t);
        pages[t] = screen.Node(page);
        (void)bind.Add<Controls::RectUIControl>(page + Core::Format("/inbox_no_msg_rect_{0}", t),
                                                Core::Format("inbox_no_msg_rect_{0}", t));
        // The list's id is also its node name under the page. The news list uses the same row
        // prefix as the message lists.
        const std::string list = InboxController::_listIds[t];
        (void)bind.List(page + "/" + list, list, InboxController::_messageSub,
                        t == static_cast<std::size_t>(InboxTabs::NEWS) ? newsRow : messageRow);
    }
    // Captures the arrays by value because the click listeners keep copies of this lambda after
    // BindTabs returns; references to the local arrays would dangle.
    const auto select = [pages, tabs](std::size_t chosen)
    {
        // Goes through every tab rather than just the old and new one, so no record of the current
        // tab is needed. Choosing 2 turns page 2 on and pages 0, 1 and 3 off.
        for (std::size_t k = 0; k < kTabs; ++k)
        {
            if (Engine::GameObject* page = pages[k])
                page->SetActive(k == chosen);
            if (InboxTabButton* tab = tabs[k])
                tab->SetSelected(k == chosen);
        }
    };
    for (std::size_t t = 0; t < kTabs; ++t)
    {
        // The listener goes on the Engine::Button of the same node. A tab without one still
        // changes its look but cannot be clicked.
        Engine::GameObject* node = tabs[t] != nullptr ? &tabs[t]->Owner() : nullptr;
        if (auto* button = node != nullptr ? node->GetComponent<Engine::Button>() : nullptr)
            button->OnClick().AddListener([select, t] { select(t); });
    }
    // Applies the first tab through the same path as a click, so pages and tab looks agree from
    // the start, whatever the document had active.
    select(static_cast<std::size_t>(InboxScreenView::kFirstTab));
}

void BindPanel(const Binder& bind, Engine::Runtime& runtime)
{
    const std::string rect = "inbox_selected_msg_rect";
    (void)bind.Add<Controls::RectUIControl>(rect, rect);
    // Texts and buttons use one string as both node name and element id, so these names must be
    // the same in the document and the controller.
    const std::string panel = rect + "/Panel";
    for (const char* text : {"inbox_selected_msg_title", "inbox_selected_msg_desc"})
        bind.Text(panel + "/" + text, text);
    (void)bind.List(panel + "/inbox_selected_msg_items_list", "inbox_selected_msg_items_list",
                    InboxController::_selectedMsgItemsSub,
                    RowTemplate(runtime, InboxScreenView::kRewardRowDocument, BindRewardRow));
    for (const char* button : {"inbox_selected_msg_close_button", "inbox_selected_msg_collect_button"})
        bind.Button(panel + "/Buttons/" + button, button);
}

void BindAnimator(Engine::GameObject& document)
{
    using Notify = Controls::AnimatorUIControlNotificationType;
    // The parameter is added by name but set and tested by this hash, so both must come from the
    // same constant.
    const int visible = Engine::Animator::StringToHash(InboxController::ANIMATOR_VISIBILITY_PARAM);
    auto& animator = document.AddComponent<Engine::Animator>();
    animator.AddParameter(InboxController::ANIMATOR_VISIBILITY_PARAM, Engine::AnimatorParameterType::Bool);
    (void)animator.SetBool(visible, true); // the screen opens shown, before the controller's value arrives
    const int shown = animator.AddState("Shown", 1.0f, true);
    const int hiding = animator.AddState("Hiding", InboxScreenView::kHideSeconds, false);
    // Sends kHideNotification when the Hiding state is 99% through, so a listener hears of it near
    // the end of the hide and not at its start.
    animator.AddBehaviour(hiding, std::make_shared<Controls::NotifyAnimatorUIControl>(
                                      InboxController::kHideNotification, Notify::NormalizedTime, 0.99f));
    // The two transitions mirror each other: clearing the parameter leads to Hiding, and setting
    // it again leads back to Shown.
    animator.AddTransition(shown, hiding, {{visible, Engine::AnimatorConditionMode::IfNot, 0}});
    animator.AddTransition(hiding, shown, {{visible, Engine::AnimatorConditionMode::If, 0}});
    auto& control = document.AddComponent<Controls::AnimatorUIControl>();
    control.SetId(PopupDocument::ElementId(kId, "inbox_animator"));
}

} // namespace

Engine::GameObject* InboxScreenView::Build(Engine::Runtime& runtime, Engine::GameObject& document)
{
    const PopupDocument screen(document, kDocument);
    const Binder bind(screen, kId);
    bind.Button("Content/Header/inbox_back_button", "inbox_back_button");
    bind.Button("Content/Header/inbox_vault_button", "inbox_vault_button");
    BindTabs(screen, bind, runtime);
    BindPanel(bind, runtime);
    BindAnimator(document);
    // The result is the object passed in, not a new one, and so is never null.
    return &document;
}

} // namespace Ruvadi::Social::Inbox
