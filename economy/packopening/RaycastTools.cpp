/*
 * Looks for a flat surface with a disc of parallel rays, and can draw the outcome as debug lines.
 * CircleGridTest fills the caller's results, lets each hit seed a group of the hits near its
 * plane, and flags the members of the winning group in those same results. AddCircleTest reads the
 * flags to choose its colours. Reset comes before the next drawing, or the new lines are added to
 * the old ones.
 */
#include "economy/packopening/RaycastTools.h"

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <array>
#include <cmath>
#include <utility>

namespace Ruvadi::Economy::PackOpening
{

using Engine::Vector3;

RaycastTools::CircleTestGroup::CircleTestGroup(const CircleTestResult& seed)
{
    Reseed(seed);
}

// The plane stays the seed's own while points join, so membership does not depend on the order of
// the hits. The seed counts as a member, so the averages never divide by zero.
void RaycastTools::CircleTestGroup::Reseed(const CircleTestResult& seed)
{
    m_results.clear();
    m_results.push_back(&seed);
    m_plane = Engine::Plane(seed.HitNormal, seed.HitPosition);
    m_positionSum = seed.HitPosition;
    m_normalSum = seed.HitNormal;
}

bool RaycastTools::CircleTestGroup::TryAddPoint(const CircleTestResult& result)
{
    if (!result.Hit)
        return false;
    // The distance is signed, hence the fabs below. Normals are not compared: a hit on a tilted
    // surface joins too if its point is near enough.
    const float distance = m_plane.GetDistanceToPoint(result.HitPosition);
    // Written so that a distance that is not a number never joins.
    if (!(std::fabs(distance) <= kDistanceTolerance))
        return false;
    m_results.push_back(&result);
    m_positionSum = m_positionSum + result.HitPosition;
    m_normalSum = m_normalSum + result.HitNormal;
    return true;
}

Vector3 RaycastTools::CircleTestGroup::Center() const
{
    return m_positionSum / static_cast<float>(m_results.size());
}

Vector3 RaycastTools::CircleTestGroup::Normal() const
{
    const Vector3 mean = m_normalSum / static_cast<float>(m_results.size());
    const float length = mean.Magnitude();
    // Opposing normals can cancel out; the zero vector is returned then instead of dividing by
    // almost nothing.
    return length > 1e-5f ? mean / length : Vector3{};
}

bool RaycastTools::CircleGridTest(const Engine::Runtime& runtime, Vector3 testStart, Vector3 testDirection,
                                  Vector3 testUp, float circleRadius, float maxDistance, SelectionCriteria criteria,
                                  Vector3& resultNormal, Vector3& resultCentre, std::vector<CircleTestResult>& results)
{
    results.clear();
    // The grid is square, and distances are true, only if testUp and testDirection are
    // perpendicular unit vectors.
    const Vector3 right = Vector3::Cross(testUp, testDirection);
    // With 5 divisions and radius 1, for example, the step is 2 / 4 = 0.5 and the offsets run -1,
    // -0.5, 0, 0.5, 1.
    const float step = 2.0f * circleRadius / static_cast<float>(kTestDivisions - 1);
    int hits = 0;
    for (int i = 0; i < kTestDivisions; ++i)
        for (int j = 0; j < kTestDivisions; ++j)
        {
            const Vector3 offset = right * (step * static_cast<float>(i) - circleRadius) +
                                   testUp * (step * static_cast<float>(j) - circleRadius);
            // Cuts the square down to a disc: in that example (1, 0) stays, (1, 0.5) with length
            // 1.12 goes, and 13 of 25 rays are left.
            if (offset.Magnitude() > circleRadius)
                continue;
            const Vector3 start = testStart + offset;
            const Vector3 end = start + testDirection * maxDistance;
            const auto hit = Engine::Physics::Raycast(runtime, Engine::Ray{start, testDirection}, maxDistance,
                                                      Engine::Physics::kDefaultRaycastLayers);
            if (hit)
            {
                results.emplace_back(true, start, end, hit->Point, hit->Normal);
                ++hits;
            }
            else
                results.emplace_back(false, start, end, Vector3{}, Vector3::Up());
        }
    // The outputs are set on failure too: the start point, and a normal facing back along the
    // rays.
    const auto noSurface = [&]
    {
        resultCentre = testStart;
        resultNormal = -testDirection;
        return false;
    };
    if (hits == 0)
        return noSurface();

    // Every hit seeds a group of the hits on its plane (seeds overlap, so a surface is weighed once per member). The
    // best group so far and the candidate trade places, so a test makes two member lists whatever its hits.
    CircleTestGroup best(results.front());
    // Both groups start from the first result, which may be a miss; `found` keeps that placeholder
    // from being compared or returned.
    CircleTestGroup candidate(results.front());
    bool found = false;
    // The groups hold pointers into results, so nothing may be added to it from here on.
    for (const CircleTestResult& seed : results)
    {
        if (!seed.Hit)
            continue;
        candidate.Reseed(seed);
        for (const CircleTestResult& other : results)
            if (&other != &seed)
                candidate.TryAddPoint(other);
        // Dropped before the comparison, so a few stray low hits cannot win when the lowest centre
        // is wanted.
        if (candidate.Count() < static_cast<std::size_t>(kMinGroupSize))
            continue;
        // Strictly better only: ties keep the group seeded first.
        const bool better =
            !found || (criteria == SelectionCriteria::BiggestSurface ? candidate.Count() > best.Count()
                                                                     : candidate.Center().y < best.Center().y);
        if (better)
        {
            std::swap(best, candidate);
            found = true;
        }
    }
    if (!found)
        return noSurface();
    // Members are const pointers into results, so the distance from data() is the index: data() +
    // 7 flags results[7].
    for (const CircleTestResult* member : best.Results())
        results[static_cast<std::size_t>(member - results.data())].InSelectedGroup = true;
    resultCentre = best.Center();
    resultNormal = best.Normal();
    return true;
}

void RaycastToolsDebugLines::AddLine(Vector3 start, Vector3 end, const Engine::Color& color)
{
    // The pool grows only when its lines are used up: with 3 made, the fourth call makes another.
    // Without a template that line is skipped and the index stays.
    if (m_lineIndex >= static_cast<int>(m_testLines.size()))
    {
        if (LineTemplate == nullptr)
            return;
        Engine::GameObject& made =
            LineTemplate->Instantiate(GetRuntime(), Vector3{}, Engine::Quaternion::Identity(), &Owner().GetTransform());
        auto* line = made.GetComponent<Engine::LineRenderer>();
        if (line == nullptr)
            line = &made.AddComponent<Engine::LineRenderer>();
        m_testLines.push_back(line);
    }
    Engine::LineRenderer& line = *m_testLines[static_cast<std::size_t>(m_lineIndex)];
    // A reused line was switched off by Reset.
    line.SetEnabled(true);
    const std::array<Vector3, 2> points{start, end};
    line.SetPositions(points);
    line.StartColor = color;
    line.EndColor = color;
    ++m_lineIndex;
}

void RaycastToolsDebugLines::AddCircleTest(const std::vector<RaycastTools::CircleTestResult>& circleTestResults,
                                           bool hitDetected, Vector3 hitPoint, Vector3 hitNormal)
{
    const Engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const Engine::Color green{0.0f, 1.0f, 0.0f, 1.0f};
    const Engine::Color blue{0.0f, 0.0f, 1.0f, 1.0f};
    for (const auto& result : circleTestResults)
    {
        if (!result.Hit)
        {
            AddLine(result.StartPosition, result.EndPosition, red);
            continue;
        }
        // Green marks the chosen surface, blue the other hits, red the misses. A miss takes one
        // line and a hit two, so 3 misses and 10 hits with a surface found take 3 + 20 + 1 = 24.
        const Engine::Color& colour = result.InSelectedGroup && hitDetected ? green : blue;
        AddLine(result.StartPosition, result.HitPosition, colour);
        AddLine(result.HitPosition, result.HitPosition + result.HitNormal * 0.1f, colour);
    }
    if (hitDetected)
        AddLine(hitPoint, hitPoint + hitNormal * 0.5f, Engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
}

void RaycastToolsDebugLines::Reset()
{
    // Lines are switched off rather than destroyed, so the next drawing reuses them from index 0.
    for (Engine::LineRenderer* line : m_testLines)
        line->SetEnabled(false);
    m_lineIndex = 0;
}

void RaycastToolsDebugLines::OnDestroy()
{
    // The lines are children of this object and go with it.
    m_testLines.clear();
    m_lineIndex = 0;
}

} // namespace Ruvadi::Economy::PackOpening
