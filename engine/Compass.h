#pragma once
// The device's compass as the engine offers it: turned on and off by the game, reporting the true heading of its
// latest reading and when that reading was taken. Headless, so readings come from scripts (tests and the app's
// scripted runs push them). A reading keeps its timestamp until the next one, so a reader sees a new reading by a
// changed timestamp. One per runtime (Runtime::Extension<Compass>()). Main thread only.
//
//     auto& compass = runtime.Extension<Compass>();
//     compass.SetEnabled(true);
//     compass.PushReading(90.0, 12.5);             // a script's reading: east, taken at 12.5 s
//     if (compass.Timestamp() != last) use(compass.TrueHeading());

#include <cstdint>

namespace Ruvadi::Engine
{

class Runtime;

class Compass
{
public:
    explicit Compass(Runtime& runtime);
    Compass(const Compass&) = delete;
    Compass& operator=(const Compass&) = delete;

    [[nodiscard]] bool Enabled() const { return m_enabled; }
    // Turning it off forgets the latest reading; every change counts in EnableChanges.
    void SetEnabled(bool enabled);

    // Degrees clockwise from true north, in [0, 360); 0 while off or before the first reading.
    [[nodiscard]] double TrueHeading() const { return m_enabled ? m_heading : 0.0; }
    // Seconds, the time of the latest reading; 0 while off or before the first reading.
    [[nodiscard]] double Timestamp() const { return m_enabled ? m_timestamp : 0.0; }

    // A script's reading, taken only while on. The heading is brought into [0, 360); a reading that is not a
    // number is refused (the sensor reports none then).
    void PushReading(double trueHeadingDeg, double timestampS);

    // How often the compass was turned on or off in this run, for scripts that check the game's use of it.
    [[nodiscard]] std::int32_t EnableChanges() const { return m_enableChanges; }

private:
    bool m_enabled = false;
    double m_heading = 0;
    double m_timestamp = 0;
    std::int32_t m_enableChanges = 0;
};

} // namespace Ruvadi::Engine
