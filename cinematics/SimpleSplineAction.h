#pragma once
// Moves its actor along a smooth path through authored keyframes and turns it on the way. The path is a chain of
// cubic Hermite segments with Catmull-Rom tangents; the segment being walked is sampled into POINTS_PER_SEGMENT
// points and walked by distance, so the speed along the path is what the mode asks: a constant speed, the whole
// path in a duration, or accelerate, cruise and brake to an end speed. The rotation follows the keyframes (linear
// or cosine blend, or an accelerating turn) or faces a target actor. Main thread only.
//
//     auto& walk = actionObject.AddComponent<SimpleSplineAction>();
//     walk._kf.resize(2);
//     walk._kf[1]._pos = {10, 0, 0};
//     walk._mode = SimpleSplineAction::MoveMode::Speed;
//     walk._speed = FloatValue{5.0f};
//
// The playback's keyframes are the instance's copy: syncing the first one to where the actor stands changes
// nothing authored, so every playback of the cutscene starts from the path as it was written.

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"
#include "cinematics/FloatValue.h"
#include "cinematics/LinearMover.h"
#include "cinematics/Target.h"
#include "core/xfer/QuatEuler.h"
#include "engine/Vector3.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics
{

class SimpleSplineAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "SimpleSplineAction";
    static constexpr int POINTS_PER_SEGMENT = 17;

    enum class MoveMode
    {
        Speed = 0,
        Duration = 1,
        EaseInOut = 2,
    };
    enum class RotationMode
    {
        None = 0,
        Linear = 1,
        Cosine = 2,
        EaseInOut = 3,
        LookAtTarget = 4,
    };
    enum class LookAtMode
    {
        Snap = 0,
        StaticLerpFactor = 1,
        LinearFactor = 2,
    };

    struct Keyframe
    {
        Engine::Vector3 _pos;
        Core::Xfer::QuatEuler _rot;
        // The length of the curve segment that ends here; 0 for the first keyframe.
        float _distance = 0.0f;
        // The whole frame the path started at for the first keyframe of a synced path, -1 for the others.
        std::int32_t _startAtFrame = -1;
    };

    // "cinematics.action.simple_spline", from Error.
    [[nodiscard]] static Core::LogGroup& Log();

    // The curve length of every segment (into its end keyframe's _distance) and of the whole path.
    static float UpdateDistances(std::span<Keyframe> keyframes, bool useStartEndPos, Engine::Vector3 startPos,
                                 Engine::Vector3 endPos);
    // The Catmull-Rom tangent at keyframe n; the ends mirror their neighbour, or use the start and end points.
    [[nodiscard]] static Engine::Vector3 GetT(std::span<const Keyframe> keyframes, int n, bool useStartEndPos,
                                              Engine::Vector3 startPos, Engine::Vector3 endPos);
    // The frame at which the EaseInOut profile must start braking over a path of totalDistance that starts at
    // startFrame, simulated at 30 steps a second; -1 when the profile cannot be run.
    [[nodiscard]] float CalcBrakeFrame(float startFrame, float totalDistance) const;

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    std::vector<Keyframe> _kf;
    bool _useStartEndPos = false;
    Engine::Vector3 _startPos;
    Engine::Vector3 _endPos;
    bool _syncFirstKeyframe = true;
    MoveMode _mode = MoveMode::Speed;
    FloatValue _speed{1.0f};
    std::int32_t _duration = 30;
    float _startSpeed = 0.0f;
    float _accelDecel = 0.0f;
    float _maxSpeed = 1.0f;
    float _endSpeed = 0.0f;
    RotationMode _rotationMode = RotationMode::None;
    float _rotAccelDecel = 90.0f;
    float _rotMaxSpeed = 90.0f;
    Target _lookAtTarget;
    LookAtMode _lookAtMode = LookAtMode::Snap;
    float _lookRotFactor = 0.1f;

    class Instance;
};

class SimpleSplineAction::Instance final : public AbstractActionInstance
{
public:
    explicit Instance(const SimpleSplineAction& action);

    // The base's, then the look-at target.
    void Fixup(IPlaybackContext& context) override;

    // The playback's keyframes (the authored ones, the first synced to the actor on the first step).
    [[nodiscard]] std::span<const Keyframe> RuntimeKeyframes() const { return _runtimeKf; }
    [[nodiscard]] float TotalDistance() const { return _totalDistance; }
    [[nodiscard]] float CurrentSpeed() const { return _curSpeed; }
    [[nodiscard]] float BrakeFrame() const { return _brakeFrame; }
    [[nodiscard]] int CurrentSegment() const { return _curPos; }
    // The mover's fraction of the current segment; 0 before the first step.
    [[nodiscard]] float SegmentRelTime() const { return _mover ? _mover->RelTime() : 0.0f; }

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;

private:
    // Samples the curve of the segment that starts at keyframe segment into the mover.
    void FillSegment(int segment);
    // The distance left to the last keyframe along the sampled path.
    [[nodiscard]] float RemainingDistance() const;
    // This step's distance along the path, by the mode (the EaseInOut profile's speed changes here).
    [[nodiscard]] float StepDistance(float dt, float frame);
    // Walks the sampled path, segment after segment, until the distance is used up or the last keyframe reached.
    void Walk(float distance, float frame);
    // How close to the end a profile that came to rest is taken the rest of the way.
    [[nodiscard]] float SnapDistance(float dt) const;
    [[nodiscard]] Engine::Quaternion StepRotation(const IAttributeList& dest, float dt);

    const SimpleSplineAction& m_action;
    std::vector<Keyframe> _runtimeKf;
    float _totalDistance = 0.0f;
    std::optional<LinearMover> _mover;
    int _curPos = 0;
    float _prevFrame = 0.0f;
    float _curSpeed = 0.0f;
    float _brakeFrame = -1.0f;
    Engine::Vector3 _curRot;
    Engine::Vector3 _curRotSpeed;
    std::optional<Target::Instance> _lookAtTarget;
};

} // namespace Ruvadi::Cinematics
