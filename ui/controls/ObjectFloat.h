#pragma once
// Lets an object float: on each enable it moves floatAmount along its local "up" as its rotation about z shows it
// (upright +y, turned 90 degrees -x, upside down -y, turned -90 degrees +x) and back, easing in, for ever, each
// stroke lasting a duration picked in [minDuration, maxDuration]. Any other rotation gets an empty looping
// sequence (the object stays). A new enable first rewinds the running float, so the object starts from where it
// rests and does not creep away over many enables; destroying the object kills the float. Main thread only.
//
//     auto& bob = arrow.AddComponent<ObjectFloat>();   // the defaults: 60 units, 1.5 s each way

#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"
#include "engine/tween/SequenceHandle.h"

#include <memory>
#include <optional>

namespace Ruvadi::Engine
{
class RandomSource;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls
{

class ObjectFloat final : public Engine::Component
{
public:
    float floatAmount = 60.0f;
    float minDuration = 1.5f;
    float maxDuration = 1.5f;

    // The source of the durations; null (the default) is the runtime's own. The source must outlive the component.
    void SetRandom(Engine::RandomSource* random) { m_random = random; }

    // The local move one stroke makes for a world rotation, or none when the rotation is not one of the four.
    [[nodiscard]] static std::optional<Engine::Vector3> FloatOffset(Engine::Quaternion rotation, float amount);

    [[nodiscard]] const Engine::SequenceHandle& Sequence() const { return _seq; }
    [[nodiscard]] float FloatDuration() const { return _floatDuration; }

    [[nodiscard]] std::shared_ptr<Component> Clone() const override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    Engine::SequenceHandle _seq;
    float _floatDuration = 0.0f;
    Engine::RandomSource* m_random = nullptr;
};

} // namespace Ruvadi::UI::Controls
