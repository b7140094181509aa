#pragma once
// The player's position and heading. Usable device fixes go out as the sticky value of StaticCh<Location> and
// compass readings as the sticky value of StaticCh<CompassHeading> (the plug-in's value types,
// platform/mirrin/ViewPoint.h), so a late subscriber gets the latest of each at once. Beside them it holds the
// heading that the map shows. Installed under ILocationManager by the system "location_manager"; main thread only.
//
//     ChList m_fixes = StaticCh<Mirrin::Location>::Subscribe([this](const Mirrin::Location& fix) { Follow(fix); });

namespace Ruvadi::Boot
{

class ILocationManager
{
public:
    virtual ~ILocationManager() = default;
    // Degrees: the heading the map currently shows (its location camera writes it).
    [[nodiscard]] virtual float VisualHeading() const = 0;
    virtual void SetVisualHeading(float headingDeg) = 0;
};

} // namespace Ruvadi::Boot
