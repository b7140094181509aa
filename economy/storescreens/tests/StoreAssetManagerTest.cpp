/*
 * Checks how the asset manager asks a picture system for images, keeps the list of requested ids
 * and hands the answers to its tasks. The fake system stores the callbacks instead of answering,
 * so a test decides when a picture arrives, how often, and whether its task has been disposed of
 * by then.
 */
#include "economy/storescreens/StoreAssetManager.h"

#include "engine/Texture2D.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::Store
{
namespace
{

// The game's picture system: answers when the test says, and counts releases.
class FakePictures final : public IStorePictures
{
public:
    // Kept in the order of the requests, so index 0 belongs to the first GetImage call of a test.
    std::vector<std::pair<std::string, std::function<void(const Ruvadi::Engine::Texture2D*)>>> Asked;
    std::vector<std::string> Released;

    void GetImage(std::string_view id, std::function<void(const Ruvadi::Engine::Texture2D*)> onAnswer) override
    {
        // The id is only a view, so it is copied to stay readable after the call.
        Asked.emplace_back(std::string(id), std::move(onAnswer));
    }
    bool ReleaseImage(std::string_view id) override
    {
        Released.emplace_back(id);
        return true;
    }
};

TEST(StoreAssetManager, RecordsEveryRequestAndReleasesEachOnce)
{
    auto pictures = std::make_shared<FakePictures>();
    StoreAssetManager assets(pictures);
    auto first = assets.GetImage("gems");
    auto second = assets.GetImage("gems");
    auto third = assets.GetImage("credits");
    EXPECT_EQ(assets.IdList(), (std::vector<std::string>{"gems", "gems", "credits"}));
    // A single release reaches the picture system but leaves the list as it was. ReleaseAllImages
    // then goes through all three entries, so "credits" is released a second time and the total is
    // four.
    assets.ReleaseImage("credits");
    EXPECT_EQ(pictures->Released, std::vector<std::string>{"credits"});
    EXPECT_EQ(assets.IdList().size(), 3u);
    assets.ReleaseAllImages();
    EXPECT_EQ(pictures->Released, (std::vector<std::string>{"credits", "gems", "gems", "credits"}));
    EXPECT_TRUE(assets.IdList().empty());
}

TEST(StoreAssetManager, ATaskHandsACopyOfTheTextureOnceAndNothingAfterItIsDisposed)
{
    auto pictures = std::make_shared<FakePictures>();
    StoreAssetManager assets(pictures);
    auto kept = assets.GetImage("gems");
    auto dropped = assets.GetImage("credits");
    int keptAnswers = 0;
    int droppedAnswers = 0;
    std::shared_ptr<Ruvadi::Engine::Texture2D> shown;
    kept->OnCompleted(
        [&](const std::shared_ptr<Ruvadi::Engine::Texture2D>& texture)
        {
            ++keptAnswers;
            shown = texture;
        });
    dropped->OnCompleted([&](const std::shared_ptr<Ruvadi::Engine::Texture2D>&) { ++droppedAnswers; });
    // Disposed of before any answer arrives, so the answer sent to it later must not reach its
    // callback.
    dropped->Dispose();
    {
        // The inner scope destroys the system's texture before the checks, so a width of 4 read
        // afterwards must come from a copy.
        Ruvadi::Engine::Texture2D picture(4, 4);
        pictures->Asked[0].second(&picture);
        pictures->Asked[0].second(&picture); // a second answer is not passed on
        pictures->Asked[1].second(&picture);
    }
    EXPECT_EQ(keptAnswers, 1);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Width(), 4); // the copy outlives the system's texture
    EXPECT_EQ(droppedAnswers, 0);
}

TEST(StoreAssetManager, WithoutAPictureSystemEveryPictureFails)
{
    StoreAssetManager assets(nullptr);
    auto task = assets.GetImage("gems");
    bool failed = false;
    // The callback is attached after the request has already failed and still gets its null
    // texture at once, without a frame or an answer from outside.
    task->OnCompleted([&](const std::shared_ptr<Ruvadi::Engine::Texture2D>& texture) { failed = texture == nullptr; });
    EXPECT_TRUE(failed);
    assets.ReleaseAllImages();
    EXPECT_TRUE(assets.IdList().empty());
}

} // namespace
} // namespace Corvane::Store
