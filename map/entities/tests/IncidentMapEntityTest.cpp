// The incident entity: its skill icon (none for a quick-collect incident), the green "EASY" plate of every
// incident, no bands of its own (so the FAR visual of the incidents' asset map is the one shown), and a reload that
// loads its visuals again but not the icon.

#include "map/entities/IncidentMapEntity.h"

#include "core/tests/LogCapture.h"
#include "engine/ObjectTemplate.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "map/entities/EntityVisualThresholdAssetMap.h"
#include "map/entities/GenericMapEntity.h"
#include "map/entities/MapEntityKindAssets.h"
#include "map/entities/tests/MapEntityQueueTestKit.h"

#include <gmock/gmock.h>

#include <string>

namespace Ruvadi::Map::Entities
{
namespace
{

using namespace Testing;
using testing::ElementsAre;
using testing::SizeIs;
using Skill = Protos::Common::CharacterSkillType;

// Uses the real builder content and picks the incident builder out of it, so the label, plate and
// icon children are those of the actual incident template.
class Incidents : public testing::Test
{
protected:
    Incidents()
    {
        Templates templates;
        auto& might = templates.Add<Protos::Gmt::IncidentDataProto>("inc_might").MutableIncident();
        might.SkillType = Skill::CST_MIGHT;
        // This record has a skill as well as the quick-collect flag, so a hidden icon can only be
        // due to the flag.
        auto& quick = templates.Add<Protos::Gmt::IncidentDataProto>("inc_quick").MutableIncident();
        quick.SkillType = Skill::CST_STEALTH;
        quick.IsQuickCollect = true;
        templates.Into(Store);
        World.Runtime().Content().Register(
            "incident_far", std::make_shared<Engine::ObjectTemplate>("incident_far",
                                                                     [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                                     { return runtime.CreateObject("incident_far"); }));
        // Only the incident map is filled in. It has a single entry, so an incident that ends up
        // with a visual instance must have resolved to FAR.
        MapEntityKindAssets assets;
        assets.Incident = std::make_shared<EntityVisualThresholdAssetMap>(
            "incidents", std::vector<EntityVisibilityAssetMapEntry>{
                             {Band::FAR, EntityVisualReference(std::string("incident_far"))}});
        auto& made = MakeMapEntityBuilderTemplate(assets)->Instantiate(World.Runtime());
        // The content holds builders for many record types; the entity kind selects the one these
        // tests drive.
        for (auto* builder : made.GetComponentsInChildren<MapEntityBuilder>(Engine::IncludeInactive::Yes))
            if (builder->EntityKind() == MapEntityKind::IncidentSpawn)
                Builder = builder;
        Builder->SetGetPlayerPosition([this] { return World.Player; });
    }

    // The result is nullptr both when no entity was made and when it is of another type, so one
    // ASSERT_NE in a test covers both.
    IncidentMapEntity* Show(const std::string& id, const std::string& data)
    {
        Protos::IncidentSpawnProto spawn;
        spawn.Id = id;
        spawn.RefIncIncidentDataProto = data;
        // 0.2 degrees for 20 m means that the test world counts 100 m to a degree.
        spawn.Location.Mutable().LonDegrees = 0.2; // 20 m east
        return dynamic_cast<IncidentMapEntity*>(
            Builder->OnEntityVisible(MapEntityRecord::Of(spawn), World.Root->GetTransform()));
    }
    // Queue steps and frames: the band visual's content load completes on a frame.
    void Settle()
    {
        // The step comes before the tick in each round, so a load started by the queue can
        // complete on the frame right after it.
        for (int i = 0; i < 6; ++i)
        {
            World.Step();
            World.Runtime().Tick();
        }
    }
    // The path is relative to the entity, with slashes between levels, as in
    // "Labels/DifficultyText". It must name an existing child, since the result of Find is
    // dereferenced directly.
    static Engine::GameObject& Child(IncidentMapEntity& entity, const char* path)
    {
        return entity.Owner().GetTransform().Find(path)->Owner();
    }

    // Keep this order: the slot needs a constructed Store, and World has to be destroyed while
    // both still exist.
    State::Rules::GmtStore Store;
    Core::Singleton<State::IGmtManager>::Restore m_storeSlot = Core::Singleton<State::IGmtManager>::Temp(Store);
    EntityWorld World;
    MapEntityBuilder* Builder = nullptr;
};

// Data is the incident data id given to the spawn. IconShown and Address are independent: a hidden
// icon can still have a full address.
struct SkillCase
{
    const char* Name;
    const char* Data;
    bool IconShown;
    const char* Address;
};

// Joins the incident fixture with the parameter, so each case runs in a freshly built world and
// store.
class IncidentSkills : public Incidents, public testing::WithParamInterface<SkillCase>
{
};

TEST_P(IncidentSkills, ShowTheSkillIconUnlessQuickCollect)
{
    const auto& c = GetParam();
    // The MissingData case logs an error while the incident is shown, so the capture has to exist
    // before Show.
    Core::Testing::LogCapture log;
    auto* incident = Show("incident-1", c.Data);
    ASSERT_NE(incident, nullptr);
    EXPECT_EQ(Child(*incident, "Labels/SkillIconParent").ActiveSelf(), c.IconShown);
    // The data is optional and the address function takes a pointer, so missing data is passed as
    // nullptr and yields the bare prefix "vs_ui_icon_".
    EXPECT_EQ(IncidentMapEntity::SkillIconAddress(incident->IncidentData() ? &*incident->IncidentData() : nullptr),
              c.Address);
}

// "inc_none" is never added to the store, which makes it the missing data case. The lambda turns
// Name into the test's suffix, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, IncidentSkills,
                         testing::Values(SkillCase{"Might", "inc_might", true, "vs_ui_icon_CST_MIGHT"},
                                         SkillCase{"QuickCollect", "inc_quick", false, "vs_ui_icon_CST_STEALTH"},
                                         SkillCase{"MissingData", "inc_none", false, "vs_ui_icon_"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Incidents, MissingIncidentDataIsAnError)
{
    Core::Testing::LogCapture log;
    Show("incident-1", "inc_none");
    // Exactly one entry is expected, naming both the spawn and the data id; an error logged twice
    // fails as well.
    EXPECT_THAT(log.Containing("InicidentDataProto missing for IncidentSpawnProto: incident-1 with data id: inc_none"),
                SizeIs(1));
}

TEST_F(Incidents, EveryIncidentHasTheGreenEasyPlateAndNoBands)
{
    auto* incident = Show("incident-1", "inc_might");
    ASSERT_NE(incident, nullptr);
    EXPECT_EQ(incident->Owner().Name(), "Spawn : incident-1");
    auto* plate = Child(*incident, "Labels/DifficultyPlate").GetComponent<Engine::SpriteRenderer>();
    EXPECT_TRUE(Engine::Color::Approximately(plate->GetColor(), {0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(Child(*incident, "Labels/DifficultyText").GetComponent<Engine::TextMesh>()->GetText(), "EASY");
    EXPECT_EQ(incident->GetCurrentThresholdSettings(), nullptr);
    // Having no threshold settings does not make the incident unavailable for interaction.
    EXPECT_TRUE(incident->IsInteractionAvailable());
    // The name, plate and text checked above are in place as soon as Show returns; only the
    // visuals need the queue and frames.
    Settle();
    EXPECT_EQ(incident->CurVisualLoadState(), VisualLoadState::Loaded);
    EXPECT_FALSE(Child(*incident, "HeroParent").ActiveSelf()); // never NEAR without bands
    ASSERT_NE(incident->VisualInstance(), nullptr);            // the band visual of FAR, under the shown visuals parent
    EXPECT_EQ(incident->VisualInstance()->GetTransform().Parent(), incident->VisualsParent());
    EXPECT_TRUE(incident->VisualInstance()->ActiveInHierarchy());
    // A single entry, although Settle has stepped the queue six times: the kind is reported once
    // and not on each step.
    EXPECT_THAT(World.Road.Kinds, ElementsAre("incident-1 IncidentMapEntity difficulty EASY level 0"));
}

TEST_F(Incidents, AReloadLoadsTheVisualsAgainButNotTheSkillIcon)
{
    auto* incident = Show("incident-1", "inc_might");
    Settle();
    ASSERT_EQ(incident->CurVisualLoadState(), VisualLoadState::Loaded);
    // The baseline for the last check: a reload that fetched the icon again would raise this to 2.
    EXPECT_EQ(incident->SkillIconLoads(), 1);

    World.Scenes.Active = false; // the map is left: the next queue step unloads
    // Sends the entity its own unchanged record. Nothing in the data differs; the update only gets
    // the entity looked at again on the next step.
    Builder->OnEntityUpdated(MapEntityRecord::Of(*incident->EntityData()));
    World.Step();
    ASSERT_EQ(incident->CurVisualLoadState(), VisualLoadState::Not_Loaded);
    // Has to be set before the update and the steps, since a step taken while the scene is
    // inactive unloads instead of loading.
    World.Scenes.Active = true;
    Builder->OnEntityUpdated(MapEntityRecord::Of(*incident->EntityData()));
    Settle();

    EXPECT_EQ(incident->CurVisualLoadState(), VisualLoadState::Loaded);
    // The band visual was dropped with the unload, so an instance here was made by the second
    // load.
    EXPECT_NE(incident->VisualInstance(), nullptr);
    EXPECT_EQ(incident->SkillIconLoads(), 1);
}

} // namespace
} // namespace Ruvadi::Map::Entities
