#include "samples/SampleTouchPoints.h"

#include "core/LogGroup.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputState.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"

#include <utility>

namespace Ruvadi::App
{
namespace
{

// Builds and plays the script in its frame, then has nothing more to do.
class BuiltInScriptStep final : public Engine::Component
{
public:
    std::int64_t BuildFrame = 0;
    std::function<std::optional<Engine::InputScript>()> Build;
    const Core::LogGroup* Log = nullptr; // borrowed: a static group

protected:
    void Update() override
    {
        if (GetRuntime().FrameCount() != BuildFrame || !Build)
            return;
        std::optional<Engine::InputScript> script = Build();
        Build = nullptr;
        if (!script)
        {
            Log->Error("built-in script: a control it touches is not on the screen at frame {0}; nothing is played",
                       BuildFrame);
            return;
        }
        GetRuntime().Extension<Engine::InputState>().Play(std::move(*script));
    }
};

} // namespace

std::optional<Engine::Vector2> SampleTouchPoints::At(std::string_view path, Engine::Vector2 fraction) const
{
    const Engine::GameObject* node = Engine::LayoutPaths::FindObject(m_canvas, path);
    const auto* rect = node != nullptr ? node->GetComponent<Engine::RectTransform>() : nullptr;
    if (rect == nullptr)
        return std::nullopt;
    // Lower left and upper right; the world of a screen-space canvas is the screen.
    const auto corners = rect->GetWorldCorners();
    const float width = corners[2].x - corners[0].x;
    const float height = corners[2].y - corners[0].y;
    if (!(width > 0.0f) || !(height > 0.0f))
        return std::nullopt;
    return Engine::Vector2{corners[0].x + width * fraction.x, corners[0].y + height * fraction.y};
}

float SampleTouchPoints::Pixels(float canvasUnits) const
{
    // The canvas's rect is in its own units; its corners on the screen give the scale its scaler chose.
    const auto* rect = m_canvas.GetComponent<Engine::RectTransform>();
    const float units = rect != nullptr ? rect->GetRect().width : 0.0f;
    if (!(units > 0.0f))
        return canvasUnits;
    const auto corners = rect->GetWorldCorners();
    return canvasUnits * (corners[2].x - corners[0].x) / units;
}

Engine::Vector2 SampleTouchPoints::Pixels(Engine::Vector2 canvasUnits) const
{
    return Engine::Vector2{Pixels(canvasUnits.x), Pixels(canvasUnits.y)};
}

void PlayBuiltInScriptAt(Engine::Runtime& runtime, std::int64_t buildFrame,
                         std::function<std::optional<Engine::InputScript>()> build, const Core::LogGroup& log)
{
    auto& step =
        runtime.CreateObject("[built-in script]", &runtime.PersistentScene()).AddComponent<BuiltInScriptStep>();
    step.BuildFrame = buildFrame;
    step.Build = std::move(build);
    step.Log = &log;
}

} // namespace Ruvadi::App
