/*
 * Exercises components that fit a character's physics and materials to its animation: cloth
 * control, a layer collision rule and two scale assists. A test builds a small object tree,
 * changes a field or a transform and steps a frame, because most effects appear in the frame and
 * not on assignment. Forces on the cloth are the exception and act within the call. The second
 * fixture extends the first with a model whose scale joint drives the scale of the root, and with
 * hair joints whose anchors must survive that change.
 */
#include "animation/playback/AnimScaleAssistCharacterBase.h"
#include "animation/playback/AnimScaleAssistCharacterJoint.h"
#include "animation/playback/ClothControl.h"
#include "animation/playback/CollisionIgnoreLayer.h"
#include "core/tests/LogCapture.h"
#include "engine/Cloth.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Joint.h"
#include "engine/ManualClock.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Animation::Playback
{
namespace
{

using Engine::Vector3;

class ClothAndScale : public testing::Test
{
protected:
    // Without a parent the object stays at the top of the tree. The runtime keeps it, so the
    // reference is good until the object or the runtime is destroyed.
    Engine::GameObject& Make(const std::string& name, Engine::GameObject* parent = nullptr)
    {
        auto& object = m_runtime.CreateObject(name);
        if (parent != nullptr)
            object.GetTransform().SetParent(&parent->GetTransform());
        return object;
    }
    void Frame()
    {
        m_clock->Advance(1.0 / 30);
        m_runtime.Tick();
    }

    Core::Testing::LogCapture m_log;
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    // Built from m_clock, so the clock has to stay declared above it.
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
};

TEST_F(ClothAndScale, TheSimulationAmountScalesEveryMaximumDistanceOnTheNextFrame)
{
    auto& model = Make("Model");
    auto& cloth = Make("Cape", &model).AddComponent<Engine::Cloth>();
    // Each pair is the maximum distance followed by the collision sphere distance. The simulation
    // amount scales the first and leaves the second alone.
    ASSERT_TRUE(cloth.SetCoefficients({{0.4f, 0.1f}, {0.2f, 0.05f}, {0.0f, 0.3f}}));
    std::vector<Engine::CapsuleCollider*> capsules;
    for (int i = 0; i < 3; ++i)
    {
        capsules.push_back(&Make("Leg", &model).AddComponent<Engine::CapsuleCollider>());
        cloth.CapsuleColliders.push_back(Engine::MakeWeakRef(capsules.back()));
    }
    auto& control = model.AddComponent<ClothControl>();
    control._cloth = Engine::MakeWeakRef(&cloth);
    // The first frame puts the component to work: the capsules ignore each other afterwards, and
    // the amount it starts with leaves the distances as they were.
    Frame();
    EXPECT_FLOAT_EQ(cloth.Coefficients()[0].MaxDistance, 0.4f);
    // Every two of the cloth's capsules ignore each other.
    for (auto* a : capsules)
        for (auto* b : capsules)
            if (a != b)
                EXPECT_TRUE(Engine::Physics::GetIgnoreCollision(*a, *b));

    control.SimAmount = 0.5f;
    // Assigning the amount has no effect yet; the cloth follows in the next frame.
    EXPECT_FLOAT_EQ(cloth.Coefficients()[0].MaxDistance, 0.4f);
    Frame();
    const std::vector<float> maxima{cloth.Coefficients()[0].MaxDistance, cloth.Coefficients()[1].MaxDistance,
                                    cloth.Coefficients()[2].MaxDistance};
    // These are 0.4, 0.2 and 0 times 0.5. Halving is exact for these floats, so the lists can be
    // compared without a tolerance.
    EXPECT_EQ(maxima, (std::vector<float>{0.2f, 0.1f, 0.0f}));
    EXPECT_FLOAT_EQ(cloth.Coefficients()[1].CollisionSphereDistance, 0.05f);
    // From the authored distances, not the halved ones.
    control.SimAmount = 1.0f;
    Frame();
    EXPECT_FLOAT_EQ(cloth.Coefficients()[0].MaxDistance, 0.4f);

    // An amount that is no distance factor is refused; the cloth keeps what it had.
    control.SimAmount = -1.0f;
    Frame();
    EXPECT_FLOAT_EQ(cloth.Coefficients()[0].MaxDistance, 0.4f);
    EXPECT_EQ(m_log.Containing("simulation amount -1 refused").size(), 1u);
}

TEST_F(ClothAndScale, ForcesPushTheClothAlongTheWorldAxes)
{
    auto& model = Make("Model");
    auto& cloth = model.AddComponent<Engine::Cloth>();
    auto& control = model.AddComponent<ClothControl>();
    control._cloth = Engine::MakeWeakRef(&cloth);
    struct Row
    {
        const char* Name;
        // A pointer to a member function lets one loop cover the four directions.
        void (ClothControl::*Push)(float);
        Vector3 Expected;
    };
    for (const Row row :
         {Row{"Up", &ClothControl::ForceUp, {0, 3, 0}}, Row{"Down", &ClothControl::ForceDown, {0, -3, 0}},
          Row{"Left", &ClothControl::ForceLeft, {-3, 0, 0}}, Row{"Right", &ClothControl::ForceRight, {3, 0, 0}}})
    {
        SCOPED_TRACE(row.Name);
        (control.*row.Push)(3.0f);
        // No frame is run, as the push reaches the cloth within the call. Each push replaces the
        // one before: if they added up, Down after Up would give 0 instead of -3.
        EXPECT_EQ(cloth.ExternalAcceleration(), row.Expected);
    }
    control.ResetForce();
    EXPECT_EQ(cloth.ExternalAcceleration(), Vector3());
}

TEST_F(ClothAndScale, ALayerRuleHoldsForTheWholeGameOnceTheComponentRuns)
{
    auto& rule = Make("Model").AddComponent<CollisionIgnoreLayer>();
    rule.layerToIgnore = 9;
    // Setting the field is not enough, the rule starts with the component's frame. It holds in
    // both directions: the pair is asked as 9 and 12 here and as 12 and 9 afterwards.
    EXPECT_FALSE(Engine::Physics::GetIgnoreLayerCollision(m_runtime, 9, 12));
    Frame();
    EXPECT_TRUE(Engine::Physics::GetIgnoreLayerCollision(m_runtime, 12, 9));
    // Layer 9 is not cut off from everything: it still collides with layer 11.
    EXPECT_FALSE(Engine::Physics::GetIgnoreLayerCollision(m_runtime, 9, 11));

    auto& bad = Make("Other").AddComponent<CollisionIgnoreLayer>();
    // A layer number of 40 leads to a line in the log once the component runs.
    bad.layerToIgnore = 40;
    Frame();
    EXPECT_FALSE(m_log.Lines.empty());
}

// A model whose "Root/ScaleJoint" is animated, with a ponytail of two joints below a joint component, and a
// renderer with two materials.
class ScaleAssist : public ClothAndScale
{
protected:
    // Hair and Tip hang below ScaleJoint, while Body with the renderer sits beside it under Root.
    // The anchors are 0.1 on one joint and 0.2 on the other, with opposite signs at the two ends,
    // so a restored value shows which joint and which end it belongs to. The joints are in place
    // before the chain component is added.
    ScaleAssist()
    {
        Model = &Make("Model");
        Root = &Make("Root", Model);
        ScaleJoint = &Make("ScaleJoint", Root);
        auto& hair = Make("Hair", ScaleJoint);
        auto& tip = Make("Tip", &hair);
        Joints = {&hair.AddComponent<Engine::CharacterJoint>(), &tip.AddComponent<Engine::ConfigurableJoint>()};
        Joints[0]->Anchor = {0, 0.1f, 0};
        Joints[0]->ConnectedAnchor = {0, -0.1f, 0};
        Joints[1]->Anchor = {0, 0.2f, 0};
        Joints[1]->ConnectedAnchor = {0, -0.2f, 0};
        auto& body = Make("Body", Root);
        Renderer = &body.AddComponent<Engine::MeshRenderer>();
        Renderer->SetSharedMaterials(
            {std::make_shared<Engine::Material>("Skin"), std::make_shared<Engine::Material>("Cloth")});
        Base = &Model->AddComponent<AnimScaleAssistCharacterBase>();
        Base->ScaleChanged.push_back([this] { ++Changes; });
        Chain = &hair.AddComponent<AnimScaleAssistCharacterJoint>();
    }

    Engine::GameObject* Model = nullptr;
    Engine::GameObject* Root = nullptr;
    Engine::GameObject* ScaleJoint = nullptr;
    std::vector<Engine::Joint*> Joints;
    Engine::MeshRenderer* Renderer = nullptr;
    AnimScaleAssistCharacterBase* Base = nullptr;
    AnimScaleAssistCharacterJoint* Chain = nullptr;
    int Changes = 0;
};

TEST_F(ScaleAssist, AnAnimatedScaleJointScalesTheModelAndRestoresTheAnchorsOnce)
{
    // A frame at the authored scale comes first. After it the chain knows two joints, the one on
    // its own object and the one on Tip below.
    Frame();
    EXPECT_EQ(Chain->childJoints.size(), 2u);
    ScaleJoint->GetTransform().LocalScale = {1.2f, 1.2f, 1.2f};
    // 0.1 times 1.2 here, and 0.2 times 1.2 for the other joint.
    Joints[0]->Anchor = {0, 0.12f, 0}; // what a rescaled physics would make of it
    Joints[1]->ConnectedAnchor = {0, -0.24f, 0};
    Frame();
    EXPECT_EQ(Root->GetTransform().LocalScale, Vector3(1.2f, 1.2f, 1.2f));
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Joints[0]->Anchor, Vector3(0, 0.1f, 0));
    EXPECT_EQ(Joints[1]->ConnectedAnchor, Vector3(0, -0.2f, 0));
    // The same scale in a further frame is no change, so the callback is not called again.
    Frame();
    EXPECT_EQ(Changes, 1);
}

TEST_F(ScaleAssist, MaterialsFollowTheModelsDirectionsAndAGoneOneIsDroppedOnTheNextFrame)
{
    // A quarter turn around the y axis takes forward from +z to +x and right from +x to -z, which
    // gives the expected 1 and -1 below.
    Model->GetTransform().LocalRotation = Engine::Quaternion::Euler({0, 90, 0});
    Frame();
    ASSERT_EQ(Base->materials.size(), 2u);
    // The two vectors are read from different materials, which shows that both materials of the
    // renderer are served.
    const auto forward = Renderer->Materials()[0]->GetVector(Engine::Shader::PropertyToID("_HeadForward"));
    const auto right = Renderer->Materials()[1]->GetVector(Engine::Shader::PropertyToID("_HeadRight"));
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
    EXPECT_NEAR(right.z, -1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(right.w, 0.0f);

    // The renderer alone is destroyed and Body stays. After two frames the list must hold neither
    // of its materials.
    m_runtime.Destroy(*Renderer);
    Frame();
    Frame();
    EXPECT_TRUE(Base->materials.empty());
}

// Uses the plain fixture, because ScaleAssist would build the very joint that has to be absent
// here.
TEST_F(ClothAndScale, WithoutAScaleJointTheAssistDoesNothing)
{
    auto& model = Make("Model");
    auto& root = Make("Root", &model);
    auto& assist = model.AddComponent<AnimScaleAssistCharacterBase>();
    int changes = 0;
    assist.ScaleChanged.push_back([&changes] { ++changes; });
    root.GetTransform().LocalScale = {2, 2, 2};
    Frame();
    Frame();
    EXPECT_EQ(assist.scaleJoint, nullptr);
    // With no joint to follow, the assist must keep the scale of 2 set by hand and not put Root
    // back to 1.
    EXPECT_EQ(root.GetTransform().LocalScale, Vector3(2, 2, 2));
    EXPECT_EQ(changes, 0);
}

} // namespace
} // namespace Ruvadi::Animation::Playback
