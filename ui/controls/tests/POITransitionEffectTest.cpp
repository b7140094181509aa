// The opening door spawns its effect through the effect spawner at the start of its step; a closing door, and an
// opening one without a spawner, spawn nothing.

#include "boot/services/PoolObject.h"
#include "engine/GameObject.h"
#include "engine/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/VFXSpawner.h"
#include "ui/controls/tests/EffectTestScene.h"
#include "ui/controls/tweens/POITransitionSequence.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace Ruvadi::UI::Controls::Tweens
{
namespace
{

using Boot::Services::PoolObject;

// Builds a small scene holding a door transition and an effect spawner, then counts the effects
// that appear. The constructor makes a one-entry pool from the inactive "spark" object and wires
// the spawner, the markers and the flash into the transition. A test sends data, calls Setup, runs
// frames through m_scene and reads Spawned(), which looks only at the spawner's own children.
// m_scene must stay the first member, because m_door is created from it.
class DoorEffect : public testing::Test
{
protected:
    DoorEffect()
    {
        auto& spark = m_scene.Object("spark");
        spark.SetActive(false);
        m_spark = &spark.AddComponent<PoolObject>(std::string(), 5.0f);
        auto& spawnerObject = m_scene.Object("spawner");
        // The object is inactive while the component is added and its pool list set, so the list
        // is already there when the spawner first becomes active.
        spawnerObject.SetActive(false);
        m_spawner = &spawnerObject.AddComponent<VFXSpawner>();
        m_spawner->SetPoolList({VFXPool{.PoolObject = Engine::MakeWeakRef(m_spark), .Amount = 1}});
        spawnerObject.SetActive(true);

        auto& doors = m_scene.Object("doors");
        auto part = [this, &doors](const char* name, float x)
        {
            Engine::Transform& t = m_scene.Object(name).GetTransform();
            (void)t.SetParent(&doors.GetTransform());
            t.LocalPosition = {x, 0.0f, 0.0f};
            return &t;
        };
        m_door._rtDoor = part("right", 0.0f);
        m_door._ltDoor = part("left", 0.0f);
        m_door._rightOpen = part("right_open", 400.0f);
        m_door._rightClosed = part("right_closed", 100.0f);
        m_door._leftOpen = part("left_open", -400.0f);
        m_door._leftClosed = part("left_closed", -100.0f);
        m_door._doorContainer = &doors.GetTransform();
        auto& flash = m_scene.Object("flash");
        flash.AddComponent<Engine::RectTransform>();
        m_door._flashImage = &flash.AddComponent<Engine::Image>();
        m_door.vfxSpawner = m_spawner;
        m_door._openVFX = m_spark;
    }
    // Counts on spawned effects being parented to the spawner's object; the "spark" template is an
    // object of its own and is not counted.
    [[nodiscard]] std::size_t Spawned() const { return m_spawner->Owner().GetTransform().Children().size(); }

    Testing::EffectScene m_scene;
    PoolObject* m_spark = nullptr;
    VFXSpawner* m_spawner = nullptr;
    POITransitionSequence& m_door = m_scene.Object("transition").AddComponent<POITransitionSequence>();
};

TEST_F(DoorEffect, AnOpeningDoorSpawnsItsEffectWhenItsStepStarts)
{
    ASSERT_TRUE(m_door.SetContextualData({{"TYPE", std::int32_t{1}}, {"OPEN", true}}));
    ASSERT_TRUE(m_door.Setup());
    ASSERT_TRUE(m_door.Play({}));
    // Play alone spawns nothing: the effect belongs to the timeline and needs a frame to run.
    EXPECT_EQ(Spawned(), 0u);
    m_scene.Frames(2);
    ASSERT_EQ(Spawned(), 1u);
    EXPECT_TRUE(m_spawner->Owner().GetTransform().Children()[0]->Owner().ActiveSelf());
}

TEST_F(DoorEffect, AClosingDoorOrOneWithoutASpawnerSpawnsNothing)
{
    ASSERT_TRUE(m_door.SetContextualData({{"TYPE", std::int32_t{1}}, {"OPEN", false}}));
    ASSERT_TRUE(m_door.Setup());
    // There is no Play here; the frames run what Setup built, so the count would show an effect
    // started by the step itself.
    m_scene.Frames(3);
    EXPECT_EQ(Spawned(), 0u);

    m_door.vfxSpawner = nullptr;
    // Only OPEN is sent, so this case relies on TYPE 1 staying from the call above.
    ASSERT_TRUE(m_door.SetContextualData({{"OPEN", true}}));
    ASSERT_TRUE(m_door.Setup());
    m_scene.Frames(3);
    EXPECT_EQ(Spawned(), 0u);
}

} // namespace
} // namespace Ruvadi::UI::Controls::Tweens
