#pragma once
// Slants the characters of a text, like a cheap italic for faces that have none: every visible character's quad
// leans right by ShearAmount percent of its height for a positive amount (left for a negative one), each edge
// moving by that share of its distance from the character's baseline, so the baseline stays put. An amount within
// 0.1 of 1 is taken as no slant at all and leaves the text untouched. It rewrites the text's quads each time the
// text builds them (the text's change notification), on the text of its own object unless another is set.
// Main thread only.
//
//     auto& shear = label.AddComponent<ShearTextEffect>();
//     shear.ShearAmount = 12.0f;   // set before the component is enabled; read when it is

#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <cstdint>
#include <memory>

namespace Ruvadi::Engine
{
class Text;
class VertexHelper;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls
{

class ShearTextEffect final : public Engine::Component
{
public:
    float ShearAmount = 1.0f;
    // The text to slant; null (the default) is the text on this component's object, found when it is enabled.
    Engine::Text* _text = nullptr;

    // Whether an amount slants at all.
    [[nodiscard]] static bool Shears(float amount);
    // Whether the effect is listening to a text now.
    [[nodiscard]] bool IsListening() const;

    [[nodiscard]] std::shared_ptr<Component> Clone() const override;

protected:
    void OnEnable() override;
    void OnDisable() override { StopListening(); }
    void OnDestroy() override { StopListening(); }

private:
    void StopListening();
    void Slant(const Engine::Text& text, Engine::VertexHelper& mesh) const;

    Engine::WeakRef<Engine::Text> m_listening;
    std::uint64_t m_listener = 0;
};

} // namespace Ruvadi::UI::Controls
