#pragma once
// The record of one screen push: which screen (the key of its screen template), values handed to the opened screen,
// whether it stays in the screen history, how its scenes load (absent until the UI manager fills it in from the
// screen template), and whether the player experience queue pushed it. The UI manager holds records as shared
// objects and never copies one: a record pushed again is the same record. Main thread only.
//
//     auto map = std::make_shared<UIScreenData>("map", UIScreenData::ContextMap{}, true, std::nullopt, false, "");
//     Core::Singleton<IUIManager>::Get()->Push(map);

#include "boot/SceneLoadData.h"
#include "protocol/world/Ui.msg.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace Ruvadi::UI::Framework
{

class UIScreenData
{
public:
    using ContextMap = std::map<std::string, Protos::Gmt::ScreenUIContextualData, std::less<>>;

    UIScreenData(std::string screenId, ContextMap contextualData, bool addToHistory,
                 std::optional<Boot::SceneLoadData> sceneLoadData, bool isPlayerExperienceQueue,
                 std::string experienceId)
        : m_screenId(std::move(screenId)), m_contextualData(std::move(contextualData)), m_addToHistory(addToHistory),
          m_sceneLoadData(std::move(sceneLoadData)), m_isPlayerExperienceQueue(isPlayerExperienceQueue),
          m_experienceId(std::move(experienceId))
    {
    }

    [[nodiscard]] const std::string& ScreenId() const { return m_screenId; }
    [[nodiscard]] const ContextMap& ContextualData() const { return m_contextualData; }
    // False: the UI manager takes the screen off the stack again (with its close event) before the next pop.
    [[nodiscard]] bool AddToHistory() const { return m_addToHistory; }
    [[nodiscard]] const std::optional<Boot::SceneLoadData>& SceneLoadData() const { return m_sceneLoadData; }
    [[nodiscard]] std::optional<Boot::SceneLoadData>& SceneLoadData() { return m_sceneLoadData; }
    void SetSceneLoadData(std::optional<Boot::SceneLoadData> sceneLoadData)
    {
        m_sceneLoadData = std::move(sceneLoadData);
    }
    [[nodiscard]] bool IsPlayerExperienceQueue() const { return m_isPlayerExperienceQueue; }
    [[nodiscard]] const std::string& ExperienceId() const { return m_experienceId; }

private:
    std::string m_screenId;
    ContextMap m_contextualData;
    bool m_addToHistory = true;
    std::optional<Boot::SceneLoadData> m_sceneLoadData;
    bool m_isPlayerExperienceQueue = false;
    std::string m_experienceId;
};

} // namespace Ruvadi::UI::Framework
