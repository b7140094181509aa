#pragma once
// The road lines of a run that outside checks read: "frame N: system NAME STATUS" for every status change of a
// system, "scene NAME loaded" as the engine loads a scene, and "scene NAME activated" and
// "scene NAME retired PARTIAL|FULL" as the scene manager reports them. A component on a persistent object: its
// LateUpdate runs after the frame loop's systems, so a line carries the frame in which the change happened.
// Main thread only.

#include "core/ChList.h"
#include "core/ISystemManager.h"
#include "engine/Component.h"

#include <vector>

namespace Ruvadi::App
{

class RoadLines final : public Engine::Component
{
protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    std::vector<Core::SystemStatusInfo> m_last;
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
