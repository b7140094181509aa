#pragma once
// The missions screen's template: the scene "Missions" document's title, daily tab and back button bound to
// "Mission_Controller", and its daily list bound to "DailyMission_Controller" with one row template
// ("ui/missions/DailyMissionRow.layout": the state word, the reset count-down, the content, the mission and refresh
// buttons); the rows' contents "CompleteAllMissionListItem" and "QuestListItem" are registered as the content
// loader's addresses. Over them the away mission details panel ("mission_details", shown by the daily controller) with
// the details controller's texts, hero slots ("ui/missions/AwayMissionHeroSlot.layout") and buttons. Main thread
// only.

#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class MissionsView
{
public:
    static constexpr std::string_view kSceneName = "Missions";
    static constexpr const char* kRowDocument = "ui/missions/DailyMissionRow.layout";
    static constexpr const char* kCompleteAllDocument = "ui/missions/CompleteAllMissionListItem.layout";
    static constexpr const char* kQuestDocument = "ui/missions/QuestListItem.layout";
    static constexpr const char* kHeroSlotDocument = "ui/missions/AwayMissionHeroSlot.layout";
    static constexpr const char* kAwayRowDocument = "ui/missions/AwayMissionRow.layout";
    static constexpr const char* kHeroPickDocument = "ui/missions/AwayMissionHeroPick.layout";

    // Null when a node the screen needs is missing (each one that binds stays).
    static Engine::GameObject* Build(Engine::Runtime& runtime, Engine::GameObject& document);
};

} // namespace Ruvadi::App
