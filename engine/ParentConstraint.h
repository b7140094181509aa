#pragma once
// A constraint that makes its object follow the weighted positions and rotations of source transforms (a prop held
// in a hand, an effect riding on a bone). Kept as a record for the components that set it up: the sources with
// their weights and offsets, the constraint's own weight, whether it is active and whether it is locked (a locked
// constraint keeps its offsets when it moves); the stand-in does not move the object. Main thread only.

#include "engine/Component.h"
#include "engine/Vector3.h"

#include <memory>
#include <vector>

namespace Ruvadi::Engine
{

class Transform;

class ParentConstraint final : public Component
{
public:
    struct Source
    {
        Transform* SourceTransform = nullptr;
        std::weak_ptr<const void> Life; // the source's object
        float Weight = 1.0f;
        Vector3 TranslationOffset;
        Vector3 RotationOffset; // Euler angles in degrees
    };

    // The new source's index; -1 (an error) for a weight that is not finite.
    int AddSource(Transform& source, float weight = 1.0f);
    // Later sources move down by one; an index out of range does nothing.
    void RemoveSource(int index);
    [[nodiscard]] int SourceCount() const { return static_cast<int>(m_sources.size()); }
    // The source's transform, or null when the index is out of range or the source's object is gone.
    [[nodiscard]] Transform* GetSourceTransform(int index) const;
    [[nodiscard]] float GetSourceWeight(int index) const;
    // False (an error for a weight that is not finite) when nothing was set.
    bool SetSourceWeight(int index, float weight);
    bool SetOffsets(int index, Vector3 translation, Vector3 rotationDegrees);
    [[nodiscard]] const std::vector<Source>& Sources() const { return m_sources; }

    bool ConstraintActive = false;
    bool Locked = false;
    // The constraint's own weight, clamped to [0, 1]; one that is not finite is refused with an error.
    bool SetWeight(float weight);
    [[nodiscard]] float Weight() const { return m_weight; }

private:
    std::vector<Source> m_sources;
    float m_weight = 1.0f;
};

} // namespace Ruvadi::Engine
