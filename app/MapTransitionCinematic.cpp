#include "app/MapTransitionCinematic.h"

#include "cinematics/api/AbstractActor.h"
#include "cinematics/api/Cutscene.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/cameras/EncounterTransitionActions.h"

#include <any>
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
    DoInstantiate(const Cinematics::IPlaybackContext& /*playback*/,
                  Cinematics::CutsceneInstanceContext* /*context*/) override
    {
        return std::make_unique<Instance>();
    }

private:
    class Instance final : public Cinematics::AbstractActorInstance
    {
    public:
        void Set(Cinematics::Attribute, float) override {}
        void Set(Cinematics::Attribute, Engine::Vector3) override {}
        void Set(Cinematics::Attribute, Engine::Vector4) override {}
        void Set(Cinematics::Attribute, Engine::Quaternion) override {}
        void Set(Cinematics::Attribute, const std::any&) override {}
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
            actor.OwningCutscene = &cutscene;
            actor._actions.push_back(&actorObject.AddComponent<Map::Cameras::PreloadEncounter>());
            actor._actions.push_back(&actorObject.AddComponent<Map::Cameras::RunEncounter>());
            return root;
        });
}

} // namespace Ruvadi::App
