#pragma once
// The scripted player of cutscene dialogue on the road: with --cinematic-taps it taps the screen's centre 20 frames
// after each tap-to-continue prompt shows and 20 frames after each portal tap element is made (the portal opens on
// a tap anywhere), and with --cinematic-choice K it taps option K (from 0) of each choice panel 20 frames after the
// panel opens. The taps go in as touches through the engine's input, as a finger's
// would, and replace any input script being played. A component on a persistent object; main thread only.
//
//     CinematicScriptedInput::Attach(runtime, options);   // nothing without either option

#include "app/common/AppOptions.h"
#include "engine/Component.h"
#include "engine/Vector2.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class CinematicScriptedInput final : public Engine::Component
{
public:
    static constexpr std::int64_t kDelayFrames = 20;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    void LateUpdate() override;

private:
    // A tap due at a frame; Where answers the point then (none: the target has gone and nothing is tapped).
    struct PendingTap
    {
        std::int64_t Due = 0;
        std::function<std::optional<Engine::Vector2>()> Where;
    };

    void WatchPrompts(std::int64_t frame);
    void WatchPortals(std::int64_t frame);
    // A tap on the screen's centre, due at that frame.
    void TapCentreAt(std::int64_t due);
    void WatchPanels(std::int64_t frame);
    void Submit(std::int64_t frame);

    bool m_taps = false;
    std::optional<int> m_choice;
    // Whether each prompt or panel (by instance id) was shown at the last look.
    std::map<std::uint64_t, bool> m_promptShown;
    std::map<std::uint64_t, bool> m_panelShown;
    // The portal tap elements (by instance id) already given their tap.
    std::set<std::uint64_t> m_portalsTapped;
    std::vector<PendingTap> m_pending;
};

} // namespace Ruvadi::App
