#pragma once
// The view of the quest tracker over the map: its layout document (ui/questtracker/QuestTracker.layout) built under
// the map's canvas, with a view control on each node that shows one of "QuestTracker_Controller"'s elements. The
// quests tab's list makes one ui/questtracker/QuestList.layout per quest list, whose own list makes one
// ui/questtracker/QuestRow.layout per row ("qt_list_quests.quest_list_item_I.list_quest_sublist.sub_J.<suffix>");
// the campaign tab's dot list one ui/questtracker/CampaignDot.layout per campaign ("qt_list_campaigns.
// campaign_list_item_I.list_img_bg" and ".list_btn_main"), its chapter list one ui/questtracker/ChapterItem.layout per
// chapter, its mission list and the removal confirmation ("quest_to_remove.<suffix>") use the same row; the reward
// preview's list one reward overview row (ui/popups/RewardOverviewRow.layout) per reward. The
// tab buttons switch the two pages and carry QuestTrackerTabButton. The tracker's animator raises "missions-hide"
// kHideSeconds after "Hide" and "missions-delete-hide" kHideSeconds after "DeletePopup" turns false. A document
// without a node the view names goes on without that control, with one error. Main thread only.

#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class QuestTrackerView
{
public:
    static constexpr std::string_view kDocument = "ui/questtracker/QuestTracker.layout";
    static constexpr std::string_view kListDocument = "ui/questtracker/QuestList.layout";
    static constexpr std::string_view kRowDocument = "ui/questtracker/QuestRow.layout";
    static constexpr std::string_view kChapterDocument = "ui/questtracker/ChapterItem.layout";
    static constexpr std::string_view kDotDocument = "ui/questtracker/CampaignDot.layout";
    static constexpr float kHideSeconds = 0.25f;

    // Builds the tracker under the canvas and adds its controls; null (the error logged) when the document does not
    // build, and the map goes on without it.
    static Engine::GameObject* Build(Engine::Runtime& runtime, Engine::GameObject& canvas);
    // The rows' two header font materials, as plain materials of the stand-in's text renderer.
    static void Register(Engine::Runtime& runtime);
};

} // namespace Ruvadi::App
