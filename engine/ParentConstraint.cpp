/*
 * Keeps a parent constraint's sources, their offsets and the weights, and refuses input it cannot
 * use. Numbers that are not finite are logged and refused, while an index out of range is turned
 * down without a log. Sources are addressed by their place in the list.
 */
#include "engine/ParentConstraint.h"

#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Ruvadi::Engine
{
namespace
{

bool Finite(float value, const char* what)
{
    if (std::isfinite(value))
        return true;
    EngineLog::Write(LogType::Error, std::string("parent constraint: ") + what + " refused, not a finite number");
    return false;
}

bool FiniteVector(Vector3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

int ParentConstraint::AddSource(Transform& source, float weight)
{
    if (!Finite(weight, "source weight"))
        return -1;
    // The plain pointer does not keep the source alive; the owner's life token beside it tells
    // later whether the pointer may still be used.
    m_sources.push_back({&source, source.Owner().LifeToken(), weight, {}, {}});
    return static_cast<int>(m_sources.size() - 1);
}

void ParentConstraint::RemoveSource(int index)
{
    if (index >= 0 && index < SourceCount())
        m_sources.erase(m_sources.begin() + index);
}

Transform* ParentConstraint::GetSourceTransform(int index) const
{
    // A source whose object is gone keeps its entry, and so the other indices; it reads as null
    // here.
    if (index < 0 || index >= SourceCount() || m_sources[index].Life.expired())
        return nullptr;
    return m_sources[index].SourceTransform;
}

float ParentConstraint::GetSourceWeight(int index) const
{
    return index >= 0 && index < SourceCount() ? m_sources[index].Weight : 0.0f;
}

bool ParentConstraint::SetSourceWeight(int index, float weight)
{
    if (index < 0 || index >= SourceCount() || !Finite(weight, "source weight"))
        return false;
    m_sources[index].Weight = weight;
    return true;
}

bool ParentConstraint::SetOffsets(int index, Vector3 translation, Vector3 rotationDegrees)
{
    if (index < 0 || index >= SourceCount())
        return false;
    // Both vectors are checked before either is stored, so a refused call leaves the old pair
    // whole.
    if (!FiniteVector(translation) || !FiniteVector(rotationDegrees))
    {
        EngineLog::Write(LogType::Error, "parent constraint: offsets refused, not finite");
        return false;
    }
    m_sources[index].TranslationOffset = translation;
    m_sources[index].RotationOffset = rotationDegrees;
    return true;
}

bool ParentConstraint::SetWeight(float weight)
{
    if (!Finite(weight, "weight"))
        return false;
    // The overall weight is clamped, so 1.5 becomes 1, while source weights are stored as given,
    // negative ones included. The check above has to come first, as clamping cannot bring a NaN
    // into range.
    m_weight = std::clamp(weight, 0.0f, 1.0f);
    return true;
}

} // namespace Ruvadi::Engine
