/*
 * Turns screen layouts into templates whose components hold weak references to the nodes they
 * fill, for the own profile screen and for the rows and items in its lists. Screen is the entry
 * point: it binds the frame, lets BindProfileWidgets attach the shared body widgets, then adds the
 * invite list and hands the collected fields to the controller. The row, preview and invite
 * templates are made during that binding and stored in the list widgets. Nodes are found by path,
 * so layouts and paths must change together, and a missing main node ends the binding early.
 */
#include "contacts/crossgame/MyCorvaneProfileTemplates.h"

#include "contacts/crossgame/AppLinkManager.h"
#include "contacts/crossgame/CrossGameScreenKit.h"
#include "contacts/crossgame/CrossGameScreenTemplates.h"
#include "contacts/crossgame/GameLinkWidgets.h"
#include "contacts/crossgame/LocalizedText.h"
#include "contacts/crossgame/MyCorvaneProfileGuiController.h"
#include "contacts/crossgame/MyProfileSettingGuiController.h"
#include "contacts/crossgame/ProfileSettingTemplates.h"
#include "contacts/crossgame/ProfileWidgets.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "login/gui/DynamicHeightController.h"
#include "login/gui/Scheduler.h"

#include <string>
#include <utility>

namespace Corvane::Platform::CrossGameSocial::Internal
{
namespace
{

using Ruvadi::Engine::GameObject;
using Ruvadi::Engine::MakeWeakRef;
using TemplatePtr = std::shared_ptr<Ruvadi::Engine::ObjectTemplate>;

// The item's own button (on its root) calls the handler while the item lives.
template <typename T> void BindRootButton(GameObject& root, T& item, void (T::*handler)())
{
    // A root without a button gets no listener, and the item then simply does not react to taps.
    // The listener holds the item weakly because the button's listener list may outlive it; a
    // captured raw pointer could dangle.
    if (auto* button = root.GetComponent<Ruvadi::Engine::Button>())
        button->OnClick().AddListener(
            [self = MakeWeakRef(&item), handler]
            {
                if (auto* live = self.Get())
                    (live->*handler)();
            });
}

// An item of a game list: its picture ("Picture"), the fields the item's own binder fills, and its root's button
// calling the item's OnClick while it lives.
template <typename S, typename Fill> TemplatePtr ItemTemplate(const char* name, std::string_view layout, Fill fill)
{
    // The binder captures fill by value, since a reference would point at this call's parameter,
    // which is gone once the template has been returned.
    return ScreenTemplate<S>(name, std::string(layout),
                             [fill](ScreenNodes& node, S& item, GameObject& root)
                             {
                                 typename S::Fields fields;
                                 fields.GameImage = MakeWeakRef(node.Find<Ruvadi::Engine::Image>("Picture"));
                                 // fill must run before the move below: it writes into the local
                                 // fields, and whatever it set after SetFields would never reach
                                 // the item.
                                 fill(node, root, fields);
                                 item.SetFields(std::move(fields));
                                 // T is deduced both from the item and from the handler, so S has
                                 // to declare OnClick itself as a void method without parameters.
                                 // An OnClick inherited from a base class would have the base's
                                 // member pointer type, and the deduction would fail to compile.
                                 BindRootButton(root, item, &S::OnClick);
                             });
}

// The row's own button and its switch-app icon.
AppLinkControls LinkOf(ScreenNodes& node, GameObject& root)
{
    // This is the same root button that BindRootButton attaches OnClick to, so the link controls
    // and the click handler share one control.
    return {.Button = MakeWeakRef(root.GetComponent<Ruvadi::Engine::Button>()),
            .SwitchAppIcon = node.Object("SwitchApp")};
}

// The path of a node under the body.
std::string At(std::string_view body, std::string_view path)
{
    // For example, At("Profile/Scroll/Body", "Games/Rows") gives "Profile/Scroll/Body/Games/Rows".
    // The slash is added unconditionally, so body must not end in one and path must not start with
    // one.
    return std::string(body) + "/" + std::string(path);
}

} // namespace

// Puts the link manager and its switch-app modal controller on the same root and connects them, so
// the manager has its modal before a caller receives the pointer.
AppLinkManager* MyCorvaneProfileTemplates::AddAppLinks(GameObject& root)
{
    auto& links = root.AddComponent<AppLinkManager>();
    links.SetSwitchAppModalController(&root.AddComponent<SwitchAppModalController>());
    return &links;
}

// Gives the object a height controller that works on the object's own rect and layout group. Null
// in gives null out, so a failed node lookup can be passed straight in. AddComponent runs on each
// call, so call it once per object and keep the result if it is needed twice.
DynamicHeightController* MyCorvaneProfileTemplates::HeightOf(GameObject* object)
{
    if (object == nullptr)
        return nullptr;
    auto& height = object->AddComponent<DynamicHeightController>();
    height.SetParent(object->GetComponent<Ruvadi::Engine::RectTransform>());
    height.SetLayoutGroup(object->GetComponent<Ruvadi::Engine::LayoutGroup>());
    return &height;
}

// Attaches the name, stats, games and previews widgets below bodyPath, inner widgets first because
// the outer ones take pointers to them. The result stays at its defaults until the very end, so a
// caller can test Widgets alone to learn whether the whole body was bound.
MyCorvaneProfileTemplates::ProfileWidgetsBinding
MyCorvaneProfileTemplates::BindProfileWidgets(ScreenNodes& node, std::string_view bodyPath,
                                              std::string_view gamesTitleKey)
{
    ProfileWidgetsBinding binding;
    auto* body = node.Object(bodyPath);
    auto* height = HeightOf(body);
    auto* name = node.Object(At(bodyPath, "Name"));
    auto* stats = node.Object(At(bodyPath, "Stats"));
    auto* distance = node.Object(At(bodyPath, "Stats/Distance"));
    auto* since = node.Object(At(bodyPath, "Stats/ActiveSince"));
    auto* games = node.Object(At(bodyPath, "Games"));
    auto* previews = node.Object(At(bodyPath, "Previews"));
    auto* rowParent = node.Object(At(bodyPath, "Games/Rows"));
    // These eight nodes receive components or are dereferenced below, so one missing node stops
    // the binding before any widget is added. Previews/Items is not in the list because its
    // absence is handled where it is used.
    if (body == nullptr || name == nullptr || rowParent == nullptr || stats == nullptr || distance == nullptr ||
        since == nullptr || games == nullptr || previews == nullptr)
        return binding; // the document lacks a node: its binding fails

    auto& display = name->AddComponent<NameDisplay>();
    display.SetTexts(node.Find<Ruvadi::Engine::Text>(At(bodyPath, "Name/Username")),
                     node.Find<Ruvadi::Engine::Text>(At(bodyPath, "Name/Nickname")));

    // The value text is looked up without a key because it shows the player's own figure, while
    // the label is a fixed text bound to its key. The same split applies to the joined-year stat.
    auto& distanceStat = distance->AddComponent<SingleStatWidget>();
    distanceStat.SetFields(node.Find<Ruvadi::Engine::Text>(At(bodyPath, "Stats/Distance/Value")),
                           node.Text(At(bodyPath, "Stats/Distance/Label"), kDistanceLabelKey));
    auto& sinceStat = since->AddComponent<SingleStatWidget>();
    sinceStat.SetFields(node.Find<Ruvadi::Engine::Text>(At(bodyPath, "Stats/ActiveSince/Value")),
                        node.Text(At(bodyPath, "Stats/ActiveSince/Label"), kActiveSinceLabelKey));
    auto& statsWidget = stats->AddComponent<PlayerStatsWidget>();
    statsWidget.SetFields(&distanceStat, &sinceStat);

    auto& rows = games->AddComponent<CorvaneAchievementsWidget>();
    // ContentParent is the whole section with its title, while Parent is the inner node that
    // receives the rows. The height controller sits on the section, so its height covers title and
    // rows together.
    rows.SetFields({
        .RowTemplate = AchievementRow(),
        .ContentParent = games,
        .Parent = &rowParent->GetTransform(),
        .Title = MakeWeakRef(node.Text(At(bodyPath, "Games/Title"), gamesTitleKey)),
        .HeightController = MakeWeakRef(HeightOf(games)),
    });

    auto& previewList = previews->AddComponent<GamePreviewListWidget>();
    // May be null: the list then gets a null ItemParent, and the rest of the body is still bound.
    auto* previewItems = node.Object(At(bodyPath, "Previews/Items"));
    previewList.SetFields({
        .ItemTemplate = PreviewItem(),
        .ContentParent = previews,
        .ItemParent = previewItems != nullptr ? &previewItems->GetTransform() : nullptr,
        .Title = MakeWeakRef(node.Text(At(bodyPath, "Previews/Title"), kPreviewsTitleKey)),
        .HeightController = MakeWeakRef(HeightOf(previews)),
    });

    auto& widgets = body->AddComponent<PlayerProfileWidgets>();
    widgets.SetFields(&statsWidget, &rows, &previewList);
    binding.Name = &display;
    binding.Widgets = &widgets;
    binding.Height = height;
    return binding;
}

// Unlike the preview and invite items, a row gets no height controller of its own.
TemplatePtr MyCorvaneProfileTemplates::AchievementRow()
{
    using S = GameAchievementWidget;
    return ItemTemplate<S>("CvxGameAchievementRow", kAchievementRowLayout,
                           [](ScreenNodes& node, GameObject& root, S::Fields& fields)
                           {
                               fields.UsernameText = MakeWeakRef(node.Find<Ruvadi::Engine::Text>("Texts/Name"));
                               fields.LevelText = MakeWeakRef(node.Text("Texts/Level", kLevelKey));
                               fields.LastPlayedText = MakeWeakRef(node.Text("Texts/LastPlayed", ""));
                               fields.Link = LinkOf(node, root);
                               fields.OnlineStatusIndicator = node.Object("Online");
                           });
}

TemplatePtr MyCorvaneProfileTemplates::PreviewItem()
{
    using S = GamePreviewWidget;
    return ItemTemplate<S>("CvxGamePreviewItem", kPreviewItemLayout,
                           [](ScreenNodes& node, GameObject& root, S::Fields& fields)
                           {
                               fields.GameTitleText = MakeWeakRef(node.Text("Texts/Title", ""));
                               fields.GameDescriptionText = MakeWeakRef(node.Text("Texts/Description", ""));
                               fields.Link = LinkOf(node, root);
                               fields.HeightController = MakeWeakRef(HeightOf(&root));
                           });
}

// Invite items carry no link controls, so a tap reaches them through the root button's OnClick
// alone.
TemplatePtr MyCorvaneProfileTemplates::InviteItem()
{
    using S = GameInviteItem;
    return ItemTemplate<S>("CvxGameInviteItem", kInviteItemLayout,
                           [](ScreenNodes& node, GameObject& root, S::Fields& fields)
                           {
                               fields.SeenIndicator = node.Object("New");
                               fields.InviteMessageText = MakeWeakRef(node.Text("Texts/Message", ""));
                               fields.GameTitleText = MakeWeakRef(node.Text("Texts/Title", ""));
                               fields.GameDescriptionText = MakeWeakRef(node.Text("Texts/Description", ""));
                               fields.TapPromptText = MakeWeakRef(node.Text("Texts/TapPrompt", ""));
                               fields.HeightController = MakeWeakRef(HeightOf(&root));
                           });
}

TemplatePtr MyCorvaneProfileTemplates::SendInviteItem()
{
    using S = SendGameInviteItem;
    return ItemTemplate<S>("CvxSendGameInviteItem", kSendInviteItemLayout,
                           [](ScreenNodes& node, GameObject& root, S::Fields& fields)
                           {
                               fields.SendInviteDescText =
                                   MakeWeakRef(node.Text("Texts/Description", kSendInviteDescriptionKey));
                               fields.TapPromptText =
                                   MakeWeakRef(node.Text("Texts/TapPrompt", kSendInviteTapPromptKey));
                               // The canvas group and the height controller both belong to the
                               // item's root, so they act on the whole item; the group is looked
                               // up, not added, and must come from the layout.
                               fields.CanvasGroup = MakeWeakRef(root.GetComponent<Ruvadi::Engine::CanvasGroup>());
                               fields.HeightController = MakeWeakRef(HeightOf(&root));
                           });
}

// Builds the own profile screen. The binder gathers everything in one local Fields value and hands
// it over near the end, so a return before that leaves the controller without any of these fields,
// even those already found.
TemplatePtr MyCorvaneProfileTemplates::Screen()
{
    using S = MyCorvaneProfileGuiController;
    return ScreenTemplate<S>(
        "CvxMyProfile", std::string(kScreenLayout),
        [](ScreenNodes& node, S& screen, GameObject& root)
        {
            S::Fields fields;
            auto frame = BindProfileFrame(node, screen, root, kTitleKey, kCloseKey, kSettingsKey);
            fields.Parts = frame.Parts;
            fields.AppLinkManager = MakeWeakRef(frame.Links);
            fields.Labels = std::move(frame.Labels);
            // The invites live below this same Profile node, so the opacity set on this group
            // covers them as well as the shared widgets.
            fields.CanvasGroup = MakeWeakRef(node.Find<Ruvadi::Engine::CanvasGroup>("Profile"));

            const auto shared = BindProfileWidgets(node, kBodyPath);
            fields.HeightController = MakeWeakRef(shared.Height);
            fields.MyNameDisplay = MakeWeakRef(shared.Name);
            fields.PlayerProfileWidgets = MakeWeakRef(shared.Widgets);
            // The invite paths are spelled out in full and not built from kBodyPath, so moving the
            // body in the layout means changing both.
            auto* invites = node.Object("Profile/Scroll/Body/Invites");
            if (shared.Widgets == nullptr || invites == nullptr)
                return; // the document lacks a node: its binding fails

            auto& inviteWidget = invites->AddComponent<GameInviteWidget>();
            auto* inviteHeight = HeightOf(invites);
            auto* inviteItems = node.Object("Profile/Scroll/Body/Invites/Items");
            // The scheduler and canvas group are looked up on the invites node, so the layout has
            // to supply them, whereas the height controller was added just above. A missing Items
            // node gives a null InviteParent.
            inviteWidget.SetFields({
                .ItemTemplate = InviteItem(),
                .InviteParent = inviteItems != nullptr ? &inviteItems->GetTransform() : nullptr,
                .Title = MakeWeakRef(node.Text("Profile/Scroll/Body/Invites/Header/Title", kInvitesTitleKey)),
                .HeightController = MakeWeakRef(inviteHeight),
                .Scheduler = MakeWeakRef(invites->GetComponent<Scheduler>()),
                .CanvasGroup = MakeWeakRef(invites->GetComponent<Ruvadi::Engine::CanvasGroup>()),
                .OpacityCurve = {},
                .ScaleCurve = {},
                .AnimationTime = 0.25f,
            });
            // Binds the dismiss control to the invite widget and keeps its label with the frame's
            // labels. This has to come before fields is moved into the screen, or the label would
            // be lost.
            fields.Labels.push_back(
                MakeWeakRef(node.Button("Profile/Scroll/Body/Invites/Header/Dismiss", kDismissInvitesKey, inviteWidget,
                                        &GameInviteWidget::StartDismissAllInvites)));
            fields.GameInviteWidget = MakeWeakRef(&inviteWidget);

            screen.SetFields(std::move(fields));
            screen.SetTemplateBackButtonResponse(BackButtonResponse::Close);
            // The settings control opens the own profile's settings screen.
            screen.SetSettingsOpener(
                [](ServiceLocator& locator, Ruvadi::Engine::Transform& modalParent, const std::string& callingAppKey,
                   ProfileSettingsCallbacks callbacks) -> GuiController*
                {
                    // All four callbacks have the same type, so swapping two of them would still
                    // compile; keep the order close, close complete, update complete, update
                    // failed.
                    return ProfileSettingTemplates::MakeSettings(
                        locator, modalParent, callingAppKey, std::move(callbacks.OnClose),
                        std::move(callbacks.OnCloseComplete), std::move(callbacks.OnUpdateComplete),
                        std::move(callbacks.OnUpdateFailed));
                });
        });
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
