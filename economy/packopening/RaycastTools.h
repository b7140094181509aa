#pragma once
// Finds a flat patch of real surface in the scanned room: a disc of parallel physics rays (32 of an 8 x 8 grid),
// the hits grouped by the plane they share, and the centre and normal of the best group. The room mesh's colliders
// answer in a stated order (engine/MeshCollider.h), so the same rays give the same groups every time. Positioning
// finds the floor, the wall patch for the portal and the ground under the beacon with it. Main thread only.
//
//     std::vector<RaycastTools::CircleTestResult> rays;
//     Vector3 normal, centre;
//     if (RaycastTools::CircleGridTest(runtime, start, Vector3::Down(), Vector3::Forward(), 0.5f, 3.0f,
//                                      RaycastTools::SelectionCriteria::LowestSurface, normal, centre, rays))
//         ... a surface at centre, facing normal

#include "engine/Component.h"
#include "engine/Plane.h"
#include "engine/Vector3.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Ruvadi::Engine
{
struct Color;
class LineRenderer;
class ObjectTemplate;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Economy::PackOpening
{

class RaycastTools
{
public:
    enum class SelectionCriteria
    {
        BiggestSurface = 0, // the group with the most hits wins
        LowestSurface = 1,  // the group with the lowest centre wins
    };

    static constexpr int kTestDivisions = 8; // grid points per side
    static constexpr int kMinGroupSize = 4;  // fewest hits that make a surface

    // One ray of a test. A miss has the zero vector as hit position and the up vector as hit normal.
    class CircleTestResult
    {
    public:
        CircleTestResult(bool hit, Engine::Vector3 start, Engine::Vector3 end, Engine::Vector3 hitPosition,
                         Engine::Vector3 hitNormal)
            : StartPosition(start), EndPosition(end), Hit(hit), HitNormal(hitNormal), HitPosition(hitPosition)
        {
        }

        Engine::Vector3 StartPosition;
        Engine::Vector3 EndPosition;
        bool Hit = false;
        Engine::Vector3 HitNormal{0.0f, 1.0f, 0.0f};
        Engine::Vector3 HitPosition;
        bool InSelectedGroup = false; // the ray belongs to the winning group
    };

    // A candidate surface: the plane of its seed ray and the rays that lie on it. Members point into the results of
    // the test that made the group, which must outlive it.
    class CircleTestGroup
    {
    public:
        static constexpr float kDistanceTolerance = 0.1f; // metres from the seed's plane

        explicit CircleTestGroup(const CircleTestResult& seed);

        // Adds the ray when it is a hit whose position lies within kDistanceTolerance of TestPlane (absolute signed
        // distance); true when added. A miss never joins.
        bool TryAddPoint(const CircleTestResult& result);

        [[nodiscard]] const std::vector<const CircleTestResult*>& Results() const { return m_results; }
        [[nodiscard]] const Engine::Plane& TestPlane() const { return m_plane; }
        [[nodiscard]] Engine::Vector3 PositionSum() const { return m_positionSum; }
        [[nodiscard]] Engine::Vector3 NormalSum() const { return m_normalSum; }
        [[nodiscard]] std::size_t Count() const { return m_results.size(); }
        // The mean of the members' positions.
        [[nodiscard]] Engine::Vector3 Center() const;
        // The mean of the members' normals, normalised; the zero vector when that mean is 1e-5 long or shorter.
        [[nodiscard]] Engine::Vector3 Normal() const;

        // Starts the group again from another seed, keeping the memory of its member list.
        void Reseed(const CircleTestResult& seed);

    private:
        std::vector<const CircleTestResult*> m_results;
        Engine::Plane m_plane;
        Engine::Vector3 m_positionSum;
        Engine::Vector3 m_normalSum;
    };

    // Casts the disc of rays from testStart along testDirection (testUp at right angles to it, both unit vectors)
    // within maxDistance, on the engine's default raycast layers. `results` receives every ray's result in firing
    // order (column by column along up x direction, then row by row along up). True when a group of at least
    // kMinGroupSize hits was found: resultCentre and resultNormal are its centre and normal, and its rays are marked
    // InSelectedGroup. Otherwise resultCentre is testStart, resultNormal the reversed test direction, and false.
    // Ties keep the group seeded first. `results` keeps its memory between calls.
    static bool CircleGridTest(const Engine::Runtime& runtime, Engine::Vector3 testStart, Engine::Vector3 testDirection,
                               Engine::Vector3 testUp, float circleRadius, float maxDistance,
                               SelectionCriteria criteria, Engine::Vector3& resultNormal, Engine::Vector3& resultCentre,
                               std::vector<CircleTestResult>& results);
};

// Draws the rays of circle tests as pooled lines under its object, for the positioning's debug view. Lines are made
// from the template as needed and reused after Reset; they are never destroyed by it.
class RaycastToolsDebugLines final : public Engine::Component
{
public:
    // The line's look; each line made is an instance of it (a LineRenderer on its root).
    std::shared_ptr<const Engine::ObjectTemplate> LineTemplate;

    void AddLine(Engine::Vector3 start, Engine::Vector3 end, const Engine::Color& color);
    // Misses red; hits of the selected group green when a surface was found, other hits blue (each with a 0.1 long
    // normal); then, when found, a white line 0.5 long from the surface point along its normal.
    void AddCircleTest(const std::vector<RaycastTools::CircleTestResult>& circleTestResults, bool hitDetected,
                       Engine::Vector3 hitPoint, Engine::Vector3 hitNormal);
    // Disables every line; the next AddLine takes the first again.
    void Reset();

    [[nodiscard]] int LineIndex() const { return m_lineIndex; }
    [[nodiscard]] const std::vector<Engine::LineRenderer*>& TestLines() const { return m_testLines; }

protected:
    void OnDestroy() override;

private:
    int m_lineIndex = 0;
    std::vector<Engine::LineRenderer*> m_testLines;
};

} // namespace Ruvadi::Economy::PackOpening
