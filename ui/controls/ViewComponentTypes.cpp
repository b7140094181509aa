/*
 * Describes five component kinds to the layout document reader, pairing a type name with a factory
 * and the setters for its authored fields. AddAll builds each description through Plain and
 * FloatField and joins the results into one flag, which AddViewComponentTypes computes once and
 * then repeats.
 */
#include "ui/controls/ViewComponentTypes.h"

#include "engine/ui/LayoutDocument.h"
#include "ui/controls/EnableRandomChildOnEnable.h"
#include "ui/controls/ObjectFloat.h"
#include "ui/controls/ShearTextEffect.h"
#include "ui/framework/controls/UIMainCameraSpaceCanvas.h"
#include "ui/framework/text/LocText.h"

#include <memory>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Controls
{

namespace
{
using Type = Engine::LayoutDocument::ComponentType;
using Kind = Type::Kind;
using Value = Type::Value;

// A float field of a component kind, by its member.
template <typename C> Type::Field FloatField(const char* name, float C::*member)
{
    return {name, Kind::Float,
            [member](Engine::Component& c, const Value& v)
            {
                // The cast is unchecked, so a field built for C may only stand in the list of a
                // type whose factory makes a C.
                static_cast<C&>(c).*member = v.Float;
            }};
}

template <typename C> Type Plain(const char* name, std::vector<Type::Field> fields)
{
    return {name, [] { return std::make_shared<C>(); }, std::move(fields)};
}

bool AddAll()
{
    bool added =
        Engine::LayoutDocument::AddComponentType(Plain<EnableRandomChildOnEnable>("EnableRandomChildOnEnable", {}));
    // The call stands to the left of the && so that it runs even when an earlier type was refused.
    // With added first, one false would skip the types after it.
    added = Engine::LayoutDocument::AddComponentType(Plain<ShearTextEffect>(
                "ShearTextEffect", {FloatField<ShearTextEffect>("ShearAmount", &ShearTextEffect::ShearAmount)})) &&
            added;
    added = Engine::LayoutDocument::AddComponentType(Plain<ObjectFloat>(
                "ObjectFloat", {FloatField<ObjectFloat>("floatAmount", &ObjectFloat::floatAmount),
                                FloatField<ObjectFloat>("minDuration", &ObjectFloat::minDuration),
                                FloatField<ObjectFloat>("maxDuration", &ObjectFloat::maxDuration)})) &&
            added;
    // Beside a camera-space canvas: keeps it on whichever camera is main.
    added = Engine::LayoutDocument::AddComponentType(
                Plain<Framework::UIMainCameraSpaceCanvas>("UIMainCameraSpaceCanvas", {})) &&
            added;
    // Beside a text: shows its key as it stands.
    added = Engine::LayoutDocument::AddComponentType(Plain<Framework::Text::LocText>(
                "LocText", {{"key", Kind::Text,
                             [](Engine::Component& c, const Value& v)
                             {
                                 static_cast<Framework::Text::LocText&>(c).SetTemplateKey(v.Text);
                             }}})) &&
            added;
    return added;
}
} // namespace

bool AddViewComponentTypes()
{
    // The static runs AddAll at the first call only. A false result is kept too, so a refused type
    // is not tried again.
    static const bool added = AddAll();
    return added;
}

} // namespace Ruvadi::UI::Controls
