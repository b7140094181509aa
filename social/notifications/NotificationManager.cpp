/*
 * Turns reminder templates into scheduled notifications at start-up and reports the scheduled ones
 * to the game server. Startup creates m_manager, and the INotificationManager calls reach the
 * device side only from then until Dispose drops it. Each template passes through history lookup,
 * DrawReminder, SetNotification and Report, in that order, because the report needs the device id
 * that scheduling writes into the record. The notification that opened the app is handled after
 * that loop.
 */
#include "social/notifications/NotificationManager.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/SystemHelper.h"
#include "engine/LocalNotificationService.h"
#include "engine/Runtime.h"
#include "platform/network/IGameRpc.h"
#include "protocol/gamerpc/LocalNotificationRpc.msg.h"
#include "social/notifications/AndroidNotificationManager.h"
#include "social/notifications/ReminderSchedule.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"

#include <algorithm>
#include <random>
#include <utility>

namespace Ruvadi::Social::Notifications
{
namespace
{
using Protos::Common::LocalNotificationDataProto;

const Core::LogGroup& LOG()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.notifications_manager", Core::LogLevel::Error);
    return s_log;
}

constexpr const char* kHistoryKey = "true";

// A report the plug-in did not take is lost, as the server's answer would be: the manager notices neither.
template <class TRequest> bool Report(const LocalNotificationDataProto& record)
{
    auto* rpc = Core::Singleton<Platform::Network::IGameRpc>::Get(); // Get: without the game client nothing is reported
    if (rpc == nullptr)
        return false;
    TRequest request;
    // Both request types used with this template have these two fields; the device id travels
    // twice, alone and inside the record.
    request.NotificationId = record.OsId;
    request.NotificationData = record;
    const auto sent = rpc->Send(request);
    if (!sent)
        LOG().Warning("report of the notification {0} ({1}) not sent: {2}", record.OsId, record.GmtId,
                      sent.Error().Message);
    return static_cast<bool>(sent);
}
} // namespace

NotificationManager::NotificationManager(std::uint64_t seed) : m_random(seed)
{
    Core::SystemHelper::Register(*this, MANAGER_NAME);
    Core::SystemHelper::AddDependency(*this, "inventory_manager");
}

NotificationManager::~NotificationManager() = default;

void NotificationManager::Create()
{
    LOG().Trace("created");
    std::random_device entropy;
    // The cast must precede the shift: shifting a 32-bit value by 32 is undefined. One draw fills
    // the upper half of the seed, the other the lower.
    const std::uint64_t seed = (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
    Core::Singleton<INotificationManager>::Set(std::make_shared<NotificationManager>(seed));
}

INotificationManager::LocalNotificationDataProto
NotificationManager::SetNotification(LocalNotificationDataProto notificationData)
{
    // Before start-up and after Dispose the record comes back as it was passed in, so the caller
    // gets no new device id.
    if (!m_manager)
    {
        LOG().Error("SetNotification before start-up: {0} not scheduled", notificationData.GmtId);
        return notificationData;
    }
    return m_manager->SetNotification(std::move(notificationData));
}

void NotificationManager::CancelNotification(std::string_view notificationId)
{
    if (m_manager)
        m_manager->CancelNotification(notificationId);
}

void NotificationManager::RegisterCallback(NotificationCallback callback)
{
    if (m_manager)
        m_manager->RegisterCallback(std::move(callback));
}

std::optional<INotificationManager::LocalNotificationDataProto> NotificationManager::getAppOpenNotificationData()
{
    return m_manager ? m_manager->getAppOpenNotificationData() : std::nullopt;
}

Core::RepeatCall NotificationManager::Startup(float /*deltaTime*/)
{
    auto& runtime = Core::Singleton<Engine::Runtime>::Require();
    m_manager = std::make_unique<AndroidNotificationManager>(RuvadiChannelId, RuvadiChannelDescription,
                                                             RuvadiNotificationsChannel, LOG(),
                                                             runtime.Extension<Engine::LocalNotificationService>());
    // The right-hand side is built before the assignment, so Number still reads the previous
    // report: a third start turns 2 into 3 while the other fields are reset.
    m_lastStart = StartReport{
        .Scheduled = {}, .Reported = 0, .Opened = std::nullopt, .StartUtcMs = 0, .Number = m_lastStart.Number + 1};
    // A clock before 1970 counts as 0. Without the clamp, -1 would become 2^64-1 and push every
    // fire time to the maximum.
    m_lastStart.StartUtcMs = static_cast<std::uint64_t>(std::max<std::int64_t>(0, runtime.Clock().UnixMillis()));

    const auto& gmt = Core::Singleton<State::IGmtManager>::Require();
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // Get: no inventory, no history
    const auto* history = inventory != nullptr
                              ? inventory->Get<Protos::Inventory::PlayerLocalNotificationHistoryProto>(kHistoryKey)
                              : nullptr;
    // All templates share one StartUtcMs and one random source, so template order affects the
    // draws. A skipped template consumes none.
    for (const auto& [gmtId, tmpl] : gmt.GetAll<Protos::Gmt::LocalNotificationProto>())
    {
        auto drawn = DrawReminder(gmtId, tmpl, FindHistoryEntry(history, gmtId), m_lastStart.StartUtcMs, m_random);
        if (!drawn.Record)
        {
            LOG().Warning("local notification {0} has no {1}: not scheduled", gmtId,
                          drawn.Skip == ReminderSkip::NoTexts ? "texts" : "icons");
            continue;
        }
        // The returned record replaces the drawn one because it carries the OsId that Report
        // sends.
        auto record = SetNotification(std::move(*drawn.Record));
        if (Report<Protos::Rpc::UpdateLocalNotificationRequestProto>(record))
            ++m_lastStart.Reported;
        // A reminder is listed even if its report failed, so three scheduled with one failed send
        // leave Reported at 2. The move comes last, as Report still reads the record.
        m_lastStart.Scheduled.push_back(std::move(record));
    }
    if (auto opened = getAppOpenNotificationData())
    {
        // Opened stays empty when the report was not sent.
        if (Report<Protos::Rpc::LocalNotificationAppOpenedRequestProto>(*opened))
            m_lastStart.Opened = std::move(opened);
    }
    return Core::RepeatCall::Done;
}

Core::RepeatCall NotificationManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    return Core::RepeatCall::Done;
}

// May run more than once, as the null check shows. m_random and m_lastStart survive, so a restart
// continues the draw sequence and the start count.
void NotificationManager::Dispose()
{
    if (m_manager)
        m_manager->Dispose();
    m_manager.reset();
}

} // namespace Ruvadi::Social::Notifications
