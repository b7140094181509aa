#include "social/friends/FriendsListScreenController.h"

#include "core/IEnvironment.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/constants/UIScreenConst.h"
#include "social/friends/FriendsEvents.h"
#include "social/friends/FriendsPromptTexts.h"
#include "social/friends/IFriendsManager.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ElementBase.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/Prompts.h"
#include "ui/screens/api/PromptEvents.h"

#include <optional>
#include <utility>

namespace Ruvadi::Social::Friends
{
namespace
{

namespace Framework = UI::Framework;
namespace P = Corvane::Platform::Internal::Protos;
using Core::Constants::UIScreenConst;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("ui.friends_list_screen_controller", Core::LogLevel::Error);
    return s_log;
}

bool CurrentScreenIs(std::string_view screenId)
{
    const auto* ui = Core::Singleton<Framework::IUIManager>::Get(); // Get: a run without screens
    const auto current = ui != nullptr ? ui->CurrScreen() : nullptr;
    return current != nullptr && current->ScreenId() == screenId;
}

UI::Screens::MaxFriendsPrompt::PromptTypeMaxFriends PromptType(MaxFriendsPromptType type)
{
    using Type = UI::Screens::MaxFriendsPrompt::PromptTypeMaxFriends;
    switch (type)
    {
    case MaxFriendsPromptType::Host:
        return Type::Host;
    case MaxFriendsPromptType::Inviter:
        return Type::Inviter;
    case MaxFriendsPromptType::Both:
        break;
    }
    return Type::Both;
}

} // namespace

bool AgainstLocalServer()
{
    const auto* environment = Core::Singleton<Core::IEnvironment>::Get(); // Get: no environment, no local server
    return environment != nullptr && environment->IsLocalEnvironment(environment->ServerBaseURL());
}

FriendsListScreenController::FriendsListScreenController() : BaseController(_controllerId)
{
    m_friends = Core::Singleton<IFriendsManager>::Get(); // Get: a run without the friends system has no list
    if (AgainstLocalServer() || m_friends == nullptr)
        return;
    _friendContainer =
        Framework::MakeElement<Framework::ListElement>(std::string("friends_list"), std::string(_controllerId));
    _screenContainer =
        Framework::MakeElement<Framework::ListElement>(std::string("refresh_list"), std::string(_controllerId));
    _friendCapacityText =
        Framework::MakeElement<Framework::TextElement>(std::string("cap_txt"), std::string(_controllerId));
    _addFriendButton = Framework::MakeElement<Framework::ButtonElement>(
        std::string("add_friend_btn"), std::string(_controllerId), std::string(), std::string(),
        []
        {
            Core::Singleton<Framework::IUIManager>::Require().Push(std::make_shared<Framework::UIScreenData>(
                std::string(UIScreenConst::AddFriendId), Framework::UIScreenData::ContextMap{}, true, std::nullopt,
                false, std::string()));
        },
        Framework::TextReferenceList());
    _friendCapacityText->SetText(FriendsListRows::CapText(0, m_friends->MaxFriendCapacity()),
                                 Framework::TextReferenceList());
    _screenContainer->SetRefreshAction([friends = m_friends] { friends->RequestIncomingNotifications(); });
    Subscribe();
}

FriendsListScreenController::~FriendsListScreenController()
{
    _chList.Dispose();
}

void FriendsListScreenController::Subscribe()
{
    namespace E = Events;
    _chList.Move(Core::StaticCh<E::EvtGetFriendsList>::Subscribe(
        [this](const E::EvtGetFriendsList& e)
        {
            if (e.Res.Result == P::GetFriendsListOutProto::Types::Result::SUCCESS)
                m_model.SetFriends(m_friends->GetAllFriendsList());
            RebuildRows();
        }));
    _chList.Move(Core::StaticCh<Framework::EvtScreenOpened>::Subscribe(
        [this](const Framework::EvtScreenOpened&)
        {
            if (!CurrentScreenIs(UIScreenConst::FriendsId))
                return;
            _globalIndex = 0;
            _subControllerMapping.clear();
            m_friends->RequestIncomingNotifications();
        }));
    _chList.Move(Core::StaticCh<E::EvtGetIncomingFriendInvites>::Subscribe(
        [this](const E::EvtGetIncomingFriendInvites& e)
        {
            // A reply that is not a success keeps the invites and the refreshing state; the friends come anyway.
            if (m_model.SetInvites(e.Res))
                _screenContainer->FinishRefreshing();
            m_friends->RefreshFriendsList();
        }));
    _chList.Move(Core::StaticCh<E::EvtAcceptFriendInvite>::Subscribe(
        [this](const E::EvtAcceptFriendInvite& e)
        {
            if (e.Res.Result == P::AcceptFriendInviteOutProto::Types::Result::SUCCESS &&
                m_model.Accept(e.PlayerId, m_friends->GetAllFriendsList()))
                RebuildRows();
        }));
    _chList.Move(Core::StaticCh<E::EvtDeclineFriendInvite>::Subscribe(
        [this](const E::EvtDeclineFriendInvite& e)
        {
            if (e.Res.Result == P::DeclineFriendInviteOutProto::Types::Result::SUCCESS && m_model.Decline(e.PlayerId))
                RebuildRows();
        }));
    _chList.Move(Core::StaticCh<E::EvtValidateAcceptFriendInvite>::Subscribe(
        [](const E::EvtValidateAcceptFriendInvite& e)
        {
            if (const auto type = MaxFriendsPromptTypeOf(e.Res))
                Core::StaticCh<UI::Screens::EvtOpenPrompt>::Send(UI::Screens::EvtOpenPrompt{
                    .Data = std::make_shared<UI::Screens::MaxFriendsPrompt>(PromptType(*type)), .OnPromptOpened = {}});
        }));
    _chList.Move(Core::StaticCh<E::EvtFriendUpdated>::Subscribe(
        [this](const E::EvtFriendUpdated& e)
        {
            if (!e.Friend.FlagForRemoval)
                return;
            m_model.RemoveFriend(e.Friend.PlayerCvxAccountId);
            _subControllerMapping.erase(e.Friend.PlayerCvxAccountId);
        }));
    _chList.Move(Core::StaticCh<E::EvtRemoveFriend>::Subscribe(
        [this](const E::EvtRemoveFriend& e)
        {
            if (e.Res.Result == P::RemoveFriendOutProto::Types::Result::SUCCESS)
                RebuildRows();
        }));
}

void FriendsListScreenController::RebuildRows()
{
    _globalIndex = 0;
    _subControllerMapping.clear();
    for (auto& row : m_rows)
        row->Dispose();
    m_rows.clear();
    const auto rows = m_model.Rows();
    for (const auto& row : rows)
    {
        auto sub = std::make_shared<FriendSubController>(FriendSubController::Prefix(_globalIndex), row, *m_friends);
        const bool invite = row.Kind == FriendRow::RowKind::Invite;
        _subControllerMapping[invite ? row.PlayerId : row.AccountId] = sub;
        m_rows.push_back(std::move(sub));
        ++_globalIndex;
    }
    const auto cap = FriendsListRows::CapText(m_friends->GetAllFriendsList().size(), m_friends->MaxFriendCapacity());
    _friendCapacityText->SetText(cap, Framework::TextReferenceList());
    _friendContainer->SetListData(
        std::make_shared<std::vector<std::shared_ptr<Framework::ISubController>>>(m_rows.begin(), m_rows.end()));
    Log().Trace("friends list rebuilt: {0} rows", m_rows.size());
    if (m_rebuildObserver)
        m_rebuildObserver(FriendsListRows::Describe(rows, cap));
}

} // namespace Ruvadi::Social::Friends
