/*
 * Moves a sprite ring by frame time: a start event stores the ring's radii and times, Update turns
 * the elapsed time into size, rotation and colour, and a tap or the end of the time goes through
 * EndRing, which sends the finish event. The component listens to that same event, so the hiding
 * is done by ClearRing and not by EndRing. Configure has to run first, since it makes the
 * subscriptions, the click listener and the scaling helper.
 */
#include "activities/incident/minigame/DrawScalingImage.h"

#include "activities/incident/minigame/ImageSizeHelper.h"
#include "activities/incident/minigame/RingMatchEvents.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::Activities::Incident
{

namespace
{

// Two colours closer than this (sum of squared channel differences) count as one.
constexpr float kSameColor = 9.99999944e-11f;

Engine::Color Blend(Engine::Color from, Engine::Color to, float share)
{
    // A share outside 0 to 1 gives one of the two end colours, so no channel is extrapolated.
    const float t = std::clamp(share, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

} // namespace

void DrawScalingImage::Configure(Engine::Sprite* sprite, Engine::Button* playerInput, Engine::Color initialColor,
                                 Engine::Color dynamicColor, float targetRadius)
{
    _image = Engine::MakeWeakRef(Owner().GetComponent<Engine::Image>());
    _rectTransform = Engine::MakeWeakRef(Owner().GetComponent<Engine::RectTransform>());
    if (Engine::Image* image = _image.Get())
        image->SetSprite(sprite);
    // Disposing the list first keeps a second Configure from handling each event twice.
    _chList.Dispose();
    _chList.Move(Core::StaticCh<EvtStartRingMovement>::Subscribe([this](const EvtStartRingMovement& evt)
                                                                 { StartMoveRing(evt); }));
    _chList.Move(
        Core::StaticCh<EvtFinishRingMovement>::Subscribe([this](const EvtFinishRingMovement& evt) { ClearRing(evt); }));
    _initalColor = initialColor;
    _endColor = dynamicColor;
    _targetRadius = targetRadius;
    const float dr = initialColor.r - dynamicColor.r;
    const float dg = initialColor.g - dynamicColor.g;
    const float db = initialColor.b - dynamicColor.b;
    const float da = initialColor.a - dynamicColor.a;
    // A difference of 0.5 in red alone gives 0.25, far above the threshold. When the colours count
    // as one, the image is coloured once below and ShowRadiusAt leaves it alone.
    _useDynamicColor = dr * dr + dg * dg + db * db + da * da >= kSameColor;
    if (!_useDynamicColor)
        if (Engine::Image* image = _image.Get())
            (void)image->SetColor(_initalColor);
    // The listener id belongs to the old button, so it must be removed before m_playerInput is
    // replaced; id 0 means no listener.
    if (Engine::Button* old = m_playerInput.Get(); old != nullptr && m_clickListener != 0)
        old->OnClick().RemoveListener(m_clickListener);
    m_playerInput = Engine::MakeWeakRef(playerInput);
    m_clickListener = playerInput != nullptr ? playerInput->OnClick().AddListener([this] { SubmitPlayerInput(); }) : 0;
    _helper.emplace(_referenceResolution);
}

void DrawScalingImage::StartMoveRing(const EvtStartRingMovement& evt)
{
    // A ring still moving is dropped: it sends no end and is not scored.
    _startRadius = evt.RingData.StartRadius;
    _endRadius = evt.RingData.EndRadius;
    _duration = evt.RingData.MaxMovementDuration;
    _rotationDuration = evt.RingData.RingRotationDuration;
    _clockwise = evt.RingData.Clockwise;
    m_elapsed = 0.0;
    m_radius = _startRadius;
    m_moving = true;
    if (Engine::RectTransform* rect = _rectTransform.Get(); rect != nullptr && _helper)
    {
        // The centre is set once for each ring; later frames change only size, turn and colour.
        ImageSizeHelper::PlaceAtScreenPoint(*rect, _helper->GetFixedScreenPoint(evt.Origin));
        Owner().GetTransform().LocalRotation = Engine::Quaternion::Identity();
    }
    Owner().SetActive(true);
    // Applies the start size at once, so that the reactivated object does not show the previous
    // ring's last size until the next Update.
    ShowRadiusAt(0.0);
}

void DrawScalingImage::Update()
{
    if (!m_moving)
        return;
    const auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // none: no frame time, the ring stands still
    m_elapsed += runtime != nullptr ? runtime->DeltaSeconds() : 0.0;
    // A long frame may overshoot the duration, so the end radius is sent itself and not a computed
    // one.
    if (m_elapsed >= _duration)
    {
        EndRing(_endRadius);
        return;
    }
    ShowRadiusAt(m_elapsed);
}

void DrawScalingImage::ShowRadiusAt(double elapsed)
{
    // A duration of 0 counts as complete, which avoids the division. With start 200, end 40 and 2
    // seconds, 0.5 seconds gives share 0.25 and radius 160.
    const double share = _duration > 0.0f ? std::clamp(elapsed / _duration, 0.0, 1.0) : 1.0;
    m_radius = _startRadius + (_endRadius - _startRadius) * static_cast<float>(share);
    if (Engine::RectTransform* rect = _rectTransform.Get(); rect != nullptr && _helper)
    {
        const float diameter = _helper->GetFixedPixelValueFromWidth(2.0f * m_radius);
        (void)rect->SetSizeDelta({diameter, diameter});
        if (_rotationDuration > 0.0f)
        {
            // Only the fraction of a turn is kept: 2.5 seconds at 2 seconds a turn is 1.25 turns,
            // so 90 degrees, or -90 clockwise.
            const double turns = std::fmod(elapsed / _rotationDuration, 1.0);
            const float degrees = static_cast<float>(turns * 360.0) * (_clockwise ? -1.0f : 1.0f);
            Owner().GetTransform().LocalRotation = Engine::Quaternion::Euler({0.0f, 0.0f, degrees});
        }
    }
    if (_useDynamicColor)
        if (Engine::Image* image = _image.Get())
            (void)image->SetColor(ColorAt(m_radius));
}

Engine::Color DrawScalingImage::ColorAt(float radius) const
{
    // With start 200 and target 100, radius 150 is halfway to the end colour, 100 is the end
    // colour itself and 50 is halfway back to the initial one.
    if (radius > _targetRadius)
    {
        const float span = _startRadius - _targetRadius;
        return Blend(_initalColor, _endColor, span != 0.0f ? (_startRadius - radius) / span : 1.0f);
    }
    return Blend(_endColor, _initalColor, _targetRadius != 0.0f ? (_targetRadius - radius) / _targetRadius : 0.0f);
}

void DrawScalingImage::SubmitPlayerInput()
{
    if (m_moving)
        EndRing(m_radius);
}

void DrawScalingImage::EndRing(float radius)
{
    // Cleared before the send, so that a listener asking for CurrentRadius finds no moving ring
    // and a further tap cannot end this one twice.
    m_moving = false;
    m_radius = radius;
    Core::StaticCh<EvtFinishRingMovement>::Send({radius});
}

void DrawScalingImage::ClearRing(const EvtFinishRingMovement& /*evt*/)
{
    m_moving = false;
    Owner().SetActive(false);
}

std::optional<float> DrawScalingImage::CurrentRadius() const
{
    return m_moving ? std::optional<float>(m_radius) : std::nullopt;
}

// The click listener and both subscriptions hold a raw this, so they have to be released before
// the component is gone.
void DrawScalingImage::OnDestroy()
{
    m_moving = false;
    if (Engine::Button* button = m_playerInput.Get(); button != nullptr && m_clickListener != 0)
        button->OnClick().RemoveListener(m_clickListener);
    m_clickListener = 0;
    _chList.Dispose();
}

} // namespace Ruvadi::Activities::Incident
