/*
 * Keeps the list of chosen face shapes and turns it into renderer weights. Both handlers first
 * change the list or an amount in it and then call ApplyBlendShapes, which rebuilds the weights
 * from the list, so the list is the one source of what is shown.
 */
#include "samples/devscenes/Avatar_BlendshapeTester.h"

#include "engine/Mesh.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/ui/Slider.h"

#include <algorithm>

namespace Ruvadi::App
{

// "Morph.Mouth_Smile" loses its prefix to become "Mouth_Smile" and is cut to "Mouth". A name
// without an underscore is kept whole.
std::string Avatar_BlendshapeTester::CategoryOf(std::string_view shapeName)
{
    std::string category(shapeName);
    for (auto at = category.find(kMorphPrefix); at != std::string::npos; at = category.find(kMorphPrefix, at))
        category.erase(at, kMorphPrefix.size());
    if (const auto cut = category.find('_'); cut != std::string::npos)
        category.resize(cut);
    return category;
}

void Avatar_BlendshapeTester::OnShapeButtonPressed(std::string_view shapeName)
{
    const auto named = [&](const ShapeSet& shape)
    {
        return shape.name == shapeName;
    };
    if (const auto active = std::find_if(ActiveShapeList.begin(), ActiveShapeList.end(), named);
        active != ActiveShapeList.end())
    {
        ActiveShapeList.erase(active);
        _activeEditingShape.reset();
    }
    else
    {
        // With "Morph.Mouth_Smile" active, pressing "Morph.Mouth_Open" finds the smile through
        // "Mouth" and removes it before the new shape is added.
        const std::string category = CategoryOf(shapeName);
        const auto sameCategory =
            std::find_if(ActiveShapeList.begin(), ActiveShapeList.end(),
                         [&](const ShapeSet& shape) { return shape.name.find(category) != std::string::npos; });
        if (sameCategory != ActiveShapeList.end())
            ActiveShapeList.erase(sameCategory);
        ActiveShapeList.push_back({std::string(shapeName), 100.0f});
        _activeEditingShape = std::string(shapeName);
    }
    // Comes after the list and the edited name are settled, so a change handler run from here
    // would act on the new choice. Slider 1.0 matches the new shape's amount of 100.
    if (blendshapeSlider != nullptr)
        blendshapeSlider->SetValue(1.0f);
    ApplyBlendShapes();
}

void Avatar_BlendshapeTester::OnSliderValueChanged()
{
    if (_activeEditingShape && blendshapeSlider != nullptr)
        for (auto& shape : ActiveShapeList)
            if (shape.name == *_activeEditingShape)
                shape.amount = blendshapeSlider->Value() * 100.0f;
    ApplyBlendShapes();
}

void Avatar_BlendshapeTester::ApplyBlendShapes()
{
    const Engine::Mesh* mesh = avatarModelRenderer != nullptr ? avatarModelRenderer->SharedMesh() : nullptr;
    if (mesh == nullptr)
        return;
    // Clearing first is what removes a shape that has left the list, since the loop below writes
    // just the listed ones.
    for (int i = 0; i < mesh->BlendShapeCount(); ++i)
        avatarModelRenderer->SetBlendShapeWeight(i, 0.0f);
    for (const auto& shape : ActiveShapeList)
        // A shape the mesh lacks is passed over.
        if (const int index = mesh->GetBlendShapeIndex(shape.name); index >= 0)
            avatarModelRenderer->SetBlendShapeWeight(index, shape.amount);
}

} // namespace Ruvadi::App
