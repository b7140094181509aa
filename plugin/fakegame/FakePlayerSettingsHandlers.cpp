#include "plugin/fakegame/FakePlayerSettingsHandlers.h"

#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/StatusAnswer.h"
#include "protocol/gamerpc/PlayerSettingsRpc.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

using Protos::StatusCode;
using Protos::Inventory::RuvadiInventoryItemProto;
namespace Rpc = Protos::Rpc;

MutatingAnswer Answering(StatusCode status)
{
    return StatusAnswer<Rpc::PlayerSettingsResponseProto>(status);
}

} // namespace

std::shared_ptr<FakePlayerSettingsHandlers> FakePlayerSettingsHandlers::Install(FakeGameServer& server,
                                                                                const FakeGameData& data)
{
    auto settings = std::make_shared<FakePlayerSettingsHandlers>(server);
    for (const auto& bytes : data.InventoryItems)
    {
        const auto item = RuvadiInventoryItemProto::ParseFrom(bytes);
        if (item && item->TypeCase() == RuvadiInventoryItemProto::TypeOneofCase::PlayerSettings)
        {
            settings->m_email = item->PlayerSettings().EmailSubscription;
            settings->m_pushMarketing = item->PlayerSettings().PushMarketingSubscription;
        }
    }
    server.SetMutatingHandler(kPlayerSettings,
                              [settings](std::int32_t, std::string_view request) { return settings->Handle(request); });
    return settings;
}

void FakePlayerSettingsHandlers::ScriptStatus(StatusCode status)
{
    std::lock_guard lock(m_lock);
    m_script.Set(kPlayerSettings, status);
}

void FakePlayerSettingsHandlers::SetUnanswered(bool unanswered)
{
    m_server.SetUnanswered(kPlayerSettings, unanswered);
}

bool FakePlayerSettingsHandlers::EmailSubscription() const
{
    std::lock_guard lock(m_lock);
    return m_email;
}

bool FakePlayerSettingsHandlers::PushMarketingSubscription() const
{
    std::lock_guard lock(m_lock);
    return m_pushMarketing;
}

std::int32_t FakePlayerSettingsHandlers::Answered() const
{
    std::lock_guard lock(m_lock);
    return m_answered;
}

MutatingAnswer FakePlayerSettingsHandlers::Handle(std::string_view request)
{
    std::lock_guard lock(m_lock);
    ++m_answered;
    if (const auto scripted = m_script.Take(kPlayerSettings))
        return Answering(*scripted);
    const auto asked = Rpc::PlayerSettingsRequestProto::ParseFrom(request);
    if (!asked)
        return Answering(StatusCode::ERR);
    m_email = asked->EmailSubscription;
    RuvadiInventoryItemProto record;
    auto& settings = record.MutablePlayerSettings();
    settings.EmailSubscription = m_email;
    settings.PushMarketingSubscription = m_pushMarketing;
    auto answer = Answering(StatusCode::SUCCESS);
    answer.ChangedItems.push_back(record.ToByteArray());
    return answer;
}

} // namespace Ruvadi::Plugin::FakeGame
