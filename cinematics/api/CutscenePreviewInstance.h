#pragma once
// Marks an authoring preview object with the actor it stands for. Main thread only.
//
//     CutscenePreviewInstance::Add(previewObject, actor);

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace Ruvadi::Cinematics
{

class AbstractActor;

class CutscenePreviewInstance final : public Engine::Component
{
public:
    // Not owned.
    AbstractActor* Actor = nullptr;

    static CutscenePreviewInstance& Add(Engine::GameObject& object, AbstractActor& actor)
    {
        auto& preview = object.AddComponent<CutscenePreviewInstance>();
        preview.Actor = &actor;
        return preview;
    }
};

} // namespace Ruvadi::Cinematics
