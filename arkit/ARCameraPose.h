#pragma once
// Where the device camera is, in the session's world, as a frame reports it: the inverse of the frame camera's view
// matrix for the orientation the screen is held in. The AR camera actors of the map and of cutscenes place their
// cameras by it. Main thread only.
//
//     const auto pose = CameraPose(frame, runtime.Screen());
//     camera.LocalPosition = MatrixUtils::ToPosition(pose);

#include "arkit/ARFrame.h"
#include "arkit/ARTypes.h"
#include "engine/Matrix4x4.h"
#include "engine/ScreenInfo.h"

namespace Corvane::Platform::Spatik
{

// The orientation the screen is held in, as far as its size tells: portrait when it is at least as tall as it is
// wide, else landscape left (the engine's screen knows its size only, not which way round it was turned).
[[nodiscard]] inline ScreenOrientation OrientationOf(const Ruvadi::Engine::ScreenInfo& screen)
{
    return screen.Height >= screen.Width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

// Camera to world for the screen as it is held now.
[[nodiscard]] inline Ruvadi::Engine::Matrix4x4 CameraPose(const IARFrame& frame,
                                                          const Ruvadi::Engine::ScreenInfo& screen)
{
    return frame.Camera().GetViewMatrix(OrientationOf(screen)).Inverse();
}

} // namespace Corvane::Platform::Spatik
