/*
 * Turns each telemetry batch the scenario server has received into one log line. Update polls the
 * server's list and hands the new batches to BatchLine, which names each record's event type. To
 * get that name a record is parsed as the wrapper that fits the batch's scope, and the member set
 * in the wrapper is mapped to its type. The road changes nothing on the server.
 */
#include "roads/device/TelemetryFakeRoad.h"

#include "app/common/AppLog.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "protocol/core/RuvadiClientTelemetry.msg.h"
#include "protocol/platform/PlatformGameAction.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "protocol/telemetry/CommonTelemetry.msg.h"
#include "roads/base/IScenarioServer.h"

#include <string_view>

namespace Ruvadi::App
{
namespace
{

using Batch = Corvane::Platform::Analytics::Telemetry::ClientTelemetryBatchProto;
using ScopeId = Batch::Types::TelemetryScopeId;
using Common = Corvane::Platform::Analytics::Telemetry::ApprovedCommonTelemetryProto;
using Game = Protos::Telemetry::RuvadiClientTelemetryPlexoProto;

// The event type a common wrapper's member carries, by the member's name.
std::string CommonType(Common::TelemetryDataOneofCase member)
{
    using C = Common::TelemetryDataOneofCase;
    // Spelled out where the type is not named like the member: most cases add a prefix, and
    // PoiCategorization becomes PoiCategory. A new member needs a case only if its type's name
    // differs.
    switch (member)
    {
    case C::BootTime:
        return "CommonTelemetryBootTime";
    case C::ShopClick:
        return "CommonTelemetryShopClick";
    case C::ShopView:
        return "CommonTelemetryShopView";
    case C::LogIn:
        return "CommonTelemetryLogIn";
    case C::LogOut:
        return "CommonTelemetryLogOut";
    case C::PlexoPushEvent:
        return "CommonTelemetryPlexoPushEvent";
    case C::PoiCategorizationSelectedTelemetry:
        return "PoiCategorySelectedTelemetry";
    case C::PoiCategorizationRemovedTelemetry:
        return "PoiCategoryRemovedTelemetry";
    case C::None:
        return "none";
    default:
        return std::string(Protocol::EnumName(member)); // the other members are named like their type
    }
}

// The event type a game wrapper's member carries.
std::string GameType(Game::TelemetryDataOneofCase member)
{
    // The generated member name writes "Ui" where the event type has "UI".
    if (member == Game::TelemetryDataOneofCase::UiScreenTelemetry)
        return "UIScreenTelemetry";
    if (member == Game::TelemetryDataOneofCase::None)
        return "none";
    return std::string(Protocol::EnumName(member));
}

// The scope picks the wrapper: COMMON is parsed as the common one, any other scope as the game's.
// "unreadable" means the bytes did not parse; "none" means they did but no member was set.
std::string RecordType(ScopeId scope, const std::string& encoded)
{
    if (scope == ScopeId::COMMON)
    {
        const auto wrapper = Common::ParseFrom(encoded);
        return wrapper ? CommonType(wrapper->TelemetryDataCase()) : "unreadable";
    }
    const auto wrapper = Game::ParseFrom(encoded);
    return wrapper ? GameType(wrapper->TelemetryDataCase()) : "unreadable";
}

} // namespace

void TelemetryFakeRoad::Attach(Engine::Runtime& runtime, const IScenarioServer* scenario)
{
    if (scenario == nullptr)
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<TelemetryFakeRoad>();
    road.m_scenario = scenario;
}

// Two log-in records in the common scope end in "COMMON 2 records: CommonTelemetryLogIn,
// CommonTelemetryLogIn". An empty batch gives "0 records: " with nothing after it.
std::string TelemetryFakeRoad::BatchLine(const Batch& batch)
{
    std::string types;
    for (const auto& record : batch.Events)
    {
        if (!types.empty())
            types += ", ";
        types += RecordType(batch.TelemetryScopeId, record.EncodedMessage);
    }
    const auto count = batch.Events.size();
    // Taken from the protocol's enum, so the printed number follows the protocol.
    constexpr auto kUpload = static_cast<std::int32_t>(
        Corvane::Platform::Internal::Protos::PlatformGameAction::PlatformClientAction::COLLECT_CLIENT_TELEMETRY);
    return "telemetry fake: " + std::to_string(kUpload) + " " +
           std::string(Protocol::EnumName(batch.TelemetryScopeId)) + " " + std::to_string(count) +
           (count == 1 ? " record: " : " records: ") + types;
}

void TelemetryFakeRoad::Update()
{
    if (m_scenario == nullptr)
        return;
    const auto batches = m_scenario->TelemetryBatches();
    // m_printed counts the batches already logged and is also the next index: with 3 printed and 5
    // received, 3 and 4 follow. This relies on the server's list only growing at its end.
    for (; m_printed < batches.size(); ++m_printed)
        AppLog().Info("{0}", BatchLine(batches[m_printed]));
}

} // namespace Ruvadi::App
