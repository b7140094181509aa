#pragma once
// The AR kit's enumerations, with the values the kit gives them; shared by its configuration, session, anchors and
// camera feed.

#include <cstdint>

namespace Corvane::Platform::Spatik
{

enum class ARHardwareCapability
{
    NotCapable = 0,
    CheckFailedWithError = 1,
    CheckFailedWithTimeout = 2,
    Capable = 4,
};

enum class ARSoftwareSupport
{
    NotSupported = 0,
    SupportedNeedsUpdate = 1,
    Supported = 2,
};

enum class ARSessionState
{
    None = 0,
    Running = 1,
    Paused = 2,
    Failed = 3,
};

enum class AnchorType
{
    Other = 0,
    Plane = 1,
};

// How a detected plane lies, and what the device takes it for.
enum class PlaneAlignment
{
    Unknown = 0,
    Horizontal = 1,
    Vertical = 2,
};

enum class PlaneClassification
{
    None = 0,
    Wall = 1,
    Floor = 2,
    Ceiling = 3,
    Table = 4,
    Seat = 5,
    Door = 6,
    Window = 7,
};

// The enumerators' names as written above ("Unknown" for a value outside them).
[[nodiscard]] constexpr const char* PlaneAlignmentName(PlaneAlignment alignment)
{
    switch (alignment)
    {
    case PlaneAlignment::Unknown:
        return "Unknown";
    case PlaneAlignment::Horizontal:
        return "Horizontal";
    case PlaneAlignment::Vertical:
        return "Vertical";
    }
    return "Unknown";
}

// The enumerators' names as written above ("None" for a value outside them).
[[nodiscard]] constexpr const char* PlaneClassificationName(PlaneClassification classification)
{
    switch (classification)
    {
    case PlaneClassification::None:
        return "None";
    case PlaneClassification::Wall:
        return "Wall";
    case PlaneClassification::Floor:
        return "Floor";
    case PlaneClassification::Ceiling:
        return "Ceiling";
    case PlaneClassification::Table:
        return "Table";
    case PlaneClassification::Seat:
        return "Seat";
    case PlaneClassification::Door:
        return "Door";
    case PlaneClassification::Window:
        return "Window";
    }
    return "None";
}

enum class WorldAlignment
{
    Gravity = 0,
    GravityAndHeading = 1,
    Camera = 2,
};

enum class PlaneDetection : std::uint32_t
{
    None = 0,
    Horizontal = 1,
    Vertical = 2,
};

enum class ARSessionRunOptions : std::uint32_t
{
    None = 0,
    ResetTracking = 1,
    RemoveExistingAnchors = 2,
};

enum class RuntimeEnvironment
{
    Default = 0,
    LiveDevice = 1,
    Remote = 2,
    Playback = 3,
    Mock = 4,
};

// How the camera feed's resolution is chosen, and what kind of texture it hands out.
enum class CameraFeedResolutionMode
{
    Default = 0,
    Custom = 1,
};

enum class CameraFeedTextureType
{
    Platform = 0,
    Rgba = 1,
};

// The screen orientation a frame camera's view matrix is asked for.
enum class ScreenOrientation
{
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
};

} // namespace Corvane::Platform::Spatik
