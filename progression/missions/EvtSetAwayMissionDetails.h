#pragma once
// Fills the away mission details panel with one mission: its template id, the key of its status record, the title
// of the panel's header, and the owner's two actions (send, given the picks by hero slot index; back). Values are
// fixed at construction. Sent on its static channel by the panel's owner; main thread only.
//
//     StaticCh<EvtSetAwayMissionDetails>::Send(EvtSetAwayMissionDetails("AM_Scout", statusId, "Missions",
//         [](const std::map<int, std::string>& picks) { ... }, [] { ... }));

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace Ruvadi::Progression::Missions
{

class EvtSetAwayMissionDetails
{
public:
    using SendAction = std::function<void(const std::map<int, std::string>&)>;
    using BackAction = std::function<void()>;

    EvtSetAwayMissionDetails(std::string awayMissionGmtId, std::string awayMissionStatusId, std::string sceneName,
                             SendAction sendButtonAction, BackAction backButtonAction)
        : m_awayMissionGmtId(std::move(awayMissionGmtId)), m_awayMissionStatusId(std::move(awayMissionStatusId)),
          m_sceneName(std::move(sceneName)), m_sendButtonAction(std::move(sendButtonAction)),
          m_backButtonAction(std::move(backButtonAction))
    {
    }

    [[nodiscard]] const std::string& AwayMissionGmtId() const { return m_awayMissionGmtId; }
    [[nodiscard]] const std::string& AwayMissionStatusId() const { return m_awayMissionStatusId; }
    [[nodiscard]] const std::string& SceneName() const { return m_sceneName; }
    [[nodiscard]] const SendAction& SendButtonAction() const { return m_sendButtonAction; }
    [[nodiscard]] const BackAction& BackButtonAction() const { return m_backButtonAction; }

private:
    std::string m_awayMissionGmtId;
    std::string m_awayMissionStatusId;
    std::string m_sceneName;
    SendAction m_sendButtonAction;
    BackAction m_backButtonAction;
};

} // namespace Ruvadi::Progression::Missions
