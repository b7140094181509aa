#pragma once
// Places the run's monster: gives the monster's destructible object the gameplay's monster health (the one set in
// the content, or else the first in its tree, so that the shots' hits count down the run's health), takes the
// monster asset named by the gameplay values from the run's asset list, makes its model with the asset's assembler
// at the starting transform (as its child) and hands the model and the asset's four clips to the animation
// controller, which starts the idle clip. A missing asset, assembler or clip set is an error of the content: logged,
// no monster, and the run goes on.
//
// An engine component of the gameplay root; RiftRescueScene calls Load once the field is built. Main thread only.
//
//     loader.Load(values.MonsterPrefabAddress);

#include "core/LogGroup.h"
#include "engine/Component.h"

#include <memory>
#include <string_view>

namespace Ruvadi::Avatar::Mesh
{
class IMeshInstance;
}
namespace Ruvadi::Engine
{
class GameObject;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueAnimationController;
class RiftRescueDestructibleObject;
class RiftRescueMonsterAnimData;

class RiftRescueMonsterLoader final : public Engine::Component
{
public:
    // "riftrescue.monsterloader", from Error.
    [[nodiscard]] static const Core::LogGroup& Log();

    // Where the monster stands and its parent (set in the content).
    void SetStartingTransform(Engine::Transform* startingTransform) { _startingTransform = startingTransform; }
    // The monster's health (set in the content); without one, the first destructible in the loader's tree (the
    // gameplay root's target, or the model's own) takes the health.
    void SetDestructibleObject(RiftRescueDestructibleObject* destructible) { _destructibleObject = destructible; }
    // What plays the monster's clips (set in the content); without one, the first in the loader's tree.
    void SetAnimationController(RiftRescueAnimationController* controller) { _animationController = controller; }

    void Load(std::string_view monsterAddress);
    // The monster's model from the loaded asset's assembler; null without an asset or assembler.
    [[nodiscard]] std::shared_ptr<Avatar::Mesh::IMeshInstance> LoadInstance();

    [[nodiscard]] Engine::GameObject* MonsterPrefab() const { return _monsterPrefab; }
    [[nodiscard]] const RiftRescueMonsterAnimData* AnimData() const { return m_animData; }
    [[nodiscard]] const std::shared_ptr<Avatar::Mesh::IMeshInstance>& Instance() const { return m_instance; }
    // The health the last Load gave the monster.
    [[nodiscard]] int MonsterHealth() const { return m_monsterHealth; }

private:
    template <typename T> [[nodiscard]] T* FirstInTree() const;

    Engine::Transform* _startingTransform = nullptr;
    RiftRescueDestructibleObject* _destructibleObject = nullptr;
    RiftRescueAnimationController* _animationController = nullptr;
    Engine::GameObject* _monsterPrefab = nullptr;
    const RiftRescueMonsterAnimData* m_animData = nullptr;
    std::shared_ptr<Avatar::Mesh::IMeshInstance> m_instance;
    int m_monsterHealth = 0;
};

} // namespace Ruvadi::Activities::RiftRescue
