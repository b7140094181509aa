/*
 * A press first deactivates all children of the panel's parent, the panel itself included, and
 * then activates the panel last; a panel without a parent is simply activated.
 */
#include "samples/devscenes/FaceCategory.h"

#include "engine/GameObject.h"

namespace Ruvadi::App
{

void FaceCategory::OnFaceCategoryButtonPressed()
{
    if (childUIPanel == nullptr)
        return;
    if (const Engine::Transform* parent = childUIPanel->GetTransform().Parent())
    {
        // A copy: activation callbacks may move children.
        const std::vector<Engine::Transform*> panels = parent->Children();
        for (Engine::Transform* panel : panels)
            panel->Owner().SetActive(false);
    }
    childUIPanel->SetActive(true);
}

} // namespace Ruvadi::App
