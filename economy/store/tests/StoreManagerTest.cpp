// The store artwork service over a content loader that holds a few assets by address and completes each load when
// the test says: the id map, the texture loads, and the counted references of a loaded id.

#include "economy/store/StoreManager.h"

#include "boot/content/AssetReference.h"
#include "boot/content/CatalogFreeAssetLoader.h"
#include "boot/content/IAssetList.h"
#include "boot/content/IdAssetPair.h"
#include "core/Singleton.h"
#include "engine/AsyncOperationHandle.h"
#include "engine/TextAsset.h"
#include "engine/TextureAsset.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Economy::Store
{
namespace
{

// Assets by address; loads complete when Finish is called, failing for an address it does not hold.
class Content final : public Boot::Content::CatalogFreeAssetLoader
{
public:
    // A list for one asset. Loading starts nothing: the operation waits in the owner's Pending
    // until the test finishes it, which lets a test look at the manager while a load is still
    // running.
    class List final : public Boot::Content::IAssetList
    {
    public:
        explicit List(Content& content) : m_content(&content) {}
        void AddAsset(const Boot::Content::AssetReference& asset) override { m_address = asset.AssetGUID; }
        void AddAsset(std::string_view address) override { m_address = address; }
        Engine::AsyncOperation Load() override
        {
            Engine::AsyncOperation load;
            // The caller and the queue hold copies of one operation, so completing the queued copy
            // completes the caller's. The list is queued as a plain pointer, which stays valid
            // because MakeList keeps a shared pointer to it in Lists.
            m_content->Pending.push_back({load, this});
            return load;
        }
        void Unload() override { m_loaded = false; }
        [[nodiscard]] std::int32_t AssetCount() const override { return 1; }
        [[nodiscard]] Engine::AsyncOperationHandle<std::int64_t> CalcDownloadSize() override { return {}; }
        Engine::AsyncOperation Download() override { return {}; }
        [[nodiscard]] bool IsLoaded() const override { return m_loaded; }
        [[nodiscard]] bool IsLoading() const override { return false; }
        [[nodiscard]] Engine::Object* GetObject(const Boot::Content::AssetReference& asset) override
        {
            return GetObject(std::string_view(asset.AssetGUID));
        }
        // Gives null until the load has succeeded and again after Unload or Dispose, even when the
        // asset exists. The pointer is borrowed from the Assets map.
        [[nodiscard]] Engine::Object* GetObject(std::string_view address) override
        {
            const auto found = m_content->Assets.find(std::string(address));
            return m_loaded && found != m_content->Assets.end() ? found->second.get() : nullptr;
        }
        // Counted on the owner, so a test can see that a list was disposed without knowing which
        // list the manager used. A repeated call counts again.
        void Dispose() override
        {
            m_loaded = false;
            ++m_content->Disposed;
        }
        // An address missing from Assets leaves the list unloaded, which is how a failed load is
        // played.
        void Finish() { m_loaded = m_content->Assets.contains(m_address); }
        [[nodiscard]] const std::string& Address() const { return m_address; }

    private:
        Content* m_content;
        std::string m_address;
        bool m_loaded = false;
    };

    [[nodiscard]] std::shared_ptr<Boot::Content::IAssetList> MakeList() override
    {
        auto list = std::make_shared<List>(*this);
        // The second owner keeps the list alive even if the manager drops it while its load is
        // pending. It also makes the size of Lists the number of lists ever asked for.
        Lists.push_back(list);
        return list;
    }
    // Completes every load asked for so far.
    void FinishLoads()
    {
        // The queue is emptied before anything completes, because a completion may start another
        // load. Such a load joins the new queue and waits for the next call, instead of changing
        // the vector being walked.
        auto pending = std::move(Pending);
        Pending.clear();
        for (auto& [load, list] : pending)
        {
            // The list must be marked loaded before the operation completes, since a completion
            // handler may fetch the object at once. An empty message means success.
            list->Finish();
            load.Complete(nullptr, list->IsLoaded() ? std::string() : "missing " + list->Address());
        }
    }

    std::map<std::string, std::shared_ptr<Engine::Object>> Assets;
    std::vector<std::pair<Engine::AsyncOperation, List*>> Pending;
    std::vector<std::shared_ptr<List>> Lists;
    int Disposed = 0;
};

Boot::Content::AssetReference Ref(const std::string& guid)
{
    Boot::Content::AssetReference reference;
    reference.AssetGUID = guid;
    return reference;
}

class StoreManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The assets cover three outcomes: "offer" is a texture, "model" exists but is a text
        // asset, and "gone" is in the id map but has no asset behind it.
        Loader.Assets["tex_offer"] = std::make_shared<Engine::TextureAsset>("tex_offer", Engine::Texture2D(4, 4));
        Loader.Assets["model_offer"] = std::make_shared<Engine::TextAsset>("model_offer", "not a picture");
        Loader.Assets[StoreManager::kIdMapAddress] = std::make_shared<Boot::Content::IdAssetPair>(
            StoreManager::kIdMapAddress,
            std::vector<Boot::Content::IdAssetPair::IdToAsset>{
                {"offer", Ref("tex_offer")}, {"model", Ref("model_offer")}, {"gone", Ref("tex_gone")}});
    }
    // Startup queues the load of the id map and does not wait for it. The map is usable after
    // FinishLoads, so a test that wants the time before that calls Startup by itself.
    void Start()
    {
        (void)Manager.Startup(0.0F);
        Loader.FinishLoads();
        ASSERT_TRUE(Manager.MapLoaded());
    }
    // The answer of one request once every load has ended; "null" or "texture".
    std::vector<const Engine::Texture2D*> Ask(const std::string& id, int times = 1)
    {
        // The callbacks write into this local by reference, which works because the loads are
        // finished before the function returns. All requests are made before that, so repeated
        // requests for an id not yet loaded overlap.
        std::vector<const Engine::Texture2D*> answers;
        for (int i = 0; i < times; ++i)
            Manager.GetImage(id, [&answers](const Engine::Texture2D* texture) { answers.push_back(texture); });
        Loader.FinishLoads();
        return answers;
    }

    // The order of these three members matters. They are destroyed in reverse, so the manager goes
    // while the fake loader is still installed, then the former loader is put back, and the fake
    // goes last.
    Content Loader;
    Core::Singleton<Boot::Content::IAssetLoader>::Restore m_loaderSwap =
        Core::Singleton<Boot::Content::IAssetLoader>::Temp(Loader);
    StoreManager Manager;
};

TEST_F(StoreManagerTest, BeforeTheMapHasLoadedARequestAnswersNothingAndLoadsNothing)
{
    (void)Manager.Startup(0.0F);
    // Counted after Startup, because loading the map takes a list of its own.
    const auto lists = Loader.Lists.size();
    std::vector<const Engine::Texture2D*> answers;
    Manager.GetImage("offer", [&](const Engine::Texture2D* texture) { answers.push_back(texture); });
    // The answer comes inside the asking call: null at once, with no waiting for the map and no
    // later second answer.
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(answers[0], nullptr);
    EXPECT_EQ(Loader.Lists.size(), lists);
}

TEST_F(StoreManagerTest, ALoadedTextureIsAnsweredAndAnIdOutsideTheMapIsNot)
{
    Start();
    const auto answers = Ask("offer");
    ASSERT_EQ(answers.size(), 1U);
    ASSERT_NE(answers[0], nullptr);
    EXPECT_EQ(answers[0]->Width(), 4);
    EXPECT_EQ(Ask("unknown"), (std::vector<const Engine::Texture2D*>{nullptr}));
}

TEST_F(StoreManagerTest, AnAssetThatIsNoTextureOrDoesNotLoadLeavesNothingLoaded)
{
    Start();
    EXPECT_EQ(Ask("model"), (std::vector<const Engine::Texture2D*>{nullptr}));
    // "model" does load, but an asset that is not a texture must not stay counted as a reference.
    // Its release is therefore refused, just as for an id never asked for.
    EXPECT_EQ(Manager.References("model"), 0);
    EXPECT_EQ(Ask("gone"), (std::vector<const Engine::Texture2D*>{nullptr}));
    EXPECT_EQ(Manager.References("gone"), 0);
    EXPECT_FALSE(Manager.ReleaseImage("model"));
}

TEST_F(StoreManagerTest, ASecondRequestForALoadedIdGetsTheSameTextureAndEachReleaseGivesOneReferenceBack)
{
    Start();
    const auto first = Ask("offer");
    const auto again = Ask("offer", 2);
    ASSERT_EQ(again.size(), 2U);
    EXPECT_EQ(again[0], first[0]);
    EXPECT_EQ(again[1], first[0]);
    // One reference from the first request and two from the repeated one. A request for a loaded
    // id counts like the one that loaded it, so three releases are needed.
    EXPECT_EQ(Manager.References("offer"), 3);
    // Taken as a base so that the checks below see just the disposals made by the releases.
    const int disposedBefore = Loader.Disposed;
    EXPECT_TRUE(Manager.ReleaseImage("offer"));
    EXPECT_TRUE(Manager.ReleaseImage("offer"));
    EXPECT_EQ(Loader.Disposed, disposedBefore) << "still held once";
    EXPECT_TRUE(Manager.ReleaseImage("offer"));
    // The third release brings the count from 1 to 0 and disposes the list; a fourth finds nothing
    // to release and answers false.
    EXPECT_EQ(Loader.Disposed, disposedBefore + 1);
    EXPECT_FALSE(Manager.ReleaseImage("offer"));
    // Asked again after the last release: a new load.
    EXPECT_NE(Ask("offer")[0], nullptr);
}

TEST_F(StoreManagerTest, RequestsWhileALoadRunsAreAnsweredByThatLoad)
{
    Start();
    std::vector<const Engine::Texture2D*> answers;
    Manager.GetImage("offer", [&](const Engine::Texture2D* texture) { answers.push_back(texture); });
    Manager.GetImage("offer", [&](const Engine::Texture2D* texture) { answers.push_back(texture); });
    EXPECT_TRUE(answers.empty()) << "nothing answers inside the asking call while the texture loads";
    // Taken after both requests and before the load ends. The equal count at the end shows that
    // completing the load did not start another one for the second caller.
    const auto lists = Loader.Lists.size();
    Loader.FinishLoads();
    ASSERT_EQ(answers.size(), 2U);
    EXPECT_NE(answers[0], nullptr);
    EXPECT_EQ(answers[0], answers[1]);
    EXPECT_EQ(Loader.Lists.size(), lists);
}

TEST_F(StoreManagerTest, ShutdownDisposesTheMapAndEveryLoadedImage)
{
    Start();
    (void)Ask("offer");
    const int disposedBefore = Loader.Disposed;
    EXPECT_EQ(Manager.Shutdown(0.0F), Core::RepeatCall::Done);
    // Two lists are disposed: the one of the id map and the one of "offer". The image goes
    // although its reference was never released.
    EXPECT_EQ(Loader.Disposed, disposedBefore + 2);
    EXPECT_FALSE(Manager.MapLoaded());
    EXPECT_FALSE(Manager.ReleaseImage("offer"));
}

TEST_F(StoreManagerTest, ARepeatedIdInTheMapKeepsTheEntriesBeforeIt)
{
    // The first "offer" names a texture and the second a text asset. If the repeat replaced the
    // first entry, the request for "offer" would answer null.
    Loader.Assets[StoreManager::kIdMapAddress] = std::make_shared<Boot::Content::IdAssetPair>(
        StoreManager::kIdMapAddress, std::vector<Boot::Content::IdAssetPair::IdToAsset>{{"offer", Ref("tex_offer")},
                                                                                        {"offer", Ref("model_offer")},
                                                                                        {"model", Ref("model_offer")}});
    Start();
    EXPECT_NE(Ask("offer")[0], nullptr);
    EXPECT_EQ(Ask("model"), (std::vector<const Engine::Texture2D*>{nullptr}));
}

} // namespace
} // namespace Ruvadi::Economy::Store
