/*
 * Checks selected constants by value or by order, and the behaviour of debug value handles.
 * Placeholder strings go through the real Format, so a changed placeholder or separator shows up
 * as a wrong result. The last test covers debug values: creating one gives a null handle, and
 * reading through it gives back the caller's fallback.
 */
#include "core/DbgValueHelper.h"
#include "core/DbgWindowComponentDisabler.h"
#include "core/Format.h"
#include "core/constants/AvatarConst.h"
#include "core/constants/FightingStyleType.h"
#include "core/constants/GameConstants.h"
#include "core/constants/POIConstants.h"
#include "core/constants/QuestConst.h"
#include "core/constants/TextConst.h"
#include "core/constants/UIConst.h"
#include "core/constants/UIScreenConst.h"
#include "core/constants/VillainSpawnConst.h"
#include "core/dbgwindow/PouDbgWindow.h"
#include "core/dbgwindow/RosterManagerDbgWindow.h"

#include <gtest/gtest.h>

namespace Ruvadi::Core
{
namespace
{
using namespace Ruvadi::Core::Constants;

TEST(GameConstants, FormatsFillTheirPlaceholdersWithTheCoreFormatter)
{
    EXPECT_EQ(Format(UIConst::StoreSlotIconFormat, "Gems", 3), "UI_Icon_Shop_Gems_3");
    EXPECT_EQ(Format(POIConstants::FactionBaseLevelGmtFormat, "Grollax", 2), "Grollax_Level_2");
    EXPECT_EQ(Format(QuestConst::TaskNameLocsFormat, "T1"), "Task.T1.Name");
    EXPECT_EQ(Format(TextConst::TeamUpIdFormat, "X9"), "Current Team-up ID :\nX9");
    // One string and three integers must land in argument order, with semicolons between them.
    EXPECT_EQ(Format(GameConstants::BADGE_SPECIFIC_CAMPAIGN_MISSION_FORMAT, "c", 1, 2, 3), "c;1;2;3");
}

TEST(GameConstants, ComputesTheStencilPropertyIdFromItsName)
{
    EXPECT_EQ(GameConstants::PostStencilRef, Engine::Shader::PropertyToID("_CharStencilRef"));
    // The two names differ just in the case of one letter, so the lookup must be case-sensitive.
    EXPECT_NE(GameConstants::PostStencilRef, Engine::Shader::PropertyToID("_CharStencilref"));
}

TEST(GameConstants, KeepsTheBandsInAscendingOrder)
{
    EXPECT_LT(VillainSpawnConst::MaxEasyCR, VillainSpawnConst::MaxMediumCR);
    EXPECT_LT(VillainSpawnConst::MaxMediumCR, VillainSpawnConst::MaxHardCR);
    EXPECT_LT(VillainSpawnConst::MaxHardCR, VillainSpawnConst::MaxVeryHardCR);
    EXPECT_GT(GameConstants::DIFFICULTY_EXTRA_CHALLENGING_PERCENT, GameConstants::DIFFICULTY_CHALLENGING_PERCENT);
    EXPECT_EQ(static_cast<int>(FightingStyleType::Boomerang), 19);
    EXPECT_EQ(UIScreenConst::ARCinematicScene, "AR");
    EXPECT_EQ(AvatarConst::PortraitPath, "portrait.png");
}

TEST(DbgValueHelper, AlwaysReturnsTheFallback)
{
    const auto handle = DbgValue::Create("map", "m_showSpawnsRadius");
    EXPECT_EQ(handle, nullptr);
    // The handle is null here, so the second argument is what comes back: false, and 42 in the
    // integer form below.
    EXPECT_FALSE(DbgValueHelper::Get(handle.get(), false));
    EXPECT_TRUE(DbgValueHelper::Get<bool>(nullptr, true));
    EXPECT_EQ(DbgValueHelper::Get(handle.get(), 42), 42);
}

} // namespace
} // namespace Ruvadi::Core
