// The developer's test fight: nothing before the combat visuals manager is ready, else the test template prepared,
// the friendly heroes at level 1 filling it, and a start without an outcome reporter.

#include "combat/presentation/ui/CombatDebugMenu.h"

#include "combat/presentation/api/ICombatVisualsManager.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/api/IGmtManager.h"
#include "state/rules/GmtStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace Combat = Protos::Gmt::Combat;

// Records what a caller asks of the fight's owner, in order.
class RecordingVisuals final : public ICombatVisualsManager
{
public:
    // Returned by IsReady. It starts true, so a test has to change it only to see the menu turned
    // away.
    bool Ready = true;
    // SetActiveCombatData, SetSelectedCharacters and StartCombat add one entry per call, and the
    // other overrides leave no trace. An empty list therefore means that the menu neither
    // prepared, filled nor started a fight.
    std::vector<std::string> Calls;
    CharacterList Chosen;
    // Null until a preparation finds its template, and HasActiveCombat is no more than this null
    // check.
    std::shared_ptr<Combat::CombatCoreDataProto> Data;
    std::string ProtoId;

    [[nodiscard]] std::shared_ptr<Combat::CombatCoreDataProto> ActiveCombatData() const override { return Data; }
    void SetActiveCombatDataRecord(std::shared_ptr<Combat::CombatCoreDataProto> data) override { Data = data; }
    [[nodiscard]] const std::string& ActiveCombatProtoId() const override { return ProtoId; }
    void SetActiveCombatProtoId(std::string id) override { ProtoId = std::move(id); }
    [[nodiscard]] const Combat::CombatConstantsProto* ActiveCombatConstantsProto() const override { return nullptr; }
    [[nodiscard]] const CharacterList& ActiveCombatChosenCharacters() const override { return Chosen; }
    [[nodiscard]] ICombatRunner* Runner() const override { return nullptr; }
    [[nodiscard]] ICombatRunner::ConsumableList ConsumablesAvailable() const override { return {}; }
    [[nodiscard]] std::shared_ptr<IVisualsGameMode> GameMode() const override { return nullptr; }
    [[nodiscard]] const Animation::Events::PropCategoryToAnimKitMap* CombatAnimKitMap() const override
    {
        return nullptr;
    }
    [[nodiscard]] const CrimeTypeToCinematicsMap* CrimeCinematicsMap() const override { return nullptr; }
    [[nodiscard]] FightingStyleType AvatarFightingStyle() const override { return {}; }
    void SetAvatarFightingStyle(FightingStyleType) override {}
    [[nodiscard]] FightingStyleType AvatarSecondaryFightingStyle() const override { return {}; }
    void SetAvatarSecondaryFightingStyle(FightingStyleType) override {}
    [[nodiscard]] const Protos::Common::EncounterSource* EncounterSource() const override { return nullptr; }
    [[nodiscard]] bool HasActiveCombat() const override { return Data != nullptr; }
    void SetActiveCombatData(const std::string& id, std::shared_ptr<IVisualsGameMode> gameMode,
                             const Core::BotData* botData, const State::EncounterSourceWrapper* wrapper) override
    {
        // The suffix appears as soon as one of the three pointers is set, so the plain text
        // "prepare LargeWaveTest" also proves that the menu passed no game mode, no bot and no
        // encounter source.
        Calls.push_back(std::string("prepare ") + id + (gameMode || botData || wrapper ? " with extras" : ""));
        // The lookup goes through the singleton slot, so a template manager has to be installed
        // there before this call, as the fixture does with its store.
        const auto* templates = Ruvadi::Core::Singleton<State::IGmtManager>::Get();
        // The record is a copy, so a change to the active fight cannot reach the stored template.
        // An unknown id leaves Data as it was, while ProtoId still takes the new id.
        if (const auto* fight = templates->TryGet<Combat::CombatCoreDataProto>(id))
            Data = std::make_shared<Combat::CombatCoreDataProto>(*fight);
        ProtoId = id;
    }
    void CustomDebugCombat(const std::vector<std::string>&, const std::string&) override {}
    // Writes each character as name@level/consumables, so a level 1 hero with nothing equipped
    // reads "Hero_Vex@1/0". Each entry is dereferenced, so this recorder takes line-ups without
    // null slots only.
    void SetSelectedCharacters(CharacterList chosen) override
    {
        std::string names;
        for (const auto& character : chosen)
            names += std::string(" ") + character->Name() + "@" + std::to_string(character->Level()) + "/" +
                     std::to_string(character->PreCombatConsumablesEquipped().size());
        // The ending tells whether a fight was prepared by then. A line-up set before the
        // preparation would read "into nothing" and fail the comparison, which pins the order of
        // the two calls.
        Calls.push_back(std::string("line-up") + names +
                        (Data ? std::string(" into ") + ProtoId : std::string(" into nothing")));
        // Moved last, because the text above is built from the entries of the list.
        Chosen = std::move(chosen);
    }
    [[nodiscard]] bool IsReady() const override { return Ready; }
    void StartCombat(std::optional<std::string> combatProtoId, std::shared_ptr<ICombatRPCMetaData> rpcMetaData,
                     bool isPlayerExperienceQueue) override
    {
        // Each part is added only when its argument is given: no id, a null reporter and a false
        // flag make "start unreported".
        Calls.push_back(std::string("start") + (combatProtoId ? std::string(" ") + *combatProtoId : std::string()) +
                        (rpcMetaData ? " reported" : " unreported") + (isPlayerExperienceQueue ? " queued" : ""));
    }
    void FinishCombat(bool) override {}
    void ExitCharacterSelect() override {}
    [[nodiscard]] Protos::Rpc::CombatInstanceProto GetActiveCombatInstance() const override { return {}; }
    [[nodiscard]] std::optional<std::string> GetCrimeType() const override { return std::nullopt; }
    [[nodiscard]] std::optional<std::string> GetAbility01Selected() const override { return std::nullopt; }
    [[nodiscard]] std::optional<std::string> GetAbility02Selected() const override { return std::nullopt; }
    void ToggleSlowMo(bool) override {}
    void SetCharacterAnimationSpeed(float) override {}
    [[nodiscard]] float CharacterAnimationSpeed() const override { return 1.0f; }
};

// Lends a template store and the recorder through the singleton slots, where the menu finds them.
// The handles returned by Temp are members, so they last for the whole test, and each is declared
// after the object it lends.
class CombatDebugMenuTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::vector<Protos::Gmt::RuvadiGMTProto> templates(1);
        // KeyOf joins the template's kind to its name, which lets the recorder find it later by
        // the bare name "LargeWaveTest".
        templates[0].TemplateId = State::IGmtManager::KeyOf<Combat::CombatCoreDataProto>("LargeWaveTest");
        templates[0].MutableCombatCoreData().RefEnvEnvironmentName = "Env_Debug";
        // SetUp runs after the members are built, so the store is already lent when it gets its
        // templates.
        Store->SetTemplates(std::move(templates));
        // The order matters: the line-up text and the check of Chosen[1] expect the avatar first
        // and the hero second.
        Menu.FriendlyCharacters = {"PlayerAvatar", "Hero_Vex"};
    }

    std::shared_ptr<State::Rules::GmtStore> Store = std::make_shared<State::Rules::GmtStore>();
    Ruvadi::Core::Singleton<State::IGmtManager>::Restore StoreSlot =
        Ruvadi::Core::Singleton<State::IGmtManager>::Temp(Store);
    std::shared_ptr<RecordingVisuals> Visuals = std::make_shared<RecordingVisuals>();
    Ruvadi::Core::Singleton<ICombatVisualsManager>::Restore VisualsSlot =
        Ruvadi::Core::Singleton<ICombatVisualsManager>::Temp(Visuals);
    CombatDebugMenu Menu;
};

TEST_F(CombatDebugMenuTest, StartsTheTestFightWithTheFriendlyHeroesAndNoReporter)
{
    Menu.StartDebugCombat();
    // The whole list is compared, so an extra call, a missing one or another order fails as well.
    EXPECT_EQ(Visuals->Calls, (std::vector<std::string>{"prepare LargeWaveTest",
                                                        "line-up PlayerAvatar@1/0 Hero_Vex@1/0 into LargeWaveTest",
                                                        "start unreported"}));
    // Stops the test here when the size is wrong, since the next lines index the second entry.
    ASSERT_EQ(Visuals->Chosen.size(), 2U);
    EXPECT_EQ(Visuals->Chosen[1]->ToString(), "Hero_Vex");
    EXPECT_TRUE(Visuals->Chosen[1]->Ref_Action_AB01Chosen().empty());
    EXPECT_EQ(Visuals->Chosen[1]->PlayerAttributes(), nullptr);
}

TEST_F(CombatDebugMenuTest, BeforeTheVisualsManagerIsReadyOnlyLogsNotReady)
{
    Visuals->Ready = false;
    // The capture has to exist before the menu runs, or the message would be logged unseen.
    Ruvadi::Core::Testing::LogCapture log;
    Menu.StartDebugCombat();
    EXPECT_TRUE(Visuals->Calls.empty());
    bool said = false;
    // One line that holds the text is enough, and other log lines may stand beside it.
    for (const auto& line : log.Texts())
        said = said || line.find("Not Ready") != std::string::npos;
    EXPECT_TRUE(said);

    // Empties the slot for the rest of the test. The recorder still exists, but the menu can no
    // longer reach it.
    const auto none = Ruvadi::Core::Singleton<ICombatVisualsManager>::Temp(nullptr);
    EXPECT_NO_THROW(Menu.StartDebugCombat()) << "no visuals manager at all";
}

TEST_F(CombatDebugMenuTest, WithoutTheTestTemplateNothingStarts)
{
    // Replaces the fixture's templates with none while the visuals manager stays ready. The
    // recorder notes a preparation even for an unknown id, so an empty list shows that the menu
    // looks for the template before it asks for anything.
    Store->SetTemplates({});
    Menu.StartDebugCombat();
    EXPECT_TRUE(Visuals->Calls.empty());
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
