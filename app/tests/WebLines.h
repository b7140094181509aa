#pragma once
// The fake web side's request lines of a captured run, the pre-login telemetry's gateway requests aside (a run
// posts its age-gate and login steps there besides its other web calls). Test-only.

#include "core/tests/LogCapture.h"

#include <cstddef>

namespace Ruvadi::App::Testing
{

[[nodiscard]] inline std::size_t WebLinesBesideTheGateway(const Core::Testing::LogCapture& capture)
{
    return capture.Containing("fake web:").size() - capture.Containing("fake web: GET /gateway/").size() -
           capture.Containing("fake web: POST /gateway/").size();
}

} // namespace Ruvadi::App::Testing
