/*
 * Holds the latest pushed reading while switched on, with its heading normalised.
 */
#include "engine/Compass.h"

#include <cmath>

namespace Ruvadi::Engine
{

Compass::Compass(Runtime&) {}

void Compass::SetEnabled(bool enabled)
{
    // Repeated calls with the same state leave the reading and the count untouched.
    if (enabled == m_enabled)
        return;
    ++m_enableChanges;
    m_enabled = enabled;
    if (!enabled)
    {
        m_heading = 0;
        m_timestamp = 0;
    }
}

void Compass::PushReading(double trueHeadingDeg, double timestampS)
{
    if (!m_enabled || !std::isfinite(trueHeadingDeg) || !std::isfinite(timestampS))
        return;
    // fmod keeps the sign: 450 gives 90, while -90 stays -90 and becomes 270 below.
    double heading = std::fmod(trueHeadingDeg, 360.0);
    if (heading < 0)
        heading += 360.0;
    // fmod of a tiny negative value plus 360 rounds to 360 itself.
    m_heading = heading >= 360.0 ? 0.0 : heading;
    m_timestamp = timestampS;
}

} // namespace Ruvadi::Engine
