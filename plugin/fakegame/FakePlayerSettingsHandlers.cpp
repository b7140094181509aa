#include "plugin/fakegame/FakePlayerSettingsHandlers.h"

#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeWorld.h"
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
                                                                                const FakeGameData&)
{
    auto settings = std::make_shared<FakePlayerSettingsHandlers>(server);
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

Protos::Inventory::PlayerSettings FakePlayerSettingsHandlers::Held() const
{
    const auto held = m_server.World()->Find(RuvadiInventoryItemProto::TypeOneofCase::PlayerSettings, "true");
    return held ? held->PlayerSettings() : Protos::Inventory::PlayerSettings{};
}

bool FakePlayerSettingsHandlers::EmailSubscription() const
{
    return Held().EmailSubscription;
}

bool FakePlayerSettingsHandlers::PushMarketingSubscription() const
{
    return Held().PushMarketingSubscription;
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
    RuvadiInventoryItemProto record;
    auto& settings = record.MutablePlayerSettings();
    settings.EmailSubscription = asked->EmailSubscription;
    settings.PushMarketingSubscription = Held().PushMarketingSubscription;
    auto answer = Answering(StatusCode::SUCCESS);
    answer.ChangedItems.push_back(m_server.World()->Put(record));
    return answer;
}

} // namespace Ruvadi::Plugin::FakeGame
