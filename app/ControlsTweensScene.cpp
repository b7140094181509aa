/*
 * Gives the tweens document its scene through the sample's shared helper; AddControls adds
 * nothing, so the document is used as it stands.
 */
#include "app/ControlsTweensScene.h"

#include "app/ControlsSampleScene.h"
#include "app/ControlsTweensController.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutPaths.h"

namespace Ruvadi::App
{

void ControlsTweensScene::AddControls(Engine::GameObject& document)
{
    (void)document;
}

void ControlsTweensScene::Register(Engine::Runtime& runtime)
{
    ControlsSampleScene::RegisterDocumentScene(runtime, kScene, kDocument, &AddControls);
}

} // namespace Ruvadi::App
