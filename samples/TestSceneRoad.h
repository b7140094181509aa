#pragma once
// The developer test scenes on the app's road. With --test-scene viewer|navigation|cloth|blendshapes it builds that
// scene on the engine stand-in once the first frame has run (no login needed), plays its fixed script of handler
// calls and input (docs/DevScenes.md) and prints what the scene's scripts changed after each beat
// ("TestCloth: 10 characters", "TestCloth: character 9 at (2, 0, 1)"). A component on a persistent object, a step of
// the run's RoadSteps until its script has played. Main thread only.
//
//     TestSceneRoad::Attach(runtime, options);   // after the boot methods ran

#include "app/common/AppOptions.h"
#include "roads/base/Road.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class TestSceneRoad final : public Road
{
public:
    // Its step in the run's RoadSteps while its work is pending.
    static constexpr std::string_view kStep = "test scene";
    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    TestSceneRoad() : Road(kStep) {}

    // One step of a scene's script: an action, then, once at least MinFrames frames have run and Ready answers
    // true (or MaxFrames have run), the report of what changed.
    struct Beat
    {
        Beat(std::function<void()> act, std::function<bool()> ready, std::function<void()> report,
             std::function<void()> each = {}, int minFrames = 1, int maxFrames = 600)
            : Act(std::move(act)), Ready(std::move(ready)), Report(std::move(report)), Each(std::move(each)),
              MinFrames(minFrames), MaxFrames(maxFrames)
        {
        }
        std::function<void()> Act;
        std::function<bool()> Ready;
        std::function<void()> Report;
        std::function<void()> Each; // every frame while the beat waits
        int MinFrames = 1;
        int MaxFrames = 600;
    };

protected:
    void LateUpdate() override;

private:
    void Build();

    std::string m_scene;
    bool m_built = false;
    std::vector<Beat> m_beats;
    std::size_t m_next = 0;
    bool m_acted = false;
    std::int64_t m_actedAt = 0;
};

} // namespace Ruvadi::App
