#pragma once
// Sent on its StaticCh by the player manager every 5 s of frame time while the game runs: the position it reported
// to the server, or that it reported nothing because the device had no usable fix (or no device manager). A call
// that could not be sent is the manager's own error line instead. A report for the road and developer tools.

namespace Ruvadi::State
{

struct EvtLocationReport
{
    bool Sent = false; // false: the fix was dropped and nothing went to the server
    double LatDegrees = 0.0;
    double LngDegrees = 0.0;
};

} // namespace Ruvadi::State
