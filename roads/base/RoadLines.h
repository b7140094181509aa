#pragma once
// The road lines of a run that outside checks read: "frame N: system NAME STATUS" for every status change of a
// system, "scene NAME loaded" as the engine loads a scene, and "scene NAME activated" and
// "scene NAME retired PARTIAL|FULL" as the scene manager reports them, "CCSMessage: TEXT (STATUS)" for each message of
// the configuration query, "server base: HOST" once the environment is up, "EvtPlayerLogin" and "EvtPlayerLogout" as
// the login system sends them, and the game state as its managers announce it: "player ID: codename NAME" when a
// player record arrives, "templates ready: M templates" at each completed template download, "inventory: whole, N
// records (KIND COUNT, ...), time stamp T" for the first inventory of a start and "inventory updated: time stamp T"
// for each later change, and "settings: sha1 S" when the settings are up; and one line for each report of the
// managers (Line below: the player and its code-name tries, the time warp, every template request and page, the
// cache file read and written, the poll, each inventory delta after the first and each location report); and the
// popup sequence's "popup state S" on each change of its state and "EvtPopupsComplete" when it ends, and what its
// screens show: "popup KIND shown" as a character event popup becomes visible, "rewards STYLE shown: N rows" as the
// reward overview reveals its rows, and "EvtRewardsCollected" as the reward sequence ends. A component
// on a persistent object: its LateUpdate runs after the frame loop's systems, so a line carries the frame in which the
// change happened. Main thread only.

#include "core/ChList.h"
#include "core/ISystemManager.h"
#include "engine/Component.h"
#include "roads/base/PopupScreensWatch.h"

#include <string>
#include <vector>

namespace Ruvadi::State
{
struct EvtCodenameTried;
struct EvtGmtCacheRead;
struct EvtGmtCacheWritten;
struct EvtInventoryDelta;
struct EvtLocationReport;
struct EvtPlayerReport;
struct EvtTemplatePage;
struct EvtTemplatePoll;
struct EvtTemplateRequest;
struct EvtTimeWarp;
} // namespace Ruvadi::State

namespace Ruvadi::App
{

class RoadLines final : public Engine::Component
{
public:
    // The road's line for a report; empty when the report has none (the first inventory has its own line).
    [[nodiscard]] static std::string Line(const State::EvtPlayerReport& report);
    [[nodiscard]] static std::string Line(const State::EvtCodenameTried& report);
    [[nodiscard]] static std::string Line(const State::EvtTimeWarp& report);
    [[nodiscard]] static std::string Line(const State::EvtTemplateRequest& report);
    [[nodiscard]] static std::string Line(const State::EvtTemplatePage& report);
    [[nodiscard]] static std::string Line(const State::EvtTemplatePoll& report);
    [[nodiscard]] static std::string Line(const State::EvtGmtCacheRead& report);
    [[nodiscard]] static std::string Line(const State::EvtGmtCacheWritten& report);
    [[nodiscard]] static std::string Line(const State::EvtInventoryDelta& report);
    [[nodiscard]] static std::string Line(const State::EvtLocationReport& report);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void StatusChanged(const Core::SystemStatusInfo& info) const;
    // Prints Line of every report of type E.
    template <typename E> void PrintReports();

    void PopupScreensChanged(const PopupScreensShown& now) const;

    std::vector<Core::SystemStatusInfo> m_last;
    PopupScreensShown m_popupScreens;
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
