#include "standin/MapActorModels.h"

#include "animation/actor/BAA_AnimCriteria.h"
#include "animation/actor/BasicAnimatedActor.h"
#include "animation/api/AnimationPrioritySet.h"
#include "animation/api/AnimationSet.h"
#include "animation/api/IBasicAnimatedActor.h"
#include "animation/events/AnimEventLoader.h"
#include "animation/events/AnimationPrioritySetList.h"
#include "animation/playback/RigTypeHelper.h"
#include "avatar/mesh/AbstractMeshAssembler.h"
#include "avatar/mesh/ObjectMeshInstance.h"
#include "core/MiscHelper.h"
#include "core/Singleton.h"
#include "engine/AnimationClip.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectRef.h"
#include "engine/Primitive.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace Ruvadi::App
{
namespace
{

using AnimState = Animation::BAA_AnimCriteriaState::AnimState;

// The one idle clip every stand-in model holds; it lives as long as the process.
Engine::AnimationClip& IdleClip()
{
    static const auto s_clip =
        std::make_shared<Engine::AnimationClip>(MapActorModels::kIdleClipKey, MapActorModels::kIdleSeconds);
    return *s_clip;
}

// One entry per animation state, each playing the idle clip on the medium rig, for the map's and the roster's
// animations.
std::shared_ptr<const Animation::AnimationPrioritySet> IdlePrioritySet()
{
    // The lambda runs on the first call only. Later calls hand out the same set, const because a
    // change to it would show in every equipped model.
    static const std::shared_ptr<const Animation::AnimationPrioritySet> s_set = []
    {
        auto set = std::make_shared<Animation::AnimationPrioritySet>("MapActor_PrioritySet");
        set->AnimFeatureSetFlags = Animation::IBasicAnimatedActor::DEFAULT_FEATURE_ANIMS;
        auto animationSet = std::make_shared<Animation::AnimationSet>();
        animationSet->Name = MapActorModels::kIdleClipKey;
        // Authored on the medium rig; the avatars' small rig plays it too.
        animationSet->Entries.push_back({MapActorModels::kIdleClipKey,
                                         Animation::AnimationRigType::Medium,
                                         {Animation::AnimationRigType::Medium, Animation::AnimationRigType::Small}});
        // The bound is inclusive and taken from a named state, so the loop covers the values from
        // 0 up to that one. A state numbered above it gets no entry, and so no idle clip, until
        // the bound is moved.
        for (std::int32_t value = 0; value <= static_cast<std::int32_t>(AnimState::CrimeAbduction_Civilian_Fidget);
             ++value)
        {
            const auto state = static_cast<AnimState>(value);
            // Each state gets its own entry and criteria, but the entries point at the one
            // animationSet, which is how a single clip answers for all of them.
            auto entry = std::make_shared<Animation::AnimationPrioritySetEntry>();
            entry->AnimationSet = animationSet;
            entry->Priority = 1.0f;
            set->Entries.push_back({std::make_shared<Animation::Actor::BAA_AnimCriteria>(
                                        Animation::Actor::BasicAnimatedActor::StateName(state), state),
                                    {std::move(entry)}});
        }
        return set;
    }();
    return s_set;
}

// A character's template: every instance a red body 1.8 m tall standing around its origin, ready to animate.
class CharacterAssembler final : public Avatar::Mesh::AbstractMeshAssembler
{
public:
    explicit CharacterAssembler(std::string character) : m_character(std::move(character)) {}

protected:
    // Splits the instance in two: an unscaled root that takes the parent and pose from the data,
    // and a child "Body" that takes the shape's scale. The layer override is ignored.
    std::shared_ptr<Avatar::Mesh::IMeshInstance> DoCreateInstance(const Avatar::Mesh::AbstractMeshData& data,
                                                                  std::optional<int> /*layerOverride*/) override
    {
        Engine::Runtime& runtime = GetRuntime();
        auto& model = runtime.CreateObject("Model " + m_character);
        model.GetTransform().SetParent(data.Parent);
        // Set after the parent, so that the pose from the data is the last word on where the model
        // stands.
        model.GetTransform().SetPositionAndRotation(data.Position, data.Rotation);
        auto& body = Engine::Primitive::Create(runtime, Engine::PrimitiveType::Cube, "Body");
        body.GetTransform().SetParent(&model.GetTransform());
        // The map's entities stand in a frame scaled by 12 (the visuals parent's scale): a body about 1.8 m tall
        // there reads at map size.
        body.GetTransform().LocalPosition = Engine::Vector3{};
        // Centred on the root, the body reaches from 0.9 below it to 0.9 above. In the frame
        // scaled by 12 its height becomes 1.8 * 12 = 21.6 units.
        body.GetTransform().LocalScale = Engine::Vector3{0.5f, 1.8f, 0.5f};
        if (auto* renderer = body.GetComponent<Engine::MeshRenderer>())
        {
            // A new material for each instance, so recolouring one model leaves the others as they
            // are.
            auto material = std::make_shared<Engine::Material>("Character " + m_character);
            material->SetColor(Engine::Material::kMainColor, MapActorModels::kCharacterColor);
            renderer->SetMaterial(std::move(material));
        }
        // The components go on the root, the same object the returned mesh instance wraps, and not
        // on the body.
        MapActorModels::Equip(model);
        return std::make_shared<Avatar::Mesh::ObjectMeshInstance>(model);
    }

private:
    // Goes only into the object's and the material's names, such as "Model Gavrin"; shape and
    // colour are the same for each character.
    std::string m_character;
};

} // namespace

void MapActorModels::Register()
{
    // A runtime has to be in the singleton before this boot method runs; unlike the tile builder's
    // boot method, it has no branch for a boot without an engine.
    RegisterContent(Core::Singleton<Engine::Runtime>::Require());
}

void MapActorModels::RegisterContent(Engine::Runtime& runtime)
{
    auto& content = runtime.Content();
    for (const std::string& character : CharacterIds())
    {
        std::string address = std::string(Animation::IBasicAnimatedActor::ENTITY_PREFIX) + character;
        // The factory runs after this loop has ended, so it captures copies of the address and the
        // id. For "Gavrin" the address is "ent_Gavrin".
        content.Register(address,
                         [address, character](Engine::Runtime& r) -> Engine::GameObject&
                         {
                             Engine::GameObject& object = r.CreateObject(address);
                             object.AddComponent<CharacterAssembler>(character);
                             return object;
                         });
    }
}

// RegisterContent loops over this list, so an id added here gets its template without further
// code.
const std::vector<std::string>& MapActorModels::CharacterIds()
{
    // The enemy every spawn of the fake world shows.
    static const std::vector<std::string> s_ids{"Gavrin"};
    return s_ids;
}

// Can be called again on the same model: components already there are reused, and the priority
// sets are assigned, not appended, so any the list held before are dropped.
void MapActorModels::Equip(Engine::GameObject& model)
{
    Core::MiscHelper::GetOrAddComponent<Engine::Animator>(model);
    Core::MiscHelper::GetOrAddComponent<Animation::Events::AnimEventLoader>(model);
    Core::MiscHelper::GetOrAddComponent<Animation::Playback::RigTypeHelper>(model);
    auto& list = Core::MiscHelper::GetOrAddComponent<Animation::Events::AnimationPrioritySetList>(model);
    list.PrioritySets = {IdlePrioritySet()};
    // The key has to match the one in the animation set's entry, which is why both use
    // kIdleClipKey. The map is given a plain address; it stays valid because IdleClip keeps its
    // clip in a static.
    list.LoadedGUIDClipMap[kIdleClipKey] = &IdleClip();
}

} // namespace Ruvadi::App
