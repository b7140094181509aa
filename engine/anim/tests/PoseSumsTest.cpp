// The mixers' per-joint arithmetic: the four-lane sums give the plain loop's bits, for ordinary values and for those
// where an order or a sign of zero would show (signed zeros, tiny and huge values, products that overflow).

#include "engine/anim/PoseSums.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <random>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

constexpr float kSpecial[] = {0.0f,   -0.0f, 1.0f,   -1.0f,      0.5f, -0.25f, 1e-30f, -1e-38f,
                              1e-45f, 3e38f, -3e38f, 0.7071068f, 2.5f, -7.0f,  1e-7f,  123456.0f};

std::vector<std::uint32_t> Bits(const float* values, std::size_t count)
{
    std::vector<std::uint32_t> bits(count);
    for (std::size_t i = 0; i < count; ++i)
        bits[i] = std::bit_cast<std::uint32_t>(values[i]);
    return bits;
}

// Values drawn from the specials, from [-2, 2] and from a wide range of magnitudes.
struct Draw
{
    std::mt19937 Random{20270102u};

    float operator()()
    {
        switch (Random() % 3)
        {
        case 0:
            return kSpecial[Random() % std::size(kSpecial)];
        case 1:
            return std::uniform_real_distribution<float>(-2.0f, 2.0f)(Random);
        default:
        {
            const float magnitude = std::ldexp(1.0f, static_cast<int>(Random() % 200) - 100);
            return (Random() % 2 == 0 ? magnitude : -magnitude) *
                   std::uniform_real_distribution<float>(1.0f, 2.0f)(Random);
        }
        }
    }
    Quaternion Rotation() { return {(*this)(), (*this)(), (*this)(), (*this)()}; }
    JointPose Pose() { return {{(*this)(), (*this)(), (*this)()}, Rotation(), {(*this)(), (*this)(), (*this)()}}; }
};

TEST(PoseSums, AnInputsShareGivesThePlainLoopsBits)
{
    Draw draw;
    // Joint counts around the lanes' width; each case adds several inputs in turn, as a mixer does.
    for (const std::size_t joints : {1u, 2u, 3u, 5u, 17u})
        for (int round = 0; round < 200; ++round)
        {
            SCOPED_TRACE(testing::Message() << joints << " joints, round " << round);
            std::vector<JointPose> rest(joints);
            for (JointPose& pose : rest)
                pose = draw.Pose();
            std::vector<JointPose> poses = rest;
            std::vector<JointPose> expectedPoses = rest;
            std::vector<float> rotations(joints * 4, 0.0f);
            std::vector<float> expectedRotations(joints * 4, 0.0f);
            std::vector<float> weights(joints, 0.0f);
            std::vector<float> expectedWeights(joints, 0.0f);
            for (int input = 0; input < 4; ++input)
            {
                std::vector<JointPose> inputs(joints);
                for (std::size_t j = 0; j < joints; ++j)
                {
                    // Some channels left at rest, as a clip leaves the joints it does not key.
                    inputs[j] = draw.Random() % 3 == 0 ? rest[j] : draw.Pose();
                    if (draw.Random() % 4 == 0)
                        inputs[j].LocalRotation = rest[j].LocalRotation;
                }
                const float w = draw.Random() % 4 == 0 ? kSpecial[draw.Random() % 6] : draw();
                PoseSums::AddInput(poses.data(), rotations.data(), weights.data(), inputs.data(), rest.data(), joints,
                                   w);
                PoseSums::AddInputReference(expectedPoses.data(), expectedRotations.data(), expectedWeights.data(),
                                            inputs.data(), rest.data(), joints, w);
            }
            const auto floats = [](const std::vector<JointPose>& p)
            {
                return reinterpret_cast<const float*>(p.data());
            };
            ASSERT_EQ(Bits(floats(poses), joints * 10), Bits(floats(expectedPoses), joints * 10));
            ASSERT_EQ(Bits(rotations.data(), rotations.size()), Bits(expectedRotations.data(), rotations.size()));
            ASSERT_EQ(Bits(weights.data(), weights.size()), Bits(expectedWeights.data(), weights.size()));
        }
}

TEST(PoseSums, TheReferenceSumsMoveByTheWeightedOffsetAndSideTheRotation)
{
    const JointPose rest{{1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f}};
    // A rotation on the far side of the sphere counts negated.
    const JointPose input{{3.0f, 2.0f, -1.0f}, {0.0f, 0.6f, 0.0f, -0.8f}, {2.0f, 1.0f, 0.5f}};
    for (const auto add : {&PoseSums::AddInput, &PoseSums::AddInputReference})
    {
        JointPose pose = rest;
        float rotation[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        float weight = 0.0f;
        add(&pose, rotation, &weight, &input, &rest, 1, 0.5f);
        EXPECT_EQ(pose.LocalPosition, Vector3(2.0f, 2.0f, 1.0f));
        EXPECT_EQ(pose.LocalScale, Vector3(1.5f, 1.0f, 0.75f));
        EXPECT_EQ(pose.LocalRotation, rest.LocalRotation);
        EXPECT_EQ(rotation[0], 0.0f);
        EXPECT_EQ(rotation[1], -0.3f);
        EXPECT_EQ(rotation[3], 0.4f);
        EXPECT_EQ(weight, 0.5f);
    }
}

} // namespace
} // namespace Ruvadi::Engine
