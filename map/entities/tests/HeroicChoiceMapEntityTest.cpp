// The heroic choice entity: its label from the text tables, its band handed to every state machine among its
// children (inactive ones included, collected again when one went with its visual), and a reload whenever it is
// taken in again.

#include "map/entities/HeroicChoiceMapEntity.h"

#include "engine/ObjectTemplate.h"
#include "engine/TextAsset.h"
#include "map/entities/MapEntityBuilder.h"
#include "map/entities/VisibilityThresholdStateMachine.h"
#include "map/entities/tests/MapEntityQueueTestKit.h"
#include "ui/framework/text/TextManager.h"

#include <gmock/gmock.h>

#include <string>

namespace Ruvadi::Map::Entities
{
namespace
{

using namespace Testing;

// The visual string has to equal a name registered with the runtime's content, such as
// "choice_near"; that is how the band finds its object.
EntityVisibilityAssetMapEntry Entry(Band band, std::string visual)
{
    return {band, EntityVisualReference(std::move(visual))};
}

// A visual whose object carries a state machine of its own.
std::shared_ptr<Engine::ObjectTemplate> VisualWithMachine(const std::string& name)
{
    // The name is captured by value because the lambda runs at instantiation, when the caller's
    // string may be gone.
    return std::make_shared<Engine::ObjectTemplate>(name,
                                                    [name](Engine::Runtime& runtime) -> Engine::GameObject&
                                                    {
                                                        auto& object = runtime.CreateObject(name);
                                                        object.AddComponent<VisibilityThresholdStateMachine>();
                                                        return object;
                                                    });
}

class HeroicChoices : public testing::Test
{
protected:
    // Builds the entity's object tree by hand instead of using the full builder content, so the
    // tests decide which children it has. Content names are registered before any entity can ask
    // for them.
    HeroicChoices()
    {
        Templates templates;
        templates.AddSpawnSettings("spawn_settings");
        templates.Into(Store);
        auto& content = World.Runtime().Content();
        content.Register("choice_near", VisualWithMachine("choice_near"));
        content.Register("choice_mid", VisualWithMachine("choice_mid"));
        auto assetMap = std::make_shared<EntityVisualThresholdAssetMap>(
            "choices", std::vector{Entry(Band::NEAR, "choice_near"), Entry(Band::MID_1, "choice_mid")});
        // The lambda runs once per instantiation: every entity gets its own children, while the
        // asset map is shared through the captured pointer.
        auto entityTemplate = std::make_shared<Engine::ObjectTemplate>(
            "heroic choice",
            [assetMap](Engine::Runtime& runtime) -> Engine::GameObject&
            {
                auto& root = runtime.CreateObject("choice");
                auto& entity = root.AddComponent<HeroicChoiceMapEntity>();
                auto& visuals = runtime.CreateObject("Visuals", root.GetScene());
                visuals.GetTransform().SetParent(&root.GetTransform());
                visuals.SetActive(false);
                auto& label = runtime.CreateObject("Label", root.GetScene());
                label.GetTransform().SetParent(&root.GetTransform());
                // A machine outside "Visuals" on an inactive object. A search that skips inactive
                // children would miss it, and it stays in place when the band visual is swapped.
                auto& hidden = runtime.CreateObject("Hidden machine", root.GetScene());
                hidden.GetTransform().SetParent(&root.GetTransform());
                hidden.AddComponent<VisibilityThresholdStateMachine>();
                hidden.SetActive(false);
                entity.SetVisualsParent(&visuals.GetTransform());
                // The 3.5 comes back as the y of CameraZoomOffset in the band test.
                entity.SetVisualsParentOffset({0.0f, 3.5f, 0.0f});
                entity.SetLabelText(&label.AddComponent<Engine::TextMesh>());
                entity.SetAssetMap(assetMap);
                return root;
            });
        Builder = &World.AddBuilder(MapEntityKind::EncounterSpawn, entityTemplate);
    }

    // Every call uses the same id, "choice-180", and only the distance varies. With the settings
    // id set, 30 m gives NEAR and 90 m gives MID_1.
    IMapEntity* Visible(double metres)
    {
        auto spawn = EntityWorld::Spawn("choice-180", metres, "enc_choice");
        spawn.RefMeisInteractionSettingsId = "spawn_settings";
        return Builder->OnEntityVisible(MapEntityRecord::Of(spawn), World.Root->GetTransform());
    }
    // Alternates a queue step with a runtime tick, so a load begun in a step can finish on a
    // frame. The number of rounds is fixed and nothing is waited for, so tests still have to
    // assert the load state afterwards.
    void Settle()
    {
        for (int i = 0; i < 12; ++i)
        {
            World.Step();
            World.Runtime().Tick();
        }
    }
    static std::string Label(IMapEntity& entity)
    {
        // "(no label)" keeps a missing text component apart from a label that is there but empty,
        // which one test expects.
        auto* label = entity.SceneObject()->GetComponentInChildren<Engine::TextMesh>(Engine::IncludeInactive::Yes);
        return label != nullptr ? label->GetText() : "(no label)";
    }
    // Collects the bands of live machines only. A destroyed one can still turn up in the search,
    // and counting it would spoil the size checks after a visual has been replaced.
    static std::vector<MapEntityInteractionState> Machines(IMapEntity& entity)
    {
        std::vector<MapEntityInteractionState> states;
        for (auto* machine : entity.SceneObject()->GetComponentsInChildren<VisibilityThresholdStateMachine>(
                 Engine::IncludeInactive::Yes))
            if (!machine->IsDestroyed())
                states.push_back(machine->CurrentState());
        return states;
    }

    // The slot is initialised from Store and World follows both, so World and its entities go
    // before the store they may read.
    State::Rules::GmtStore Store;
    Core::Singleton<State::IGmtManager>::Restore m_storeSlot = Core::Singleton<State::IGmtManager>::Temp(Store);
    EntityWorld World;
    MapEntityBuilder* Builder = nullptr;
};

TEST_F(HeroicChoices, TheLabelShowsTheHeroicChoiceTextOrNothingWithoutIt)
{
    // No text manager has been put in place by this test yet, so the label is expected to be empty
    // and not to show the key.
    auto* withoutTexts = Visible(30);
    ASSERT_NE(withoutTexts, nullptr);
    EXPECT_EQ(Label(*withoutTexts), "");
    EXPECT_EQ(withoutTexts->SceneObject()->Name(), "Spawn : choice-180");

    UI::Framework::Text::TextManager texts;
    ASSERT_TRUE(texts.AddTextAsset(
        Engine::TextAsset("UI", R"({"ValueTable":[{"Key":"HeroicChoice.Label_txt","Value":"Heroic choice"}]})"), "UI"));
    std::string resolved;
    // Proves that the table resolves the key before the entity is involved, so a failure here
    // points at the text asset and not at the label.
    ASSERT_TRUE(texts.TryResolveString(HeroicChoiceMapEntity::HeroicChoiceMapUILabelLocsKey, resolved));
    // Must precede the Created call, which looks the text up. Declared after texts, so it ends
    // before the manager it refers to.
    auto swap = Core::Singleton<UI::Framework::ITextManager>::Temp(texts);
    // Runs Created again on the same entity; the label is filled there, so putting in a text
    // manager alone would not change it.
    withoutTexts->Created(MapEntityKind::EncounterSpawn,
                          MapEntityRecord::Of(EntityWorld::Spawn("choice-180", 30, "enc_choice")));
    EXPECT_EQ(Label(*withoutTexts), "Heroic choice");
}

TEST_F(HeroicChoices, EveryStateMachineHearsTheBandInactiveOnesIncluded)
{
    auto* entity = Visible(30);
    ASSERT_NE(entity, nullptr);
    Settle();
    ASSERT_EQ(MapEntityCore::Of(*entity)->CurVisualLoadState(), VisualLoadState::Loaded);
    EXPECT_THAT(Machines(*entity), testing::Each(Band::NEAR));
    // Each also holds for an empty list, so the count is what proves that both machines were
    // found.
    EXPECT_EQ(Machines(*entity).size(), 2U) << "the hidden one and the visual's";
    EXPECT_FLOAT_EQ(entity->CameraZoomOffset().y, 3.5f);

    // The NEAR visual goes with its machine; the MID_1 visual's machine is found and told.
    World.Player = Engine::Vector3{-60.0f, 0.0f, 0.0f};
    // The player now stands at x = -60 and the spawn at 30, so the distance is 90 m and the band
    // MID_1.
    Builder->OnPlayerPosChanged();
    // A single runtime tick, without a queue step, is enough to swap the visual on a band change.
    World.Runtime().Tick();
    EXPECT_EQ(MapEntityCore::Of(*entity)->CurrentInteractionState(), Band::MID_1);
    EXPECT_THAT(Machines(*entity), testing::Each(Band::MID_1));
    // Still two: the hidden machine and the one on "choice_mid". Three would mean the old visual's
    // machine stayed behind, one that the new visual never arrived.
    EXPECT_EQ(Machines(*entity).size(), 2U);
}

TEST_F(HeroicChoices, TakenInAgainWithTheSameSpawnItReloadsItsVisuals)
{
    auto* entity = Visible(30);
    ASSERT_NE(entity, nullptr);
    // The visual has to be loaded first; otherwise the Not_Loaded and null checks below would hold
    // without any reload.
    Settle();
    auto* core = MapEntityCore::Of(*entity);
    ASSERT_NE(core->VisualInstance(), nullptr);

    entity->Created(MapEntityKind::EncounterSpawn,
                    MapEntityRecord::Of(EntityWorld::Spawn("choice-180", 30, "enc_choice")));
    // Checked before any step or tick: Created drops the visual at once and leaves the loading for
    // later.
    EXPECT_EQ(core->CurVisualLoadState(), VisualLoadState::Not_Loaded);
    EXPECT_EQ(core->VisualInstance(), nullptr);
    // The builder goes over its entities again before the queue is stepped, as Created by itself
    // leaves the entity unloaded.
    Builder->UpdateEntities();
    Settle();
    EXPECT_EQ(core->CurVisualLoadState(), VisualLoadState::Loaded);
    EXPECT_NE(core->VisualInstance(), nullptr);
}

} // namespace
} // namespace Ruvadi::Map::Entities
