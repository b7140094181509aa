/*
 * Turns a requested velocity and heading into clip weights, a smoothed model yaw and a look-at
 * point. Init starts the movement and turn clips and seeds the headings; the two On...Changed
 * methods then store destinations, which Update approaches a little per frame. Within Update the
 * speed is smoothed first, LocomotionBlend weighs the clips from it, and Heading advances the yaw
 * and the rotation blend that the next frame's LocomotionBlend reads. LateUpdate writes the yaw to
 * the model. Sample 0 of both sets must be the resting one, because the turn clips share out the
 * weight of movement sample 0.
 */
#include "animation/playback/AnimatedNavigation.h"

#include "animation/playback/LookAt.h"
#include "animation/playback/SimpleAnimationComponent.h"
#include "core/LogGroup.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Ruvadi::Animation::Playback
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& log = Core::LogGroup::Create("animation.animated_navigation", Core::LogLevel::Error);
    return log;
}

constexpr float kDegreesPerRadian = 57.295779513f;
constexpr float kRadiansPerDegree = 0.0174532925f;

float Wrap(float angle)
{
    // For -30 the floor is -1, which gives 330. The clamp holds rounding inside the range, so a
    // result of exactly 360 remains possible.
    return std::clamp(angle - std::floor(angle / 360.0f) * 360.0f, 0.0f, 360.0f);
}

// The signed angle from a to b, in -180..180.
float Delta(float a, float b)
{
    // The short way round is taken: from 350 to 10 the wrapped difference is 20, from 10 to 350 it
    // is 340 and becomes -20.
    const float d = Wrap(b - a);
    return d > 180.0f ? d - 360.0f : d;
}

float Smooth(float deltaTime, float smoothness)
{
    // The share of the remaining gap to close this frame: 0.02 s with a smoothness of 0.2 gives
    // 0.1. A smoothness of 0 closes the gap at once, and the tiny lower bound keeps 0 / 0 from
    // arising when deltaTime is 0 as well.
    return std::clamp(deltaTime / std::max(smoothness, std::numeric_limits<float>::denorm_min()), 0.0f, 1.0f);
}

float Length(Engine::Vector2 v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

float Dot(Engine::Vector2 a, Engine::Vector2 b)
{
    return a.x * b.x + a.y * b.y;
}

// The signed angle between two directions in degrees; 0 when either is (nearly) zero.
float SignedAngle(Engine::Vector2 x, Engine::Vector2 y)
{
    const float lengths = Length(x) * Length(y);
    if (lengths < 1e-15f)
        return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos gives no number. The sign then
    // comes from the cross product: from (0, 1) to (1, 0) it is -1, so the angle is -90.
    const float angle = std::acos(std::clamp(Dot(x, y) / lengths, -1.0f, 1.0f)) * kDegreesPerRadian;
    return x.x * y.y - x.y * y.x < 0.0f ? -angle : angle;
}

} // namespace

// Each sample starts at 1 and is cut down by its strongest rival: against sample j it keeps 1 at
// its own threshold and falls to 0 at j's. With samples (0, 0) and (0, 0.3) and a velocity of (0,
// 0.15), the mean length is 0.15; for the first sample a is (1, 0) and b is (2, 0), so it keeps 1
// - 2 / 4 = 0.5, and so does the second.
std::vector<float> AnimatedNavigation::MovementWeights(const std::vector<BlendValues>& samples,
                                                       Engine::Vector2 velocity, float facingDirectionInf)
{
    std::vector<float> weights(samples.size(), 1.0f);
    const float speed = Length(velocity);
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        const Engine::Vector2 pi = samples[i].Threshold;
        const float lengthI = Length(pi);
        for (std::size_t j = 0; j < samples.size(); ++j)
        {
            if (j == i)
                continue;
            const Engine::Vector2 pj = samples[j].Threshold;
            const float lengthJ = Length(pj);
            const float mean = (lengthI + lengthJ) / 2.0f;
            // Two samples at one place (or both standing) bound nothing between them.
            if (!(mean > 0.0f))
                continue;
            // Speeds are taken relative to the pair's mean length, angles in degrees times
            // facingDirectionInf, so a larger factor lets direction outweigh speed. If either
            // sample is standing, b has no angle and the pair is judged by speed alone.
            const Engine::Vector2 a{(speed - lengthI) / mean, facingDirectionInf * SignedAngle(pi, velocity)};
            const Engine::Vector2 b{(lengthJ - lengthI) / mean, facingDirectionInf * SignedAngle(pi, pj)};
            const float bb = Dot(b, b);
            if (!(bb > 0.0f))
                continue;
            weights[i] = std::min(weights[i], std::clamp(1.0f - Dot(a, b) / bb, 0.0f, 1.0f));
        }
    }
    return weights;
}

std::vector<float> AnimatedNavigation::RotationWeights(const std::vector<BlendValues1D>& samples, float rotationBlend,
                                                       float minimumSpeedThreshold)
{
    std::vector<float> weights(samples.size(), 0.0f);
    if (samples.empty())
        return weights;
    // Close to no rotation the first sample takes everything, whatever its threshold says, so it
    // has to be the one without a turn.
    if (std::abs(rotationBlend) < minimumSpeedThreshold)
    {
        weights[0] = 1.0f;
        return weights;
    }
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        float weight = 1.0f;
        for (std::size_t j = 0; j < samples.size(); ++j)
        {
            const float span = samples[j].Threshold - samples[i].Threshold;
            if (j == i || span == 0.0f)
                continue;
            // With thresholds 0, -90 and 90 and a blend of 45, the samples get 0.5, 0 and 0.5.
            // Beyond the outermost threshold the clamp leaves that sample at 1, so a blend of 120
            // still plays the 90 sample fully.
            weight = std::min(weight, std::clamp(1.0f - (rotationBlend - samples[i].Threshold) / span, 0.0f, 1.0f));
        }
        weights[i] = weight;
    }
    return weights;
}

AnimatedNavigation::BlendTotal AnimatedNavigation::TotalOf(std::vector<float>& weights)
{
    float total = 0.0f;
    for (const float weight : weights)
        total += weight;
    // An empty set returns a total of 0, so a caller has to rule that case out before dividing.
    if (total > 0.0f || weights.empty())
        return {total, false};
    // Samples that leave the value uncovered weigh nothing together: the first sample takes it all rather than every
    // weight becoming a division by zero.
    std::fill(weights.begin(), weights.end(), 0.0f);
    weights[0] = 1.0f;
    return {1.0f, true};
}

void AnimatedNavigation::Init()
{
    if (TargetObject == nullptr)
        return;
    Engine::GameObject& target = *TargetObject;
    auto* component = target.GetComponent<SimpleAnimationComponent>();
    if (component == nullptr)
        component = &target.AddComponent<SimpleAnimationComponent>();
    if (target.GetComponent<LookAt>() == nullptr)
        target.AddComponent<LookAt>();
    _currentData.animComponent = component;
    component->Init();
    // The yaw is written by LateUpdate, so the clips' root motion must not move the model as well.
    if (Engine::Animator* animator = component->GetAnimator())
        animator->ApplyRootMotion = false;

    std::vector<ClipPtr> movementClips;
    for (const auto& sample : _movementBlendValues)
        movementClips.push_back(sample.Animation);
    PlaySet(movementClips, _currentData.avatarLocomotionClipData, _currentData.locomotionClips);
    _currentData.movementWeights.assign(_movementBlendValues.size(), 0.0f);

    // All three headings start at the owner's yaw, so no turn begins until another heading is
    // requested.
    _currentData.currentRotation = Owner().GetTransform().Rotation().EulerAngles().y;
    _currentData.prevRotation = _currentData.currentRotation;
    _currentData.destRotation = _currentData.currentRotation;

    std::vector<ClipPtr> turnClips;
    for (const auto& sample : _rotationBlendValues)
        turnClips.push_back(sample.Animation);
    PlaySet(turnClips, _currentData.avatarRotationClipData, _currentData.rotationClips);
    _currentData.rotationWeights.assign(_rotationBlendValues.size(), 0.0f);

    // Every play clears the listeners of the layer's instances, so the loops are subscribed once all are played:
    // each clip then loops, not only the last one played.
    for (const ClipDataPtr& instance : _currentData.avatarLocomotionClipData)
        Loop(instance);
    for (const ClipDataPtr& instance : _currentData.avatarRotationClipData)
        Loop(instance);

    _lookAt = target.GetComponent<LookAt>();
    _initialized = true;
    Animation::AnimatedNavigation::Init();
}

// Keeps instances and requests parallel to the clips: a clip that did not start leaves a null
// entry, so index k still means sample k when LocomotionBlend hands out the weights.
void AnimatedNavigation::PlaySet(const std::vector<ClipPtr>& clips, std::vector<ClipDataPtr>& instances,
                                 std::vector<ClipsToPlay>& requests)
{
    instances.clear();
    requests.clear();
    for (const ClipPtr& clip : clips)
    {
        requests.push_back(ClipsToPlay{{clip, PlayAnimationData{}}});
        const PlayedClips played = _currentData.animComponent->PlayAnimationClips(
            requests.back(), 0.0f, SimpleAnimationComponentLayer::Default);
        const auto found = played.find(clip);
        ClipDataPtr instance = found != played.end() ? found->second : nullptr;
        if (instance != nullptr)
            instance->ClipPlayable().SetApplyPlayableIK(true);
        else
        {
            Log().Error("{0}: clip {1} did not start", Owner().Name(),
                        clip != nullptr ? clip->Name() : std::string("(none)"));
        }
        instances.push_back(std::move(instance));
    }
}

void AnimatedNavigation::Loop(const ClipDataPtr& instance)
{
    if (instance == nullptr)
        return;
    // Restarts the clip from its end, with the inverse-kinematics pass the head look needs.
    instance->Events.OnAnimationEnd = [weak = std::weak_ptr<AnimationClipData>(instance)]
    {
        // The listener is stored inside the instance it restarts; a shared pointer captured here
        // would form a cycle and keep the instance alive for good.
        if (const auto held = weak.lock())
        {
            held->SetTime(0.0f);
            // SetTime replaces the clip node with a fresh one, so the flag has to be set again
            // after it.
            held->ClipPlayable().SetApplyPlayableIK(true);
        }
    };
}

void AnimatedNavigation::OnMovementChanged(Engine::Vector3 velocity)
{
    Animation::AnimatedNavigation::OnMovementChanged(velocity);
    _currentData.destLocomotionspeed = DestinationLocomotionSpeed();
}

void AnimatedNavigation::OnRotationChanged(float rotation)
{
    // A heading that is not a number would reach currentRotation through Heading's addition and
    // never leave it, so the last valid one is kept.
    if (!std::isfinite(rotation))
    {
        Log().Error("{0}: heading {1} refused, it stays {2}", Owner().Name(), rotation, _currentData.destRotation);
        return;
    }
    Animation::AnimatedNavigation::OnRotationChanged(rotation);
    _currentData.destRotation = rotation;
}

bool AnimatedNavigation::IsMoving(Engine::Vector2 speed) const
{
    return Length(speed) > _minimumSpeedThreshold;
}

void AnimatedNavigation::Update()
{
    if (!_initialized)
        return;
    const float deltaTime = GetRuntime().DeltaTime();
    const float t = Smooth(deltaTime, _movementSmoothness);
    NavigationData& data = _currentData;
    data.currentLocomotionspeed.x += (data.destLocomotionspeed.x - data.currentLocomotionspeed.x) * t;
    data.currentLocomotionspeed.y += (data.destLocomotionspeed.y - data.currentLocomotionspeed.y) * t;
    LocomotionBlend();
    Heading(deltaTime);
}

void AnimatedNavigation::LocomotionBlend()
{
    NavigationData& data = _currentData;
    // On the step from standing to moving the movement clips restart together, so a walk begins at
    // its first frame and the blended clips start in step.
    if (!IsMoving(data.prevLocomotionspeed) && IsMoving(data.currentLocomotionspeed))
        for (const ClipDataPtr& instance : data.avatarLocomotionClipData)
            if (instance != nullptr)
            {
                instance->SetTime(0.0f);
                instance->ClipPlayable().SetApplyPlayableIK(true);
            }

    data.movementWeights = MovementWeights(_movementBlendValues, data.currentLocomotionspeed, _facingDirectionInf);
    const BlendTotal movement = TotalOf(data.movementWeights);
    const float total = movement.Total;
    if (movement.FirstTakesAll && !m_loggedEmptyBlend)
    {
        Log().Error("{0}: no movement sample covers the velocity ({1}, {2}); the first sample takes the whole weight",
                    Owner().Name(), data.currentLocomotionspeed.x, data.currentLocomotionspeed.y);
        m_loggedEmptyBlend = true;
    }

    std::vector<float> turns = RotationWeights(_rotationBlendValues, data.rotationBlend, _minimumSpeedThreshold);
    const float rotTotal = TotalOf(turns).Total;
    // The turn clips divide up the normalised weight of movement sample 0. With movement weights
    // 0.5 and 0.5 and turn weights 0.5, 0 and 0.5, the turn clips get 0.25, 0 and 0.25 and the
    // walk gets 0.5, which adds up to 1.
    const float standingShare = data.movementWeights.empty() ? 0.0f : data.movementWeights[0] / total;
    data.rotationWeights.assign(turns.size(), 0.0f);
    for (std::size_t k = 0; k < turns.size(); ++k)
    {
        data.rotationWeights[k] = turns[k] / rotTotal * standingShare;
        if (k < data.avatarRotationClipData.size() && data.avatarRotationClipData[k] != nullptr)
            data.avatarRotationClipData[k]->SetWeight(data.rotationWeights[k]);
    }
    // Starts at 1 because sample 0 has its share played by the turn clips above; its entry in
    // movementWeights stays undivided.
    for (std::size_t i = 1; i < data.movementWeights.size(); ++i)
    {
        data.movementWeights[i] /= total;
        if (i < data.avatarLocomotionClipData.size() && data.avatarLocomotionClipData[i] != nullptr)
            data.avatarLocomotionClipData[i]->SetWeight(data.movementWeights[i]);
    }
    // Must come after the restart test above, which compares the previous frame's speed with this
    // one's.
    data.prevLocomotionspeed = data.currentLocomotionspeed;
}

void AnimatedNavigation::Heading(float deltaTime)
{
    NavigationData& data = _currentData;
    const float gap = std::abs(Delta(data.currentRotation, data.destRotation));
    bool turn = false;
    // Two limits keep a standing turn from flickering: it starts above ViewMaxAngle, 45 by
    // default, and runs on until the gap is below kTurnEndGap, 5. A moving character turns for any
    // gap.
    if (!data.isRotating && gap > ViewMaxAngle)
        data.isRotating = true;
    if (data.isRotating)
    {
        if (gap >= kTurnEndGap)
            turn = true;
        else
        {
            data.isRotating = false;
            // The next turn measures the angle it has done from here.
            data.prevRotation = data.currentRotation;
            data.rotationBlend = 0.0f;
        }
    }
    if (!turn)
        turn = IsMoving(data.currentLocomotionspeed);
    if (turn)
    {
        const float done = Delta(data.prevRotation, data.currentRotation);
        const float left = Delta(data.currentRotation, data.destRotation);
        // The blend grows with the angle turned in a turn's first half and shrinks with the angle left in its
        // second half.
        const bool firstHalf = std::abs(Delta(data.destRotation, data.currentRotation)) >=
                               std::abs(Delta(data.destRotation, data.prevRotation)) / 2.0f;
        // For a turn from 0 to 90 the blend is 60 at a yaw of 30, peaks near 90 halfway, and is
        // back to 40 at a yaw of 70, where 20 are left.
        data.rotationBlend = 2.0f * (firstHalf ? done : left);
        // The yaw is not wrapped here: from 350 towards 10 it climbs towards 370. That does no
        // harm to the comparisons, since they go through Delta.
        data.currentRotation += left * Smooth(deltaTime, _rotationSmoothness);
    }
    if (_lookAt != nullptr)
    {
        const Engine::Vector3 position = Owner().GetTransform().Position();
        const float yaw = data.destRotation * kRadiansPerDegree;
        // Yaw 0 looks along +z and yaw 90 along +x. The requested heading is used, not the
        // smoothed one, so the look-at point leads the body, even for a gap too small to start a
        // standing turn.
        _lookAt->SetLookAt({position.x + std::sin(yaw) * kLookAhead, position.z + std::cos(yaw) * kLookAhead},
                           kLookAtWeight, kLookAtHeadWeight);
    }
}

void AnimatedNavigation::LateUpdate()
{
    if (!_initialized || TargetObject == nullptr)
        return;
    // Pitch and roll are set to 0, so the model stays upright whatever its tilt was before.
    TargetObject->GetTransform().SetRotation(Engine::Quaternion::Euler({0.0f, _currentData.currentRotation, 0.0f}));
}

} // namespace Ruvadi::Animation::Playback
