#pragma once
// The fake web side's request lines of a captured run, the two uploads every run makes aside: the pre-login
// telemetry's gateway requests (a run posts its age-gate and login steps there) and the log upload's batches to
// "/plfe/logging". Test-only.

#include "core/tests/LogCapture.h"

#include <cstddef>

namespace Ruvadi::App::Testing
{

[[nodiscard]] inline std::size_t WebLinesBesideTheUploads(const Core::Testing::LogCapture& capture)
{
    return capture.Containing("fake web:").size() - capture.Containing("fake web: GET /gateway/").size() -
           capture.Containing("fake web: POST /gateway/").size() -
           capture.Containing("fake web: POST /plfe/logging").size();
}

} // namespace Ruvadi::App::Testing
