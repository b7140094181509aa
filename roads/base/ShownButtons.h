#pragma once
// The scripted players' tap on a shown object: the object by name while it is active in the hierarchy, and a press
// of its buttons as a tap gives it (every interactable button of the object hears it: a document's own button and
// the view control bound beside it alike). Main thread.

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"

namespace Ruvadi::App
{

[[nodiscard]] inline Engine::GameObject* Shown(const Engine::Runtime& runtime, const char* name)
{
    auto* object = runtime.Find(name);
    return object != nullptr && object->ActiveInHierarchy() ? object : nullptr;
}

// False when the object is not shown or none of its buttons is interactable. The object itself where its name is
// not the only one (a row of a list).
inline bool PressShown(Engine::GameObject& object)
{
    if (!object.ActiveInHierarchy())
        return false;
    bool pressed = false;
    for (auto* button : object.GetComponents<Engine::Button>())
        if (button->IsActive() && button->IsInteractable())
        {
            button->Press();
            pressed = true;
        }
    return pressed;
}

inline bool PressShown(const Engine::Runtime& runtime, const char* name)
{
    auto* object = Shown(runtime, name);
    return object != nullptr && PressShown(*object);
}

} // namespace Ruvadi::App
