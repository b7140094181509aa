/*
 * Checks that encounters are looked up by their bare name in the template store, and that
 * everything which is not an encounter gives none. The fixture fills a small store and puts it in
 * the manager's slot, where the helper finds it.
 */
#include "app/EncounterHelperStandIn.h"

#include "core/Singleton.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/api/IGmtManager.h"
#include "state/rules/GmtStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

class EncounterHelperStandInTest : public testing::Test
{
protected:
    EncounterHelperStandInTest()
    {
        std::vector<Protos::Gmt::RuvadiGMTProto> envelopes(2);
        // Stored under the key with the encounter prefix, while the lookups below pass the bare
        // "spawn-30".
        envelopes[0].TemplateId = State::IGmtManager::KeyOf<Protos::Gmt::EncounterProto>("spawn-30");
        envelopes[0].MutableEncounter().SetRefEncoCombat("spawn-30");
        // A template under the encounter prefix that holds another kind is no encounter.
        envelopes[1].TemplateId = State::IGmtManager::KeyOf<Protos::Gmt::EncounterProto>("odd");
        envelopes[1].MutableEncounterCombat().SkipMapScreen = true;
        m_store.SetTemplates(std::move(envelopes));
    }

    State::Rules::GmtStore m_store;
    // Declared after the store it points to, so it is destroyed first and the slot never holds a
    // dead store.
    Core::Singleton<State::IGmtManager>::Restore m_slot = Core::Singleton<State::IGmtManager>::Temp(m_store);
    EncounterHelperStandIn m_helper;
};

TEST_F(EncounterHelperStandInTest, AnswersFromTheTemplatesByBareName)
{
    const auto encounter = m_helper.GetEncounterProtoById("spawn-30");
    ASSERT_TRUE(encounter.has_value());
    EXPECT_EQ(encounter->TypeCase(), Protos::Gmt::EncounterProto::TypeOneofCase::RefEncoCombat);
    EXPECT_EQ(encounter->RefEncoCombat(), "spawn-30");
}

TEST_F(EncounterHelperStandInTest, EmptyUnknownAndMisfiledNamesAreNone)
{
    // One name for each way to miss: no name, no such template, and a template whose content is a
    // combat.
    for (const char* id : {"", "spawn-31", "odd"})
        EXPECT_FALSE(m_helper.GetEncounterProtoById(id).has_value()) << id;
}

TEST(EncounterHelperStandInWithoutTemplates, KnowsNoEncounter)
{
    const auto swap = Core::Singleton<State::IGmtManager>::Temp(nullptr);
    EXPECT_FALSE(EncounterHelperStandIn().GetEncounterProtoById("spawn-30").has_value());
}

TEST(EncounterHelperStandInBoot, InstallsItselfUnderTheInterface)
{
    // Empties the slot first, so what is found there afterwards can only come from Create.
    const auto swap = Core::Singleton<Combat::Presentation::IEncounterHelper>::Temp(nullptr);
    EncounterHelperStandIn::Create();
    EXPECT_NE(dynamic_cast<EncounterHelperStandIn*>(Core::Singleton<Combat::Presentation::IEncounterHelper>::Get()),
              nullptr);
}

} // namespace
} // namespace Ruvadi::App
