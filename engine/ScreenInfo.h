#pragma once
// The facts of the screen the application draws on: its size in pixels and its density. Held by the Runtime and
// set by tests and the app; portrait 1080 x 2340 unless set otherwise.

namespace Ruvadi::Engine
{

struct ScreenInfo
{
    int Width = 1080;
    int Height = 2340;
    float Dpi = 420.0f; // dots per inch
};

} // namespace Ruvadi::Engine
