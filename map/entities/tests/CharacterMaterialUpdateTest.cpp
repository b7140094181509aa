// The characters' materials by distance: beyond the interaction radius the look's outside material (one instance
// per slot, each with the own slot's main texture), within it the own materials back and the instances freed; a
// change of look or of renderers restores first; a destroyed renderer is never touched.

#include "map/entities/CharacterMaterialUpdate.h"

#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Texture2D.h"
#include "engine/tests/TestRuntime.h"
#include "map/api/PrimaryThresholdRadius.h"
#include "map/api/Reality.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Ruvadi::Map::Entities
{
namespace
{

// One renderer with two slots, already handed to the updater together with a loaded look, so a
// test only has to give distances. It starts in its own materials.
class CharacterMaterials : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        // The tests measure against the first radius, 40: a distance of 40 is still inside and
        // 40.5 is outside, although both are beyond the second one, 20.
        Core::StaticCh<PrimaryThresholdRadius>::Set(PrimaryThresholdRadius{{40, 20}});
        Look = WithOutside("night");
        Skin = std::make_shared<Engine::Texture2D>(2, 2);
        // Only the body gets a texture. The cape stays without, so a test can tell whether each
        // slot's instance took its own slot's texture or a shared one.
        Body->SetMainTexture(Skin);
        Renderer = &Runtime->CreateObject("hero").AddComponent<Engine::SkinnedMeshRenderer>();
        Renderer->SetSharedMaterials({Body, Cape});
        Update.SetReality(Look);
        Update.SetSMR(Renderers());
    }
    void TearDown() override
    {
        // The channel is static and would otherwise carry this radius into the next test.
        Core::StaticCh<PrimaryThresholdRadius>::Clear();
        TestRuntime::TearDown();
    }

    static std::shared_ptr<Reality> WithOutside(const std::string& name)
    {
        auto look = std::make_shared<Reality>(name);
        look->outsideCharactersMaterial.Asset = std::make_shared<Engine::Material>(name + " outside");
        // The state is set by hand because no load runs here; the asset and the Loaded mark
        // together stand for a finished load.
        look->outsideCharactersMaterial.State = RealityReferenceState::Loaded;
        return look;
    }
    std::vector<Engine::SkinnedMeshRenderer*> Renderers() const { return {Renderer}; }
    bool WearsOwn() const
    {
        // Compares pointers, not names: an instance copied from the body material would not count
        // as the own one.
        return Renderer->SharedMaterials() == std::vector<std::shared_ptr<Engine::Material>>{Body, Cape};
    }

    std::shared_ptr<Reality> Look;
    std::shared_ptr<Engine::Texture2D> Skin;
    std::shared_ptr<Engine::Material> Body = std::make_shared<Engine::Material>("body");
    std::shared_ptr<Engine::Material> Cape = std::make_shared<Engine::Material>("cape");
    Engine::SkinnedMeshRenderer* Renderer = nullptr;
    CharacterMaterialUpdate Update;
};

TEST_F(CharacterMaterials, BeyondTheRadiusWearTheOutsideMaterialWithTheirOwnTextures)
{
    Update.Update(40.0f);
    EXPECT_TRUE(WearsOwn()); // on the radius is inside

    Update.Update(40.5f);

    const auto& worn = Renderer->SharedMaterials();
    ASSERT_EQ(worn.size(), 2U);
    for (const auto& material : worn)
    {
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->Name(), "night outside");
        EXPECT_NE(material, Look->outsideCharactersMaterial.Asset); // an instance each
    }
    // Two slots must not share one instance, since they carry different main textures.
    EXPECT_NE(worn[0], worn[1]);
    EXPECT_EQ(worn[0]->MainTexture(), Skin.get());
    EXPECT_EQ(worn[1]->MainTexture(), nullptr);
    EXPECT_FALSE(Update.HasOwnMaterials());
}

TEST_F(CharacterMaterials, WithinTheRadiusGetTheirOwnBackAndTheInstancesAreFreed)
{
    // Taken after SetUp, so the fixture's own materials are already counted. The two slots then
    // add two instances, and the count must come back to this number once they are freed.
    const int before = Engine::LiveCount<Engine::Material>::Live();
    Update.Update(100.0f);
    ASSERT_EQ(Engine::LiveCount<Engine::Material>::Live(), before + 2);

    Update.Update(10.0f);

    EXPECT_TRUE(WearsOwn());
    EXPECT_TRUE(Update.HasOwnMaterials());
    EXPECT_EQ(Engine::LiveCount<Engine::Material>::Live(), before);
}

TEST_F(CharacterMaterials, AnEmptyRadiusListPutsEveryCharacterOutside)
{
    // With no radius to compare against, even half a metre counts as outside.
    Core::StaticCh<PrimaryThresholdRadius>::Set(PrimaryThresholdRadius{{}});

    Update.Update(0.5f);

    EXPECT_FALSE(WearsOwn());
}

TEST_F(CharacterMaterials, AnotherLookOrOtherRenderersRestoreFirst)
{
    Update.Update(100.0f);
    // No Update follows before the check: changing the look has to restore the own materials by
    // itself, or the instances of the old look would stay on.
    Update.SetReality(WithOutside("day"));
    EXPECT_TRUE(WearsOwn());

    Update.Update(100.0f);
    ASSERT_EQ(Renderer->SharedMaterials().front()->Name(), "day outside");
    auto* other = &Runtime->CreateObject("villain").AddComponent<Engine::SkinnedMeshRenderer>();
    const std::vector<Engine::SkinnedMeshRenderer*> others{other};
    // The mismatch is reported while the hero is still held; after SetSMR the same list matches
    // and the hero wears its own materials again.
    EXPECT_FALSE(Update.CheckSMRsMatching(others));
    Update.SetSMR(others);
    EXPECT_TRUE(WearsOwn());
    EXPECT_TRUE(Update.CheckSMRsMatching(others));
}

TEST_F(CharacterMaterials, AnOutsideMaterialThatDidNotLoadLeavesTheCharacters)
{
    auto unloaded = std::make_shared<Reality>("broken");
    // The reference is made from a name and nothing here marks it as loaded, so there is no
    // material to put on at 100 m.
    unloaded->outsideCharactersMaterial = RealityReference<Engine::Material>("missing");
    Update.SetReality(unloaded);

    Update.Update(100.0f);

    EXPECT_TRUE(WearsOwn());
}

TEST_F(CharacterMaterials, ARendererThatWentIsNotTouched)
{
    Update.Update(100.0f);
    Runtime->Destroy(Renderer->Owner());
    // A frame passes after Destroy, so the updater meets a renderer that is already gone while it
    // still remembers dressing it.
    Frame();

    Update.Update(10.0f);
    Update.ResetSMRMaterials();

    // The updater must count its characters as restored even though there was no renderer left to
    // give materials back to.
    EXPECT_TRUE(Update.HasOwnMaterials());
}

TEST_F(CharacterMaterials, TheDistanceCheckTakesTheCurrentLookFromItsChannel)
{
    // Gets neither a look nor renderers beforehand: CheckDistance has to take the look from the
    // channel and the renderers from its argument.
    CharacterMaterialUpdate fresh;
    auto day = WithOutside("day");
    Core::StaticCh<EvtCurrentReality>::Set(EvtCurrentReality{day});

    fresh.CheckDistance(Renderers(), 100.0f);

    EXPECT_EQ(fresh.HeldReality(), day);
    ASSERT_EQ(Renderer->SharedMaterials().size(), 2U);
    EXPECT_EQ(Renderer->SharedMaterials().front()->Name(), "day outside");
    // TearDown clears the radius channel only, so the look is cleared here.
    Core::StaticCh<EvtCurrentReality>::Clear();
}

} // namespace
} // namespace Ruvadi::Map::Entities
