#include "boot/content/AssetList.h"

#include "boot/content/AssetLoader.h"
#include "boot/content/DependencyCatalog.h"
#include "boot/content/GuidText.h"
#include "boot/content/IAssetLoaderFilter.h"
#include "boot/content/tests/ContentFixture.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Boot::Content
{
namespace
{

using Testing::G;

class Rig final : public Engine::Component
{
};

// Asks nothing and keeps everything, writing down what it was offered.
class RecordingFilter final : public IAssetLoaderFilter
{
public:
    using Offer = std::pair<std::optional<std::string>, std::optional<std::string>>;
    bool ShouldLoadAsset(std::optional<std::string_view> type, std::optional<std::string_view> option) const override
    {
        Offers.emplace_back(type ? std::optional<std::string>(*type) : std::nullopt,
                            option ? std::optional<std::string>(*option) : std::nullopt);
        return !option || *option != "skip";
    }
    mutable std::vector<Offer> Offers;
};

// The catalog of the fixtures: the hero (G1) refers to the sword (G2) and the shield (G3); the sword refers back to
// the hero; the shield refers to itself. G4 (the icon) refers to nothing.
constexpr const char* kCatalog = R"({"_assets": [
    {"_guidIndex": 0, "_dep": [{"_typeIndex": 4, "_guids": [1, 2], "_assetOpt": [5]}]},
    {"_guidIndex": 1, "_dep": [{"_typeIndex": 4, "_guids": [0]}]},
    {"_guidIndex": 2, "_dep": [{"_typeIndex": 4, "_guids": [2, -1]}]}
  ], "_strings": ["00000000000000000000000000000001", "00000000000000000000000000000002",
                  "00000000000000000000000000000003", "00000000000000000000000000000004", "prefab", "hd"]})";

std::string Locations()
{
    auto entry = [](const std::string& key, const std::string& id)
    {
        return R"({"key":")" + key + R"(","locations":[{"internalId":")" + id + R"("}]})";
    };
    return R"({"version":1,"locators":[{"id":"main","entries":[)" + entry(G(1), "Assets/Art/Hero.prefab") + "," +
           entry(G(2), "Assets/Art/Sword.png") + "," + entry(G(3), "Assets/Art/Shield.png") + "," +
           entry(G(4), "Assets/Art/Icon.png") + "," + entry("hero_prefab", "Assets/Art/Hero.prefab") + "," +
           R"({"key":"gear","locations":[{"internalId":"Assets/Art/Sword.png"},{"internalId":"Assets/Art/Shield.png"}]})" +
           "]}]}";
}

class AssetListTest : public Testing::ContentFixture
{
protected:
    AssetListTest()
    {
        Content().Register("Assets/Art/Hero.prefab",
                           [](Engine::Runtime& runtime) -> Engine::GameObject&
                           {
                               auto& object = runtime.CreateObject("Hero");
                               object.AddComponent<Rig>();
                               return object;
                           });
        for (const char* name : {"Sword", "Shield", "Icon"})
            Content().Register(std::string("Assets/Art/") + name + ".png", std::make_shared<Engine::Sprite>(name));
    }

    void RegisterCatalog(const std::string& json)
    {
        Content().Register(DependencyCatalog::MAIN,
                           [json](Engine::Runtime& runtime) -> Engine::GameObject&
                           {
                               auto& object = runtime.CreateObject(DependencyCatalog::MAIN);
                               auto catalog = DependencyCatalog::FromJson(json);
                               EXPECT_TRUE(catalog) << catalog.Error().Message;
                               if (catalog)
                                   object.AddComponent<DependencyCatalog>(std::move(catalog).Value());
                               return object;
                           });
    }

    // Runs the loader's start-up to its end, a frame at a time.
    void StartLoader(const std::string& locations = Locations())
    {
        (void)UseCatalog(locations);
        EXPECT_EQ(m_loader.Startup(0.0f), Core::RepeatCall::Again);
        for (int frame = 0; frame < 5; ++frame)
        {
            Frame();
            if (m_loader.Startup(1.0f / 30) == Core::RepeatCall::Done)
                return;
        }
        ADD_FAILURE() << "the asset loader did not come up";
    }

    std::shared_ptr<AssetList> NewList(std::shared_ptr<const IAssetLoaderFilter> filter = {})
    {
        return std::static_pointer_cast<AssetList>(m_loader.CreateList(std::move(filter)));
    }

    AssetLoader m_loader{Content()};
};

TEST_F(AssetListTest, AddingAnAddressAddsItsClosureOnceEvenThroughCycles)
{
    RegisterCatalog(kCatalog);
    StartLoader();
    auto list = NewList();
    list->AddAsset("hero_prefab");
    EXPECT_EQ(list->AssetCount(), 3);
    EXPECT_EQ(list->Keys(), (std::vector<std::string>{G(1), G(2), G(3)}));
    list->AddAsset("hero_prefab");
    EXPECT_EQ(list->AssetCount(), 3);

    auto icon = NewList();
    icon->AddAsset(AssetReference{G(4), {}});
    EXPECT_EQ(icon->AssetCount(), 1); // a GUID without a record adds itself alone
    icon->AddAsset(AssetReference{});
    icon->AddAsset("");
    EXPECT_EQ(icon->AssetCount(), 1);
}

TEST_F(AssetListTest, ALabelAddsEveryAssetItLocatesInTheFirstLocatorThatKnowsIt)
{
    RegisterCatalog(kCatalog);
    StartLoader();
    auto list = NewList();
    list->AddAsset("gear");
    // The sword brings the hero, the hero the shield; the shield is already in.
    EXPECT_EQ(list->Keys(), (std::vector<std::string>{G(2), G(1), G(3)}));
}

TEST_F(AssetListTest, TheFilterIsOfferedTypeAndOptionWithNoOptionPastTheOptionArray)
{
    RegisterCatalog(kCatalog);
    StartLoader();
    auto filter = std::make_shared<RecordingFilter>();
    auto list = NewList(filter);
    list->AddAsset(AssetReference{G(1), {}});
    ASSERT_GE(filter->Offers.size(), 2u);
    EXPECT_EQ(filter->Offers[0], (RecordingFilter::Offer{"prefab", "hd"}));
    EXPECT_EQ(filter->Offers[1], (RecordingFilter::Offer{"prefab", std::nullopt}));
}

struct BadIndexCase
{
    const char* Name;
    const char* Catalog;
    int Expected;       // GUIDs in the list after adding G1
    const char* Logged; // a part of an Error line, or empty
};

class AssetListBadIndices : public AssetListTest, public testing::WithParamInterface<BadIndexCase>
{
};

TEST_P(AssetListBadIndices, AreNoTextAndNeverReadPastTheTable)
{
    RegisterCatalog(GetParam().Catalog);
    StartLoader();
    auto list = NewList();
    list->AddAsset(AssetReference{G(1), {}});
    EXPECT_EQ(list->AssetCount(), GetParam().Expected);
    if (std::string(GetParam().Logged).empty())
        EXPECT_TRUE(m_log.Containing("E [core.asset_loader]").empty());
    else
        EXPECT_FALSE(m_log.Containing(GetParam().Logged).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AssetListBadIndices,
    testing::Values(BadIndexCase{"NegativeGuidIndexNamesNoAsset",
                                 R"({"_assets":[{"_guidIndex":0,"_dep":[{"_typeIndex":-1,"_guids":[-5,1]}]}],
                         "_strings":["00000000000000000000000000000001","00000000000000000000000000000002"]})",
                                 2, ""},
                    BadIndexCase{"IndexPastTheTableIsLoggedAndSkipped",
                                 R"({"_assets":[{"_guidIndex":0,"_dep":[{"_typeIndex":0,"_guids":[7,1]}]}],
                         "_strings":["00000000000000000000000000000001","00000000000000000000000000000002"]})",
                                 2, "string index 7 past the table of 2"},
                    BadIndexCase{"RecordWithAGuidPastTheTableIsLeftOut",
                                 R"({"_assets":[{"_guidIndex":9,"_dep":[{"_typeIndex":0,"_guids":[1]}]}],
                         "_strings":["00000000000000000000000000000001","00000000000000000000000000000002"]})",
                                 1, "string index 9 past the table of 2"},
                    BadIndexCase{"RepeatedGuidKeepsTheFirstRecord",
                                 R"({"_assets":[{"_guidIndex":0,"_dep":[{"_typeIndex":0,"_guids":[1]}]},
                                    {"_guidIndex":0,"_dep":[{"_typeIndex":0,"_guids":[2]}]}],
                         "_strings":["00000000000000000000000000000001","00000000000000000000000000000002",
                                     "00000000000000000000000000000003"]})",
                                 2, "occurs twice in the dependency catalog"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AssetListTest, WithoutTheCatalogObjectTheLoaderComesUpWithItsLookupMaps)
{
    StartLoader(); // nothing registered at "dependency_catalog"
    EXPECT_FALSE(m_log.Containing("no DependencyCatalog component at 'dependency_catalog'").empty());
    EXPECT_EQ(m_loader.RecordCount(), 0u);
    EXPECT_EQ(m_loader.TryLookupGuid("hero_prefab"), GuidText::Parse(G(1)));
    EXPECT_EQ(m_loader.TryLookupName(*GuidText::Parse(G(1))), "Hero");
    auto list = NewList();
    list->AddAsset("hero_prefab");
    EXPECT_EQ(list->AssetCount(), 1);
}

TEST_F(AssetListTest, LooksUpGuidsAndNamesThroughTheLocatorsInOrder)
{
    RegisterCatalog(kCatalog);
    const std::string two = R"({"version":1,"locators":[
        {"id":"first","entries":[{"key":")" +
                            G(5) + R"(","locations":[{"internalId":"Assets/A/First.prefab"}]},
                                 {"key":"label5","locations":[{"internalId":"Assets/A/First.prefab"}]}]},
        {"id":"second","entries":[{"key":")" +
                            G(5) + R"(","locations":[{"internalId":"Assets/B/Second.prefab"}]},
                                  {"key":")" +
                            G(1) + R"(","locations":[{"internalId":"Assets/Art/Hero.prefab"}]}]}]})";
    StartLoader(two);
    const auto locators = Content().ResourceLocators();
    ASSERT_EQ(locators.size(), 3u);
    const auto* first = m_loader.TryLookupResourceLocationMap(locators[0]);
    const auto* second = m_loader.TryLookupResourceLocationMap(locators[1]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->size(), 1u); // "label5" is no GUID
    EXPECT_EQ(second->size(), 2u);
    EXPECT_EQ(m_loader.TryLookupName(*GuidText::Parse(G(5))), "First");
    // A label finds the GUID through the location it shares with the GUID key.
    EXPECT_EQ(m_loader.TryLookupGuid("label5"), GuidText::Parse(G(5)));
    EXPECT_EQ(m_loader.TryLookupGuid(G(1)), GuidText::Parse(G(1)));
    EXPECT_EQ(m_loader.TryLookupGuid("nowhere"), std::nullopt);
    EXPECT_EQ(m_loader.TryLookupGuid(""), std::nullopt);
    EXPECT_EQ(m_loader.TryLookupResourceLocationMap(nullptr), nullptr);
}

TEST_F(AssetListTest, FetchesLoadedAssetsByAddressGuidNameAndReference)
{
    RegisterCatalog(kCatalog);
    StartLoader();
    auto list = NewList();
    list->AddAsset("hero_prefab");
    auto load = list->Load();
    EXPECT_TRUE(list->IsLoading());
    EXPECT_FALSE(list->IsLoaded());
    EXPECT_EQ(list->GetAsset<Engine::Sprite>("Sword"), nullptr); // before the load completes
    Frame();
    ASSERT_EQ(load.Status(), Engine::AsyncOperationStatus::Succeeded);
    EXPECT_TRUE(list->IsLoaded());

    auto* sword = list->GetAsset<Engine::Sprite>("Sword");
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(list->GetAsset<Engine::Sprite>(G(2)), sword);
    EXPECT_EQ(list->GetAsset<Engine::Sprite>("00000000-0000-0000-0000-000000000002"), sword);
    EXPECT_EQ(list->GetAsset<Engine::Sprite>(AssetReference{G(2), {}}), sword);
    EXPECT_EQ(list->GetAsset<Engine::Sprite>(AssetReference{G(9), "Shield"}), list->GetAsset<Engine::Sprite>("Shield"));
    EXPECT_EQ(list->GetAsset<Engine::GameObject>("Sword"), nullptr); // the wrong type, without a log
    EXPECT_NE(list->GetAsset<Engine::GameObject>("hero_prefab"), nullptr);

    EXPECT_NE(list->GetAsset(Core::ComponentReference<Rig>(Content(), G(1))), nullptr);
    EXPECT_EQ(list->GetAsset(Core::ComponentReference<Rig>(Content(), G(2))), nullptr); // a sprite, no template

    list->Unload();
    EXPECT_FALSE(list->IsLoading());
    EXPECT_EQ(list->GetAsset<Engine::Sprite>("Sword"), nullptr); // released content counts as missing
    list->Dispose();
}

TEST_F(AssetListTest, AnAddressThatResolvesToNothingLogsBothErrors)
{
    RegisterCatalog(kCatalog);
    StartLoader();
    auto list = NewList();
    EXPECT_EQ(list->GetObject(std::string_view("nowhere")), nullptr);
    EXPECT_EQ(m_log.Containing("Could not find asset for asset address nowhere").size(), 1u);
    EXPECT_EQ(m_log.Containing("Could not find asset name for Asset key: nowhere").size(), 1u);
    EXPECT_EQ(list->GetObject(std::string_view("")), nullptr);
}

TEST_F(AssetListTest, ALoadThatFailsLeavesTheNameMapEmpty)
{
    RegisterCatalog(kCatalog);
    StartLoader();
    auto list = NewList();
    list->AddAsset(AssetReference{G(8), {}}); // no location anywhere
    auto load = list->Load();
    Frame();
    EXPECT_EQ(load.Status(), Engine::AsyncOperationStatus::Failed);
    EXPECT_FALSE(m_log.Containing("Asset List load result was invalid or null").empty());
}

TEST_F(AssetListTest, DownloadSizeCountsWhatIsNotOnTheDeviceYet)
{
    RegisterCatalog(kCatalog);
    StartLoader(R"({"version":1,"locators":[{"id":"main","entries":[
        {"key":")" +
                G(4) + R"(","locations":[{"internalId":"Assets/Art/Icon.png","size":2048}]}]}]})");
    auto list = NewList();
    list->AddAsset(AssetReference{G(4), {}});
    auto size = list->CalcDownloadSize();
    Frame();
    EXPECT_EQ(*size.Result(), 2048);
    (void)list->Download();
    Frame();
    auto after = list->CalcDownloadSize();
    Frame();
    EXPECT_EQ(*after.Result(), 0);
}

} // namespace
} // namespace Ruvadi::Boot::Content
