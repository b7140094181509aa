#pragma once
// A small rigged model for the rig tests: a root with an animator, two arm twist joints and a leg twist joint below
// "Hips", a locked head, the rig data of two rig types, and helpers to build a rig type helper over it. Test-only.

#include "animation/api/CharacterParams.h"
#include "animation/playback/RigTypeHelper.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Animation::Playback
{

// Medium: arm 0.50, leg 0.80, human scale 1.00; Tall: arm 0.55, leg 0.96, human scale 1.10; the others distinct.
inline std::shared_ptr<RigData> FixtureRigData()
{
    auto rigs = std::make_shared<RigData>();
    rigs->_rigDefinitions = {{
        {0.35f, 0.55f, 0.70f}, // Child
        {0.60f, 0.90f, 1.20f}, // Large
        {0.50f, 0.80f, 1.00f}, // Medium
        {0.70f, 1.00f, 1.40f}, // Monster
        {0.42f, 0.66f, 0.85f}, // Small
        {0.55f, 0.96f, 1.10f}, // Tall
        {0.25f, 0.40f, 0.50f}, // Tiny
    }};
    return rigs;
}

inline std::shared_ptr<const JointPathCollection> Paths(std::vector<std::string> paths)
{
    std::vector<std::shared_ptr<const JointPath>> joints;
    for (auto& path : paths)
        joints.push_back(std::make_shared<JointPath>(std::move(path)));
    return std::make_shared<JointPathCollection>(std::move(joints));
}

class RigTestModel
{
public:
    RigTestModel()
    {
        Root = &Make("Hero", nullptr);
        Animator = &Root->AddComponent<Engine::Animator>();
        auto& hips = Make("Hips", Root);
        auto& arm = Make("L_UpperArm", &hips);
        ArmTwist = &Make("L_ArmTwist", &arm).GetTransform();
        ArmTwist2 = &Make("R_ArmTwist", &hips).GetTransform();
        LegTwist = &Make("L_LegTwist", &hips).GetTransform();
        Head = &Make("Head", &hips).GetTransform();
        ArmTwist->LocalPosition = {0.2f, 0.0f, 0.0f};
        ArmTwist2->LocalPosition = {-0.2f, 0.0f, 0.0f};
        LegTwist->LocalPosition = {0.0f, -0.4f, 0.0f};
        Head->LocalRotation = Engine::Quaternion::Euler({0.0f, 30.0f, 0.0f});
        Animator->AvatarBones = {
            {"Head", {}, Engine::Quaternion::Euler({0.0f, 5.0f, 0.0f}), {1, 1, 1}},
            {"Head", {}, Engine::Quaternion::Euler({0.0f, 10.0f, 0.0f}), {1, 1, 1}},
        };
    }

    // A helper of the rig type over the model's joints (with twist and lock joints when asked), initialised.
    RigTypeHelper& Helper(AnimationRigType type, bool twist, bool lock)
    {
        auto& helper = Root->AddComponent<RigTypeHelper>();
        helper.RigType = type;
        if (twist)
        {
            helper._armTwistJointsPaths = Paths({"Hips/L_UpperArm/L_ArmTwist", "Hips/R_ArmTwist", "Hips/Missing"});
            helper._legTwistJointsPaths = Paths({"Hips/L_LegTwist"});
        }
        if (lock)
            helper._lockJointPaths = {std::make_shared<JointPath>("Hips/Head")};
        helper.Init();
        return helper;
    }

    void LoadRigData() { Runtime.Extension<CharacterParams>().RigTypeParams = FixtureRigData(); }

    Engine::GameObject& Make(const std::string& name, Engine::GameObject* parent)
    {
        auto& object = Runtime.CreateObject(name);
        if (parent != nullptr)
            object.GetTransform().SetParent(&parent->GetTransform());
        return object;
    }

    std::shared_ptr<Engine::ManualClock> Clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime Runtime{Clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    Engine::GameObject* Root = nullptr;
    Engine::Animator* Animator = nullptr;
    Engine::Transform* ArmTwist = nullptr;
    Engine::Transform* ArmTwist2 = nullptr;
    Engine::Transform* LegTwist = nullptr;
    Engine::Transform* Head = nullptr;
};

} // namespace Ruvadi::Animation::Playback
