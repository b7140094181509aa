// The debug spawn point: a marker coloured by the point's state, always in the NEAR band, loaded as soon as the
// queue serves it, with no asset map.

#include "map/entities/MapDebugSpawnPoint.h"

#include "engine/Collider.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "map/entities/GenericMapEntity.h"
#include "map/entities/tests/MapEntityQueueTestKit.h"

#include <gmock/gmock.h>

#include <string>
#include <typeindex>

namespace Ruvadi::Map::Entities
{
namespace
{

using namespace Testing;
using State = MapDebugSpawnPoint::State;
using testing::ElementsAre;

// Each test gets a fresh world and sends its point through the real builder, so naming, colour,
// height and band are checked on the entity the builder hands back.
class DebugSpawnPoints : public testing::Test
{
protected:
    DebugSpawnPoints()
    {
        // The template must hold a builder of this kind: Builder is null until the loop finds it
        // and is used right after. Inactive children are searched too, and a later match would
        // replace an earlier one.
        auto& made = MakeMapEntityBuilderTemplate()->Instantiate(World.Runtime());
        for (auto* builder : made.GetComponentsInChildren<MapEntityBuilder>(Engine::IncludeInactive::Yes))
            if (builder->EntityKind() == MapEntityKind::DebugSpawnPointProto)
                Builder = builder;
        // The lambda reads World.Player when it is called, so the builder sees the player's place
        // at that moment and not the one at construction.
        Builder->SetGetPlayerPosition([this] { return World.Player; });
    }

    // Gives null when the builder returns no entity or one of another type, so the tests assert on
    // the result before using it.
    MapDebugSpawnPoint* Show(State state, const std::string& id = "debug-1")
    {
        Protos::DebugSpawnPointProto point;
        point.Id = id;
        point.State = state;
        point.Location.Mutable().LonDegrees = 2.0; // 200 m east
        auto* entity = Builder->OnEntityVisible(MapEntityRecord::Of(point), World.Root->GetTransform());
        return dynamic_cast<MapDebugSpawnPoint*>(entity);
    }
    // Searches inactive children as well, because the colour tests look at the marker before any
    // World.Step has run.
    static Engine::SpriteRenderer* Marker(MapDebugSpawnPoint& point)
    {
        return point.Owner().GetComponentInChildren<Engine::SpriteRenderer>(Engine::IncludeInactive::Yes);
    }

    EntityWorld World;
    MapEntityBuilder* Builder = nullptr;
};

TEST_F(DebugSpawnPoints, ACombatPointIsNamedRaisedAndGreen)
{
    auto* point = Show(State::COMBAT);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->Owner().Name(), "[D][COMBAT : debug-1");
    auto* marker = Marker(*point);
    ASSERT_NE(marker, nullptr);
    EXPECT_FLOAT_EQ(marker->Owner().GetTransform().LocalPosition.y, 0.1f);
    EXPECT_TRUE(Engine::Color::Approximately(marker->GetColor(), {0.0f, 1.0f, 0.0f, 1.0f}));
}

struct ColourCase
{
    // Becomes the suffix of the generated test's name, so it must be unique in the table and hold
    // just letters, digits or underscores.
    const char* Name;
    State Of;
    Engine::Color Expected;
    float Raised;
};

class DebugPointColours : public DebugSpawnPoints, public testing::WithParamInterface<ColourCase>
{
};

TEST_P(DebugPointColours, EachStateHasItsColour)
{
    const auto& c = GetParam();
    auto* point = Show(c.Of);
    ASSERT_NE(point, nullptr);
    auto* marker = Marker(*point);
    EXPECT_TRUE(Engine::Color::Approximately(marker->GetColor(), c.Expected));
    EXPECT_FLOAT_EQ(marker->Owner().GetTransform().LocalPosition.y, c.Raised);
}

// The inactive row differs from the rest in two ways: it is half transparent and its marker stays
// at height 0 instead of 0.1.
INSTANTIATE_TEST_SUITE_P(Cases, DebugPointColours,
                         testing::Values(ColourCase{"Inactive", State::INACTIVE, {0.5f, 0.5f, 0.5f, 0.5f}, 0.0f},
                                         ColourCase{"Rift", State::RIFT, {1.0f, 0.0f, 1.0f, 1.0f}, 0.1f},
                                         ColourCase{"Combat", State::COMBAT, {0.0f, 1.0f, 0.0f, 1.0f}, 0.1f},
                                         ColourCase{"Quest", State::QUEST, {0.0f, 1.0f, 1.0f, 1.0f}, 0.1f},
                                         ColourCase{"HeroicChoice", State::HEROIC_CHOICE, {1, 1, 1, 1}, 0.1f},
                                         // A state this client does not know keeps the authored colour.
                                         ColourCase{"Unknown", static_cast<State>(9), {1, 1, 1, 1}, 0.1f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DebugSpawnPoints, APointIsAlwaysNearAndLoadsOnItsFirstQueueStep)
{
    auto* point = Show(State::QUEST);
    ASSERT_NE(point, nullptr);
    const auto* threshold = point->GetCurrentThresholdSettings();
    ASSERT_NE(threshold, nullptr);
    // The bound is exclusive. At 200 m the point is below 1000, so it is already NEAR before the
    // queue has taken a step.
    EXPECT_EQ(threshold->ExclusiveMaximumRange, 1000);
    EXPECT_EQ(point->CurrentInteractionState(), MapEntityInteractionState::NEAR);

    World.Step();

    EXPECT_EQ(point->CurVisualLoadState(), VisualLoadState::Loaded);
    EXPECT_TRUE(point->VisualsParent()->Owner().ActiveSelf());
    ASSERT_NE(point->ClickCollider(), nullptr); // a tap finds the loaded point
    // ActiveInHierarchy also fails when a parent is inactive, which the collider object's own flag
    // would not show.
    EXPECT_TRUE(point->ClickCollider()->Owner().ActiveInHierarchy());
    EXPECT_TRUE(point->ClickCollider()->Enabled());
    // ElementsAre matches the whole list, so a second report for the same point would fail here.
    EXPECT_THAT(World.Road.Kinds, ElementsAre("debug-1 MapDebugSpawnPoint"));
}

} // namespace
} // namespace Ruvadi::Map::Entities
