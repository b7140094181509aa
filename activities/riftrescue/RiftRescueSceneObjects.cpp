/*
 * Lets scene objects react to projectiles: one passes a touch on to subscribers, one counts down
 * health and then has its object taken away, and a third stretches a trigger over the aiming area.
 * The two handlers act at once, inside the collision call. The sizer reads the targeting bounds
 * when it awakes, so a later change of the bounds reaches the sheet only through another call of
 * SetSizes.
 */
#include "activities/riftrescue/RiftRescueSceneObjects.h"

#include "activities/riftrescue/IRiftRescueObjectDestroyer.h"
#include "activities/riftrescue/IRiftRescueObstacleController.h"
#include "activities/riftrescue/RiftRescueFixedPlaneTargeting.h"
#include "activities/riftrescue/RiftRescueMovers.h"
#include "activities/riftrescue/RiftRescueScene.h"
#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <vector>

namespace Ruvadi::Activities::RiftRescue
{
namespace
{

// The fixed-plane targeting of the active scene; without one (a development scene, a test) the first active one
// among the runtime's objects.
const RiftRescueFixedPlaneTargeting* ActiveTargeting(const Engine::Runtime& runtime)
{
    // An active scene decides alone: if its targeting is null the result is null, and the
    // runtime's objects are not searched.
    if (const RiftRescueScene* scene = ActiveRiftRescueScene())
        return scene->Targeting();
    for (const Engine::GameObject* object : runtime.AllObjects())
        if (object->ActiveInHierarchy())
            if (const auto* targeting = object->GetComponent<RiftRescueFixedPlaneTargeting>())
                return targeting;
    return nullptr;
}

} // namespace

void RiftRescueTriggerObject::OnProjectileTrigger(const RiftRescueCollisionData& collisionData)
{
    m_objectHit.Invoke(collisionData);
}

// The copy starts with an ObjectHit of its own without subscribers; whoever listens to the
// original must subscribe to the copy too.
std::shared_ptr<Engine::Component> RiftRescueTriggerObject::Clone() const
{
    return std::make_shared<RiftRescueTriggerObject>();
}

void RiftRescueTriggerObjectSizer::SetSizes()
{
    switch (_sizeType)
    {
    case SizeType::None:
        return;
    case SizeType::XYSpan:
        SetXYSpan();
        return;
    }
    // Reached only by a value outside the enum, since both named types return above; the scale
    // stays as it was.
    Engine::EngineLog::Write(Engine::LogType::Error, "Trigger object has no trigger type chosen.");
}

void RiftRescueTriggerObjectSizer::SetXYSpan()
{
    if (_triggerObject == nullptr)
        return;
    Engine::Transform& trigger = _triggerObject->Owner().GetTransform();
    const Engine::Vector3 p = trigger.Position();
    float sx = p.x;
    float sy = p.y;
    if (const auto* targeting = ActiveTargeting(GetRuntime()))
    {
        // The position cancels out, leaving the full width: with XMin -4, XMax 6 and p.x 1 this is
        // 5 + 5 = 10.
        sx = (targeting->XMax() - p.x) + (p.x - targeting->XMin());
        sy = (targeting->YMax() - p.y) + (p.y - targeting->YMin());
    }
    trigger.LocalScale = {sx, sy, kSheetDepth};
}

void RiftRescueDestructibleObject::OnProjectileCollision(const RiftRescueCollisionData& /*collisionData*/)
{
    // Health 2 survives the first touch at 1 and ends at the second. The default health of 0 drops
    // to -1, so one touch is enough.
    --m_currentHealth;
    if (m_currentHealth > 0)
        return;
    // Gathered first: stopping a mover or taking the object away may change the object's components.
    std::vector<IRiftRescueObstacleController*> movers;
    IRiftRescueObjectDestroyer* destroyer = nullptr;
    for (const auto& component : Owner().Components())
    {
        if (auto* mover = dynamic_cast<IRiftRescueObstacleController*>(component.get()))
            movers.push_back(mover);
        // Only the first destroyer in component order is kept, whereas every mover is collected.
        if (destroyer == nullptr)
            destroyer = dynamic_cast<IRiftRescueObjectDestroyer*>(component.get());
    }
    // Movers go first because these pointers belong to the object's components, which may be gone
    // after DoDestroy.
    for (IRiftRescueObstacleController* mover : movers)
        mover->SetEnabled(false);
    if (destroyer != nullptr)
        destroyer->DoDestroy();
}

std::shared_ptr<Engine::Component> RiftRescueDestructibleObject::Clone() const
{
    auto copy = std::make_shared<RiftRescueDestructibleObject>();
    // Current health is copied as it stands, so a clone of a damaged object starts equally
    // damaged.
    copy->m_maxHealth = m_maxHealth;
    copy->m_currentHealth = m_currentHealth;
    return copy;
}

} // namespace Ruvadi::Activities::RiftRescue
