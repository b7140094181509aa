#pragma once
// The speed check's lines on the app's road:
//
//     speed warning shown                        when the driving warning opens
//     speed warning cooldown until TIME          when it has closed: the local wall-clock time (YYYY-MM-DD HH:MM:SS)
//                                                until which no warning shows
//
// A component on a persistent object that watches the speed manager of the service locator once a frame. Main
// thread only.

#include "engine/Component.h"

#include <cstdint>
#include <string>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class SpeedRoadLines final : public Engine::Component
{
public:
    static void Attach(Engine::Runtime& runtime);

    // Local wall-clock milliseconds (counted as if they were UTC) as "YYYY-MM-DD HH:MM:SS".
    [[nodiscard]] static std::string WallClock(std::int64_t localMs);

    void LateUpdate() override;

private:
    bool m_showing = false;
    std::int64_t m_closedAt = 0;
};

} // namespace Ruvadi::App
