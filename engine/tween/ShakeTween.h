#pragma once
// A shake of a 3-vector (a position, Euler angles or a scale) around the value it starts from: a path of random
// offsets within the strength on each axis, vibrato points per second, each new direction turned from the reverse
// of the last by up to the randomness (degrees, 0 to 180), fading out when asked, and ending where it began. Its
// draws come from the library's seedable random source when it starts. Made and pooled by the library.

#include "engine/RandomSource.h"
#include "engine/Vector3.h"
#include "engine/tween/Playable.h"

#include <functional>
#include <vector>

namespace Ruvadi::Engine
{

struct ShakeOptions
{
    Vector3 Strength{1.0f, 1.0f, 1.0f};
    int Vibrato = 10;         // shakes per second
    float Randomness = 90.0f; // degrees
    bool Snapping = false;
    bool FadeOut = true;
};

class ShakeTween final : public Playable
{
public:
    ShakeTween() : Playable(Kind::Tween) {}

    void Setup(std::function<Vector3()> getter, std::function<void(Vector3)> setter, double duration,
               const ShakeOptions& options, RandomSource& random);

    [[nodiscard]] double CycleDuration() const override { return m_duration; }
    // The offsets of the path, from the first (zero) to the last (zero).
    [[nodiscard]] const std::vector<Vector3>& Path() const { return m_path; }

protected:
    void ReadStart() override;
    void RenderContent(double c, bool towardEnd, const PlayheadPass& pass) override;
    void ClearContent() override;

private:
    std::function<Vector3()> m_getter;
    std::function<void(Vector3)> m_setter;
    RandomSource* m_random = nullptr;
    ShakeOptions m_options;
    double m_duration = 0;
    Vector3 m_origin;
    std::vector<Vector3> m_path;
};

} // namespace Ruvadi::Engine
