/*
 * Runs a state machine over three flat lists (parameters, states, transitions) linked by name
 * hashes, with m_current and m_stateTime saying where it stands. Advance enters the first state if
 * none is current, adds time, notifies the behaviours, then takes at most one transition; Play
 * switches directly. Both go through Notify, which reads m_current, so the order of setting it and
 * notifying matters. The rest holds values for animation graphs: root motion, look-at weights,
 * clip overrides and the joints bound to streams.
 */
#include "engine/tween/Animator.h"

#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>

namespace Ruvadi::Engine
{
namespace
{

const char* KindName(AnimatorParameterType type)
{
    switch (type)
    {
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

void Error(const std::string& message)
{
    EngineLog::Write(LogType::Error, "animator: " + message);
}

} // namespace

int Animator::StringToHash(std::string_view name)
{
    // Each byte is XORed in before the multiply, and the unsigned arithmetic wraps at 32 bits by
    // definition. The cast to unsigned char keeps bytes above 127 from being sign-extended into
    // the upper bits.
    std::uint32_t hash = 2166136261u;
    for (const char c : name)
    {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // The result can be negative, so the sign of a hash says nothing about whether it is valid.
    return static_cast<int>(hash);
}

bool Animator::AddParameter(std::string_view name, AnimatorParameterType type)
{
    const int hash = StringToHash(name);
    // Uniqueness is decided by hash, so a different name that happens to collide is refused too.
    // Later lookups by hash are therefore unambiguous.
    if (FindAny(hash) != nullptr)
    {
        Error("parameter " + std::string(name) + " exists already");
        return false;
    }
    // The value starts at 0, which reads as false for a bool and as not set for a trigger.
    m_parameters.push_back(Parameter{hash, std::string(name), type, 0});
    return true;
}

const Animator::Parameter* Animator::FindAny(int hash) const
{
    const auto found =
        std::find_if(m_parameters.begin(), m_parameters.end(), [hash](const Parameter& p) { return p.Hash == hash; });
    return found != m_parameters.end() ? &*found : nullptr;
}

// The lookup behind the setters: it logs an unknown hash or a wrong kind under the operation's
// name and returns null, so callers need no message of their own. The getters use FindAny instead
// and stay silent. The pointer is into m_parameters and holds until a parameter is added or the
// controller is replaced.
Animator::Parameter* Animator::Find(int hash, AnimatorParameterType wanted, const char* operation)
{
    const auto found =
        std::find_if(m_parameters.begin(), m_parameters.end(), [hash](const Parameter& p) { return p.Hash == hash; });
    Parameter* parameter = found != m_parameters.end() ? &*found : nullptr;
    if (parameter == nullptr)
    {
        Error(std::string(operation) + ": no parameter has hash " + std::to_string(hash));
        return nullptr;
    }
    if (parameter->Type != wanted)
    {
        Error(std::string(operation) + ": parameter " + parameter->Name + " is a " + KindName(parameter->Type) +
              ", not a " + KindName(wanted));
        return nullptr;
    }
    return parameter;
}

bool Animator::SetFloat(int hash, float value)
{
    Parameter* p = Find(hash, AnimatorParameterType::Float, "SetFloat");
    // Find has already logged a missing parameter, so just the non-finite case is reported below.
    // Refusing NaN here matters because comparisons such as Greater and Less would be false for
    // it.
    if (p == nullptr || !std::isfinite(value))
    {
        if (p != nullptr)
            Error("SetFloat: " + p->Name + " refuses a value that is not finite");
        return false;
    }
    p->Number = value;
    return true;
}

bool Animator::SetInteger(int hash, int value)
{
    Parameter* p = Find(hash, AnimatorParameterType::Int, "SetInteger");
    // Integers share the float field with the other kinds, so 3 is stored as 3.0 and Holds can
    // compare any parameter without looking at its type.
    if (p != nullptr)
        p->Number = static_cast<float>(value);
    return p != nullptr;
}

bool Animator::SetBool(int hash, bool value)
{
    Parameter* p = Find(hash, AnimatorParameterType::Bool, "SetBool");
    if (p != nullptr)
        p->Number = value ? 1.0f : 0.0f;
    return p != nullptr;
}

// The trigger stays at 1 across steps until a transition that tests it fires or ResetTrigger
// clears it. Setting it twice before that still counts once.
bool Animator::SetTrigger(int hash)
{
    Parameter* p = Find(hash, AnimatorParameterType::Trigger, "SetTrigger");
    if (p != nullptr)
        p->Number = 1.0f;
    return p != nullptr;
}

bool Animator::ResetTrigger(int hash)
{
    Parameter* p = Find(hash, AnimatorParameterType::Trigger, "ResetTrigger");
    if (p != nullptr)
        p->Number = 0.0f;
    return p != nullptr;
}

std::optional<float> Animator::GetFloat(int hash) const
{
    const Parameter* p = FindAny(hash);
    return p != nullptr && p->Type == AnimatorParameterType::Float ? std::optional<float>(p->Number) : std::nullopt;
}

std::optional<int> Animator::GetInteger(int hash) const
{
    const Parameter* p = FindAny(hash);
    return p != nullptr && p->Type == AnimatorParameterType::Int ? std::optional<int>(static_cast<int>(p->Number))
                                                                 : std::nullopt;
}

std::optional<bool> Animator::GetBool(int hash) const
{
    const Parameter* p = FindAny(hash);
    if (p == nullptr || (p->Type != AnimatorParameterType::Bool && p->Type != AnimatorParameterType::Trigger))
        return std::nullopt;
    return p->Number != 0.0f;
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller)
{
    // The old state is dropped without an OnStateExit call. With m_current back at -1, the next
    // Advance enters the new first state. Avatar bones, clip overrides and bound joints are left
    // as they are.
    m_parameters.clear();
    m_states.clear();
    m_transitions.clear();
    m_current = -1;
    m_stateTime = 0;
    m_controller = std::move(controller);
    if (m_controller == nullptr)
        return;
    for (const auto& parameter : m_controller->Parameters)
        AddParameter(parameter.Name, parameter.Type);
    // States go in before transitions and behaviours, because both of those look their states up
    // by hash. The controller's first state becomes the one the animator starts in.
    for (const auto& state : m_controller->States)
        AddState(state.Name, state.LengthSeconds, state.Loop);
    for (const auto& transition : m_controller->Transitions)
        if (!AddTransition(StringToHash(transition.From), StringToHash(transition.To), transition.Conditions))
            Error("controller " + m_controller->Name() + ": transition " + transition.From + " -> " + transition.To +
                  " names a state it lacks");
    for (const auto& behaviour : m_controller->StateBehaviours)
    {
        // A missing factory and one that returns null end in the same error, and the remaining
        // behaviours are still added.
        std::shared_ptr<IStateBehaviour> made = behaviour.Make ? behaviour.Make() : nullptr;
        if (made == nullptr || !AddBehaviour(StringToHash(behaviour.State), std::move(made)))
            Error("controller " + m_controller->Name() + ": a behaviour of state " + behaviour.State +
                  " could not be added");
    }
}

int Animator::AddState(std::string_view name, float lengthSeconds, bool loop)
{
    const int hash = StringToHash(name);
    // A repeated name is logged but still yields the usable hash; the first state's length and
    // loop flag stay.
    if (FindState(hash) != nullptr)
    {
        Error("state " + std::string(name) + " exists already");
        return hash;
    }
    // "Idle" also gets the hash of "Base Layer.Idle", so Play can accept either form.
    const int fullPath = StringToHash(std::string(kBaseLayerName) + "." + std::string(name));
    // A length that is not finite is stored as 0, which GetCurrentAnimatorStateInfo reports as
    // already complete.
    m_states.push_back(
        State{hash, fullPath, std::string(name), std::isfinite(lengthSeconds) ? lengthSeconds : 0.0f, loop, {}});
    return hash;
}

// The pointer is into m_states, so adding a state can invalidate it.
Animator::State* Animator::FindState(int hash)
{
    const auto found =
        std::find_if(m_states.begin(), m_states.end(), [hash](const State& s) { return s.Hash == hash; });
    return found != m_states.end() ? &*found : nullptr;
}

bool Animator::AddTransition(int fromState, int toState, std::vector<AnimatorCondition> conditions)
{
    if (FindState(fromState) == nullptr || FindState(toState) == nullptr)
    {
        Error("a transition needs two known states");
        return false;
    }
    // Transitions keep hashes rather than pointers or indices, so m_states may grow afterwards.
    m_transitions.push_back(Transition{fromState, toState, std::move(conditions)});
    return true;
}

bool Animator::AddBehaviour(int state, std::shared_ptr<IStateBehaviour> behaviour)
{
    State* found = FindState(state);
    if (found == nullptr || !behaviour)
    {
        Error("a behaviour needs a known state");
        return false;
    }
    found->Behaviours.push_back(std::move(behaviour));
    return true;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const
{
    if (m_current < 0)
        return {};
    const State& state = m_states[static_cast<std::size_t>(m_current)];
    // A state without a positive length stays at 1, which also avoids dividing by zero. With
    // length 0.5 and 0.75 seconds elapsed, a looping state reads 1.5, the whole part counting
    // finished loops, while a non-looping one is held at 1.
    float normalized = 1.0f;
    if (state.Length > 0)
    {
        normalized = static_cast<float>(m_stateTime / state.Length);
        if (!state.Loop)
            normalized = std::min(normalized, 1.0f);
    }
    return AnimatorStateInfo{state.Hash, state.FullPathHash, normalized, state.Length, state.Loop};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const
{
    return layer == 0 ? GetCurrentAnimatorStateInfo() : AnimatorStateInfo{};
}

bool Animator::Play(std::string_view state, int layer, float normalizedTime)
{
    return Play(StringToHash(state), layer, normalizedTime);
}

bool Animator::Play(int stateHash, int layer, float normalizedTime)
{
    if (layer != -1 && layer != 0)
    {
        Error("play: no layer " + std::to_string(layer));
        return false;
    }
    const auto next =
        std::find_if(m_states.begin(), m_states.end(),
                     [stateHash](const State& s) { return s.Hash == stateHash || s.FullPathHash == stateHash; });
    if (next == m_states.end())
    {
        Error("play: no state has hash " + std::to_string(stateHash));
        return false;
    }
    const int index = static_cast<int>(next - m_states.begin());
    // NaN is treated like kKeepTime, so it cannot reach m_stateTime.
    const bool keep = normalizedTime == kKeepTime || std::isnan(normalizedTime);
    // Keeping the current state sends no Exit or Enter. An explicit time, even for the same state,
    // goes on to send both.
    if (keep && index == m_current)
        return true;
    // Exit is sent before m_current changes, so the behaviours are given the info of the state
    // being left.
    if (m_current >= 0)
        Notify(m_states[static_cast<std::size_t>(m_current)], Moment::Exit);
    m_current = index;
    // The normalised time is scaled to seconds: 0.5 in a state of length 2 starts at 1 second.
    m_stateTime = keep ? 0.0 : static_cast<double>(normalizedTime) * next->Length;
    Notify(*next, Moment::Enter);
    return true;
}

bool Animator::Holds(const AnimatorCondition& condition) const
{
    const Parameter* p = FindAny(condition.ParameterHash);
    // A condition on an unknown parameter does not hold in any mode, not even IfNot.
    if (p == nullptr)
        return false;
    switch (condition.Mode)
    {
    case AnimatorConditionMode::If:
        return p->Number != 0.0f;
    case AnimatorConditionMode::IfNot:
        return p->Number == 0.0f;
    case AnimatorConditionMode::Greater:
        return p->Number > condition.Threshold;
    case AnimatorConditionMode::Less:
        return p->Number < condition.Threshold;
    // Equality is exact, which suits integers and bools; a computed float may miss its threshold
    // by a rounding step.
    case AnimatorConditionMode::Equals:
        return p->Number == condition.Threshold;
    case AnimatorConditionMode::NotEqual:
        return p->Number != condition.Threshold;
    }
    return false;
}

void Animator::Notify(State& state, Moment moment)
{
    // Taken once before the loop, so each behaviour in this round gets the same snapshot even if
    // an earlier one changes the animator.
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
    // Copied: a behaviour may add behaviours.
    const auto behaviours = state.Behaviours;
    for (const auto& behaviour : behaviours)
    {
        // Caught per behaviour, so one that throws is logged and the next is still called.
        try
        {
            if (moment == Moment::Enter)
                behaviour->OnStateEnter(*this, info);
            else if (moment == Moment::Update)
                behaviour->OnStateUpdate(*this, info);
            else
                behaviour->OnStateExit(*this, info);
        }
        catch (const std::exception& e)
        {
            Error("a behaviour of state " + state.Name + " failed: " + e.what());
        }
        catch (...)
        {
            Error("a behaviour of state " + state.Name + " failed: unknown exception");
        }
    }
}

// Does nothing once Play has picked a state, so that choice survives the first Advance. The index
// is set before Enter is sent so that the info describes the entered state.
void Animator::EnterDefaultState()
{
    if (m_states.empty() || m_current >= 0)
        return;
    m_current = 0;
    m_stateTime = 0;
    Notify(m_states[0], Moment::Enter);
}

void Animator::Advance(double seconds)
{
    if (m_states.empty())
        return;
    EnterDefaultState();
    // A zero, negative or non-finite step adds no time, but the update and the transition check
    // below still happen.
    if (std::isfinite(seconds) && seconds > 0)
        m_stateTime += seconds;
    Notify(m_states[static_cast<std::size_t>(m_current)], Moment::Update);
    // Read after the update, so if a behaviour called Play there, the transitions tried are those
    // of the state it switched to.
    const int from = m_states[static_cast<std::size_t>(m_current)].Hash;
    // The first match ends the loop, so a chain A to B to C needs two calls even when both
    // conditions hold already. A transition with no conditions fires at once, since all_of is true
    // for an empty list.
    for (const auto& transition : m_transitions)
    {
        if (transition.From != from || !std::all_of(transition.Conditions.begin(), transition.Conditions.end(),
                                                    [this](const AnimatorCondition& c) { return Holds(c); }))
            continue;
        // The triggers this transition tested are used up by it.
        for (auto& parameter : m_parameters)
            if (parameter.Type == AnimatorParameterType::Trigger &&
                std::any_of(transition.Conditions.begin(), transition.Conditions.end(),
                            [&parameter](const AnimatorCondition& c) { return c.ParameterHash == parameter.Hash; }))
                parameter.Number = 0.0f;
        // The tested triggers are cleared by now, so one that a behaviour sets again during Exit
        // or Enter is kept for a later step.
        Notify(m_states[static_cast<std::size_t>(m_current)], Moment::Exit);
        const auto next = std::find_if(m_states.begin(), m_states.end(),
                                       [&transition](const State& s) { return s.Hash == transition.To; });
        m_current = static_cast<int>(next - m_states.begin());
        // Time past the moment of the switch is not carried over; the new state starts at 0.
        m_stateTime = 0;
        Notify(*next, Moment::Enter);
        break;
    }
}

// Returns the first match by exact name. The pointer is into the public AvatarBones vector and
// does not survive changes to it.
const Animator::AvatarBone* Animator::FindAvatarBone(std::string_view name) const
{
    for (const AvatarBone& bone : AvatarBones)
        if (bone.Name == name)
            return &bone;
    return nullptr;
}

// Replaces the previous delta rather than adding to it.
void Animator::SetRootMotionDelta(Vector3 position, Quaternion rotation)
{
    m_deltaPosition = position;
    m_deltaRotation = rotation;
}

void Animator::SetLookAtWeight(float weight)
{
    SetLookAtWeight(weight, 0.0f, 1.0f);
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight)
{
    // The checks come before the first write, so a refused call leaves the three weights as they
    // were. They are needed because clamping does not remove NaN; finite values are simply
    // limited, 1.7 becoming 1.
    if (!std::isfinite(weight))
    {
        Error("look-at weight is not a finite number; it stays " + std::to_string(m_lookAtWeight));
        return;
    }
    if (!std::isfinite(bodyWeight) || !std::isfinite(headWeight))
    {
        Error("look-at body or head weight is not a finite number; the weights stay");
        return;
    }
    m_lookAtWeight = std::clamp(weight, 0.0f, 1.0f);
    m_lookAtBodyWeight = std::clamp(bodyWeight, 0.0f, 1.0f);
    m_lookAtHeadWeight = std::clamp(headWeight, 0.0f, 1.0f);
}

void Animator::SetLookAtPosition(Vector3 position)
{
    // One bad component rejects the whole position, so old and new coordinates do not mix.
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
    {
        Error("look-at position is not finite; the old one stays");
        return;
    }
    m_lookAtPosition = position;
}

void Animator::SetOverrideClip(std::string originalName, std::shared_ptr<const AnimationClip> clip)
{
    const auto entry = std::find_if(m_overrides.begin(), m_overrides.end(),
                                    [&](const auto& pair) { return pair.first == originalName; });
    // Null means remove, and removing a name without an entry does nothing. This keeps null clips
    // out of the map, so a null from OverrideClip means there is no override.
    if (clip == nullptr)
    {
        if (entry != m_overrides.end())
            m_overrides.erase(entry);
        return;
    }
    if (entry != m_overrides.end())
        entry->second = std::move(clip);
    else
        m_overrides.emplace_back(std::move(originalName), std::move(clip));
}

std::shared_ptr<const AnimationClip> Animator::OverrideClip(std::string_view name) const
{
    for (const auto& [original, clip] : m_overrides)
        if (original == name)
            return clip;
    return nullptr;
}

int Animator::BindStreamJoint(Transform& joint)
{
    // The address alone is not enough, because a new transform can reuse that of a freed one. An
    // expired entry is passed over, and the new joint gets its own index.
    for (std::size_t i = 0; i < m_streamJoints.size(); ++i)
        if (m_streamJoints[i].Joint == &joint && !m_streamJoints[i].Life.expired())
            return static_cast<int>(i);
    if (IsDestroyed())
        return -1;
    // The path from the animator's object down to the joint; a joint outside that tree is not the animator's.
    const Transform& root = Owner().GetTransform();
    // Built from the joint upwards by prepending names: for Knee under Hip under the animator's
    // object it goes from "Knee" to "Hip/Knee". For the object itself the loop does not run and
    // the path stays empty.
    std::string path;
    const Transform* at = &joint;
    while (at != nullptr && at != &root)
    {
        const std::string& name = at->Owner().Name();
        path = path.empty() ? name : name + "/" + path;
        at = at->Parent();
    }
    // The walk ran out of parents without meeting the animator's object.
    if (at == nullptr)
        return -1;
    StreamJoint bound{
        &joint, joint.Owner().LifeToken(), std::move(path), joint.LocalPosition, joint.LocalRotation, joint.LocalScale};
    // The joint's current local values are the fallback; an avatar bone of the same name replaces
    // position, rotation and scale together.
    if (const AvatarBone* bone = FindAvatarBone(joint.Owner().Name()))
    {
        bound.RestPosition = bone->RestPosition;
        bound.RestRotation = bone->RestRotation;
        bound.RestScale = bone->RestScale;
    }
    // Entries are appended and not erased, even when their joint is gone, so indices already
    // handed out keep naming the same joint.
    m_streamJoints.push_back(std::move(bound));
    return static_cast<int>(m_streamJoints.size() - 1);
}

int Animator::FindStreamJoint(std::string_view path) const
{
    // Expired entries are skipped, so a joint bound again under the same path after the old one
    // was freed is the one found.
    for (std::size_t i = 0; i < m_streamJoints.size(); ++i)
        if (m_streamJoints[i].Path == path && !m_streamJoints[i].Life.expired())
            return static_cast<int>(i);
    return -1;
}

// Fields not copied here keep their defaults: m_current is -1, so the copy enters its first state
// on its own first Advance, and look-at values and root-motion deltas start afresh. A new setting
// that clones should inherit has to be added to this list.
std::shared_ptr<Component> Animator::Clone() const
{
    auto copy = std::make_shared<Animator>();
    copy->m_parameters = m_parameters;
    copy->m_states = m_states;
    copy->m_transitions = m_transitions;
    copy->m_controller = m_controller;
    copy->m_overrides = m_overrides;
    copy->AvatarBones = AvatarBones;
    copy->ApplyRootMotion = ApplyRootMotion;
    copy->CullingMode = CullingMode;
    copy->Speed = Speed;
    return copy;
}

} // namespace Ruvadi::Engine
