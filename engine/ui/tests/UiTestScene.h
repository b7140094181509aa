#pragma once
// The engine's test runtime with helpers that build UI objects, for the toolkit's tests.

#include "engine/tests/TestRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace Ruvadi::Engine
{

class UiTestScene : public TestRuntime
{
protected:
    // An object with a rect under the parent (a root when null).
    RectTransform& MakeRect(const std::string& name, RectTransform* parent = nullptr)
    {
        GameObject& object = Runtime->CreateObject(name);
        if (parent != nullptr)
            object.GetTransform().SetParent(&parent->Owner().GetTransform());
        return object.AddComponent<RectTransform>();
    }
    // A root canvas over the screen.
    Canvas& MakeCanvas(const std::string& name = "Canvas")
    {
        GameObject& object = Runtime->CreateObject(name);
        object.AddComponent<RectTransform>();
        return object.AddComponent<Canvas>();
    }
};

} // namespace Ruvadi::Engine
