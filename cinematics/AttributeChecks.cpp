/*
 * Guards attribute writes by testing each number of a value for being finite. The AcceptsFinite
 * overloads only unpack their type into a list of floats; Accepts does the test and the logging,
 * so the rule and the message are the same for every type.
 */
#include "cinematics/AttributeChecks.h"

#include "cinematics/AbstractActor.h"
#include "core/LogGroup.h"
#include "engine/GameObject.h"

#include <cmath>
#include <initializer_list>

namespace Ruvadi::Cinematics
{

namespace
{

const Core::LogGroup& Log()
{
    // The local static looks the group up once, on first use.
    static const Core::LogGroup& s_log = Core::LogGroup::Create("cinematics.attributes", Core::LogLevel::Error);
    return s_log;
}

bool Accepts(const AbstractActor& actor, Attribute attribute, std::initializer_list<float> components)
{
    // Stops at the first bad component, so (1, NaN, infinity) is logged once, and one bad
    // component refuses the whole value.
    for (const float component : components)
        if (!std::isfinite(component))
        {
            Log().Error("{0}: attribute {1} refused a value that is not a finite number; the old value stays",
                        actor.Owner().Name(), static_cast<int>(attribute));
            return false;
        }
    return true;
}

} // namespace

bool AcceptsFinite(const AbstractActor& actor, Attribute attribute, float value)
{
    return Accepts(actor, attribute, {value});
}

bool AcceptsFinite(const AbstractActor& actor, Attribute attribute, Engine::Vector3 value)
{
    return Accepts(actor, attribute, {value.x, value.y, value.z});
}

bool AcceptsFinite(const AbstractActor& actor, Attribute attribute, Engine::Vector4 value)
{
    return Accepts(actor, attribute, {value.x, value.y, value.z, value.w});
}

bool AcceptsFinite(const AbstractActor& actor, Attribute attribute, Engine::Quaternion value)
{
    return Accepts(actor, attribute, {value.x, value.y, value.z, value.w});
}

bool AcceptsFinite(const AbstractActor& actor, Attribute attribute, const MaskSetting& value)
{
    // The fields are listed by hand, so a number added to MaskSetting goes unchecked until it is
    // added here.
    return Accepts(actor, attribute,
                   {value.BorderSize, value.BorderColor.r, value.BorderColor.g, value.BorderColor.b,
                    value.BorderColor.a, value.Curtain, value.StartVerticalTop, value.StartVerticalBottom,
                    value.TopAngle, value.BottomAngle, value.UVX, value.UVY});
}

} // namespace Ruvadi::Cinematics
