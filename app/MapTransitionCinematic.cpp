#include "app/MapTransitionCinematic.h"

#include "cinematics/api/AbstractActor.h"
#include "cinematics/api/Cutscene.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/cameras/EncounterTransitionActions.h"

#include <string>

namespace Ruvadi::App
{
namespace
{

// The actor that carries the transition's actions: it shows nothing, so its instance takes no attributes.
class TransitionActor final : public Cinematics::AbstractActor
{
public:
    [[nodiscard]] std::unique_ptr<Cinematics::AbstractActorInstance>
    DoInstantiate(Cinematics::IPlaybackContext& /*playback*/) override
    {
        return std::make_unique<Instance>(*this);
    }

private:
    class Instance final : public Cinematics::AbstractActorInstance
    {
    public:
        using AbstractActorInstance::AbstractActorInstance;
        [[nodiscard]] Engine::GameObject* GetRootGameObject() const override { return nullptr; }
    };
};

} // namespace

std::shared_ptr<Engine::ObjectTemplate> MakeMapTransitionCinematic()
{
    return std::make_shared<Engine::ObjectTemplate>(
        std::string(kMapTransitionCinematic),
        [](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            auto& root = runtime.CreateObject(std::string(kMapTransitionCinematic));
            auto& cutscene = root.AddComponent<Cinematics::Cutscene>();
            auto& actorObject = runtime.CreateObject("Transition", root.GetScene());
            actorObject.GetTransform().SetParent(&root.GetTransform());
            auto& actor = actorObject.AddComponent<TransitionActor>();
            cutscene.AddActor(actor);
            auto& preloadObject = runtime.CreateObject("PreloadEncounter", root.GetScene());
            preloadObject.GetTransform().SetParent(&actorObject.GetTransform());
            auto& preload = preloadObject.AddComponent<Map::Cameras::PreloadEncounter>();
            auto& runObject = runtime.CreateObject("RunEncounter", root.GetScene());
            runObject.GetTransform().SetParent(&actorObject.GetTransform());
            auto& run = runObject.AddComponent<Map::Cameras::RunEncounter>();
            run.SetPrevious({&preload});
            actor.AddAction(preload);
            actor.AddAction(run);
            return root;
        });
}

} // namespace Ruvadi::App
