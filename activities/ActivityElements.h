/*
 * Wraps MakeElement in one short factory per element kind, filling in the arguments that these
 * screens leave at a fixed start value. Each returns a shared pointer for the controller to keep
 * as a member, and later changes go through the element's setters. The element id comes first and
 * the controller id second; both are strings, so swapping them compiles but binds to the wrong id.
 */
#pragma once
// The elements the map activities' screens make for themselves, each bound to "{controller id}.{element id}": one
// line per element in a controller's constructor. Main thread only.
//
//     _parentRect(ActivityElements::Rect("qg_rect_parent", kId, false))

#include "ui/framework/api/TextReference.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Ruvadi::Activities::ActivityElements
{

namespace Elements = UI::Framework;

inline std::shared_ptr<Elements::RectElement> Rect(std::string id, std::string controllerId, bool active)
{
    return Elements::MakeElement<Elements::RectElement>(std::move(id), std::move(controllerId), active);
}

inline std::shared_ptr<Elements::TextElement> Text(std::string id, std::string controllerId, std::string text = {})
{
    return Elements::MakeElement<Elements::TextElement>(std::move(id), std::move(controllerId), std::move(text));
}

inline std::shared_ptr<Elements::ImageElement> Image(std::string id, std::string controllerId)
{
    // No picture is named here; a controller gives one later, as AltRealitiesSelectController does
    // with SetImagePath.
    return Elements::MakeElement<Elements::ImageElement>(std::move(id), std::move(controllerId), std::string(), 1.0F);
}

inline std::shared_ptr<Elements::ButtonElement> Button(std::string id, std::string controllerId, std::string text,
                                                       std::function<void()> onClick)
{
    // The function goes into the element, so a lambda that captures its controller must not be
    // called once that controller is gone. The text goes in without text references.
    return Elements::MakeElement<Elements::ButtonElement>(std::move(id), std::move(controllerId), std::move(text),
                                                          std::string(), std::move(onClick),
                                                          Elements::TextReferenceList());
}

inline std::shared_ptr<Elements::ListElement> List(std::string id, std::string controllerId)
{
    return Elements::MakeElement<Elements::ListElement>(std::move(id), std::move(controllerId));
}

inline std::shared_ptr<Elements::AnimatorElement> Animator(std::string id, std::string controllerId)
{
    return Elements::MakeElement<Elements::AnimatorElement>(std::move(id), std::move(controllerId));
}

} // namespace Ruvadi::Activities::ActivityElements
