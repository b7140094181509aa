#pragma once
// A test's control of the stand-in maps kit as plain switches, installed as Singleton<IKeelmarkControl> for as long
// as the test needs it: set a switch and the kit answers by it at its next read. Main thread.
//
//     KeelmarkControl control;
//     control.FailInitialize = true;
//     const auto slot = Singleton<IKeelmarkControl>::Temp(control);

#include "mapskit/IKeelmarkControl.h"

namespace Corvane::Platform::Keelmark
{

struct KeelmarkControl final : IKeelmarkControl
{
    bool FailInitialize = false;
    bool DeliverTwice = false;
    bool DeleteAndRedeliver = false;
    bool HoldEvents = false;

    [[nodiscard]] bool RefusesStart() const override { return FailInitialize; }
    [[nodiscard]] bool DeliversTwice() const override { return DeliverTwice; }
    [[nodiscard]] bool DeletesAndRedelivers() const override { return DeleteAndRedeliver; }
    [[nodiscard]] bool HoldsEvents() const override { return HoldEvents; }
};

} // namespace Corvane::Platform::Keelmark
