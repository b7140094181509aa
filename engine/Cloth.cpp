#include "engine/Cloth.h"

#include "engine/EngineLog.h"
#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::Engine
{

bool Cloth::SetBlendWeight(float weight)
{
    if (!std::isfinite(weight))
    {
        EngineLog::Write(LogType::Error, "cloth on '" + Owner().Name() + "': BlendWeight refused, not a finite number");
        return false;
    }
    m_blendWeight = std::clamp(weight, 0.0f, 1.0f);
    return true;
}

} // namespace Ruvadi::Engine
