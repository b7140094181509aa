/*
 * Turns what the game's managers announce, and what the systems and popup screens show from frame
 * to frame, into lines of the log. Awake subscribes handlers to static channels, and these print
 * as an event arrives; LateUpdate compares the present statuses and screens with those kept from
 * its last pass and prints the differences. The report events share one path, from PrintReports
 * through the Line overload of their type to the log, and an empty text ends it without a line.
 * The subscriptions collect in one list until OnDestroy disposes of it, while the scene listener
 * sits in the runtime and is cleared separately.
 */
#include "roads/base/RoadLines.h"

#include "app/common/AppLog.h"
#include "boot/CCSMessage.h"
#include "boot/EvtSceneReport.h"
#include "core/EvtPlayerLogin.h"
#include "core/EvtPlayerLogout.h"
#include "core/IEnvironment.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/Utf8.h"
#include "engine/Runtime.h"
#include "protocol/core/ClientEntity.msg.h"
#include "protocol/inventory/InventoryRecordKeys.h"
#include "protocol/runtime/EnumNames.h"
#include "state/api/EvtCodenameTried.h"
#include "state/api/EvtGmtCacheRead.h"
#include "state/api/EvtGmtCacheWritten.h"
#include "state/api/EvtGmtReceived.h"
#include "state/api/EvtInventoryDelta.h"
#include "state/api/EvtInventoryReceived.h"
#include "state/api/EvtInventoryUpdated.h"
#include "state/api/EvtLocationReport.h"
#include "state/api/EvtPlayerReport.h"
#include "state/api/EvtTemplatePage.h"
#include "state/api/EvtTemplatePoll.h"
#include "state/api/EvtTemplateRequest.h"
#include "state/api/EvtTimeWarp.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/ISettingsManager.h"
#include "state/api/MessageName.h"
#include "ui/framework/api/EvtPopupsComplete.h"
#include "ui/framework/api/EvtRewardsCollected.h"
#include "ui/screens/api/EvtPopupStateChanged.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::App
{
namespace
{

// "N records (KIND COUNT, ...)": every kind the inventory holds, in kind order.
std::string InventoryCounts(const State::IInventoryManager& inventory)
{
    // The total grows only by kinds that are also listed, so it equals the sum of the counts in
    // the brackets: 3 records of one kind and 2 of another give "5 records (A 3, B 2)". An empty
    // inventory gives "0 records ()".
    std::size_t total = 0;
    std::string kinds;
    // Kind 0 is left out, and the slot count is an exclusive bound. Numbers in between may have no
    // message type; these are skipped before the inventory is asked for them.
    for (std::int32_t kind = 1; kind < Protos::Inventory::kInventoryKindSlots; ++kind)
    {
        const auto* type = Protos::Inventory::Enum2Type(kind);
        if (type == nullptr)
            continue;
        std::size_t count = 0;
        const auto cursor = inventory.EnumerateKind(kind);
        // MoveNext's answer is tested twice, for being there at all and for being true. Either
        // failing ends the count, so a cursor that stops early leaves the records counted so far,
        // with no sign of it in the line.
        for (auto next = cursor->MoveNext(); next && *next; next = cursor->MoveNext())
            ++count;
        if (count == 0)
            continue;
        total += count;
        kinds += Core::Format("{0}{1} {2}", kinds.empty() ? "" : ", ", State::SimpleName(*type), count);
    }
    return Core::Format("{0} records ({1})", total, kinds);
}

} // namespace

std::string RoadLines::Line(const State::EvtPlayerReport& report)
{
    const char* const age = report.WasCreated ? "new" : "existing";
    if (report.Codename.empty())
        return Core::Format("player {0}: {1}, no codename", report.PlayerId, age);
    return Core::Format("player {0}: {1}, codename {2}", report.PlayerId, age, report.Codename);
}

std::string RoadLines::Line(const State::EvtCodenameTried& report)
{
    return Core::Format("codename try {0}: {1}", Core::Echo(report.Codename),
                        Protocol::EnumNameOrNumber(report.Status));
}

std::string RoadLines::Line(const State::EvtTimeWarp& report)
{
    return Core::Format("time warp {0} ms", report.TimeWarpMs);
}

std::string RoadLines::Line(const State::EvtTemplateRequest& report)
{
    return Core::Format("template request: basis {0}, batch {1}, page {2}", report.BasisBatchId, report.BatchId,
                        report.PageOffset);
}

std::string RoadLines::Line(const State::EvtTemplatePage& report)
{
    return Core::Format("template page: {0} templates, {1} deleted, {2}", report.Templates, report.Deleted,
                        Protocol::EnumNameOrNumber(report.Result));
}

std::string RoadLines::Line(const State::EvtTemplatePoll& /*report*/)
{
    return "template poll";
}

std::string RoadLines::Line(const State::EvtGmtCacheRead& report)
{
    using Outcome = State::EvtGmtCacheRead::Outcome;
    switch (report.What)
    {
    case Outcome::Read:
        return Core::Format("gmt.dat read: {0} templates, basis {1}", report.Templates, report.BasisBatchId);
    case Outcome::Missing:
        return "gmt.dat not found";
    case Outcome::Dropped:
        return Core::Format("gmt.dat dropped: {0}", report.Reason);
    case Outcome::NoDataFolder:
        return "gmt.dat not used: no data folder";
    }
    // The switch has no default, and its four cases all return. Only a value outside them gets
    // here, and its empty text makes PrintReports print nothing.
    return {};
}

std::string RoadLines::Line(const State::EvtGmtCacheWritten& report)
{
    return Core::Format("gmt.dat written: {0} templates, basis {1}", report.Templates, report.BasisBatchId);
}

std::string RoadLines::Line(const State::EvtInventoryDelta& report)
{
    // The empty text is the signal to PrintReports to stay silent; the EvtInventoryReceived
    // handler in Awake prints the line for that inventory instead.
    if (report.First)
        return {};
    return Core::Format("inventory delta {0} -> {1}, {2} records", report.OriginalTimestamp, report.NewTimestamp,
                        report.Records);
}

std::string RoadLines::Line(const State::EvtLocationReport& report)
{
    if (!report.Sent)
        return "location report skipped: no usable fix";
    return Core::Format("location report {0}, {1}", report.LatDegrees, report.LngDegrees);
}

template <typename E> void RoadLines::PrintReports()
{
    // E picks the Line overload at compile time, so a new report type needs its own overload as
    // well as a call of this in Awake. The handler captures nothing and so never touches the
    // component; Move hands the subscription to m_subscriptions, which holds it until OnDestroy.
    m_subscriptions.Move(Core::StaticCh<E>::Subscribe(
        [](const E& report)
        {
            if (const auto line = Line(report); !line.empty())
                AppLog().Info("{0}", line);
        }));
}

void RoadLines::Awake()
{
    GetRuntime().SetSceneLoadedListener([](const Engine::Scene& scene)
                                        { AppLog().Info("scene {0} loaded", scene.Name()); });
    // This one is assigned, and the later ones are added with Move. It has to stay the first: an
    // assignment further down would replace the subscriptions collected before it.
    m_subscriptions = Core::StaticCh<Boot::EvtSceneReport>::Subscribe(
        [](const Boot::EvtSceneReport& report)
        {
            // Any change other than Activated is printed as a retirement, so a further kind of
            // change would need its own branch here.
            if (report.What == Boot::EvtSceneReport::Change::Activated)
                AppLog().Info("scene {0} activated", report.SceneName);
            else
                AppLog().Info("scene {0} retired {1}", report.SceneName, Boot::ToString(report.Scope));
        });
    m_subscriptions.Move(Core::StaticCh<Boot::CCSMessage>::Subscribe(
        [](const Boot::CCSMessage& message)
        { AppLog().Info("CCSMessage: {0} ({1})", message.Message, Boot::ToString(message.ServerStatus)); }));
    m_subscriptions.Move(Core::StaticCh<Core::EvtPlayerLogin>::Subscribe([](const Core::EvtPlayerLogin&)
                                                                         { AppLog().Info("EvtPlayerLogin"); }));
    m_subscriptions.Move(Core::StaticCh<Core::EvtPlayerLogout>::Subscribe([](const Core::EvtPlayerLogout&)
                                                                          { AppLog().Info("EvtPlayerLogout"); }));
    // The player record is set again once every system is up: one line per player.
    m_subscriptions.Move(Core::StaticCh<Protos::ClientPlayerProto>::Subscribe(
        [lastId = std::string(), lastCodename = std::string()](const Protos::ClientPlayerProto& player) mutable
        {
            // The last id and codename live inside the handler, which is why the lambda is
            // mutable. Both must match for a record to be dropped: a player first seen without a
            // codename gets one line, and a second once the codename is there. As both start
            // empty, a first record with neither id nor codename prints nothing.
            if (player.PlayerId == lastId && player.Codename == lastCodename)
                return;
            lastId = player.PlayerId;
            lastCodename = player.Codename;
            if (player.Codename.empty())
                AppLog().Info("player {0}: no codename yet", player.PlayerId);
            else
                AppLog().Info("player {0}: codename {1}", player.PlayerId, player.Codename);
        }));
    m_subscriptions.Move(Core::StaticCh<State::EvtGmtReceived>::Subscribe(
        [](const State::EvtGmtReceived&)
        {
            // Get: the event names no sender; the template manager of the boot table is the one that sends it.
            if (const auto* gmt = Core::Singleton<State::IGmtManager>::Get())
                AppLog().Info("templates ready: {0} templates, basis {1}", gmt->Count(), gmt->BasisBatchId());
        }));
    // The first inventory is also an update: its time stamp is printed once, on the whole line.
    auto printed = std::make_shared<std::int64_t>(-1);
    // Both inventory handlers share the time stamp through the shared pointer, which lives as long
    // as either of them. With a whole inventory at 500, the update that goes with it also reads
    // 500 and stays silent, and a later one at 700 prints. This relies on the whole inventory
    // being announced first; the other way round, both lines would print.
    m_subscriptions.Move(Core::StaticCh<State::EvtInventoryReceived>::Subscribe(
        [printed](const State::EvtInventoryReceived&)
        {
            if (const auto* inventory = Core::Singleton<State::IInventoryManager>::Get()) // a test sends alone
            {
                *printed = inventory->LastTimestamp();
                AppLog().Info("inventory: whole, {0}, time stamp {1}", InventoryCounts(*inventory), *printed);
            }
        }));
    m_subscriptions.Move(Core::StaticCh<State::EvtInventoryUpdated>::Subscribe(
        [printed](const State::EvtInventoryUpdated&)
        {
            const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // as above
            // The test is for a different time stamp, not a later one, so an inventory whose stamp
            // went back is printed too. Several updates with the same stamp give one line.
            if (inventory == nullptr || inventory->LastTimestamp() == *printed)
                return;
            *printed = inventory->LastTimestamp();
            AppLog().Info("inventory updated: time stamp {0}", *printed);
        }));
    PrintReports<State::EvtPlayerReport>();
    PrintReports<State::EvtCodenameTried>();
    PrintReports<State::EvtTimeWarp>();
    PrintReports<State::EvtGmtCacheRead>();
    PrintReports<State::EvtTemplateRequest>();
    PrintReports<State::EvtTemplatePage>();
    PrintReports<State::EvtGmtCacheWritten>();
    PrintReports<State::EvtTemplatePoll>();
    PrintReports<State::EvtInventoryDelta>();
    PrintReports<State::EvtLocationReport>();
    m_subscriptions.Move(Core::StaticCh<UI::Screens::EvtPopupStateChanged>::Subscribe(
        [](const UI::Screens::EvtPopupStateChanged& changed)
        { AppLog().Info("popup state {0}", UI::Framework::ToString(changed.State)); }));
    m_subscriptions.Move(Core::StaticCh<UI::Framework::EvtPopupsComplete>::Subscribe(
        [](const UI::Framework::EvtPopupsComplete&) { AppLog().Info("EvtPopupsComplete"); }));
    m_subscriptions.Move(Core::StaticCh<UI::Framework::EvtRewardsCollected>::Subscribe(
        [](const UI::Framework::EvtRewardsCollected&) { AppLog().Info("EvtRewardsCollected"); }));
}

void RoadLines::PopupScreensChanged(const PopupScreensShown& now) const
{
    // m_popupScreens still holds the screens of the last pass here, so each test finds something
    // that has just appeared. One event kind following another directly prints the new one, while
    // a popup that closes prints nothing.
    if (!now.CharacterEventKind.empty() && now.CharacterEventKind != m_popupScreens.CharacterEventKind)
        AppLog().Info("popup {0} shown", now.CharacterEventKind);
    if (now.VaultOverflow && !m_popupScreens.VaultOverflow)
        AppLog().Info("popup VaultOverflowPopup shown");
    // Only the step from no rewards to some rewards prints. A style or row count that changes
    // while the rewards stay shown gives no second line, so the number is the rows at the first
    // sight of them.
    if (now.Rewards && !m_popupScreens.Rewards)
        AppLog().Info("rewards {0} shown: {1} rows", UI::Framework::ToString(*now.Rewards), now.RewardRows);
}

void RoadLines::StatusChanged(const Core::SystemStatusInfo& info) const
{
    // The frame is the one in which LateUpdate saw the change. The extra lines below follow each
    // move to Up, so a system that goes down and comes up again prints its line again.
    AppLog().Info("frame {0}: system {1} {2}", GetRuntime().FrameCount(), info.SystemName, Core::ToString(info.Status));
    // The server base is fixed for the run of the systems once the environment is up.
    if (info.SystemName == "environment_manager" && info.Status == Core::SystemStatus::Up)
    {
        if (const auto* environment = Core::Singleton<Core::IEnvironment>::Get()) // a test's statuses
            AppLog().Info("server base: {0}", environment->ServerBaseURL());
    }
    if (info.SystemName == "settings_manager" && info.Status == Core::SystemStatus::Up)
    {
        // Get: a boot without the game's managers has no settings manager, and no line for it.
        if (const auto* settings = Core::Singleton<State::ISettingsManager>::Get())
            AppLog().Info("settings: sha1 {0}", settings->Sha1());
    }
}

void RoadLines::LateUpdate()
{
    // Get: a run whose boot failed has no system manager, and then no system lines.
    const auto* systems = Core::Singleton<Core::ISystemManager>::Get();
    // This leaves before the popup check as well, so without a system manager no popup screen is
    // reported by this pass either.
    if (systems == nullptr)
        return;
    const auto now = systems->AllSystemStatusesInfo();
    for (const auto& info : now)
    {
        // Systems are matched by name, not by position, so the list may grow or change its order
        // between frames. A name not seen before counts as a change; since m_last starts empty,
        // the first pass prints each system once. Statuses are sampled once a pass: a system that
        // went through two changes since the last one shows only the status it ended in.
        const auto before =
            std::find_if(m_last.begin(), m_last.end(),
                         [&info](const Core::SystemStatusInfo& seen) { return seen.SystemName == info.SystemName; });
        if (before != m_last.end() && before->Status == info.Status)
            continue;
        StatusChanged(info);
    }
    // Replaced only after the loop, which needs the old list for its comparisons. A system missing
    // from the new list is forgotten without a line and prints again if it returns.
    m_last = now;
    if (auto popupScreens = PopupScreensShown::Now(); popupScreens != m_popupScreens)
    {
        // The report must come before the assignment: PopupScreensChanged compares with
        // m_popupScreens, and with the new state already stored it would find no difference.
        PopupScreensChanged(popupScreens);
        m_popupScreens = std::move(popupScreens);
    }
}

void RoadLines::OnDestroy()
{
    // The listener belongs to the runtime and is not in m_subscriptions, so disposing of the list
    // would leave it printing scene lines after this component is gone.
    GetRuntime().SetSceneLoadedListener({});
    m_subscriptions.Dispose();
}

} // namespace Ruvadi::App
