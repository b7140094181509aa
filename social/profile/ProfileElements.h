/*
 * Wraps the framework's MakeElement in one inline function per kind of element, so that a
 * controller can create its elements with a short call, even in its initialiser list. Strings and
 * callbacks taken by value are moved on into the new element, while the controller id is copied
 * from a C string on each call. The functions keep no state of their own; the caller receives a
 * shared_ptr to the element.
 */
#pragma once
// The element makers of the profile's controllers: each element belongs to the controller whose id is given, with
// the start values the profile's panels use (texts empty unless given, images without a path and filled, buttons
// without text or image). Main thread only.

#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TextInputElement.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Ruvadi::Social::Profile::ProfileElements
{

inline std::shared_ptr<UI::Framework::TextElement> Text(const char* controller, std::string id,
                                                        std::string text = std::string())
{
    auto element =
        UI::Framework::MakeElement<UI::Framework::TextElement>(std::move(id), std::string(controller), std::string());
    // An empty text makes no SetText call, so the element stays just as MakeElement left it.
    if (!text.empty())
        element->SetText(std::move(text), {});
    return element;
}

// shown has no default value, so each caller must say how the rect starts.
inline std::shared_ptr<UI::Framework::RectElement> Rect(const char* controller, std::string id, bool shown)
{
    return UI::Framework::MakeElement<UI::Framework::RectElement>(std::move(id), std::string(controller), shown);
}

inline std::shared_ptr<UI::Framework::ImageElement> Image(const char* controller, std::string id,
                                                          std::string imagePath = std::string())
{
    return UI::Framework::MakeElement<UI::Framework::ImageElement>(std::move(id), std::string(controller),
                                                                   std::move(imagePath), 1.0F);
}

// An empty onClick is passed on as an empty std::function; nothing here checks it or puts another
// in its place.
inline std::shared_ptr<UI::Framework::ButtonElement>
Button(const char* controller, std::string id, std::function<void()> onClick, std::string imagePath = std::string())
{
    return UI::Framework::MakeElement<UI::Framework::ButtonElement>(
        std::move(id), std::string(controller), std::string(), std::move(imagePath), std::move(onClick),
        UI::Framework::TextReferenceList());
}

inline std::shared_ptr<UI::Framework::TextInputElement> TextInput(const char* controller, std::string id,
                                                                  std::string placeholder)
{
    return UI::Framework::MakeElement<UI::Framework::TextInputElement>(std::move(id), std::string(controller),
                                                                       std::move(placeholder));
}

} // namespace Ruvadi::Social::Profile::ProfileElements
