/*
 * Attaches UI controls to the nodes of two screen documents that the caller has already
 * instantiated, addressing nodes by path and giving each control its controller's id and an
 * element name. The friends list screen also gets two templates, one for a row and one for the
 * refresh icon; their lambdas run later, whenever an instance is made. A node or control that is
 * missing is skipped, so a screen can come back with only part of its controls.
 */
#include "social/friends/FriendsScreensView.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/RectTransform.h"
#include "social/friends/AddFriendScreenController.h"
#include "social/friends/FriendSubController.h"
#include "social/friends/FriendsListScreenController.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/NonScrollingListUIControl.h"
#include "ui/controls/QRCodeScannerUIControl.h"
#include "ui/controls/QRCodeUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/controls/ScrollingListUIControl.h"
#include "ui/framework/text/TextRider.h"
#include "ui/screens/templates/PopupTemplates.h"

#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Social::Friends
{
namespace
{

namespace Controls = UI::Controls;
using UI::Screens::PopupDocument;

// The static reference makes Create run once, on the first call, rather than during static
// initialisation.
const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.friends_screens_view", Core::LogLevel::Error);
    return s_log;
}

// Puts a text control on a node, with a TextRider beside it. The rider goes on first, and only
// where the node has none, so a rider that is already there keeps its settings.
void AddText(const PopupDocument& screen, const std::string& path, const char* controllerId, const char* element)
{
    if (Engine::GameObject* node = screen.Node(path))
        if (node->GetComponent<UI::Framework::Text::TextRider>() == nullptr)
            node->AddComponent<UI::Framework::Text::TextRider>();
    screen.Add<Controls::BasicTextUIControl>(path, controllerId, element);
}

// A row: its document with the controls named by element only; the list gives them the row's ids.
std::shared_ptr<const Engine::ObjectTemplate> RowTemplate(Engine::Runtime& runtime)
{
    std::string error;
    // The layout is loaded once, here; on failure the caller gets a null template and the reason
    // is logged.
    auto document = Engine::LayoutContent::Load(runtime, FriendsScreensView::kRowDocument, &error);
    if (document == nullptr)
    {
        Log().Error("{0}: the friends list shows no rows", error);
        return nullptr;
    }
    // The lambda holds the loaded document by shared pointer, so it lives as long as the template
    // does, and each row is instantiated from it without another load.
    return std::make_shared<Engine::ObjectTemplate>(
        "FriendRow",
        [document](Engine::Runtime& engine) -> Engine::GameObject&
        {
            Engine::GameObject& row = document->Instantiate(engine);
            const PopupDocument rowDocument(row, FriendsScreensView::kRowDocument);
            // Generic because each Add returns a different control type. A null control, from a
            // node the layout lacks, is passed over, so one absent element doesn't stop the rest
            // of the row.
            const auto named = [](auto* control, const char* element)
            {
                if (control != nullptr)
                    control->SetId(element);
            };
            // Serves as the rectangle's own path and as the parent path of the accept and decline
            // buttons further down.
            const std::string request = "friend_request_rct";
            named(rowDocument.Add<Controls::RectUIControl>(request, "", ""), "friend_request_rct");
            named(rowDocument.Add<Controls::BasicImageUIControl>("portrait_img", "", ""), "portrait_img");
            for (const char* text : {"player_name_header_txt", "player_name_txt"})
            {
                // The path includes the parent, the id does not: the node "Names/player_name_txt"
                // gets the id "player_name_txt".
                const std::string path = std::string("Names/") + text;
                if (Engine::GameObject* node = rowDocument.Node(path))
                {
                    // Kept by reference because the header's rider also needs its key set. The
                    // test below goes through string_view to compare characters; comparing the
                    // bare pointers would compare addresses.
                    auto& rider = node->AddComponent<UI::Framework::Text::TextRider>();
                    // The header's element has no text of its own: the row shows the table's label.
                    if (std::string_view(text) == "player_name_header_txt")
                        rider.InitialKey = FriendsScreensView::kRequestHeaderKey;
                }
                named(rowDocument.Add<Controls::BasicTextUIControl>(path, "", ""), text);
            }
            // Sits at the row's root, outside the request rectangle, unlike the two buttons after
            // it.
            named(rowDocument.AddButton("remove_friend_btn", "", ""), "remove_friend_btn");
            for (const char* button : {"accept_friend_btn", "decline_friend_btn"})
                named(rowDocument.AddButton(request + "/" + button, "", ""), button);
            return row;
        });
}

// The mark a pull past the refresh point shows at the list's top until the invites' reply ends the refreshing.
std::shared_ptr<const Engine::ObjectTemplate> RefreshIconTemplate()
{
    // Built wholly in code, so unlike the row it has no document to load and cannot come back
    // null.
    return std::make_shared<Engine::ObjectTemplate>(
        FriendsScreensView::kRefreshIcon,
        [](Engine::Runtime& engine) -> Engine::GameObject&
        {
            Engine::GameObject& icon = engine.CreateObject(FriendsScreensView::kRefreshIcon);
            auto& rect = icon.AddComponent<Engine::RectTransform>();
            (void)rect.SetAnchorMin({0.5f, 1.0f});
            (void)rect.SetAnchorMax({0.5f, 1.0f});
            (void)rect.SetSizeDelta({FriendsScreensView::kRefreshIconSide, FriendsScreensView::kRefreshIconSide});
            auto& image = icon.AddComponent<Engine::Image>();
            image.SetColor(FriendsScreensView::kRefreshIconColor);
            // Keeps the icon from taking the pointer hits meant for the list beneath it.
            image.SetRaycastTarget(false);
            return icon;
        });
}

// "refresh_list": the scroll view around the rows; pulling it down past its refresh point asks for the invites again.
void AddRefreshList(const PopupDocument& screen, const char* controllerId)
{
    const std::string path = FriendsScreensView::kRefreshListPath;
    // Both nodes are looked up before the control is added, so a layout lacking either gets no
    // scrolling control at all rather than one without a viewport or content.
    auto* viewport = screen.Node(path + "/Viewport");
    auto* content = screen.Node(path + "/Viewport/Content");
    if (viewport == nullptr || content == nullptr)
        return;
    auto* refresh = screen.Add<Controls::ScrollingListUIControl>(path, controllerId, "refresh_list");
    if (refresh == nullptr)
        return;
    refresh->SetViewport(viewport->GetComponent<Engine::RectTransform>());
    refresh->SetContent(content->GetComponent<Engine::RectTransform>());
    refresh->SetVertical(true);
    refresh->SetHorizontal(false);
    refresh->SetMovementType(Engine::ScrollRect::MovementType::Elastic);
    refresh->SetMode(Controls::ScrollingListUIControl::Mode::LEGACY);
    refresh->SetPullDownToRefresh(Controls::ScrollingListUIControl::Refresh::ENABLED);
    refresh->SetRefreshIconPrefab(RefreshIconTemplate());
}

} // namespace

// Fills the friends list screen. The rows' list sits inside the scroll view's content but is added
// on its own, so it is still tried when AddRefreshList gives up early.
Engine::GameObject* FriendsScreensView::BuildFriendsList(Engine::Runtime& runtime, Engine::GameObject& document)
{
    constexpr const char* kId = FriendsListScreenController::_controllerId;
    const PopupDocument screen(document, kListDocument);
    AddText(screen, "Content/Header/cap_txt", kId, "cap_txt");
    screen.AddButton("Content/add_friend_btn", kId, "add_friend_btn");
    AddRefreshList(screen, kId);
    auto* list = screen.Add<Controls::NonScrollingListUIControl>(
        std::string(kRefreshListPath) + "/Viewport/Content/friends_list", kId, "friends_list");
    // The substr below cuts 13 characters, sizeof counting 14 with the terminator, which leaves
    // "friend_sub_". The row prefix must therefore keep starting with "friends_list."; a changed
    // list id has to be changed in both places.
    if (list != nullptr)
    {
        // "friends_list.friend_sub_N": the list's id, then the rows' prefix and number.
        list->SetSubControllerPrefix(std::string(FriendSubController::kRowPrefix).substr(sizeof("friends_list.") - 1));
        // The list is its own content: the rectangle and the size fitter both come from the node
        // the control sits on.
        list->SetContent(list->Owner().GetComponent<Engine::RectTransform>(),
                         list->Owner().GetComponent<Engine::ContentSizeFitter>());
        // This is a null template when the row document failed to load.
        list->SetLayoutItem(RowTemplate(runtime));
    }
    // The same object that was passed in, whether or not every control found its node.
    return &document;
}

// Needs no runtime because this screen has no templates to load; the parameter stays unnamed.
Engine::GameObject* FriendsScreensView::BuildAddFriend(Engine::Runtime& /*runtime*/, Engine::GameObject& document)
{
    constexpr const char* kId = AddFriendScreenController::_controllerId;
    const PopupDocument screen(document, kAddDocument);
    // Both results are dropped, as neither control needs further set-up here.
    screen.Add<Controls::QRCodeUIControl>("Content/friends_qr", kId, "friends_qr");
    screen.Add<Controls::QRCodeScannerUIControl>("Content/invite_code_qr_scanner", kId, "invite_code_qr_scanner");
    return &document;
}

} // namespace Ruvadi::Social::Friends
