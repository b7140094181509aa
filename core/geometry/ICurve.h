#pragma once
// A curve through space evaluated by a parameter t from 0 (start) to 1 (end). The road builder evaluates positions
// and directions along it.

#include "engine/Vector3.h"

namespace Ruvadi::Core::Geometry
{

class ICurve
{
public:
    virtual ~ICurve() = default;
    [[nodiscard]] virtual float EstimatedLength() const = 0;
    [[nodiscard]] virtual Engine::Vector3 EvalPosition(float t) const = 0;
    [[nodiscard]] virtual Engine::Vector3 EvalForward(float t) const = 0;
};

} // namespace Ruvadi::Core::Geometry
