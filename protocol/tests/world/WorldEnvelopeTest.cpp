// One envelope per world template kind: a payload set into the envelope selects its kind, is written as that kind's
// field and reads back as the same kind with an equal payload, also when the payload is empty.

#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "protocol/runtime/RandomMessage.h"
#include "protocol/world/Achievement.msg.h"
#include "protocol/world/AllyBaseGmt.msg.h"
#include "protocol/world/AltReality.msg.h"
#include "protocol/world/AwayMission.msg.h"
#include "protocol/world/Campaign.msg.h"
#include "protocol/world/CampaignChapters.msg.h"
#include "protocol/world/CampaignConfigValues.msg.h"
#include "protocol/world/CampaignMission.msg.h"
#include "protocol/world/ChallengeRatings.msg.h"
#include "protocol/world/CineBranchingDialogue.msg.h"
#include "protocol/world/ConstructionSite.msg.h"
#include "protocol/world/CrTable.msg.h"
#include "protocol/world/DailyMissionSlot.msg.h"
#include "protocol/world/Encounter.msg.h"
#include "protocol/world/EncounterCombat.msg.h"
#include "protocol/world/EnemyBaseGmt.msg.h"
#include "protocol/world/FaceOffCrCurve.msg.h"
#include "protocol/world/FactionBaseGmt.msg.h"
#include "protocol/world/Incident.msg.h"
#include "protocol/world/IncidentConfigValues.msg.h"
#include "protocol/world/LandingScreen.msg.h"
#include "protocol/world/LocalEntites.msg.h"
#include "protocol/world/MinigameGameplay.msg.h"
#include "protocol/world/PlayerExperienceQueue.msg.h"
#include "protocol/world/PoiFactionPoolMap.msg.h"
#include "protocol/world/PoiFactionSettings.msg.h"
#include "protocol/world/PoiInitialDistribution.msg.h"
#include "protocol/world/PoiSettings.msg.h"
#include "protocol/world/Questconfig.msg.h"
#include "protocol/world/Questgiver.msg.h"
#include "protocol/world/Ringmatch.msg.h"
#include "protocol/world/RuvadiPouLabel.msg.h"
#include "protocol/world/RuvadiStore.msg.h"
#include "protocol/world/RuvadiStoreItem.msg.h"
#include "protocol/world/RuvadiStoreItemPool.msg.h"
#include "protocol/world/RuvadiStoreItemPoolItem.msg.h"
#include "protocol/world/RuvadiStoreLocation.msg.h"
#include "protocol/world/RuvadiStoreOffer.msg.h"
#include "protocol/world/RuvadiStoreSlot.msg.h"
#include "protocol/world/SpawnConfig.msg.h"
#include "protocol/world/Spawns.msg.h"
#include "protocol/world/Tutorial2.msg.h"
#include "protocol/world/Ui.msg.h"
#include "protocol/world/UpgradesBoxDropEntry.msg.h"
#include "protocol/world/UpgradesSpawnsSettings.msg.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace Ruvadi::Protos::Gmt::WorldTests
{
namespace
{

using Kind = RuvadiGMTProto::MessageTypeOneofCase;

// The setter, the getter and the kind are template arguments, not function arguments, so each
// instantiation is a plain void function and all of them fit EnvelopeRow::Run whatever T is. The
// compiler ties T to the accessors: a setter that does not take T by value, or a getter that does
// not return const T&, is refused for the row. It does not tie kKind to them, since that is just
// an enum value; the first check on MessageTypeCase() does so at run time. The return type has to
// stay void because the ASSERT macros return without a value.
template <class T, void (RuvadiGMTProto::*Set)(T), const T& (RuvadiGMTProto::*Get)() const, Kind kKind>
void EnvelopeCarries()
{
    // Nine passes run for each kind: one with an empty payload and eight with payloads built from
    // seeds 1 to 8. The seed is streamed into the checks made after parsing, so a failure report
    // tells which payload to build again. An ASSERT that fails leaves the whole function, so the
    // later seeds of that kind are not tried.
    for (std::uint64_t seed = 0; seed <= 8; ++seed)
    {
        // Seed 0 stands for the empty payload, which is still written as the kind's field.
        const T payload = seed == 0 ? T{} : Ruvadi::Protocol::RandomMessage<T>(seed);
        // The envelope is made anew in each pass. If one were shared, the kind set in the pass
        // before would still be selected, and the check on MessageTypeCase() could pass even when
        // the setter did nothing.
        RuvadiGMTProto envelope;
        (envelope.*Set)(payload);
        // The id is set after the payload and is not part of the choice between kinds: both have
        // to be present at once. Comparing it after parsing shows that writing the payload field
        // neither replaces the envelope's own field nor keeps the reader from finding it.
        envelope.TemplateId = "X_name";
        // The kind is checked once before anything is written, so a setter that selects the wrong
        // kind is told apart from a fault in writing or reading. It is an ASSERT because the
        // comparisons after the parse mean nothing for an envelope that already holds another
        // kind.
        ASSERT_EQ(envelope.MessageTypeCase(), kKind);

        // The envelope is compared through a second object that is built from the bytes alone, so
        // nothing held in memory by the first one can hide a field that was not written.
        const auto parsed = RuvadiGMTProto::ParseFrom(envelope.ToByteArray());
        // This has to be an ASSERT: the lines below dereference parsed, which holds no envelope
        // when the bytes do not decode.
        ASSERT_TRUE(parsed) << "seed " << seed;
        // For seed 0 this is the check that matters most. An empty payload has no fields of its
        // own, so the reader can learn the kind only from the payload field being there; in the
        // protobuf wire format that is the field's tag followed by a length of 0. A writer that
        // left out empty messages would lose the kind here, while the eight random payloads might
        // still pass.
        EXPECT_EQ(parsed->MessageTypeCase(), kKind) << "seed " << seed;
        // The outer parentheses are needed, since .* binds less tightly than the call that follows
        // it; the setter call above has them for the same reason. The payload can still be
        // compared here because it is const and Set takes its argument by value, so the envelope
        // was given a copy.
        EXPECT_EQ(((*parsed).*Get)(), payload) << "seed " << seed;
        EXPECT_EQ(parsed->TemplateId, "X_name");
    }
}

// One row of the table below. The message type appears only inside the function that Run points
// to, which lets kinds with unrelated payload types share one array and one test body. It is a
// plain aggregate filled by position, so the order of the fields is also the order of the values
// in each row.
struct EnvelopeRow
{
    const char* Name; // the kind's name, which the name table of the oneof's cases must give
    // Used for the name check alone; the trip over the wire uses the kind given to EnvelopeCarries
    // as its last template argument. The two are written separately in a row and have to be the
    // same case, or the name of one kind is checked beside the payload of another.
    Kind Case;
    // Gives nothing back: failures are recorded through the GoogleTest macros against whichever
    // test is running, so it must be called from within a test.
    void (*Run)();
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// EnvelopeRow. Without it a failing row would be printed as the raw bytes of the struct, which are
// mostly pointers.
void PrintTo(const EnvelopeRow& row, std::ostream* out)
{
    *out << row.Name;
}

// Holds no state; it binds the row type to the suite name that TEST_P and the instantiation at the
// end both use.
class WorldEnvelope : public testing::TestWithParam<EnvelopeRow>
{
};

// Runs once for each row of kRows, as a test of its own, so a failure in one kind does not stop
// the others.
TEST_P(WorldEnvelope, CarriesItsKindThroughTheWire)
{
    // Ties the text in the row to the enum's name table: Kind::Achievement has to give
    // "Achievement". It is an EXPECT, so a wrong name is reported and the trip over the wire is
    // still tried.
    EXPECT_EQ(Ruvadi::Protocol::EnumName(GetParam().Case), GetParam().Name);
    // An ASSERT that fails inside Run returns from Run only, not from this body. Anything added
    // after this call would still be executed.
    GetParam().Run();
}

// A kind is covered only if it has a row here. Each row repeats the kind as text, as Case, in both
// accessors and as the last template argument, so change all of them when copying a row. The
// payload type often has another name than its kind: Incident carries IncidentDataProto, and
// FactionBaseRoomSlot carries FactionRoomSlot. Where the names agree, as in EnemyBaseLevel, the
// bare word is the message type, the one qualified with RuvadiGMTProto is the getter, and the one
// after Kind is the enum case.
const EnvelopeRow kRows[] = {
    {"Achievement", Kind::Achievement,
     &EnvelopeCarries<AchievementProto, &RuvadiGMTProto::SetAchievement, &RuvadiGMTProto::Achievement,
                      Kind::Achievement>},
    {"ScreenInfo", Kind::ScreenInfo,
     &EnvelopeCarries<ScreenInfoProto, &RuvadiGMTProto::SetScreenInfo, &RuvadiGMTProto::ScreenInfo, Kind::ScreenInfo>},
    {"Incident", Kind::Incident,
     &EnvelopeCarries<IncidentDataProto, &RuvadiGMTProto::SetIncident, &RuvadiGMTProto::Incident, Kind::Incident>},
    {"SpawnPointSetting", Kind::SpawnPointSetting,
     &EnvelopeCarries<SpawnsPointSettingProto, &RuvadiGMTProto::SetSpawnPointSetting,
                      &RuvadiGMTProto::SpawnPointSetting, Kind::SpawnPointSetting>},
    {"SpawnType", Kind::SpawnType,
     &EnvelopeCarries<SpawnTypeProto, &RuvadiGMTProto::SetSpawnType, &RuvadiGMTProto::SpawnType, Kind::SpawnType>},
    {"SpawnDrop", Kind::SpawnDrop,
     &EnvelopeCarries<SpawnDropProto, &RuvadiGMTProto::SetSpawnDrop, &RuvadiGMTProto::SpawnDrop, Kind::SpawnDrop>},
    {"SpawnPointSettingClient", Kind::SpawnPointSettingClient,
     &EnvelopeCarries<SpawnsPointSettingClientProto, &RuvadiGMTProto::SetSpawnPointSettingClient,
                      &RuvadiGMTProto::SpawnPointSettingClient, Kind::SpawnPointSettingClient>},
    {"Campaign", Kind::Campaign,
     &EnvelopeCarries<CampaignProto, &RuvadiGMTProto::SetCampaign, &RuvadiGMTProto::Campaign, Kind::Campaign>},
    {"LandingScreen", Kind::LandingScreen,
     &EnvelopeCarries<LandingScreenProto, &RuvadiGMTProto::SetLandingScreen, &RuvadiGMTProto::LandingScreen,
                      Kind::LandingScreen>},
    {"AllyBaseGmt", Kind::AllyBaseGmt,
     &EnvelopeCarries<AllyBaseProto, &RuvadiGMTProto::SetAllyBaseGmt, &RuvadiGMTProto::AllyBaseGmt, Kind::AllyBaseGmt>},
    {"ConstructionSiteConfig", Kind::ConstructionSiteConfig,
     &EnvelopeCarries<ConstructionSiteProto, &RuvadiGMTProto::SetConstructionSiteConfig,
                      &RuvadiGMTProto::ConstructionSiteConfig, Kind::ConstructionSiteConfig>},
    {"EnemyBaseGmt", Kind::EnemyBaseGmt,
     &EnvelopeCarries<EnemyBaseProto, &RuvadiGMTProto::SetEnemyBaseGmt, &RuvadiGMTProto::EnemyBaseGmt,
                      Kind::EnemyBaseGmt>},
    {"PoiGlobalSetting", Kind::PoiGlobalSetting,
     &EnvelopeCarries<PoiGlobalSettingProto, &RuvadiGMTProto::SetPoiGlobalSetting, &RuvadiGMTProto::PoiGlobalSetting,
                      Kind::PoiGlobalSetting>},
    {"IncidentConfigValues", Kind::IncidentConfigValues,
     &EnvelopeCarries<IncidentConfigValuesProto, &RuvadiGMTProto::SetIncidentConfigValues,
                      &RuvadiGMTProto::IncidentConfigValues, Kind::IncidentConfigValues>},
    {"RuvadiStore", Kind::RuvadiStore,
     &EnvelopeCarries<RuvadiStoreProto, &RuvadiGMTProto::SetRuvadiStore, &RuvadiGMTProto::RuvadiStore,
                      Kind::RuvadiStore>},
    {"RuvadiStoreItem", Kind::RuvadiStoreItem,
     &EnvelopeCarries<RuvadiStoreItemProto, &RuvadiGMTProto::SetRuvadiStoreItem, &RuvadiGMTProto::RuvadiStoreItem,
                      Kind::RuvadiStoreItem>},
    {"RuvadiStoreOffer", Kind::RuvadiStoreOffer,
     &EnvelopeCarries<RuvadiStoreOfferProto, &RuvadiGMTProto::SetRuvadiStoreOffer, &RuvadiGMTProto::RuvadiStoreOffer,
                      Kind::RuvadiStoreOffer>},
    {"MinigameRingmatch", Kind::MinigameRingmatch,
     &EnvelopeCarries<RingMatchDataProto, &RuvadiGMTProto::SetMinigameRingmatch, &RuvadiGMTProto::MinigameRingmatch,
                      Kind::MinigameRingmatch>},
    {"ChallengeRatings", Kind::ChallengeRatings,
     &EnvelopeCarries<ChallengeRatingsDataProto, &RuvadiGMTProto::SetChallengeRatings,
                      &RuvadiGMTProto::ChallengeRatings, Kind::ChallengeRatings>},
    {"UpgradesSpawnSettings", Kind::UpgradesSpawnSettings,
     &EnvelopeCarries<UpgradesSpawnSettingsProto, &RuvadiGMTProto::SetUpgradesSpawnSettings,
                      &RuvadiGMTProto::UpgradesSpawnSettings, Kind::UpgradesSpawnSettings>},
    {"UpgradesDropEntry", Kind::UpgradesDropEntry,
     &EnvelopeCarries<UpgradeMaterialBoxDropEntryProto, &RuvadiGMTProto::SetUpgradesDropEntry,
                      &RuvadiGMTProto::UpgradesDropEntry, Kind::UpgradesDropEntry>},
    {"LocalMapEntityTemplate", Kind::LocalMapEntityTemplate,
     &EnvelopeCarries<LocalMapEntityTemplate, &RuvadiGMTProto::SetLocalMapEntityTemplate,
                      &RuvadiGMTProto::LocalMapEntityTemplate, Kind::LocalMapEntityTemplate>},
    {"Encounter", Kind::Encounter,
     &EnvelopeCarries<EncounterProto, &RuvadiGMTProto::SetEncounter, &RuvadiGMTProto::Encounter, Kind::Encounter>},
    {"EncounterCombat", Kind::EncounterCombat,
     &EnvelopeCarries<EncounterCombatProto, &RuvadiGMTProto::SetEncounterCombat, &RuvadiGMTProto::EncounterCombat,
                      Kind::EncounterCombat>},
    {"MinigameGameplayMap", Kind::MinigameGameplayMap,
     &EnvelopeCarries<GameplayMapProto, &RuvadiGMTProto::SetMinigameGameplayMap, &RuvadiGMTProto::MinigameGameplayMap,
                      Kind::MinigameGameplayMap>},
    {"MinigameGameplaySet", Kind::MinigameGameplaySet,
     &EnvelopeCarries<GameplaySetProto, &RuvadiGMTProto::SetMinigameGameplaySet, &RuvadiGMTProto::MinigameGameplaySet,
                      Kind::MinigameGameplaySet>},
    {"CrTable", Kind::CrTable,
     &EnvelopeCarries<CrTableProto, &RuvadiGMTProto::SetCrTable, &RuvadiGMTProto::CrTable, Kind::CrTable>},
    {"GenericGameplay", Kind::GenericGameplay,
     &EnvelopeCarries<GenericGameplayProto, &RuvadiGMTProto::SetGenericGameplay, &RuvadiGMTProto::GenericGameplay,
                      Kind::GenericGameplay>},
    {"FaceOffCrCurve", Kind::FaceOffCrCurve,
     &EnvelopeCarries<FaceOffCRCurveProto, &RuvadiGMTProto::SetFaceOffCrCurve, &RuvadiGMTProto::FaceOffCrCurve,
                      Kind::FaceOffCrCurve>},
    {"AwayMission", Kind::AwayMission,
     &EnvelopeCarries<AwayMissionProto, &RuvadiGMTProto::SetAwayMission, &RuvadiGMTProto::AwayMission,
                      Kind::AwayMission>},
    {"DailyMissionSlot", Kind::DailyMissionSlot,
     &EnvelopeCarries<DailyMissionSlotProto, &RuvadiGMTProto::SetDailyMissionSlot, &RuvadiGMTProto::DailyMissionSlot,
                      Kind::DailyMissionSlot>},
    {"EnemyBaseLevel", Kind::EnemyBaseLevel,
     &EnvelopeCarries<EnemyBaseLevel, &RuvadiGMTProto::SetEnemyBaseLevel, &RuvadiGMTProto::EnemyBaseLevel,
                      Kind::EnemyBaseLevel>},
    {"EnemyRoomSlot", Kind::EnemyRoomSlot,
     &EnvelopeCarries<EnemyRoomSlot, &RuvadiGMTProto::SetEnemyRoomSlot, &RuvadiGMTProto::EnemyRoomSlot,
                      Kind::EnemyRoomSlot>},
    {"StoreSlot", Kind::StoreSlot,
     &EnvelopeCarries<RuvadiStoreSlotProto, &RuvadiGMTProto::SetStoreSlot, &RuvadiGMTProto::StoreSlot,
                      Kind::StoreSlot>},
    {"StoreItemPool", Kind::StoreItemPool,
     &EnvelopeCarries<RuvadiStoreItemPoolProto, &RuvadiGMTProto::SetStoreItemPool, &RuvadiGMTProto::StoreItemPool,
                      Kind::StoreItemPool>},
    {"StoreItemPoolItems", Kind::StoreItemPoolItems,
     &EnvelopeCarries<RuvadiStoreItemPoolItemProto, &RuvadiGMTProto::SetStoreItemPoolItems,
                      &RuvadiGMTProto::StoreItemPoolItems, Kind::StoreItemPoolItems>},
    {"PoiFactionSettings", Kind::PoiFactionSettings,
     &EnvelopeCarries<PoiFactionSettingsProto, &RuvadiGMTProto::SetPoiFactionSettings,
                      &RuvadiGMTProto::PoiFactionSettings, Kind::PoiFactionSettings>},
    {"PoiFactionPoolMap", Kind::PoiFactionPoolMap,
     &EnvelopeCarries<PoiFactionPoolMapProto, &RuvadiGMTProto::SetPoiFactionPoolMap, &RuvadiGMTProto::PoiFactionPoolMap,
                      Kind::PoiFactionPoolMap>},
    {"StoreLocation", Kind::StoreLocation,
     &EnvelopeCarries<RuvadiStoreLocationProto, &RuvadiGMTProto::SetStoreLocation, &RuvadiGMTProto::StoreLocation,
                      Kind::StoreLocation>},
    {"EnvironmentPool", Kind::EnvironmentPool,
     &EnvelopeCarries<EnvironmentPoolProto, &RuvadiGMTProto::SetEnvironmentPool, &RuvadiGMTProto::EnvironmentPool,
                      Kind::EnvironmentPool>},
    {"AllyBaseLevel", Kind::AllyBaseLevel,
     &EnvelopeCarries<AllyBaseLevel, &RuvadiGMTProto::SetAllyBaseLevel, &RuvadiGMTProto::AllyBaseLevel,
                      Kind::AllyBaseLevel>},
    {"AllyRoomSlot", Kind::AllyRoomSlot,
     &EnvelopeCarries<AllyRoomSlot, &RuvadiGMTProto::SetAllyRoomSlot, &RuvadiGMTProto::AllyRoomSlot,
                      Kind::AllyRoomSlot>},
    {"PoiInitialDistribution", Kind::PoiInitialDistribution,
     &EnvelopeCarries<PoiInitialDistribution, &RuvadiGMTProto::SetPoiInitialDistribution,
                      &RuvadiGMTProto::PoiInitialDistribution, Kind::PoiInitialDistribution>},
    {"QuestGiver", Kind::QuestGiver,
     &EnvelopeCarries<QuestGiverProto, &RuvadiGMTProto::SetQuestGiver, &RuvadiGMTProto::QuestGiver, Kind::QuestGiver>},
    {"QuestConfig", Kind::QuestConfig,
     &EnvelopeCarries<QuestConfigProto, &RuvadiGMTProto::SetQuestConfig, &RuvadiGMTProto::QuestConfig,
                      Kind::QuestConfig>},
    {"FactionBaseGmt", Kind::FactionBaseGmt,
     &EnvelopeCarries<FactionBaseProto, &RuvadiGMTProto::SetFactionBaseGmt, &RuvadiGMTProto::FactionBaseGmt,
                      Kind::FactionBaseGmt>},
    {"FactionBaseLevel", Kind::FactionBaseLevel,
     &EnvelopeCarries<FactionBaseLevel, &RuvadiGMTProto::SetFactionBaseLevel, &RuvadiGMTProto::FactionBaseLevel,
                      Kind::FactionBaseLevel>},
    {"FactionBaseRoomSlot", Kind::FactionBaseRoomSlot,
     &EnvelopeCarries<FactionRoomSlot, &RuvadiGMTProto::SetFactionBaseRoomSlot, &RuvadiGMTProto::FactionBaseRoomSlot,
                      Kind::FactionBaseRoomSlot>},
    {"CampaignMission", Kind::CampaignMission,
     &EnvelopeCarries<CampaignMissionProto, &RuvadiGMTProto::SetCampaignMission, &RuvadiGMTProto::CampaignMission,
                      Kind::CampaignMission>},
    {"CampaignChapters", Kind::CampaignChapters,
     &EnvelopeCarries<CampaignChaptersProto, &RuvadiGMTProto::SetCampaignChapters, &RuvadiGMTProto::CampaignChapters,
                      Kind::CampaignChapters>},
    {"CampaignConfigValues", Kind::CampaignConfigValues,
     &EnvelopeCarries<CampaignConfigValuesProto, &RuvadiGMTProto::SetCampaignConfigValues,
                      &RuvadiGMTProto::CampaignConfigValues, Kind::CampaignConfigValues>},
    {"SpawnSettings", Kind::SpawnSettings,
     &EnvelopeCarries<SpawnSettingsProto, &RuvadiGMTProto::SetSpawnSettings, &RuvadiGMTProto::SpawnSettings,
                      Kind::SpawnSettings>},
    {"AltReality", Kind::AltReality,
     &EnvelopeCarries<AltRealityProto, &RuvadiGMTProto::SetAltReality, &RuvadiGMTProto::AltReality, Kind::AltReality>},
    {"RuvadiPouLabel", Kind::RuvadiPouLabel,
     &EnvelopeCarries<RuvadiPouLabel, &RuvadiGMTProto::SetRuvadiPouLabel, &RuvadiGMTProto::RuvadiPouLabel,
                      Kind::RuvadiPouLabel>},
    {"SpawnConfig", Kind::SpawnConfig,
     &EnvelopeCarries<SpawnConfigProto, &RuvadiGMTProto::SetSpawnConfig, &RuvadiGMTProto::SpawnConfig,
                      Kind::SpawnConfig>},
    {"ConstructionSiteFactionGmt", Kind::ConstructionSiteFactionGmt,
     &EnvelopeCarries<ConstructionSiteFactionProto, &RuvadiGMTProto::SetConstructionSiteFactionGmt,
                      &RuvadiGMTProto::ConstructionSiteFactionGmt, Kind::ConstructionSiteFactionGmt>},
    {"CineBranchingDialogue", Kind::CineBranchingDialogue,
     &EnvelopeCarries<CineBranchingDialogueProto, &RuvadiGMTProto::SetCineBranchingDialogue,
                      &RuvadiGMTProto::CineBranchingDialogue, Kind::CineBranchingDialogue>},
    {"MapEntityInteractionSettings", Kind::MapEntityInteractionSettings,
     &EnvelopeCarries<MapEntityInteractionSettings, &RuvadiGMTProto::SetMapEntityInteractionSettings,
                      &RuvadiGMTProto::MapEntityInteractionSettings, Kind::MapEntityInteractionSettings>},
    {"UiElement", Kind::UiElement,
     &EnvelopeCarries<UIElementProto, &RuvadiGMTProto::SetUiElement, &RuvadiGMTProto::UiElement, Kind::UiElement>},
    {"CineBranchingDialogueOption", Kind::CineBranchingDialogueOption,
     &EnvelopeCarries<CineOptionProto, &RuvadiGMTProto::SetCineBranchingDialogueOption,
                      &RuvadiGMTProto::CineBranchingDialogueOption, Kind::CineBranchingDialogueOption>},
    {"PlayerExperienceQueue", Kind::PlayerExperienceQueue,
     &EnvelopeCarries<PlayerExperienceQueueProto, &RuvadiGMTProto::SetPlayerExperienceQueue,
                      &RuvadiGMTProto::PlayerExperienceQueue, Kind::PlayerExperienceQueue>},
    {"Tutorial2Proto", Kind::Tutorial2Proto,
     &EnvelopeCarries<Tutorial2Proto, &RuvadiGMTProto::SetTutorial2Proto, &RuvadiGMTProto::Tutorial2Proto,
                      Kind::Tutorial2Proto>},
};
// ValuesIn takes the length from the array type, so a new row needs no count changed. The lambda
// replaces the default numeric suffix with the row's name, giving for example
// WorldTemplates/WorldEnvelope.CarriesItsKindThroughTheWire/Achievement, which can be used in a
// test filter. GoogleTest requires these names to be unique and made of letters, digits and
// underscores, so two rows may not share a Name.
INSTANTIATE_TEST_SUITE_P(WorldTemplates, WorldEnvelope, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<EnvelopeRow>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Protos::Gmt::WorldTests
