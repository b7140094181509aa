// The layout document types of the toast and modal boxes: "ToastService", "ErrorToastService", "ModalService" and
// "GenericModal", their references given as node paths below the component's node, and the toast box's collider
// "BoxCollider" (no fields: the toast sizes it to its box) where the reader does not know that type itself.

#include "core/LogGroup.h"
#include "economy/storescreens/helpers/ErrorToastService.h"
#include "economy/storescreens/helpers/GenericModal.h"
#include "economy/storescreens/helpers/ModalService.h"
#include "economy/storescreens/helpers/ToastService.h"
#include "engine/Collider.h"
#include "engine/ui/LayoutDocument.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::Helper::Toasts
{

namespace
{

using Ruvadi::Engine::Component;
using Ruvadi::Engine::LayoutDocument;
using Type = LayoutDocument::ComponentType;
using Kind = Type::Kind;

// The local static makes the group on first use and keeps the reference, so Create runs once.
const Ruvadi::Core::LogGroup& Log()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("corvane.store", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

// Adds fields that write one member of a component's value struct (read the struct, change it, write it back).
template <typename C, typename Values> struct Binder
{
    // Borrowed: the fields go into the caller's vector, which must outlive the binder. The stored
    // lambdas copy Get and Set, so they keep working after the binder is gone.
    std::vector<Type::Field>& Out;
    const Values& (C::*Get)() const;
    void (C::*Set)(Values);

    // Number, Path and Curve all end up here. One document value changes one member, and the rest
    // of the struct survives because it is read first: with a wait duration of 2 already set,
    // writing an animation duration of 0.5 hands the setter a struct that holds both.
    void Add(std::string name, Kind kind, std::function<void(Values&, const Type::Value&)> assign)
    {
        Out.push_back(
            {std::move(name), kind,
             [get = Get, set = Set, assign = std::move(assign)](Component& component, const Type::Value& value)
             {
                 // The cast is unchecked, so fields built for C may be registered only for C or a
                 // type derived from it, as ErrorToastService is from ToastService.
                 auto& typed = static_cast<C&>(component);
                 Values values = (typed.*get)();
                 assign(values, value);
                 (typed.*set)(std::move(values));
             }});
    }
    // The kind has to agree with the value member that the lambda reads: Float here, Text for
    // paths and curves, Int for the size multiplier.
    void Number(std::string name, float Values::*member)
    {
        Add(std::move(name), Kind::Float,
            [member](Values& values, const Type::Value& value) { values.*member = value.Float; });
    }
    // Stores only the text of the path. Finding the node is left to the component, which for
    // GenericModal happens in Awake.
    void Path(std::string name, std::string Values::*member)
    {
        Add(std::move(name), Kind::Text,
            [member](Values& values, const Type::Value& value) { values.*member = value.Text; });
    }
    void Curve(std::string name, Ruvadi::Engine::AnimationCurve Values::*member)
    {
        // The name is copied and not moved, because the lambda captures it as well and the order
        // in which arguments are evaluated is unspecified; a move could leave the warning with an
        // emptied name.
        Add(name, Kind::Text,
            [member, name](Values& values, const Type::Value& value)
            {
                // For an unknown name the member keeps what was read from the component, and the
                // struct is written back unchanged.
                if (auto curve = ToastService::CurveNamed(value.Text))
                    values.*member = *curve;
                else
                    Log().Warning("{0}: no curve named '{1}'; the default curve stays", name, value.Text);
            });
    }
};

// Two binders fill one vector because the values and the paths are separate structs, each with its
// own getter and setter. The strings are the keys used in layout documents, so renaming one breaks
// the documents that carry it.
std::vector<Type::Field> ToastFields()
{
    using C = Toasts::ToastService;
    std::vector<Type::Field> fields;
    Binder<C, C::Fields> values{fields, &C::GetFields, &C::SetFields};
    values.Number("waitDuration", &C::Fields::WaitDuration);
    values.Number("animDuration", &C::Fields::AnimDuration);
    values.Number("hiddenHeight", &C::Fields::HiddenHeight);
    values.Number("shownHeight", &C::Fields::ShownHeight);
    values.Curve("animCurve", &C::Fields::AnimCurve);
    Binder<C, C::Paths> paths{fields, &C::GetPaths, &C::SetPaths};
    paths.Path("canvas", &C::Paths::Canvas);
    paths.Path("box", &C::Paths::Box);
    paths.Path("text", &C::Paths::Text);
    paths.Path("boxCollider", &C::Paths::BoxCollider);
    return fields;
}

// Split like ToastFields: timings and the curve go through Fields, node references through Paths.
std::vector<Type::Field> ModalFields()
{
    using C = Modals::ModalService;
    std::vector<Type::Field> fields;
    Binder<C, C::Fields> values{fields, &C::GetFields, &C::SetFields};
    values.Number("animDuration", &C::Fields::AnimDuration);
    values.Number("subcomponentAnimDuration", &C::Fields::SubcomponentAnimDuration);
    values.Number("subcomponentStartDelay", &C::Fields::SubcomponentStartDelay);
    values.Number("subcomponentDelayInterval", &C::Fields::SubcomponentDelayInterval);
    values.Curve("scaleAnimCurve", &C::Fields::ScaleAnimCurve);
    Binder<C, C::Paths> paths{fields, &C::GetPaths, &C::SetPaths};
    paths.Path("canvas", &C::Paths::Canvas);
    paths.Path("backgroundCanvasGroup", &C::Paths::BackgroundCanvasGroup);
    paths.Path("genericModal", &C::Paths::GenericModal);
    return fields;
}

std::vector<Type::Field> GenericModalFields()
{
    using C = Modals::GenericModal;
    std::vector<Type::Field> fields;
    Binder<C, C::Paths> paths{fields, &C::GetPaths, &C::SetPaths};
    paths.Path("box", &C::Paths::Box);
    paths.Path("banner", &C::Paths::Banner);
    paths.Path("bannerText", &C::Paths::BannerText);
    paths.Path("titleText", &C::Paths::TitleText);
    paths.Path("rawImage", &C::Paths::RawImage);
    paths.Path("image", &C::Paths::Image);
    paths.Path("titleTextBelowImage", &C::Paths::TitleTextBelowImage);
    paths.Path("detailsTextAboveImage", &C::Paths::DetailsTextAboveImage);
    paths.Path("detailsTextBelowImage", &C::Paths::DetailsTextBelowImage);
    paths.Path("okayButton", &C::Paths::OkayButton);
    paths.Path("okayButtonText", &C::Paths::OkayButtonText);
    paths.Path("cancelButton", &C::Paths::CancelButton);
    paths.Path("cancelButtonText", &C::Paths::CancelButtonText);
    paths.Path("burstTransform", &C::Paths::BurstTransform);
    // The multiplier sits in Parts beside the part pointers. Writing the whole struct back keeps
    // those pointers, since the copy starts from the present ones, and Awake in turn fills
    // pointers without touching the multiplier.
    Binder<C, C::Parts> parts{fields, &C::GetParts, &C::SetParts};
    parts.Add("sizeMultiplierFor3dAsset", Kind::Int,
              [](C::Parts& values, const Type::Value& value) { values.SizeMultiplierFor3dAsset = value.Int; });
    return fields;
}

// A name the reader already knows keeps its existing type, and the fields passed in are dropped.
// They are built before this check, so a skipped call still pays for them.
template <typename C> void AddOnce(std::string name, std::vector<Type::Field> fields)
{
    if (LayoutDocument::KnowsComponentType(name))
        return;
    // The factory captures nothing and makes a new C on each call, so components do not share
    // state through it.
    LayoutDocument::AddComponentType({std::move(name), [] { return std::make_shared<C>(); }, std::move(fields)});
}

} // namespace

void ToastService::AddLayoutTypes()
{
    // Both toast types take the same field list, as the error service inherits the setters and has
    // no document field of its own. Its text manager comes from Init and not from the document.
    AddOnce<ToastService>("ToastService", ToastFields());
    AddOnce<ErrorToastService>("ErrorToastService", ToastFields());
    AddOnce<Ruvadi::Engine::BoxCollider>("BoxCollider", {});
}

} // namespace Corvane::Helper::Toasts

namespace Corvane::Helper::Modals
{

// Registers the modal types only; the toast types need their own call. The helpers sit in the
// unnamed namespace inside Toasts and can be reached from here because both namespaces are in one
// source file.
void ModalService::AddLayoutTypes()
{
    Toasts::AddOnce<ModalService>("ModalService", Toasts::ModalFields());
    Toasts::AddOnce<GenericModal>("GenericModal", Toasts::GenericModalFields());
}

} // namespace Corvane::Helper::Modals
