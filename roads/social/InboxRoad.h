#pragma once
// The inbox on the app's road (--inbox [collect]): once the game has landed, the map screen is current and its
// prompts have stayed closed (kPromptsSettleFrames), presses the map's inbox button as a tap does and, once the inbox
// is the current screen, prints "inbox: news N, messages 0, overflow O, read R". With news it then presses the news tab
// and prints "inbox: news tab shown". With collect (or collect-full) it then selects overflow row 0, presses collect
// and, on the consume's answer, prints "inbox: collect ID -> N rewards", the rewards' items ("rewards: ...",
// RewardsLine) and the tab line again. An inbox that does not open, an empty overflow tab, a collect button that is
// hidden or a consume not answered within kAnswerFrames fails the step. A component on a persistent object, a step of
// the run's RoadSteps until its work is done. Main thread only.
//
//     InboxRoad::Attach(runtime, options);   // after the boot methods ran

#include "app/common/AppOptions.h"
#include "core/ChList.h"
#include "roads/base/Road.h"

#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class InboxRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "inbox";
    static constexpr int kPromptsSettleFrames = 10;
    static constexpr int kOpenFrames = 120;
    static constexpr int kAnswerFrames = 600;
    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    // Asked::No: no --inbox, nothing to do.
    explicit InboxRoad(Asked asked) : Road(kStep, asked) {}

    void LateUpdate() override;

private:
    enum class Step
    {
        WaitForMap,
        WaitForInbox,
        WaitForCollect,
        PressNews, // --inbox news: until its tab shows and is pressed
    };

    void PrintTabs() const;
    void Collect();

    bool m_collect = false;
    bool m_news = false; // --inbox news: the news tab is pressed once the inbox is open
    Step m_step = Step::WaitForMap;
    int m_frames = 0;
    Core::ChList m_events;
};

} // namespace Ruvadi::App
