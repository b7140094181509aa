/*
 * Stateless steps for showing a content template under a transform: Start hands the finished
 * handle to a callback, Loaded turns that handle into a template or null, and Place makes the
 * copy. The handle stays with the caller throughout, as nothing here releases it.
 */
#include "ui/controls/TemplateChildren.h"

#include "boot/content/AssetLoadingExtensions.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <memory>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Controls
{

TemplateChildren::Load TemplateChildren::Start(std::string_view address, std::function<void(const Load&)> done)
{
    // The toolbox logs a failure; the completion (which sees every outcome) is put on the handle it returns.
    Load load = Boot::Content::AssetLoadingExtensions::LoadAssetAsync<Engine::ObjectTemplate>(address, {}, {});
    // `done` must hold a callable: invoking an empty std::function throws std::bad_function_call.
    load.OnCompleted([done = std::move(done)](const Load& finished) { done(finished); });
    return load;
}

const Engine::ObjectTemplate* TemplateChildren::Loaded(const Load& load)
{
    // Validity is tested first, so an invalid handle is never asked for its status.
    if (!load.IsValid() || load.Status() != Engine::AsyncOperationStatus::Succeeded)
        return nullptr;
    return load.Result();
}

Engine::GameObject& TemplateChildren::Place(Engine::Runtime& runtime, const Engine::ObjectTemplate& objectTemplate,
                                            Engine::Transform& parent, Engine::Vector3 localPosition,
                                            Engine::Vector3 localRotation)
{
    Engine::GameObject& instance = objectTemplate.Instantiate(runtime, &parent);
    Engine::Transform& transform = instance.GetTransform();
    // Replaces the position and rotation the copy was instantiated with; its scale is left alone.
    transform.LocalPosition = localPosition;
    transform.LocalRotation = Engine::Quaternion::Euler(localRotation);
    return instance;
}

void TemplateChildren::DestroyChildren(Engine::Runtime& runtime, Engine::Transform& parent)
{
    // A copy: leaving the parent changes its list.
    const std::vector<Engine::Transform*> children = parent.Children();
    for (Engine::Transform* child : children)
    {
        Engine::GameObject& object = child->Owner();
        // Destruction may wait until the end of the frame, so the child is switched off and
        // detached first. Without that it could still show, and would still count among the
        // parent's children when new ones are placed in the same frame.
        object.SetActive(false);
        child->SetParent(nullptr);
        runtime.Destroy(object);
    }
}

std::string TemplateChildren::LoadFailure(std::string_view controlId, std::string_view address)
{
    return std::string(controlId) + " was unable to load prefab from path: " + std::string(address);
}

} // namespace Ruvadi::UI::Controls
