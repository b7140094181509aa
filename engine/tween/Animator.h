#pragma once
// An animator as timed data: parameters (float, integer, bool and trigger, by name or by the hash of the name),
// states with a length and a loop flag, transitions on parameter conditions (no blending; a trigger is consumed by
// the transition it fires) and the behaviours attached to each state. Nothing is drawn; the animation step
// (AnimationDriver) advances it on game time. Main thread only.
//
//     auto& animator = object.AddComponent<Animator>();
//     animator.AddParameter("open", AnimatorParameterType::Bool);
//     const int idle = animator.AddState("Idle", 1.0f, true);
//     const int shown = animator.AddState("Shown", 0.5f, false);
//     animator.AddTransition(idle, shown, {{Animator::StringToHash("open"), AnimatorConditionMode::If, 0}});

#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"
#include "engine/tween/IStateBehaviour.h"

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{

class AnimationClip;
class AnimatorController;
class Transform;

// What the animator still does while none of its renderers is seen (the stand-in draws nothing and records it).
enum class AnimatorCullingMode
{
    AlwaysAnimate,
    CullUpdateTransforms,
    CullCompletely,
};

enum class AnimatorParameterType
{
    Float,
    Int,
    Bool,
    Trigger,
};

// If and IfNot test a bool or a trigger; the comparisons test a float or an integer against the threshold.
enum class AnimatorConditionMode
{
    If,
    IfNot,
    Greater,
    Less,
    Equals,
    NotEqual,
};

struct AnimatorCondition
{
    int ParameterHash = 0;
    AnimatorConditionMode Mode = AnimatorConditionMode::If;
    float Threshold = 0;
};

class Animator final : public Component
{
public:
    // The same hash for the same name throughout the run (32-bit FNV-1a).
    [[nodiscard]] static int StringToHash(std::string_view name);

    // False (an error) when a parameter of that hash already exists.
    bool AddParameter(std::string_view name, AnimatorParameterType type);

    // False (an error, nothing set) for a hash without a parameter or with a parameter of another kind.
    bool SetFloat(int hash, float value);
    bool SetFloat(std::string_view name, float value) { return SetFloat(StringToHash(name), value); }
    bool SetInteger(int hash, int value);
    bool SetInteger(std::string_view name, int value) { return SetInteger(StringToHash(name), value); }
    bool SetBool(int hash, bool value);
    bool SetBool(std::string_view name, bool value) { return SetBool(StringToHash(name), value); }
    bool SetTrigger(int hash);
    bool SetTrigger(std::string_view name) { return SetTrigger(StringToHash(name)); }
    bool ResetTrigger(int hash);
    [[nodiscard]] std::optional<float> GetFloat(int hash) const;
    [[nodiscard]] std::optional<int> GetInteger(int hash) const;
    // Bools and triggers (set and not yet consumed).
    [[nodiscard]] std::optional<bool> GetBool(int hash) const;

    // Returns the state's name hash; the first state added is where the animator starts. A length of 0 or less
    // puts the normalised time at 1 at once.
    int AddState(std::string_view name, float lengthSeconds, bool loop);
    // Tried in the order added, after each step's update; false when either state is unknown.
    bool AddTransition(int fromState, int toState, std::vector<AnimatorCondition> conditions);
    bool AddBehaviour(int state, std::shared_ptr<IStateBehaviour> behaviour);

    // Replaces the parameters, states and transitions by the controller's (state behaviours go with the old states)
    // and starts again before the first step; null leaves the animator empty. Transitions between states the
    // controller lacks are left out with an error.
    void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);
    [[nodiscard]] const std::shared_ptr<const AnimatorController>& RuntimeAnimatorController() const
    {
        return m_controller;
    }

    // The state it is in (all zero before the first step).
    [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    // The same for a layer; the animator has one layer, the base layer 0 (another reads all zero).
    [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    // The one layer's name; a state's full path is it, "." and the state's name.
    static constexpr std::string_view kBaseLayerName = "Base Layer";
    // Play's time that keeps a state already playing where it is (and starts another one at its beginning).
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    // Switches to the state of that name or full path ("PropIn", "Base Layer.PropIn"), or of that name or path hash,
    // at once, at the normalised time (0 its start, 1 its end). Layer -1 is the default layer, 0 the base layer.
    // False (an error, nothing changed) for an unknown state or layer.
    bool Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
    bool Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    // Enters the first state now when no state is current yet (what the first step would do); nothing otherwise.
    void EnterDefaultState();

    // The animation step: enters the first state at the first step, advances the current one, then takes the first
    // transition whose conditions hold.
    void Advance(double seconds);

    // What the animation graph reads and writes of the animator (engine/anim/AnimationGraph.h).
    // With it, each evaluation of a graph that drives the animator also moves its object by the root motion.
    bool ApplyRootMotion = false;
    // The root-motion callback: when set, each evaluation of a graph that drives the animator calls it in place of
    // moving the object (ApplyRootMotion or not); it reads DeltaPosition and DeltaRotation and moves what it wants.
    std::function<void()> OnAnimatorMove;
    // AlwaysAnimate keeps evaluating while no camera sees the object (a device skips that otherwise; recorded here).
    AnimatorCullingMode CullingMode = AnimatorCullingMode::CullUpdateTransforms;
    // Scales the time step of the graphs that drive it.
    float Speed = 1.0f;

    // The avatar's bones: the pose a joint of that name takes where no clip of the evaluation keys it.
    struct AvatarBone
    {
        std::string Name;
        Vector3 RestPosition;
        Quaternion RestRotation;
        Vector3 RestScale{1, 1, 1};
    };
    std::vector<AvatarBone> AvatarBones;
    // The avatar bone of that name, or null.
    [[nodiscard]] const AvatarBone* FindAvatarBone(std::string_view name) const;

    // The root motion of the last evaluation (zero and identity before the first).
    [[nodiscard]] Vector3 DeltaPosition() const { return m_deltaPosition; }
    [[nodiscard]] Quaternion DeltaRotation() const { return m_deltaRotation; }
    void SetRootMotionDelta(Vector3 position, Quaternion rotation);

    // Called for each layer in an evaluation whose clips ask for the IK pass; the look-at values it sets are kept
    // (the stand-in solves no IK). The weight is clamped to [0, 1]; a weight or position that is not finite is
    // refused with an error and the old value stays.
    std::function<void(int layerIndex)> OnAnimatorIK;
    // The overall weight alone: the body takes no share, the head all of it.
    void SetLookAtWeight(float weight);
    // The overall weight with the body's and the head's shares, each clamped to [0, 1]; a value that is not finite
    // is refused with an error and the old weights stay.
    void SetLookAtWeight(float weight, float bodyWeight, float headWeight);
    void SetLookAtPosition(Vector3 position);
    [[nodiscard]] float LookAtWeight() const { return m_lookAtWeight; }
    [[nodiscard]] float LookAtBodyWeight() const { return m_lookAtBodyWeight; }
    [[nodiscard]] float LookAtHeadWeight() const { return m_lookAtHeadWeight; }
    [[nodiscard]] Vector3 LookAtPosition() const { return m_lookAtPosition; }

    // The override controller's clip map: a clip played under the original name plays the override instead. A
    // null clip removes the entry.
    void SetOverrideClip(std::string originalName, std::shared_ptr<const AnimationClip> clip);
    [[nodiscard]] std::shared_ptr<const AnimationClip> OverrideClip(std::string_view name) const;

    // The joints the animator's streams hold, in the order bound: what a stream handle's index names. Bound joints
    // stay bound; one whose object is freed is skipped from then on. A joint's rest pose is its avatar bone's (by
    // the joint's name) or else its local values when it was bound.
    struct StreamJoint
    {
        Transform* Joint = nullptr;
        std::weak_ptr<const void> Life;
        std::string Path; // below the animator's object, "/"-separated; empty for the object itself
        Vector3 RestPosition;
        Quaternion RestRotation;
        Vector3 RestScale{1, 1, 1};
    };
    // The joint's index (the same for the same transform), or -1 for a transform that is not the animator's object
    // or below it.
    int BindStreamJoint(Transform& joint);
    [[nodiscard]] const std::vector<StreamJoint>& StreamJoints() const { return m_streamJoints; }
    // The index of the joint bound at that path, or -1.
    [[nodiscard]] int FindStreamJoint(std::string_view path) const;

    // A copy with the same controller, parameters (at the values they hold), states with their behaviours (the
    // behaviour objects are shared: each call names the animator it is for), transitions, avatar bones, clip
    // overrides, root-motion flag, culling mode and speed. It starts before its first step, with no stream joint
    // bound and no callback set: those belong to the original's running object.
    [[nodiscard]] std::shared_ptr<Component> Clone() const override;

private:
    struct Parameter
    {
        int Hash = 0;
        std::string Name;
        AnimatorParameterType Type = AnimatorParameterType::Float;
        float Number = 0; // floats, integers (whole), bools and triggers (0 or 1)
    };
    struct Transition
    {
        int From = 0;
        int To = 0;
        std::vector<AnimatorCondition> Conditions;
    };
    struct State
    {
        int Hash = 0;
        int FullPathHash = 0;
        std::string Name;
        float Length = 0;
        bool Loop = false;
        std::vector<std::shared_ptr<IStateBehaviour>> Behaviours;
    };

    Parameter* Find(int hash, AnimatorParameterType wanted, const char* operation);
    [[nodiscard]] const Parameter* FindAny(int hash) const;
    State* FindState(int hash);
    [[nodiscard]] bool Holds(const AnimatorCondition& condition) const;
    enum class Moment
    {
        Enter,
        Update,
        Exit,
    };
    void Notify(State& state, Moment moment);

    std::vector<Parameter> m_parameters;
    std::vector<State> m_states;
    std::vector<Transition> m_transitions;
    std::shared_ptr<const AnimatorController> m_controller;
    int m_current = -1; // index into m_states; -1 before the first step
    double m_stateTime = 0;

    Vector3 m_deltaPosition;
    Quaternion m_deltaRotation;
    float m_lookAtWeight = 0;
    float m_lookAtBodyWeight = 0;
    float m_lookAtHeadWeight = 1;
    Vector3 m_lookAtPosition;
    std::vector<std::pair<std::string, std::shared_ptr<const AnimationClip>>> m_overrides;
    std::vector<StreamJoint> m_streamJoints;
};

} // namespace Ruvadi::Engine
