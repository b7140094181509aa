/*
 * Adds one weighted mixer input to the running sums of each joint. Positions and scales gather in
 * the poses as offsets from the rest, while rotations and weights gather in arrays of their own.
 * The wide form repeats the plain loop's operations lane by lane, so a change to the arithmetic or
 * its order in one must be made in the other. Nothing is cleared or normalized here: the sums
 * carry over from one input's call to the next.
 */
#include "engine/anim/PoseSums.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Ruvadi::Engine::PoseSums
{

// Load counts floats from the start of a pose, so padding or a new field would shift what it
// reads.
static_assert(sizeof(JointPose) == 10 * sizeof(float), "a joint pose is ten floats: position, rotation, scale");

void AddInputReference(JointPose* poses, float* rotationSums, float* weightSums, const JointPose* inputs,
                       const JointPose* rest, std::size_t count, float w)
{
    for (std::size_t j = 0; j < count; ++j)
    {
        JointPose& pose = poses[j];
        const JointPose& input = inputs[j];
        const JointPose& at = rest[j];
        pose.LocalPosition += (input.LocalPosition - at.LocalPosition) * w;
        pose.LocalScale += (input.LocalScale - at.LocalScale) * w;
        const Quaternion& q = input.LocalRotation;
        const Quaternion& r = at.LocalRotation;
        // A quaternion and its negative are the same rotation. With w = 0.5 and a dot of -0.8, the
        // input is added times -0.5; a dot of exactly 0 keeps w.
        const float sign = q.x * r.x + q.y * r.y + q.z * r.z + q.w * r.w < 0.0f ? -w : w;
        float* rotation = rotationSums + j * 4;
        rotation[0] += q.x * sign;
        rotation[1] += q.y * sign;
        rotation[2] += q.z * sign;
        rotation[3] += q.w * sign;
        weightSums[j] += w;
    }
}

#if defined(__SSE2__)

namespace
{

// The four floats of a pose from float index at (0: position x; 3: rotation x; 6: rotation w).
__m128 Load(const JointPose& pose, int at)
{
    // Four floats are read, so an index over 6 would run past the ten of the pose.
    return _mm_loadu_ps(reinterpret_cast<const float*>(&pose) + at);
}

// Three floats from separate loads (lane 3 zero): the stream was just written float by float, and a wide load over
// several narrow stores waits for them to reach the cache.
__m128 LoadThree(const Vector3& v)
{
    return _mm_movelh_ps(_mm_unpacklo_ps(_mm_load_ss(&v.x), _mm_load_ss(&v.y)), _mm_load_ss(&v.z));
}

__m128 LoadFour(const Quaternion& q)
{
    return _mm_movelh_ps(_mm_unpacklo_ps(_mm_load_ss(&q.x), _mm_load_ss(&q.y)),
                         _mm_unpacklo_ps(_mm_load_ss(&q.z), _mm_load_ss(&q.w)));
}

void StoreThree(Vector3& v, __m128 value)
{
    // Lane by lane, because a store of four floats would overwrite the value after the vector.
    _mm_store_ss(&v.x, value);
    _mm_store_ss(&v.y, _mm_shuffle_ps(value, value, _MM_SHUFFLE(1, 1, 1, 1)));
    _mm_store_ss(&v.z, _mm_shuffle_ps(value, value, _MM_SHUFFLE(2, 2, 2, 2)));
}

} // namespace

void AddInput(JointPose* __restrict poses, float* __restrict rotationSums, float* __restrict weightSums,
              const JointPose* inputs, const JointPose* rest, std::size_t count, float w)
{
    const __m128 weight = _mm_set1_ps(w);
    const __m128 negative = _mm_set1_ps(-w);
    const __m128 zero = _mm_setzero_ps();
    for (std::size_t j = 0; j < count; ++j)
    {
        JointPose& pose = poses[j];
        const JointPose& input = inputs[j];
        const JointPose& at = rest[j];
        const __m128 position =
            _mm_mul_ps(_mm_sub_ps(LoadThree(input.LocalPosition), LoadThree(at.LocalPosition)), weight);
        const __m128 scale = _mm_mul_ps(_mm_sub_ps(LoadThree(input.LocalScale), LoadThree(at.LocalScale)), weight);
        StoreThree(pose.LocalPosition, _mm_add_ps(LoadThree(pose.LocalPosition), position));
        StoreThree(pose.LocalScale, _mm_add_ps(LoadThree(pose.LocalScale), scale));

        const __m128 q = LoadFour(input.LocalRotation);
        const __m128 products = _mm_mul_ps(q, Load(at, 3));
        // Summed as x + y, then z, then w; pairing the lanes otherwise could round differently and
        // flip the sign near 0.
        __m128 dot = _mm_add_ss(products, _mm_shuffle_ps(products, products, _MM_SHUFFLE(1, 1, 1, 1)));
        dot = _mm_add_ss(dot, _mm_shuffle_ps(products, products, _MM_SHUFFLE(2, 2, 2, 2)));
        dot = _mm_add_ss(dot, _mm_shuffle_ps(products, products, _MM_SHUFFLE(3, 3, 3, 3)));
        // All lanes: dot < 0 (false for a NaN, as the reference's comparison).
        const __m128 less = _mm_cmplt_ss(dot, zero);
        // Only lane 0 was compared, so its mask is spread to pick one sign for all four values.
        const __m128 below = _mm_shuffle_ps(less, less, _MM_SHUFFLE(0, 0, 0, 0));
        const __m128 sign = _mm_or_ps(_mm_and_ps(below, negative), _mm_andnot_ps(below, weight));
        float* rotation = rotationSums + j * 4;
        _mm_storeu_ps(rotation, _mm_add_ps(_mm_loadu_ps(rotation), _mm_mul_ps(q, sign)));
        weightSums[j] += w;
    }
}

#else

void AddInput(JointPose* __restrict poses, float* __restrict rotationSums, float* __restrict weightSums,
              const JointPose* inputs, const JointPose* rest, std::size_t count, float w)
{
    AddInputReference(poses, rotationSums, weightSums, inputs, rest, count, w);
}

#endif

} // namespace Ruvadi::Engine::PoseSums
