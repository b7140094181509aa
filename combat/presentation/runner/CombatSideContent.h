#pragma once
// What the two sides take from the combat scene: the roots their actors' visuals are built under, the loaded actor
// view templates, the bars' segment data, the main combat camera and the input manager. The runner resolves it from
// the scene's combat settings once the scene has loaded; every pointer is the scene's or the content's and outlives
// the fight's sides. Any may be null: a side then skips what needs it. The input manager is held weakly: the sides
// tell it of every selection for the whole fight, and a screen that replaces the fight's scenes takes it with them.
// Main thread only.

#include "engine/WeakRef.h"

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::Combat::Presentation
{

class CombatCamera;
class CombatInputManager;
class CombatUISegmentData;

struct CombatSideContent
{
    Engine::GameObject* FriendlyActorRoot = nullptr;
    Engine::GameObject* OpponentActorRoot = nullptr;
    const Engine::GameObject* FriendlyActorViewTemplate = nullptr;
    const Engine::GameObject* EnemyActorViewTemplate = nullptr;
    const CombatUISegmentData* HealthSegmentData = nullptr;
    const CombatUISegmentData* ShieldSegmentData = nullptr;
    CombatCamera* CombatMainCamera = nullptr;
    Engine::WeakRef<CombatInputManager> InputManager;
};

} // namespace Ruvadi::Combat::Presentation
