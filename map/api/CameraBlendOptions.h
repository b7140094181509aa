#pragma once
// The blend table of one feature's camera states: for a change from one state to another, how long the output
// blend takes and how it eases. A change from the default state (the first after loading) or to the same state is a
// cut; a pair the table does not list blends linearly over DEFAULT_BLEND_TIME. Content data; main thread only.
//
//     CameraBlendOptions<MapCameraState> blends;
//     blends.Blends.push_back({MapCameraState::TouchControlCamera, MapCameraState::SelectedEntityCamera, 1.0f,
//                              BlendType::EaseInEaseOut});
//     const BlendOptionsDataWrapper how = blends.GetBlendTime(previous, next);

#include "map/api/CameraEvents.h"

#include <type_traits>
#include <vector>

namespace Ruvadi::Map
{

template <typename T> struct BlendOptions
{
    T PreviousState{};
    T NextState{};
    float Time = 0.0f; // seconds
    BlendType Blend = BlendType::Linear;
};

template <typename T> class CameraBlendOptions
{
    static_assert(std::is_enum_v<T>, "camera states are an enumeration");

public:
    static constexpr float DEFAULT_BLEND_TIME = 1.0f;

    std::vector<BlendOptions<T>> Blends;

    [[nodiscard]] BlendOptionsDataWrapper GetBlendTime(T previousState, T nextState) const
    {
        BlendOptionsDataWrapper result{.Time = -1.0f, .Blend = BlendType::Linear};
        if (previousState == T{} || previousState == nextState)
            return result;
        for (const BlendOptions<T>& entry : Blends)
            if (entry.PreviousState == previousState && entry.NextState == nextState)
                return BlendOptionsDataWrapper{.Time = entry.Time, .Blend = entry.Blend};
        return BlendOptionsDataWrapper{.Time = DEFAULT_BLEND_TIME, .Blend = BlendType::Linear};
    }
};

} // namespace Ruvadi::Map
