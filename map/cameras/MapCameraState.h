#pragma once
// The three views of the map zoom camera, and the content classes that name each view's virtual camera and the
// blends between them. Content data; main thread only.
//
//     auto blends = std::make_shared<MapCameraBlendOptions>();
//     MapCameraStateTags tags({MapCameraState::TouchControlCamera}, {"TouchControlCamera"}, blends);

#include "map/api/CameraBlendOptions.h"
#include "map/api/CameraStateTags.h"

namespace Ruvadi::Map::Cameras
{

enum class MapCameraState
{
    None = 0,
    TouchControlCamera = 1,
    SelectedEntityCamera = 2,
    AvatarShoulderCamera = 3,
};

class MapCameraBlendOptions final : public CameraBlendOptions<MapCameraState>
{
};

class MapCameraStateTags final : public CameraStateTags<MapCameraState>
{
public:
    using CameraStateTags<MapCameraState>::CameraStateTags;
};

} // namespace Ruvadi::Map::Cameras
