/*
 * Teaches the cutscene registry to build the motion actions from JSON. AddMotionActionKinds
 * registers a factory under each kind's name; when called, the factory adds the component to the
 * object, wraps the JSON in a MotionFields, lets the kind's Read function fill the component, and
 * answers the component or an error through Finish. Read functions do not stop at a bad field as a
 * rule; errors collect in the MotionFields, either in its plain reader or in m_error, and Finish
 * looks at both. A new kind needs a Read function and a row in the table at the end.
 */
#include "cinematics/MotionActionKinds.h"

#include "cinematics/IntroCinematicPortalAction.h"
#include "cinematics/MoveByAction.h"
#include "cinematics/MoveToAction.h"
#include "cinematics/ReparentAttachableAction.h"
#include "cinematics/RotateByAction.h"
#include "cinematics/RotateToAction.h"
#include "cinematics/SetPositionAction.h"
#include "cinematics/SetRotationAction.h"
#include "cinematics/SetScaleAction.h"
#include "cinematics/SetVisibilityAction.h"
#include "cinematics/SimpleSplineAction.h"
#include "cinematics/TestLerpToAction.h"
#include "core/Format.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Cinematics
{

namespace
{

using nlohmann::json;

// The registry's checked reads, and the composite values of these kinds: targets, rotations as Euler angles,
// enumerations by number, keyframes. The first error is kept; Finish answers it.
class MotionFields
{
public:
    // The JSON and the scope are held by reference, so a MotionFields must not outlive the factory
    // call that made it.
    MotionFields(const json& fields, std::string_view kind, const KindReadScope& scope)
        : m_fields(fields), m_kind(kind), m_scope(scope), m_read(fields, kind)
    {
    }

    // Errors from reads made through this stay in m_read, apart from those that Fail and Keep
    // record in m_error.
    KindFields& Plain() { return m_read; }

    void Value(std::string_view key, FloatValue& out)
    {
        // Seeded with the present value, so a read that leaves it alone writes the same value
        // back.
        float value = out._value;
        m_read.Float(key, value);
        out._value = value;
    }
    template <class Enum> void Number(std::string_view key, Enum& out, int max)
    {
        int value = static_cast<int>(out);
        // The range check comes before the cast, and max is the largest number a caller accepts.
        // An enumeration that gains a value needs the max raised where it is read.
        m_read.Int(key, value, 0, max);
        out = static_cast<Enum>(value);
    }
    // Euler angles in degrees.
    static void Rotation(const json& fields, KindFields& read, std::string_view key, Core::Xfer::QuatEuler& out)
    {
        // An absent key must leave the rotation as it was; going on would replace it with one made
        // from the untouched degrees.
        if (!fields.is_object() || fields.find(key) == fields.end())
            return;
        Engine::Vector3 degrees;
        read.Vector3(key, degrees);
        // Ok covers the reader's earlier fields as well, so after an error in one of them the
        // rotation is not set either.
        if (read.Ok())
            out.Set(Engine::Quaternion::Euler(degrees));
    }
    void Rotation(std::string_view key, Core::Xfer::QuatEuler& out) { Rotation(m_fields, m_read, key, out); }
    void Locks(std::string_view key, AxisLock& out)
    {
        int value = static_cast<int>(out);
        // The upper bound comes from kAxisLockAll and not from the caller, unlike in Number.
        m_read.Int(key, value, 0, kAxisLockAll);
        out = static_cast<AxisLock>(value);
    }
    void TargetField(std::string_view key, Target& out)
    {
        const json* value = Nested(key);
        if (value == nullptr)
            return;
        if (!value->is_object())
            return Fail(Core::Format("{0}: field '{1}' is not an object", m_kind, key));
        // The nested reader gets the path as its kind name, such as
        // "IntroCinematicPortalAction.target", so its messages can tell which object the bad field
        // is in.
        const std::string kind = Core::Format("{0}.{1}", m_kind, key);
        KindFields read(*value, kind);
        read.OnlyKnown({"actor", "offset", "offsetSpace"});
        read.Actor("actor", m_scope, out._actor);
        read.Vector3("offset", out._offset);
        int space = static_cast<int>(out._offsetCoordinateSpace);
        read.Int("offsetSpace", space, 0, 2);
        out._offsetCoordinateSpace = static_cast<Target::OffsetCoordinateSpace>(space);
        // The nested reader ends with this method, so its error has to be carried over to m_error
        // here.
        Keep(read);
    }
    void Keyframes(std::string_view key, std::vector<SimpleSplineAction::Keyframe>& out)
    {
        const json* value = Nested(key);
        if (value == nullptr)
            return;
        if (!value->is_array())
            return Fail(Core::Format("{0}: field '{1}' is not a list", m_kind, key));
        // Built aside and moved in at the end: a bad item leaves the old list whole, and a good
        // list replaces it instead of adding to it.
        std::vector<SimpleSplineAction::Keyframe> keyframes;
        keyframes.reserve(value->size());
        for (std::size_t i = 0; i < value->size(); ++i)
        {
            // The index counts from 0, so an error in the third item is reported under
            // "keyframes[2]".
            const std::string kind = Core::Format("{0}.{1}[{2}]", m_kind, key, i);
            const json& item = (*value)[i];
            if (!item.is_object())
                return Fail(Core::Format("{0}: is not an object", kind));
            KindFields read(item, kind);
            read.OnlyKnown({"pos", "rot"});
            SimpleSplineAction::Keyframe& keyframe = keyframes.emplace_back();
            read.Vector3("pos", keyframe._pos);
            // The item and its own reader are passed in, so the key is looked up in this keyframe
            // and not among the action's fields.
            Rotation(item, read, "rot", keyframe._rot);
            Keep(read);
            // Stops at the first bad item; the ones after it are not looked at.
            if (m_error)
                return;
        }
        out = std::move(keyframes);
    }
    void Fail(std::string message)
    {
        // A later message does not replace the one already kept.
        if (!m_error)
            m_error = Core::Error{Core::ErrorCode::InvalidInput, std::move(message)};
    }
    [[nodiscard]] bool Ok() const { return m_read.Ok() && !m_error; }

    template <class Kind> [[nodiscard]] Core::Result<AbstractAction*> Finish(Kind& made) const
    {
        // When both are set, the plain reader's error is answered ahead of m_error.
        if (!m_read.Ok())
            return *m_read.FirstError();
        if (m_error)
            return *m_error;
        // The upcast gives the registry one result type for all kinds; the component itself stays
        // with its object.
        return static_cast<AbstractAction*>(&made);
    }

private:
    const json* Nested(std::string_view key) const
    {
        // After an error, nested values are treated as absent, so their reading is skipped.
        if (!Ok() || !m_fields.is_object())
            return nullptr;
        const auto at = m_fields.find(key);
        return at != m_fields.end() ? &*at : nullptr;
    }
    void Keep(const KindFields& read)
    {
        if (!read.Ok() && !m_error)
            m_error = *read.FirstError();
    }

    // Borrowed, not copied, just like the scope below.
    const json& m_fields;
    std::string m_kind;
    const KindReadScope& m_scope;
    KindFields m_read;
    std::optional<Core::Error> m_error;
};

// A factory that adds the kind's component and reads its fields into it; the first bad field is the answer.
template <class Kind> CutsceneKinds::ActionFactory Factory(void (*read)(MotionFields&, Kind&))
{
    // Captures just the pointer to the Read function, so the factory can be copied freely and
    // called many times.
    return [read](Engine::GameObject& object, const json& fields,
                  const KindReadScope& scope) -> Core::Result<AbstractAction*>
    {
        // The component is added before its fields are read, since they are read straight into it.
        // After an error it is still on the object, filled as far as the reading got.
        auto& action = object.AddComponent<Kind>();
        MotionFields in(fields, Kind::kKindName, scope);
        read(in, action);
        return in.Finish(action);
    };
}

void ReadSetPosition(MotionFields& in, SetPositionAction& a)
{
    // The list names the keys read below it; here and in the other Read functions the two have to
    // be kept in step.
    in.Plain().OnlyKnown({"pos", "useRotation", "rot"});
    in.Plain().Vector3("pos", a._pos);
    in.Plain().Bool("useRotation", a._useRotation);
    in.Rotation("rot", a._rot);
}

void ReadSetRotation(MotionFields& in, SetRotationAction& a)
{
    in.Plain().OnlyKnown({"rot", "target", "axesRotationLock"});
    in.Rotation("rot", a._rot);
    in.TargetField("target", a._target);
    in.Locks("axesRotationLock", a._axesRotationLock);
}

void ReadSetScale(MotionFields& in, SetScaleAction& a)
{
    in.Plain().OnlyKnown({"scale", "duration"});
    in.Plain().Float("scale", a._scale);
    // The last argument is the smallest duration accepted. The other kinds' durations are read
    // without giving one.
    in.Plain().Int("duration", a._duration, 0);
}

void ReadSetVisibility(MotionFields& in, SetVisibilityAction& a)
{
    in.Plain().OnlyKnown({"visible"});
    in.Plain().Bool("visible", a._visible);
}

void ReadMoveBy(MotionFields& in, MoveByAction& a)
{
    in.Plain().OnlyKnown({"worldSpace", "speedX", "speedY", "speedZ", "duration"});
    in.Plain().Bool("worldSpace", a._worldSpace);
    // Speeds are FloatValue fields, which is why they go through Value and not through the plain
    // Float.
    in.Value("speedX", a._speedX);
    in.Value("speedY", a._speedY);
    in.Value("speedZ", a._speedZ);
    in.Plain().Int("duration", a._duration);
}

void ReadRotateBy(MotionFields& in, RotateByAction& a)
{
    in.Plain().OnlyKnown({"speedX", "speedY", "speedZ", "duration", "axesRotationLock"});
    in.Value("speedX", a._speedX);
    in.Value("speedY", a._speedY);
    in.Value("speedZ", a._speedZ);
    in.Plain().Int("duration", a._duration);
    in.Locks("axesRotationLock", a._axesRotationLock);
}

// MoveToAction's fields; the introduction's portal glide steps the same way and has the same ones.
template <class Glide> void ReadMoveTo(MotionFields& in, Glide& a)
{
    // One body serves both kinds because their members have the same names; renaming a member in
    // one class stops the build until the other follows.
    in.Plain().OnlyKnown(
        {"target", "moveMode", "lerpFactor", "speed", "deltaDone", "rotateMode", "slerpFactor", "duration"});
    in.TargetField("target", a._target);
    // The limits 1 and 2 here are the highest mode numbers accepted, and they apply to both kinds,
    // which share the mode types.
    in.Number("moveMode", a._moveMode, 1);
    in.Value("lerpFactor", a._lerpFactor);
    in.Value("speed", a._speed);
    in.Plain().Float("deltaDone", a._deltaDone);
    in.Number("rotateMode", a._rotateMode, 2);
    in.Value("slerpFactor", a._slerpFactor);
    in.Plain().Int("duration", a._duration);
}

void ReadRotateTo(MotionFields& in, RotateToAction& a)
{
    in.Plain().OnlyKnown({"target", "rotateMode", "slerpFactor", "speed", "deltaDone", "duration", "axesRotationLock"});
    in.TargetField("target", a._target);
    // The limit is 1 here, against 2 for the field of the same name in ReadMoveTo.
    in.Number("rotateMode", a._rotateMode, 1);
    in.Value("slerpFactor", a._slerpFactor);
    in.Value("speed", a._speed);
    in.Plain().Float("deltaDone", a._deltaDone);
    in.Plain().Int("duration", a._duration);
    in.Locks("axesRotationLock", a._axesRotationLock);
}

void ReadTestLerpTo(MotionFields& in, TestLerpToAction& a)
{
    in.Plain().OnlyKnown({"target", "lerpFactor", "maxSpeed", "deltaDone"});
    in.TargetField("target", a._target);
    in.Plain().Float("lerpFactor", a._lerpFactor);
    in.Plain().Float("maxSpeed", a._maxSpeed);
    in.Plain().Float("deltaDone", a._deltaDone);
}

bool IsAttachPoint(int value)
{
    const auto point = static_cast<Avatar::Mesh::AttachPoint>(value);
    // None is accepted beside the joints, so a cutscene can state it outright.
    return Avatar::Mesh::IsJoint(point) || point == Avatar::Mesh::AttachPoint::None;
}

void ReadReparentAttachable(MotionFields& in, ReparentAttachableAction& a)
{
    in.Plain().OnlyKnown({"target", "propIDToMove", "attachPointToAttachTo"});
    in.TargetField("target", a._target);
    in.Plain().String("propIDToMove", a._propIDToMove);
    // Read as a bare number without limits, because IsAttachPoint and not a range decides which
    // numbers count.
    int point = static_cast<int>(a._attachPointToAttachTo);
    in.Plain().Int("attachPointToAttachTo", point);
    // After an earlier error the number is neither checked nor stored, and that error remains the
    // one reported.
    if (!in.Ok())
        return;
    if (!IsAttachPoint(point))
        return in.Fail(Core::Format("{0}: field 'attachPointToAttachTo' is not an attach point",
                                    ReparentAttachableAction::kKindName));
    a._attachPointToAttachTo = static_cast<Avatar::Mesh::AttachPoint>(point);
}

void ReadSimpleSpline(MotionFields& in, SimpleSplineAction& a)
{
    in.Plain().OnlyKnown({"keyframes", "useStartEndPos", "startPos", "endPos", "syncFirstKeyframe", "mode", "speed",
                          "duration", "startSpeed", "accelDecel", "maxSpeed", "endSpeed", "rotationMode",
                          "rotAccelDecel", "rotMaxSpeed", "lookAtTarget", "lookAtMode", "lookRotFactor"});
    // The keyframes, the flag and the two end positions feed UpdateDistances at the end, so they
    // have to be read before it.
    in.Keyframes("keyframes", a._kf);
    in.Plain().Bool("useStartEndPos", a._useStartEndPos);
    in.Plain().Vector3("startPos", a._startPos);
    in.Plain().Vector3("endPos", a._endPos);
    in.Plain().Bool("syncFirstKeyframe", a._syncFirstKeyframe);
    in.Number("mode", a._mode, 2);
    in.Value("speed", a._speed);
    in.Plain().Int("duration", a._duration);
    in.Plain().Float("startSpeed", a._startSpeed);
    in.Plain().Float("accelDecel", a._accelDecel);
    in.Plain().Float("maxSpeed", a._maxSpeed);
    in.Plain().Float("endSpeed", a._endSpeed);
    in.Number("rotationMode", a._rotationMode, 4);
    in.Plain().Float("rotAccelDecel", a._rotAccelDecel);
    in.Plain().Float("rotMaxSpeed", a._rotMaxSpeed);
    in.TargetField("lookAtTarget", a._lookAtTarget);
    in.Number("lookAtMode", a._lookAtMode, 2);
    in.Plain().Float("lookRotFactor", a._lookRotFactor);
    // The authored path's lengths, as a path without syncing plays them.
    const float total = SimpleSplineAction::UpdateDistances(a._kf, a._useStartEndPos, a._startPos, a._endPos);
    // Finite coordinates can still lie too far apart for a float: -3e38 and 3e38 are 6e38 apart,
    // past the limit of about 3.4e38, and the length becomes infinite. The Ok test keeps an
    // earlier error from being joined by this one.
    if (in.Ok() && !std::isfinite(total))
        in.Fail(Core::Format("{0}: field 'keyframes' makes a path too long to measure", SimpleSplineAction::kKindName));
}

} // namespace

Core::Result<void> AddMotionActionKinds(ICutsceneKinds& kinds)
{
    // Factory deduces the kind from the second parameter of each Read function. ReadMoveTo is a
    // template, so its two rows have to name the kind.
    const std::pair<const char*, CutsceneKinds::ActionFactory> actions[] = {
        {SetPositionAction::kKindName, Factory(&ReadSetPosition)},
        {SetRotationAction::kKindName, Factory(&ReadSetRotation)},
        {SetScaleAction::kKindName, Factory(&ReadSetScale)},
        {SetVisibilityAction::kKindName, Factory(&ReadSetVisibility)},
        {MoveByAction::kKindName, Factory(&ReadMoveBy)},
        {RotateByAction::kKindName, Factory(&ReadRotateBy)},
        {MoveToAction::kKindName, Factory(&ReadMoveTo<MoveToAction>)},
        {IntroCinematicPortalAction::kKindName, Factory(&ReadMoveTo<IntroCinematicPortalAction>)},
        {RotateToAction::kKindName, Factory(&ReadRotateTo)},
        {TestLerpToAction::kKindName, Factory(&ReadTestLerpTo)},
        {ReparentAttachableAction::kKindName, Factory(&ReadReparentAttachable)},
        {SimpleSplineAction::kKindName, Factory(&ReadSimpleSpline)},
    };
    // Ends at the first kind the registry refuses and answers that error; the kinds added before
    // it are not taken out again here.
    for (const auto& [name, factory] : actions)
        if (auto added = kinds.AddActionKind(name, factory); !added)
            return added;
    return Core::Result<void>::Ok();
}

} // namespace Ruvadi::Cinematics
