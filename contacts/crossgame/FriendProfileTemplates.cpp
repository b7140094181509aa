/*
 * Builds the templates of the friend's profile, its settings screen and the nickname modal. Each
 * one joins a layout with a function that looks up nodes by path, adds the widgets' components and
 * hands the controller its references through SetFields. They nest: the profile's function makes
 * the settings template, and the settings' function makes the nickname and confirmation modals.
 * The path strings must match the layouts, so renaming a node means changing both.
 */
#include "contacts/crossgame/FriendProfileTemplates.h"

#include "contacts/crossgame/AppLinkManager.h"
#include "contacts/crossgame/ChangeNicknameModalController.h"
#include "contacts/crossgame/CrossGameScreenKit.h"
#include "contacts/crossgame/CrossGameScreenTemplates.h"
#include "contacts/crossgame/CrossGameSocialConstants.h"
#include "contacts/crossgame/FriendCorvaneProfileGuiController.h"
#include "contacts/crossgame/FriendProfileSettingGuiController.h"
#include "contacts/crossgame/GameLinkWidgets.h"
#include "contacts/crossgame/LocalizedText.h"
#include "contacts/crossgame/MyCorvaneProfileTemplates.h"
#include "contacts/crossgame/ProfileWidgets.h"
#include "contacts/crossgame/RemoveFriendButton.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "login/gui/Scheduler.h"

#include <string>

namespace Corvane::Platform::CrossGameSocial::Internal
{
namespace
{

using Ruvadi::Engine::GameObject;
using TemplatePtr = std::shared_ptr<Ruvadi::Engine::ObjectTemplate>;

// Lets the component type be deduced from the argument. The Fields structs hold these weak
// references, so a screen does not keep its widgets alive.
template <typename T> Ruvadi::Engine::WeakRef<T> Weak(T* component)
{
    return Ruvadi::Engine::MakeWeakRef(component);
}

// The button at the path runs the handler of the component on the same root while it lives.
template <typename T> void Bind(ScreenNodes& node, std::string_view path, T& target, void (T::*handler)())
{
    // The click listener captures a weak reference and looks it up at each click, so a click after
    // the component is gone does nothing. When the path has no button, no listener is added.
    if (auto* button = node.Find<Ruvadi::Engine::Button>(path))
        button->OnClick().AddListener(
            [live = Weak(&target), handler]
            {
                if (auto* component = live.Get())
                    (component->*handler)();
            });
}

} // namespace

// Binds the frame first, then the name and games widgets, then the invite section, which exists
// only on the path that passes the node check. The fields are collected in a local struct and
// handed over at the end.
TemplatePtr FriendProfileTemplates::FriendProfile()
{
    using S = FriendCorvaneProfileGuiController;
    return ScreenTemplate<S>(
        "CvxFriendProfile", std::string(kFriendProfileLayout),
        [](ScreenNodes& node, S& screen, GameObject& root)
        {
            S::Fields fields;
            auto frame =
                MyCorvaneProfileTemplates::BindProfileFrame(node, screen, root, kTitleKey, kCloseKey, kSettingsKey);
            fields.Parts = frame.Parts;
            fields.AppLinkManager = Weak(frame.Links);
            // Moved out, so frame.Labels must not be read after this. The invite section's dismiss
            // label is added to the same list further down.
            fields.Labels = std::move(frame.Labels);
            fields.CanvasGroup = Weak(node.Find<Ruvadi::Engine::CanvasGroup>("Profile"));

            const auto shared = MyCorvaneProfileTemplates::BindProfileWidgets(node, kBodyPath, kGamesTitleKey);
            fields.DynamicHeightController = Weak(shared.Height);
            fields.FriendNameWidget = Weak(shared.Name);
            fields.PlayerProfileWidgets = Weak(shared.Widgets);
            // Three nested nodes with separate roles: SendInvites carries the widget and its
            // helper components, Content is the part handed over as its content, and Items is the
            // parent of the single invites.
            auto* invites = node.Object("Profile/Scroll/Body/SendInvites");
            auto* content = node.Object("Profile/Scroll/Body/SendInvites/Content");
            auto* items = node.Object("Profile/Scroll/Body/SendInvites/Content/Items");
            // Has to come before the AddComponent and GetTransform calls below, which dereference
            // these pointers.
            if (shared.Widgets == nullptr || invites == nullptr || content == nullptr || items == nullptr)
                return; // the document lacks a node: its binding fails
            auto& sendInvites = invites->AddComponent<SendGameInviteWidget>();
            // Designated initializers must follow the order in which the fields are declared, so
            // reordering the widget's Fields means reordering this list. The scheduler is added to
            // the invites object here, while the canvas group is only looked up and has to come
            // from the layout.
            sendInvites.SetFields({
                .ItemTemplate = MyCorvaneProfileTemplates::SendInviteItem(),
                .MessageTemplate = nullptr, // the framework's message modal
                .InviteParent = &items->GetTransform(),
                .ContentParent = content,
                .Title = Weak(node.Text("Profile/Scroll/Body/SendInvites/Content/Header/Title", kSendInvitesTitleKey)),
                .HeightController = Weak(MyCorvaneProfileTemplates::HeightOf(invites)),
                .Scheduler = Weak(&invites->AddComponent<Scheduler>()),
                .CanvasGroup = Weak(invites->GetComponent<Ruvadi::Engine::CanvasGroup>()),
                .OpacityCurve = {},
                .ScaleCurve = {},
                .AnimationTime = 0.25f,
            });
            // Button both connects the click to StartDismissAllInvites and returns the label. The
            // label joins the others because the profile shows its fixed texts only once its
            // registry exists.
            fields.Labels.push_back(
                Weak(node.Button("Profile/Scroll/Body/SendInvites/Content/Header/Dismiss", kDismissSendInvitesKey,
                                 sendInvites, &SendGameInviteWidget::StartDismissAllInvites)));
            fields.SendGameInviteWidget = Weak(&sendInvites);
            fields.SettingsTemplate = Settings();
            // Moves the struct into the screen, so every field must be filled before this line.
            screen.SetFields(std::move(fields));
            screen.SetTemplateBackButtonResponse(BackButtonResponse::Close);
        });
}

// Each optional node is bound in its own block. A missing one leaves its field empty, and the
// settings controller checks each of these references before using it.
TemplatePtr FriendProfileTemplates::Settings()
{
    using S = FriendProfileSettingGuiController;
    return ScreenTemplate<S>(
        "CvxFriendProfileSettings", std::string(kSettingsLayout),
        [](ScreenNodes& node, S& screen, GameObject& root)
        {
            S::Fields fields;
            // The settings controller passes this node's transform to the nickname and removal
            // buttons as the parent for their modals.
            fields.ModalParent = node.Object("Modals");
            fields.SettingTitle = Weak(node.Text("Header/Title", "friend_profile_settings_title"));
            // The type is named because Close is inherited: the member pointer then has the base
            // class's type, and deducing T from both it and the screen would conflict.
            fields.CloseText = Weak(node.Button<S>("Header/Close", "friend_profile_close", screen, &S::Close));
            if (auto* text = node.Find<Ruvadi::Engine::Text>("Nickname"))
            {
                // The display sits on the text's own object and still has to be given the text,
                // since UpdateText writes only to the reference set here.
                auto& display = text->Owner().AddComponent<NicknameDisplayWidget>();
                display.SetNicknameText(text);
                fields.NicknameDisplay = Weak(&display);
            }
            if (auto* row = node.Object("ChangeNickname"))
            {
                // The component goes on the row and not on the button inside it. The settings
                // screen switches nicknames off by deactivating the component's owner, which takes
                // the tip away together with the button.
                auto& button = row->AddComponent<ChangeNicknameButton>();
                button.SetFields(
                    {.ButtonText = Weak(node.Text("ChangeNickname/Button/Label", "change_nickname_button")),
                     .NicknameTipText = Weak(node.Text("ChangeNickname/Tip", "change_nickname_tip")),
                     .ModalTemplate = ChangeNicknameModal()});
                // The label is already bound through node.Text above, so only the click is
                // connected here.
                Bind(node, "ChangeNickname/Button", button, &ChangeNicknameButton::OpenChangeNicknameModal);
                fields.ChangeNickname = Weak(&button);
            }
            if (auto* row = node.Object("RemoveFriend"))
            {
                // Built like the nickname row, with the component on the row and the click on the
                // inner button, but its modal is the shared confirmation template.
                auto& button = row->AddComponent<RemoveFriendButton>();
                button.SetFields({.ButtonText = Weak(node.Text("RemoveFriend/Button/Label", "remove_friend_button")),
                                  .ConfirmTemplate = CrossGameScreenTemplates::ConfirmModal()});
                Bind(node, "RemoveFriend/Button", button, &RemoveFriendButton::OpenRemoveFriendModal);
                fields.RemoveFriend = Weak(&button);
            }
            // Taken from the root, so the settings' opacity applies to the whole screen; the
            // profile above uses the group of its Profile node instead.
            fields.CanvasGroup = Weak(root.GetComponent<Ruvadi::Engine::CanvasGroup>());
            screen.SetFields(std::move(fields));
            screen.SetTemplateBackButtonResponse(BackButtonResponse::Close);
        });
}

// The input field is looked up by its component type, while the title, placeholder and tip are
// bound with their text keys. Ok and Cancel each connect a handler and yield their label in one
// call.
TemplatePtr FriendProfileTemplates::ChangeNicknameModal()
{
    using S = ChangeNicknameModalController;
    return ScreenTemplate<S>(
        "CvxChangeNicknameModal", std::string(kChangeNicknameModalLayout),
        [](ScreenNodes& node, S& screen, GameObject&)
        {
            S::Fields fields;
            fields.Title = Weak(node.Text("Panel/Title", "change_nickname_title"));
            fields.NicknameInput = Weak(node.Find<Ruvadi::Engine::InputField>("Panel/Nickname"));
            fields.Placeholder = Weak(node.Text("Panel/Nickname/Area/Placeholder", "change_nickname_placeholder"));
            fields.NicknameTip = Weak(node.Text("Panel/Tip", "change_nickname_modal_tip"));
            fields.OkText =
                Weak(node.Button("Panel/Ok", CrossGameSocialConstants::GenericOkKey, screen, &S::SubmitNickname));
            fields.CancelText =
                Weak(node.Button("Panel/Cancel", CrossGameSocialConstants::GenericCancelKey, screen, &S::Cancel));
            screen.SetFields(std::move(fields));
            screen.SetTemplateBackButtonResponse(BackButtonResponse::Close);
        });
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
