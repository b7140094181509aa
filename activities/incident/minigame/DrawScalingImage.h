#pragma once
// The sprite ring the player times: on a ring's start it is placed at the ring centre, shown, and its radius runs
// linearly from the ring's start to its end radius over the ring's movement time (its diameter on screen is twice
// the radius, scaled by the screen width); it turns a full turn every RingRotationDuration seconds (clockwise: by
// -360 degrees), and with two different colours it blends from the initial colour towards the target colour as it
// nears the target ring and back inside it. A tap ends the ring at its radius now, the end of the movement at the
// end radius. A ring that starts while the previous one still moves drops the previous one without an end (it is
// not scored). Any ring's end hides it. Main thread only.
//
//     image.Configure(sprite, tapButton, initialColour, targetColour, targetRadius);

#include "activities/incident/minigame/IRingMatchMovingRing.h"
#include "core/ChList.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "ui/framework/controls/UIScalingHelper.h"

#include <cstdint>
#include <optional>

namespace Ruvadi::Engine
{
class Button;
class Image;
class RectTransform;
class Sprite;
} // namespace Ruvadi::Engine

namespace Ruvadi::Activities::Incident
{

class DrawScalingImage final : public Engine::Component, public IRingMatchMovingRing
{
public:
    Engine::Vector2 _referenceResolution{1125.0f, 2436.0f};

    void Configure(Engine::Sprite* sprite, Engine::Button* playerInput, Engine::Color initialColor,
                   Engine::Color dynamicColor, float targetRadius);

    void StartMoveRing(const EvtStartRingMovement& evt) override;
    void ClearRing(const EvtFinishRingMovement& evt) override;
    void SubmitPlayerInput() override;
    [[nodiscard]] std::optional<float> CurrentRadius() const override;

    [[nodiscard]] bool UsesDynamicColor() const { return _useDynamicColor; }
    // The colour of a radius (template units) on the way from the start radius in to the target and inside it.
    [[nodiscard]] Engine::Color ColorAt(float radius) const;

    void Update() override;
    void OnDestroy() override;

private:
    void EndRing(float radius);
    // Sizes, turns and colours the ring for the time since its start.
    void ShowRadiusAt(double elapsed);

    float _startRadius = 0.0f;
    float _endRadius = 0.0f;
    float _duration = 0.0f;
    float _rotationDuration = 0.0f;
    bool _clockwise = true;
    float _targetRadius = 0.0f;
    Engine::Color _initalColor = Engine::Color::White();
    Engine::Color _endColor = Engine::Color::White();
    bool _useDynamicColor = false;
    Engine::WeakRef<Engine::Image> _image;
    Engine::WeakRef<Engine::RectTransform> _rectTransform;
    std::optional<UI::Framework::UIScalingHelper> _helper;
    Core::ChList _chList;
    Engine::WeakRef<Engine::Button> m_playerInput;
    std::uint64_t m_clickListener = 0;
    bool m_moving = false;
    double m_elapsed = 0.0; // seconds since the ring started
    float m_radius = 0.0f;  // template units
};

} // namespace Ruvadi::Activities::Incident
