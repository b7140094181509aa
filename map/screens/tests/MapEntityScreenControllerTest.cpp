// The map entity screens' distance gate: the confirm button by the tapped entity's band (a device-side entity without
// bands counts as near, a stream entity without them as far), the move-closer notice pressed from too far, the band
// changes of the tracked entity only, and the tracking of the newest interaction.

#include "map/screens/MapEntityScreenController.h"

#include "core/StaticCh.h"
#include "map/entities/tests/MapEntitiesTestKit.h"
#include "map/screens/tests/EntityScreenTestKit.h"
#include "ui/framework/elements/ButtonElement.h"

#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Map::Screens
{
namespace
{

using namespace Testing;
using State = MapEntityInteractionState;
using testing::ElementsAre;
using testing::IsEmpty;

// A modal of encounter spawns that counts its confirmations.
class SpawnModal final : public MapEntityScreenController
{
public:
    static constexpr const char* kId = "Spawn_Modal";

    // The button is made without an action of its own. It is handed to the base class, which
    // decides what a press does; this can only happen in the body, since the base is constructed
    // before Go exists.
    SpawnModal()
        : MapEntityScreenController(kId),
          Go(UI::Framework::MakeElement<UI::Framework::ButtonElement>(
              std::string("btn_confirm"), std::string(kId), std::string(), std::string(), std::function<void()>{},
              UI::Framework::TextReferenceList()))
    {
        SetConfirmModalButton(Go);
    }

    int Confirmed = 0;
    std::shared_ptr<UI::Framework::ButtonElement> Go;
    using MapEntityScreenController::EndEntityTracking;

protected:
    // The filter by kind belongs to the derived screen. An interaction that is not passed on to
    // UpdateModalConfirmation leaves the modal untracked and its button without effect.
    void CheckForModalUpdate(const EntityInteraction& interaction) override
    {
        if (interaction.EntityType == MapEntityKind::EncounterSpawn)
            UpdateModalConfirmation(interaction);
    }
    void OnModalConfirmed() override { ++Confirmed; }
};

std::optional<Protos::Gmt::MapEntityThresholdSettings> Band(State state)
{
    Protos::Gmt::MapEntityThresholdSettings settings;
    settings.MapEntityInteractionState = state;
    return settings;
}

// Stage and World are declared before Modal, so they are in place when the modal is constructed
// and outlive it.
class MapEntityScreen : public testing::Test
{
protected:
    // Indexing creates a default entry, and its presence is enough to make "local-1" a device-side
    // entity without bands.
    MapEntityScreen() { World.Local.Entries["local-1"]; }

    static void Tap(const std::string& id, std::optional<Protos::Gmt::MapEntityThresholdSettings> band,
                    MapEntityKind kind = MapEntityKind::EncounterSpawn)
    {
        Core::StaticCh<EntityInteraction>::Send(EntityInteraction(id, kind, std::move(band), {}, false, {}, true));
    }
    static void BandOf(const std::string& id, State state)
    {
        Core::StaticCh<EvtEntityInteractStateUpdate>::Send(EvtEntityInteractStateUpdate{id, state});
    }
    // What a press did: "confirm", "notice" or "nothing".
    std::string Press()
    {
        // Both counts are taken before the click, so presses made earlier in the same test do not
        // matter.
        const int confirmed = Modal.Confirmed;
        const auto notices = Stage.Notices.Shown.size();
        Click(*Modal.Go);
        if (Modal.Confirmed > confirmed)
            return "confirm";
        return Stage.Notices.Shown.size() > notices ? "notice" : "nothing";
    }
    // Grey is only the look of the button: it can still be pressed, and that press is what brings
    // up the notice.
    [[nodiscard]] bool Grey() const { return Modal.Go->Data()._grayscaleEnabled; }

    ElementStage Stage;
    Entities::Testing::Sources World;
    SpawnModal Modal;
};

struct BandCase
{
    const char* Name;
    const char* EntityId;
    // Empty stands for a tap that carries no band, where the answer depends on the kind of entity.
    std::optional<State> Band;
    bool Near;
};

class MapEntityScreenBands : public MapEntityScreen, public testing::WithParamInterface<BandCase>
{
};

TEST_P(MapEntityScreenBands, TheButtonConfirmsOnlyNearAndOtherwiseAsksToMoveCloser)
{
    const auto& c = GetParam();
    Tap(c.EntityId, c.Band ? Band(*c.Band) : std::nullopt);

    EXPECT_TRUE(Modal.IsTracking());
    EXPECT_EQ(Modal.TrackedEntityId(), c.EntityId);
    EXPECT_EQ(Grey(), !c.Near);
    EXPECT_EQ(Press(), c.Near ? "confirm" : "notice");
    if (!c.Near)
    {
        // Stops the test before the first notice is read if there is none, and also fails when one
        // press shows two.
        ASSERT_EQ(Stage.Notices.Shown.size(), 1u);
        EXPECT_EQ(Stage.Notices.Shown[0].Header, "UI.Map.Map_Controller.move_closer_text");
        EXPECT_EQ(Stage.Notices.Shown[0].Body, "");
        EXPECT_EQ(Stage.Notices.Shown[0].Type, UI::Framework::MapInteractionType::MOVE_CLOSER);
    }
    // Either way the press reached the road hook under the button's id.
    EXPECT_THAT(Stage.Road.Lines, ElementsAre("button btn_confirm"));
}

// Only NEAR confirms; MID_1 already counts as too far. A band given with the tap outweighs the
// entity's origin: "local-1" is near without a band but too far with MID_2.
INSTANTIATE_TEST_SUITE_P(Bands, MapEntityScreenBands,
                         testing::Values(BandCase{"Near", "spawn-1", State::NEAR, true},
                                         BandCase{"Mid", "spawn-1", State::MID_1, false},
                                         BandCase{"Far", "spawn-1", State::FAR, false},
                                         BandCase{"LocalWithoutBands", "local-1", std::nullopt, true},
                                         BandCase{"LocalWithAFarBand", "local-1", State::MID_2, false},
                                         BandCase{"StreamWithoutBands", "spawn-1", std::nullopt, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Goes from far to near and back, so the button must follow the band in both directions and not
// just unlock once.
TEST_F(MapEntityScreen, TheTrackedEntitysBandChangesSetTheButtonWhileOpen)
{
    Tap("spawn-1", Band(State::MID_1));
    ASSERT_TRUE(Grey());

    BandOf("spawn-2", State::NEAR); // another entity: unchanged
    EXPECT_TRUE(Grey());
    EXPECT_EQ(Press(), "notice");

    BandOf("spawn-1", State::NEAR);
    EXPECT_FALSE(Grey());
    EXPECT_EQ(Press(), "confirm");

    BandOf("spawn-1", State::MID_2);
    EXPECT_TRUE(Grey());
    EXPECT_EQ(Press(), "notice");
}

TEST_F(MapEntityScreen, ASecondInteractionTracksOnlyTheNewEntity)
{
    Tap("spawn-1", Band(State::NEAR));
    Tap("spawn-2", Band(State::FAR));
    EXPECT_EQ(Modal.TrackedEntityId(), "spawn-2");

    // If the first entity were still tracked, this change to NEAR would clear the grey.
    BandOf("spawn-1", State::NEAR);
    EXPECT_TRUE(Grey());
    BandOf("spawn-2", State::NEAR);
    EXPECT_FALSE(Grey());
}

// The last band stays in force after the tracking ends, so a press is still answered with the
// notice and not ignored.
TEST_F(MapEntityScreen, EndingTheTrackingFreezesTheButton)
{
    Tap("spawn-1", Band(State::FAR));
    Modal.EndEntityTracking();
    EXPECT_FALSE(Modal.IsTracking());

    BandOf("spawn-1", State::NEAR);
    EXPECT_TRUE(Grey());
    EXPECT_EQ(Press(), "notice");
}

// The band is NEAR, so a modal that took up this interaction would confirm. The press does nothing
// because no interaction has set the button up.
TEST_F(MapEntityScreen, InteractionsOfOtherKindsAreLeftToTheirScreens)
{
    Tap("poi-1", Band(State::NEAR), MapEntityKind::Poi);
    EXPECT_FALSE(Modal.IsTracking());
    EXPECT_EQ(Modal.TrackedEntityId(), "");
    EXPECT_EQ(Press(), "nothing");
}

TEST_F(MapEntityScreen, WithoutTheNoticesAFarPressShowsNothingAndDoesNotConfirm)
{
    // Holds the slot empty until the end of the test. Stage still has its own notices, which must
    // stay unused.
    auto none = Core::Singleton<UI::Screens::IMapInteractionNoticeManager>::Temp(
        std::shared_ptr<UI::Screens::IMapInteractionNoticeManager>());
    Tap("spawn-1", Band(State::FAR));
    EXPECT_EQ(Press(), "nothing");
    EXPECT_EQ(Modal.Confirmed, 0);
    EXPECT_THAT(Stage.Notices.Shown, IsEmpty());
}

} // namespace
} // namespace Ruvadi::Map::Screens
