#pragma once
// The per-joint arithmetic of the graph's mixers, written once as plain loops (the reference) and, on machines with
// SSE2, four lanes at a time. Each lane does the reference's operations on its own value in the reference's order
// (no fused multiply-add, the dot product summed x, y, z, w), so both give the same bits for every finite input.
// Private to the graph library (AnimationGraph.cpp) and its tests.

#include "engine/Quaternion.h"
#include "engine/anim/AnimationStream.h"

#include <cstddef>

namespace Ruvadi::Engine::PoseSums
{

// One mixer input of weight w over count joints: each pose's position and scale move by w times the input's offset
// from the rest pose, and the input's rotation, taken on the rest rotation's side of the sphere, adds w times itself
// to four rotation sums per joint; each joint's weight sum grows by w.
void AddInput(JointPose* poses, float* rotationSums, float* weightSums, const JointPose* inputs, const JointPose* rest,
              std::size_t count, float w);
void AddInputReference(JointPose* poses, float* rotationSums, float* weightSums, const JointPose* inputs,
                       const JointPose* rest, std::size_t count, float w);

} // namespace Ruvadi::Engine::PoseSums
