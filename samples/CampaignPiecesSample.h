#pragma once
// The campaign screens' pieces sample (--controls-sample campaign): the controls sample's host with the controller
// "Campaign_Controller" registered and its screen pushed (ui/scenes/CampaignPieces.layout): two chapter items of
// the story (chapter 1 selected and open, chapter 2 locked), two campaign dots (the first selected), and the mission
// tree over a list of four missions in the rows [1, 2, 1] of the fixture's first chapter, built from the row and item
// templates ui/campaign/MissionTreeRow.layout and ui/campaign/MissionTreeItem.layout. The campaign answers come from a
// table. After the frames it prints
//
//     controls-sample: campaign chapters locked [false, true], mission rows [1, 2, 1]
//
// Main thread; one run per process at a time.

#include "app/common/AppOptions.h"

#include <cstdint>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class CampaignPiecesSample
{
public:
    static constexpr std::int64_t kDefaultFrames = 30;
    static constexpr double kDefaultFrameSeconds = 0.025;
    static constexpr std::string_view kScene = "CampaignPieces";
    static constexpr const char* kCanvas = "CampaignPiecesCanvas";

    // Registers the scene's builder: the document with its item controls and the mission tree over its templates.
    static void RegisterScene(Engine::Runtime& runtime);

    // The process exit code: 0 after the frames ran; 1 when the screen did not come up or the picture was not
    // written.
    [[nodiscard]] static int Run(const AppOptions& options);
};

} // namespace Ruvadi::App
