// Feeds arbitrary bytes as a clip's JSON text: a clip or an error, never a crash. A clip that is read is also played
// for a few uneven steps through a graph on a small rig, so whatever the text could put in a clip (curves on any
// path, events at any time, root motion of either kind) is sampled, blended and crossed.

#include "engine/AnimationClipJson.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/anim/AnimationGraph.h"
#include "engine/tween/Animator.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Ruvadi::Engine;
    const auto read = ReadAnimationClipJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.Clip)
    {
        if (read.Error.empty())
            std::abort();
        return 0;
    }
    if (!read.Error.empty())
        std::abort();

    AppInfo app;
    app.FirstScene.clear();
    Runtime runtime(std::make_shared<ManualClock>(), app, DeviceInfo{});
    GameObject& hero = runtime.CreateObject("Hero");
    auto& animator = hero.AddComponent<Animator>();
    GameObject& arm = runtime.CreateObject("Arm");
    arm.GetTransform().SetParent(&hero.GetTransform());
    animator.ApplyRootMotion = true;
    auto graph = AnimationGraph::Create(runtime, "Fuzz", GraphUpdateMode::Manual);
    auto layers = graph.CreateLayerMixer();
    layers.AddInput(graph.CreateClipNode(read.Clip), 1.0f);
    layers.AddInput(graph.CreateClipNode(read.Clip), 0.5f);
    layers.SetLayerAdditive(1, true);
    graph.CreateOutput("Animation", &animator).SetSource(layers);
    for (const float step : {0.0f, 0.1f, 0.37f, 2.5f, 1000.0f})
        graph.Evaluate(step);
    graph.Destroy();
    return 0;
}
