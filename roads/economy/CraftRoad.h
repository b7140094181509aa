#pragma once
// The avatar collectable craft on the app's road (--craft ID, with --char-info HERO). Once the character info
// screen shows the hero and the map's own prompt (the health-and-safety warning) has been closed, the road opens the
// screen's craft popup on the hero's training tier that awards ID, prints `craft popup: open for {id}`, gives the
// player kReadFrames to read it (its pictures arrive meanwhile), presses craft and prints `craft {id} -> {status}`;
// after a craft it dismisses the gear stats, presses equip and prints `equip {id}: UPDATE_AVATAR -> {status}`. No
// such tier, or a failed craft or save, fails the step. A component on a persistent object, a step of the run's
// RoadSteps. Main thread only.

#include "app/common/AppOptions.h"
#include "roads/base/Road.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class CraftRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "craft";
    static constexpr std::int64_t kGiveUpAfterFrames = 1800;
    // Frames without the map's prompts and popups before the popup opens: the warning comes up over any screen
    // once the landing's popups are through, and a popup opened under it would be crafted unseen.
    static constexpr int kPromptsSettleFrames = 30;
    // Frames the open popup is read before the craft is pressed, as long as the scripted player looks at a popup
    // before closing it.
    static constexpr std::int64_t kReadFrames = 30;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    CraftRoad() : Road(kStep) {}

    void LateUpdate() override;

private:
    enum class Phase
    {
        WaitingForScreen,
        Shown, // the craft popup is up; the craft is pressed kReadFrames later
        Crafting,
        Crafted,
        Equipping,
    };
    void Open();

    std::string m_hero;
    std::string m_collectable;
    Phase m_phase = Phase::WaitingForScreen;
    std::int64_t m_startedAtFrame = 0;
    std::int64_t m_shownAtFrame = 0;
};

} // namespace Ruvadi::App
