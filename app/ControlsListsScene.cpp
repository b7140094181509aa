/*
 * Registers the lists scene and fills its grid in code. Register hands AddControls to the shared
 * document-scene helper, and AddControls puts a row of plain coloured cells under the document's
 * grid node. Nothing is kept between calls, so each call on a document adds a full set of cells.
 */
#include "app/ControlsListsScene.h"

#include "app/ControlsSampleScene.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <string>

namespace Ruvadi::App
{
namespace
{

using Engine::Color;

constexpr Color kCellColor{0.902f, 0.318f, 0.0f, 1.0f}; // (230, 81, 0)

// A new UI object under the parent (a root of the runtime's active scene when null).
Engine::RectTransform& UiObject(Engine::Runtime& runtime, std::string name, Engine::GameObject* parent)
{
    // A child is created in its parent's own scene, which need not be the active one.
    Engine::GameObject& made = runtime.CreateObject(std::move(name), parent != nullptr ? parent->GetScene() : nullptr);
    if (parent != nullptr)
        (void)made.GetTransform().SetParent(&parent->GetTransform());
    return made.AddComponent<Engine::RectTransform>();
}

void AddGrid(Engine::GameObject& document)
{
    // A document without the grid node is left as it is, with no cells and no error.
    Engine::GameObject* node = Engine::LayoutPaths::FindObject(document, ControlsListsScene::kGrid);
    if (node == nullptr)
        return;
    for (int cell = 0; cell < ControlsListsScene::kGridCells; ++cell)
    {
        // Names count from zero: Cell0, Cell1 and so on up to kGridCells - 1.
        Engine::RectTransform& rect = UiObject(document.GetRuntime(), "Cell" + std::to_string(cell), node);
        auto& image = rect.Owner().AddComponent<Engine::Image>();
        image.SetColor(kCellColor);
        image.SetRaycastTarget(false);
    }
}

} // namespace

void ControlsListsScene::AddControls(Engine::GameObject& document)
{
    AddGrid(document);
}

void ControlsListsScene::Register(Engine::Runtime& runtime)
{
    ControlsSampleScene::RegisterDocumentScene(runtime, kScene, kDocument, &AddControls);
}

} // namespace Ruvadi::App
