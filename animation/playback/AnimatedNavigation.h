#pragma once
// Animated navigation of a walking character: it blends the model's movement clips by the character's smoothed
// local velocity (polar gradient band interpolation over the movement samples), blends its turn clips by how fast
// the heading changes, turns the model smoothly towards the requested heading (turning on the spot only for a gap
// above ViewMaxAngle) and points the head 10 units ahead in the requested heading. The movement sample 0 (standing)
// is played by the turn set. Sits on the character's root; the model is its TargetObject. Main thread only.
//
//     auto& navigation = root.AddComponent<AnimatedNavigation>();
//     navigation._movementBlendValues = {{{0, 0}, idle}, {{0, 0.3f}, walk}};
//     navigation._rotationBlendValues = {{0, idle}, {-90, turnLeft}, {90, turnRight}};
//     navigation.TargetObject = &model;
//     navigation.Init();
//     navigation.OnMovementChanged(velocity);   // world units per second
//     navigation.OnRotationChanged(yawDegrees);

#include "animation/api/AnimatedNavigation.h"
#include "animation/playback/AnimationClipData.h"
#include "animation/playback/AnimationLayerData.h"
#include "engine/Vector2.h"

#include <memory>
#include <vector>

namespace Ruvadi::Animation::Playback
{

class LookAt;
class SimpleAnimationComponent;

class AnimatedNavigation final : public Animation::AnimatedNavigation
{
public:
    struct BlendValues
    {
        Engine::Vector2 Threshold; // the sample's local velocity: x sideways, y forward
        ClipPtr Animation;
    };
    struct BlendValues1D
    {
        float Threshold = 0.0f; // the sample's rotation blend value
        ClipPtr Animation;
    };
    struct NavigationData
    {
        Engine::Vector2 prevLocomotionspeed;
        Engine::Vector2 currentLocomotionspeed;
        Engine::Vector2 destLocomotionspeed;
        float destRotation = 0.0f;    // yaw, degrees
        float currentRotation = 0.0f; // yaw, degrees
        bool isRotating = false;
        float prevRotation = 0.0f; // yaw where the last turn started
        float rotationBlend = 0.0f;
        std::vector<ClipDataPtr> avatarLocomotionClipData;
        std::vector<float> movementWeights;
        std::vector<ClipDataPtr> avatarRotationClipData;
        std::vector<float> rotationWeights;
        SimpleAnimationComponent* animComponent = nullptr; // a component of the target
        std::vector<ClipsToPlay> locomotionClips;
        std::vector<ClipsToPlay> rotationClips;
    };

    // The heading gap within which a turn on the spot ends.
    static constexpr float kTurnEndGap = 5.0f; // degrees
    // How far ahead the head looks, and with what weights.
    static constexpr float kLookAhead = 10.0f;
    static constexpr float kLookAtWeight = 0.8f;
    static constexpr float kLookAtHeadWeight = 0.9f;

    // Authored with the model.
    std::vector<BlendValues> _movementBlendValues;
    float _movementSmoothness = 0.2f; // seconds
    float _rotationSmoothness = 0.2f; // seconds
    float _facingDirectionInf = 2.0f;
    float ViewMaxAngle = 45.0f; // degrees
    std::vector<BlendValues1D> _rotationBlendValues;

    // With a target: plays every movement and turn clip on the target's animation component (added when missing),
    // looped and with the inverse-kinematics pass on, and finds or adds the target's LookAt.
    void Init() override;
    void OnMovementChanged(Engine::Vector3 velocity) override;
    void OnRotationChanged(float rotation) override;

    [[nodiscard]] const NavigationData& CurrentData() const { return _currentData; }
    [[nodiscard]] bool Initialized() const { return _initialized; }
    [[nodiscard]] LookAt* GetLookAt() const { return _lookAt; }

    // The movement weights for a velocity over the samples (before the division by their sum), and the turn weights
    // for a rotation blend; exposed for the blend's tests.
    [[nodiscard]] static std::vector<float> MovementWeights(const std::vector<BlendValues>& samples,
                                                            Engine::Vector2 velocity, float facingDirectionInf);
    [[nodiscard]] static std::vector<float> RotationWeights(const std::vector<BlendValues1D>& samples,
                                                            float rotationBlend, float minimumSpeedThreshold);

    // The sum of blend weights to divide by. A sum that is not positive (a set that does not cover the value) gives
    // the first sample the whole weight and 1, so no division makes a weight that is not a number.
    struct BlendTotal
    {
        float Total = 0.0f;
        bool FirstTakesAll = false;
    };
    static BlendTotal TotalOf(std::vector<float>& weights);

protected:
    void Update() override;
    void LateUpdate() override;

private:
    void PlaySet(const std::vector<ClipPtr>& clips, std::vector<ClipDataPtr>& instances,
                 std::vector<ClipsToPlay>& requests);
    // Subscribes the instance's restart to its end, so the clip loops.
    static void Loop(const ClipDataPtr& instance);
    void LocomotionBlend();
    void Heading(float deltaTime);
    [[nodiscard]] bool IsMoving(Engine::Vector2 speed) const;

    NavigationData _currentData;
    LookAt* _lookAt = nullptr; // a component of the target
    bool _initialized = false;
    bool m_loggedEmptyBlend = false;
};

} // namespace Ruvadi::Animation::Playback
