/*
 * Turns a monster address into a standing, animated monster with health. Load reads the health
 * from the run's manager, resolves the asset to an object, lets LoadInstance build the model from
 * it, then passes the health to the destructible and the model to the animation controller. The
 * order matters: the model is made before the tree is searched, so components it brings under the
 * loader can be found. Each missing piece is logged, and the steps that do not depend on it still
 * run where they can.
 */
#include "activities/riftrescue/RiftRescueMonsterLoader.h"

#include "activities/riftrescue/IRiftRescueManager.h"
#include "activities/riftrescue/RiftRescueGameplayValues.h"
#include "activities/riftrescue/RiftRescueMonsterAnimData.h"
#include "activities/riftrescue/RiftRescueMonsterAnimation.h"
#include "activities/riftrescue/RiftRescueSceneObjects.h"
#include "avatar/mesh/AbstractMeshAssembler.h"
#include "avatar/mesh/AbstractMeshData.h"
#include "avatar/mesh/IMeshInstance.h"
#include "boot/content/IAssetList.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <string>

namespace Ruvadi::Activities::RiftRescue
{

const Core::LogGroup& RiftRescueMonsterLoader::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("riftrescue.monsterloader", Core::LogLevel::Error);
    return s_log;
}

template <typename T> T* RiftRescueMonsterLoader::FirstInTree() const
{
    // Inactive objects are left out, which keeps the switched-off template copy under the loader
    // from being taken for the live monster.
    const auto found = Owner().GetComponentsInChildren<T>(Engine::IncludeInactive::No);
    return found.empty() ? nullptr : found.front();
}

void RiftRescueMonsterLoader::Load(std::string_view monsterAddress)
{
    const auto* manager = Core::Singleton<IRiftRescueManager>::Get(); // none outside a run
    const auto* values = manager != nullptr ? manager->GetGameplayValues() : nullptr;
    // Without a manager or values the health is 0, and that is what the destructible gets.
    m_monsterHealth = values != nullptr ? values->MonsterHealth : 0;

    Engine::Object* asset = nullptr;
    if (auto* assets = manager != nullptr ? manager->AssetList() : nullptr)
        asset = assets->GetObject(monsterAddress);
    // The asset may be a ready object or a template; a null asset fails both casts and ends in the
    // error below.
    _monsterPrefab = dynamic_cast<Engine::GameObject*>(asset);
    if (_monsterPrefab == nullptr)
        if (auto* objectTemplate = dynamic_cast<Engine::ObjectTemplate*>(asset))
        {
            // A template is read through one inactive copy under the loader: its assembler makes the model.
            _monsterPrefab = &objectTemplate->Instantiate(GetRuntime(), &Owner().GetTransform());
            // The copy is only read for its clips and assembler; switched off, it does not show
            // beside the model made from it.
            _monsterPrefab->SetActive(false);
        }
    if (_monsterPrefab == nullptr)
    {
        Log().Error("The monster {0} is not among the run's loaded assets: the rift rescue has no monster",
                    std::string(monsterAddress));
        return;
    }
    m_animData = _monsterPrefab->GetComponent<RiftRescueMonsterAnimData>();
    if (m_animData == nullptr)
        Log().Error("The monster {0} has no clips: it stands still", std::string(monsterAddress));
    // May be null without an assembler; the health is still set, and only the animation is
    // skipped.
    m_instance = LoadInstance();
    RiftRescueDestructibleObject* destructible = _destructibleObject;
    if (destructible == nullptr)
        destructible = FirstInTree<RiftRescueDestructibleObject>();
    // Returning here also leaves the animation controller without the model, so no idle clip
    // starts.
    if (destructible == nullptr)
    {
        Log().Error("The monster {0} has no health to take hits", std::string(monsterAddress));
        return;
    }
    destructible->SetMaxHealth(m_monsterHealth);
    destructible->SetCurrentHealth(m_monsterHealth);
    RiftRescueAnimationController* animation = _animationController;
    if (animation == nullptr)
        animation = FirstInTree<RiftRescueAnimationController>();
    if (animation != nullptr && m_instance != nullptr)
        animation->LoadInstance(*m_instance, m_animData); // starts the idle clip
}

std::shared_ptr<Avatar::Mesh::IMeshInstance> RiftRescueMonsterLoader::LoadInstance()
{
    auto* assembler =
        _monsterPrefab != nullptr ? _monsterPrefab->GetComponent<Avatar::Mesh::AbstractMeshAssembler>() : nullptr;
    // Also reached when this is called before a successful Load, with an empty name in the log.
    if (assembler == nullptr)
    {
        Log().Error("The monster {0} has no model assembler", _monsterPrefab != nullptr ? _monsterPrefab->Name() : "");
        return nullptr;
    }
    // The one transform gives position, rotation and parent; without a starting transform the
    // loader's own serves.
    Engine::Transform* start = _startingTransform != nullptr ? _startingTransform : &Owner().GetTransform();
    return assembler->CreateInstance(Avatar::Mesh::AbstractMeshData(start->Position(), start->Rotation(), start),
                                     std::nullopt);
}

} // namespace Ruvadi::Activities::RiftRescue
