#pragma once
// Moves its actor a fixed fraction of the way to a target's position each step, never faster than _maxSpeed when
// that is set, until it is within _deltaDone of it. Main thread only.
//
//     auto& approach = actionObject.AddComponent<TestLerpToAction>();
//     approach._target._actor = &door;
//     approach._maxSpeed = 3.0f;

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"
#include "cinematics/Target.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::Cinematics
{

class TestLerpToAction final : public AbstractAction
{
public:
    static constexpr const char* kKindName = "TestLerpToAction";

    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override;
    [[nodiscard]] std::string ActionName() const override { return kKindName; }

    Target _target;
    float _lerpFactor = 0.1f;
    float _maxSpeed = 0.0f; // units per second; 0 for no limit
    float _deltaDone = 0.01f;

    class Instance;
};

class TestLerpToAction::Instance final : public AbstractActionInstance
{
public:
    explicit Instance(const TestLerpToAction& action) : AbstractActionInstance(action), m_action(action) {}

    // The base's, then the target.
    void Fixup(IPlaybackContext& context) override;

protected:
    ActionState DoTick(IAttributeList& dest, float frame) override;

private:
    const TestLerpToAction& m_action;
    Target::Instance _target;
};

} // namespace Ruvadi::Cinematics
