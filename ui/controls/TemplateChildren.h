#pragma once
// What the object template loader and spawner controls share: an object template loaded from content by address,
// a new copy of it placed under a control's transform (local position, local rotation from Euler degrees), the
// removal of every child of a transform, and the line a failed load logs. Main thread only.

#include "engine/AsyncOperationHandle.h"
#include "engine/ObjectTemplate.h"
#include "engine/Vector3.h"

#include <functional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls
{

class TemplateChildren
{
public:
    using Load = Engine::AsyncOperationHandle<Engine::ObjectTemplate>;

    TemplateChildren() = delete;

    // Starts the load of the template at the address through the content toolbox; `done` runs with the handle on
    // completion, whatever the outcome (the caller releases it).
    [[nodiscard]] static Load Start(std::string_view address, std::function<void(const Load&)> done);
    // The loaded template, or null for a failed, released or empty load.
    [[nodiscard]] static const Engine::ObjectTemplate* Loaded(const Load& load);
    // A new copy under the parent at the local position and the rotation of the Euler angles (degrees).
    static Engine::GameObject& Place(Engine::Runtime& runtime, const Engine::ObjectTemplate& objectTemplate,
                                     Engine::Transform& parent, Engine::Vector3 localPosition,
                                     Engine::Vector3 localRotation);
    // Every child of the transform leaves it at once and is destroyed (at the end of the frame within one).
    static void DestroyChildren(Engine::Runtime& runtime, Engine::Transform& parent);
    // "ID was unable to load prefab from path: ADDRESS".
    [[nodiscard]] static std::string LoadFailure(std::string_view controlId, std::string_view address);
};

} // namespace Ruvadi::UI::Controls
