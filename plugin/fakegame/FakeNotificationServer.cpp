#include "plugin/fakegame/FakeNotificationServer.h"

#include "platform/mirrin/RpcStatus.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeWorld.h"
#include "plugin/fakegame/RpcBoundary.h"
#include "plugin/fakegame/StatusAnswer.h"
#include "protocol/gamerpc/LocalNotificationRpc.msg.h"
#include "protocol/gamerpc/PlayerSocialRpc.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <algorithm>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
namespace Rpc = Protos::Rpc;
using Corvane::Platform::Mirrin::Rpc::RpcStatus;
using Protos::StatusCode;

constexpr std::int32_t kRpcSuccess = static_cast<std::int32_t>(RpcStatus::Success);
constexpr std::int32_t kRpcActionError = static_cast<std::int32_t>(RpcStatus::ActionError);
} // namespace

FakeNotificationServer::FakeNotificationServer(const Corvane::Platform::Mirrin::Native::KestroFakeControl& control,
                                               FakeGameServer& server)
    : m_control(control), m_server(server)
{
}

FakeNotificationServer::~FakeNotificationServer()
{
    // The stand-in must not call into a server that is gone.
    if (m_installed)
        for (const std::int32_t code : {kLocalNotificationOpened, kUpdatePlayerSocialStatus})
            m_control.SetRpcHandler(code, nullptr, nullptr);
}

void FakeNotificationServer::Install()
{
    m_server.SetMutatingHandler(kUpdateLocalNotification, [this](std::int32_t, std::string_view request)
                                { return UpdateLocalNotification(request); });
    for (const std::int32_t code : {kLocalNotificationOpened, kUpdatePlayerSocialStatus})
        m_control.SetRpcHandler(code, &FakeNotificationServer::OnAction, this);
    m_installed = true;
}

void FakeNotificationServer::ScriptStatus(std::int32_t code, StatusCode status)
{
    std::lock_guard lock(m_lock);
    m_script.Set(code, status);
}

std::vector<Protos::Common::LocalNotificationDataProto> FakeNotificationServer::History() const
{
    const auto held =
        m_server.World()->All(Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase::LocalNotificationHistory);
    return held.empty() ? std::vector<Protos::Common::LocalNotificationDataProto>()
                        : held.front().LocalNotificationHistory().NotificationData;
}

std::vector<Protos::Common::LocalNotificationDataProto> FakeNotificationServer::Opened() const
{
    std::lock_guard lock(m_lock);
    return m_opened;
}

int FakeNotificationServer::SocialStatusUpdates() const
{
    std::lock_guard lock(m_lock);
    return m_socialStatusUpdates;
}

MutatingAnswer FakeNotificationServer::UpdateLocalNotification(std::string_view request)
{
    MutatingAnswer answer;
    {
        std::lock_guard lock(m_lock);
        if (const auto scripted = m_script.Take(kUpdateLocalNotification))
            return StatusAnswer<Rpc::LocalNotificationResponseProto, &Rpc::LocalNotificationResponseProto::Status>(
                *scripted);
        const auto asked = Rpc::UpdateLocalNotificationRequestProto::ParseFrom(request);
        // A report must say which reminder it is: without a template id there is no entry to keep.
        if (!asked || !asked->NotificationData || asked->NotificationData->GmtId.empty())
            return StatusAnswer<Rpc::LocalNotificationResponseProto, &Rpc::LocalNotificationResponseProto::Status>(
                StatusCode::ERR);
        const auto& data = *asked->NotificationData;
        auto kept = History();
        auto entry = std::find_if(kept.begin(), kept.end(), [&](const auto& held) { return held.GmtId == data.GmtId; });
        if (entry != kept.end())
            *entry = data;
        else
            kept.push_back(data);
        Protos::Inventory::RuvadiInventoryItemProto record;
        auto& history = record.MutableLocalNotificationHistory();
        history.NotificationData = std::move(kept);
        answer = StatusAnswer<Rpc::LocalNotificationResponseProto, &Rpc::LocalNotificationResponseProto::Status>(
            StatusCode::SUCCESS);
        answer.ChangedItems.push_back(m_server.World()->Put(record));
    }
    return answer;
}

std::int32_t FakeNotificationServer::AnswerPlain(std::int32_t method, std::string_view request, std::string& reply)
{
    std::lock_guard lock(m_lock);
    const auto scripted = m_script.Take(method);
    const StatusCode status = scripted.value_or(StatusCode::SUCCESS);
    if (method == kLocalNotificationOpened)
    {
        const auto asked = Rpc::LocalNotificationAppOpenedRequestProto::ParseFrom(request);
        if (!asked)
            return kRpcActionError;
        if (!scripted && asked->NotificationData)
            m_opened.push_back(*asked->NotificationData);
        Rpc::LocalNotificationResponseProto answer;
        answer.Status = status;
        reply = answer.ToByteArray();
        return kRpcSuccess;
    }
    if (method == kUpdatePlayerSocialStatus)
    {
        if (!Rpc::UpdatePlayerSocialStatusRequestProto::ParseFrom(request))
            return kRpcActionError;
        if (!scripted)
            ++m_socialStatusUpdates;
        Rpc::UpdatePlayerSocialStatusResponseProto answer;
        answer.Status = status;
        reply = answer.ToByteArray();
        return kRpcSuccess;
    }
    return kRpcActionError;
}

std::int32_t FakeNotificationServer::OnAction(void* user, std::int32_t method, const std::uint8_t* body,
                                              std::int32_t size,
                                              Corvane::Platform::Mirrin::Native::KestroFakeWriteFn write,
                                              void* writeContext)
{
    auto& self = *static_cast<FakeNotificationServer*>(user);
    return AnswerAtBoundary(body, size, write, writeContext,
                            [&](std::string_view request, std::string& reply)
                            { return self.AnswerPlain(method, request, reply); });
}

} // namespace Ruvadi::Plugin::FakeGame
