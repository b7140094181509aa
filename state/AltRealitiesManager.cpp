#include "state/AltRealitiesManager.h"

#include "activities/api/EvtRealitySwitched.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "platform/mirrin/IMapViewManager.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "protocol/gamerpc/AltRealityRpc.msg.h"
#include "protocol/inventory/AccountRecords.h"
#include "state/StatusRequest.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/rules/CombatMath.h"

#include <memory>

namespace Ruvadi::State
{
namespace
{

using Protos::Gmt::AltRealityProto;
namespace Rpc = Protos::Rpc;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.alt_realities_manager", Core::LogLevel::Error);
    return s_log;
}

// The record of the player's reality is a single record, kept under "true".
constexpr std::string_view kSingleRecordKey = "true";

std::string FirstStartingReality()
{
    for (const auto& [id, reality] : Core::Singleton<IGmtManager>::Require().GetAll<AltRealityProto>())
        if (reality.IsStartingReality)
            return IGmtManager::TrimPrefix<AltRealityProto>(id);
    return {};
}

} // namespace

AltRealitiesManager::AltRealitiesManager(RadiusSource gameAreaRadius) : m_gameAreaRadius(std::move(gameAreaRadius)) {}

void AltRealitiesManager::Create()
{
    Core::Singleton<IAltRealitiesManager>::Set(std::make_shared<AltRealitiesManager>(
        []
        {
            // Before the plug-in starts there is no map view: nothing is streamed around the player yet.
            auto* plugin = Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Get(); // Get: starts later
            if (plugin == nullptr)
                return 0.0;
            // Until the map adds its main view there is none to ask for (asking would be a plug-in error).
            auto& views = plugin->MapViewManager();
            if (views.NumViews() <= views.MainViewId())
                return 0.0;
            return views.GetView(views.MainViewId()).gameAreaRadiusM;
        }));
    Log().Trace("Alt Realities Manager Created");
}

std::string AltRealitiesManager::CurrentRealityId() const
{
    const auto* record =
        Core::Singleton<IInventoryManager>::Require().Get<Protos::Inventory::PlayerAltReality>(kSingleRecordKey);
    // The starting reality is looked for only when the record names none.
    const std::string starting =
        record == nullptr || record->RefArpCurrentRealityId.empty() ? FirstStartingReality() : std::string();
    return std::string(Protos::Inventory::CurrentRealityId(record, starting));
}

IAltRealitiesManager::RealityData AltRealitiesManager::AvailableRealityData() const
{
    const auto& conditions = Core::Singleton<IConditionalManager>::Require();
    RealityData available;
    for (auto [id, reality] : Core::Singleton<IGmtManager>::Require().GetAll<AltRealityProto>())
        if (conditions.Holds(reality.RefCondAvailabilityCond, nullptr))
            available.emplace_back(IGmtManager::TrimPrefix<AltRealityProto>(id), std::move(reality));
    return available;
}

void AltRealitiesManager::SwitchReality(std::string_view targetRealityId, Callback onSuccess, Callback onFailure)
{
    std::string target(targetRealityId);
    Log().Trace("Reality switch to {0} requested", target);
    Rpc::SwitchRealityRequestProto request;
    request.TargetRealityId = target;
    // The plug-in's radius is a double: a value beyond the int range or NaN holds at the range's ends or reads 0.
    request.EntityViewRadiusM = State::Rules::CombatMath::TruncToInt(m_gameAreaRadius ? m_gameAreaRadius() : 0.0);
    SendWithStatus<Rpc::SwitchRealityResponseProto>(
        request, &Rpc::SwitchRealityResponseProto::Result,
        [target, onSuccess = std::move(onSuccess)](const Rpc::SwitchRealityResponseProto&)
        {
            Log().Trace("Reality switch to {0} succeeded", target);
            if (onSuccess)
                onSuccess();
            Core::StaticCh<Activities::EvtRealitySwitched>::Send(Activities::EvtRealitySwitched{});
        },
        [target, onFailure = std::move(onFailure)]
        {
            Log().Trace("Reality switch to {0} failed", target);
            if (onFailure)
                onFailure();
        });
}

} // namespace Ruvadi::State
