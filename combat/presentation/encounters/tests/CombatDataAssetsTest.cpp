/*
 * Checks when a character's effect pools are created and deleted, and when the visuals settings
 * announce themselves. The fixture puts a recording pool manager and a UI manager with a settable
 * feature into the global singleton slots, and the data under test finds them there. A test
 * therefore sets the feature first, calls the data object, and then reads what the pool manager
 * noted. The settings test uses the runtime and the static channel instead.
 */
#include "boot/services/IPoolingManager.h"
#include "combat/presentation/encounters/CombatCharacterData.h"
#include "combat/presentation/encounters/CombatVisualsSettings.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "ui/framework/tests/QuietUIManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{
using Ruvadi::Core::Singleton;

// Notes the pool types made and deleted; nothing else is asked of it.
class NotingPools final : public Boot::Services::IPoolingManager
{
public:
    std::vector<std::string> Made;
    std::vector<std::string> Deleted;

    void Initialize() override {}
    void CreatePoolType(Boot::Services::PoolObject&, std::int32_t) override {}
    void CreatePoolType(std::string_view guid, std::int32_t count) override
    {
        // Address and count are joined into one text, so a single comparison covers both:
        // "vfx_spark" with 4 is noted as "vfx_spark x4".
        Made.push_back(std::string(guid) + " x" + std::to_string(count));
    }
    void DeletePoolType(Boot::Services::PoolObject&) override {}
    void DeletePoolType(std::string_view guid) override { Deleted.emplace_back(guid); }
    [[nodiscard]] Boot::Services::PoolObject* GetPooledObject(std::string_view, float) override { return nullptr; }
    void ReturnPooledObject(Boot::Services::PoolObject&) override {}
    [[nodiscard]] bool ContainsPoolType(const Boot::Services::PoolObject&) const override { return false; }
    [[nodiscard]] bool ContainsPoolType(std::string_view) const override { return false; }
    [[nodiscard]] bool HasInstantiatedPoolObject(std::string_view) override { return false; }
    void ExpandPoolSize(Boot::Services::PoolObject&, std::int32_t) override {}
    void ReturnToGlobalPool(Boot::Services::PoolObject&) override {}
};

class FeatureUI final : public UI::Framework::Testing::QuietUIManager
{
public:
    // Starts away from combat, so a test has to switch it before pools are expected.
    State::FeatureState Feature = State::FeatureState::Map;
    [[nodiscard]] State::FeatureState GetCurrentFeature() const override { return Feature; }
};

// Each fake is declared before the swap that installs it, so the swap is undone first and the slot
// does not refer to a destroyed object.
class CombatDataAssets : public testing::Test
{
protected:
    NotingPools Pools;
    Singleton<Boot::Services::IPoolingManager>::Restore PoolsSwap =
        Singleton<Boot::Services::IPoolingManager>::Temp(Pools);
    FeatureUI Ui;
    Singleton<UI::Framework::IUIManager>::Restore UiSwap = Singleton<UI::Framework::IUIManager>::Temp(Ui);
    std::shared_ptr<Engine::ManualClock> Clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime Runtime{Clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
};

TEST_F(CombatDataAssets, CharacterDataMakesItsEffectPoolsOnlyWhileAFightIsOnScreen)
{
    CombatCharacterData data("CCD_Grunt");
    data._characterPooledObjects = {{"vfx_spark", 4}, {"", 2}, {"vfx_smoke", 1}};
    auto& model = Runtime.CreateObject("ent_Grunt");

    // The same call is made twice with only the feature changed between them, which shows that the
    // feature decides.
    data.UpdateInstance(model);
    EXPECT_TRUE(Pools.Made.empty());
    Ui.Feature = State::FeatureState::Combat;
    data.UpdateInstance(model);
    // A record without an address makes no pool.
    EXPECT_EQ(Pools.Made, (std::vector<std::string>{"vfx_spark x4", "vfx_smoke x1"}));
    data.ClearPools();
    // Deletion follows the same rule as creation: the record with the empty address is left out
    // here too.
    EXPECT_EQ(Pools.Deleted, (std::vector<std::string>{"vfx_spark", "vfx_smoke"}));
}

TEST_F(CombatDataAssets, CharacterDataWithoutScreensOrPoolsMakesNothing)
{
    CombatCharacterData data("CCD_Grunt");
    data._characterPooledObjects = {{"vfx_spark", 4}};
    auto& model = Runtime.CreateObject("ent_Grunt");
    {
        // The block limits this swap: when it ends, the fixture's UI manager is back for the
        // second half.
        auto noUi = Singleton<UI::Framework::IUIManager>::Temp(std::shared_ptr<UI::Framework::IUIManager>());
        data.UpdateInstance(model);
    }
    // The feature is now right for making pools, so the missing pool manager is the one thing that
    // prevents it. ClearPools has to cope with its absence as well.
    Ui.Feature = State::FeatureState::Combat;
    auto noPools = Singleton<Boot::Services::IPoolingManager>::Temp(std::shared_ptr<Boot::Services::IPoolingManager>());
    data.UpdateInstance(model);
    data.ClearPools();
    EXPECT_TRUE(Pools.Made.empty());
    EXPECT_TRUE(Pools.Deleted.empty());
}

TEST_F(CombatDataAssets, SettingsAnnounceThemselvesEachTimeTheyAreEnabled)
{
    std::vector<const CombatVisualsSettings*> heard;
    auto listening = Ruvadi::Core::StaticCh<EvtCombatVisualsSettings>::Subscribe([&](const EvtCombatVisualsSettings& e)
                                                                                 { heard.push_back(e.Settings); });
    auto& scene = Runtime.CreateObject("CombatScene");
    auto& settings = scene.AddComponent<CombatVisualsSettings>();
    EXPECT_FLOAT_EQ(settings.EndOfCombatTimeScale, 1.0f);
    // Adding the component to an active object enabled it once; switching the object off and on
    // enables it again. That makes two announcements, both carrying the same settings object.
    scene.SetActive(false);
    scene.SetActive(true);
    EXPECT_EQ(heard, (std::vector<const CombatVisualsSettings*>{&settings, &settings}));
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
