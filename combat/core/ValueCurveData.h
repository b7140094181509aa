#pragma once
// What the fight builder needs to read level curves: the value-curve service and the player's level the curves
// are read at. A value made by the caller per fight; the service is borrowed (may be null: no curve is read).

namespace Ruvadi::State::Rules
{
class IValueCurveManager;
}

namespace Ruvadi::Combat::Core
{

struct ValueCurveData
{
    const State::Rules::IValueCurveManager* ValueCurveManager = nullptr;
    int PlayerLevel = 1;
};

} // namespace Ruvadi::Combat::Core
