/*
 * Registers the pictures scene through the sample's shared document-scene helper; its AddControls
 * leaves the document as it is, adding nothing in code.
 */
#include "app/ControlsPicturesScene.h"

#include "app/ControlsPicturesController.h"
#include "app/ControlsSampleScene.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutPaths.h"

namespace Ruvadi::App
{

void ControlsPicturesScene::AddControls(Engine::GameObject& document)
{
    (void)document;
}

void ControlsPicturesScene::Register(Engine::Runtime& runtime)
{
    ControlsSampleScene::RegisterDocumentScene(runtime, kScene, kDocument, &AddControls);
}

} // namespace Ruvadi::App
