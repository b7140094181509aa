/*
 * Checks how asset loads report back and what becomes of their handles, for plain loads, loads
 * into a picture component, and batches of loads. The fixture registers a few assets in the
 * runtime's content table; a test starts loads, may cancel or release something while they are in
 * flight, and then calls Frame(), in which the loads end and their callbacks run. The expectations
 * then read the target, the recorded callbacks, the captured log and the handle. The
 * missing-sprite indicator is reached through static functions, so the fixture keeps its handle
 * and gives it back when the test ends.
 */
#include "boot/content/AssetLoadingExtensions.h"

#include "boot/content/CancellationTokenSource.h"
#include "boot/content/tests/ContentFixture.h"
#include "engine/Sprite.h"
#include "engine/SpriteAtlas.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextureAsset.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::Boot::Content
{
namespace
{

using Ext = AssetLoadingExtensions;

class AssetLoadingExtensionsTest : public Testing::ContentFixture
{
protected:
    // Keys used below but not registered here, such as "nope", "no_photo" and "no_atlas", are the
    // ones whose loads fail. The sprite members are initialised before this body runs, so they can
    // be registered here.
    AssetLoadingExtensionsTest()
    {
        Content().Register("icon", m_icon);
        Content().Register(Ext::missingSpriteId, m_missing);
        Content().Register("photo", std::make_shared<Engine::TextureAsset>("photo", Engine::Texture2D(2, 2)));
        Content().Register("atlas", std::make_shared<Engine::SpriteAtlas>(
                                        "atlas", std::vector<std::shared_ptr<Engine::Sprite>>{m_packed}));
    }
    ~AssetLoadingExtensionsTest() override
    {
        // This runs before the base fixture is torn down, so the runtime that loaded the indicator
        // is still installed when its handle goes back.
        if (m_missingOp)
            Ext::ReleaseMissingSpriteIndicator(*m_missingOp);
    }

    // Needs a frame of its own, because the indicator is only there once its load has ended. A
    // failed ASSERT leaves just this helper, not the test that called it.
    void LoadMissingSprite()
    {
        m_missingOp = Ext::SetMissingSpriteIndicator();
        Frame();
        ASSERT_EQ(Ext::MissingSprite(), m_missing.get());
    }

    Engine::Image& NewImage() { return Runtime().CreateObject("image").AddComponent<Engine::Image>(); }

    // The tests compare by address against these pointers, so a match proves that the registered
    // object itself was delivered and not another sprite of the same name.
    std::shared_ptr<Engine::Sprite> m_icon = std::make_shared<Engine::Sprite>("icon");
    std::shared_ptr<Engine::Sprite> m_missing = std::make_shared<Engine::Sprite>("missing");
    std::shared_ptr<Engine::Sprite> m_packed = std::make_shared<Engine::Sprite>("star");
    // Not registered under any key, so no load can deliver it: an image that still shows it was
    // not touched.
    std::shared_ptr<Engine::Sprite> m_old = std::make_shared<Engine::Sprite>("old");
    // Empty unless LoadMissingSprite ran; the destructor releases only what was really loaded.
    std::optional<Engine::AsyncOperationHandle<Engine::Sprite>> m_missingOp;
    std::vector<std::string> m_callbacks;
};

TEST_F(AssetLoadingExtensionsTest, LoadAssetAsyncCallsExactlyOneCallbackAndNeverReleases)
{
    Engine::Sprite* got = nullptr;
    std::string failure;
    auto ok = Ext::LoadAssetAsync<Engine::Sprite>(
        "icon", [&got](Engine::Sprite& sprite) { got = &sprite; }, [&failure](const std::string& e) { failure = e; });
    // The success callback would clear `got`, so the check on `got` below also fails if this load
    // wrongly reports success after the first one.
    auto bad = Ext::LoadAssetAsync<Engine::Sprite>(
        "nope", [&got](Engine::Sprite&) { got = nullptr; }, [&failure](const std::string& e) { failure = e; });
    // With neither callback given the load must still run to its end and log its failure.
    auto bare = Ext::LoadAssetAsync<Engine::Sprite>("nope", {}, {});
    Frame();
    EXPECT_EQ(got, m_icon.get());
    EXPECT_EQ(failure, "Invalid key nope");
    EXPECT_TRUE(bare.IsDone());
    // Two entries: one from `bad`, whose failure callback also ran, and one from `bare`. Having a
    // callback does not silence the log.
    EXPECT_EQ(m_log.Containing("Failed to load asset nope: Invalid key nope").size(), 2u);
    EXPECT_TRUE(ok.IsValid());
    // The handle in `ok` is still held, so the count stays at 1 after the callback. Compare the
    // released load below, which ends at 0.
    EXPECT_EQ(Content().LoadCount("icon"), 1);
}

TEST_F(AssetLoadingExtensionsTest, ACallbackThatThrowsIsLoggedAndGoesNoFurther)
{
    auto op = Ext::LoadAssetAsync<Engine::Sprite>("icon",
                                                  [](Engine::Sprite&) { throw std::runtime_error("feature bug"); }, {});
    // An exception that got past the extension would come out of this call and fail the test.
    Frame();
    EXPECT_TRUE(op.IsDone());
    EXPECT_EQ(m_log.Containing("feature bug").size(), 1u);
}

TEST_F(AssetLoadingExtensionsTest, AReleasedLoadCallsNothing)
{
    bool called = false;
    auto op = Ext::LoadAssetAsync<Engine::Sprite>(
        "icon", [&called](Engine::Sprite&) { called = true; }, [&called](const std::string&) { called = true; });
    // Released before the frame, while the load has not yet reported. Neither the success nor the
    // failure callback may run after that.
    op.Release();
    Frame();
    EXPECT_FALSE(called);
    EXPECT_EQ(Content().LoadCount("icon"), 0);
}

// One load into an image: what is done before and during the load, and what must be seen after one
// frame.
struct ImageCase
{
    const char* Name;
    const char* Key;
    bool MissingLoaded;
    bool Cancel;
    bool DestroyTarget;
    const char* Shown;    // the sprite name the image shows afterwards ("old" when untouched, "" for none)
    const char* Callback; // the callback's argument, or empty when not called
    // Whether the handle returned by LoadAsync has become invalid by the end of the frame. A
    // cancelled load keeps a valid handle, while a failed load or a destroyed target does not.
    bool Released;
};

class AssetLoadingImages : public AssetLoadingExtensionsTest, public testing::WithParamInterface<ImageCase>
{
};

TEST_P(AssetLoadingImages, FollowTheRulesOfTheirTarget)
{
    const auto& param = GetParam();
    if (param.MissingLoaded)
        LoadMissingSprite();
    auto& image = NewImage();
    // A known starting picture tells "left alone" apart from "set to nothing".
    image.SetSprite(m_old.get());
    auto source = std::make_shared<CancellationTokenSource>();
    auto op = Ext::LoadAsync(
        image, param.Key, [this](const std::string& id) { m_callbacks.push_back(id); }, source);
    // Cancelling and destroying come after LoadAsync and before the frame, so they hit a load that
    // is in flight.
    if (param.Cancel)
        source->Cancel();
    if (param.DestroyTarget)
        Runtime().Destroy(image.Owner());
    Frame();
    // The image goes with its owner, so the reference must not be read once the owner was
    // destroyed.
    if (!param.DestroyTarget)
    {
        const auto* shown = image.GetSprite();
        EXPECT_EQ(shown != nullptr ? shown->Name() : std::string(), param.Shown);
    }
    EXPECT_EQ(m_callbacks, std::string(param.Callback).empty() ? std::vector<std::string>{}
                                                               : std::vector<std::string>{param.Callback});
    EXPECT_EQ(!op.IsValid(), param.Released);
    // The source ends up disposed only in the cancelled case; a load that succeeds or fails leaves
    // it usable for its owner.
    EXPECT_EQ(source->IsDisposed(), param.Cancel);
}

// The two "nope" rows differ only in whether the indicator was loaded first. Without it the image
// keeps "old" and no callback comes; with it the image shows "missing" and the callback receives
// the indicator's id instead of "nope". The handle is released in both.
INSTANTIATE_TEST_SUITE_P(Cases, AssetLoadingImages,
                         testing::Values(ImageCase{"Loads", "icon", false, false, false, "icon", "icon", false},
                                         ImageCase{"FailsBeforeTheMissingSprite", "nope", false, false, false, "old",
                                                   "", true},
                                         ImageCase{"FailsAfterTheMissingSprite", "nope", true, false, false, "missing",
                                                   "ui_missing_sprite_indicator", true},
                                         ImageCase{"Cancelled", "icon", false, true, false, "old", "", false},
                                         ImageCase{"TargetDestroyed", "icon", false, false, true, "", "", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AssetLoadingExtensionsTest, ADisposedCancellationSourceIsAnErrorAndNotACancel)
{
    auto& image = NewImage();
    auto source = std::make_shared<CancellationTokenSource>();
    // Disposed before the load asks for its token. The error is logged once and the load carries
    // on without cancellation, so the icon still arrives.
    source->Dispose();
    (void)Ext::LoadAsync(image, "icon", {}, source);
    Frame();
    EXPECT_EQ(image.GetSprite(), m_icon.get());
    EXPECT_EQ(m_log.Containing("Exception getting Token for cancellation source for id icon").size(), 1u);
}

TEST_F(AssetLoadingExtensionsTest, TheMissingSpriteBelongsToTheRuntimeThatLoadedIt)
{
    LoadMissingSprite();
    {
        // A second run in the same process starts without the first run's picture, and its own release leaves
        // the first run's alone.
        auto next = std::make_shared<Engine::Runtime>(m_clock, NoFirstScene(), Engine::DeviceInfo{});
        // Declared after `next`, so it is destroyed first and puts the fixture's runtime back
        // before the second one is let go.
        auto nextSwap = Core::Singleton<Engine::Runtime>::Temp(next);
        EXPECT_EQ(Ext::MissingSprite(), nullptr);
        const auto nextMissing = std::make_shared<Engine::Sprite>("next missing");
        next->Content().Register(Ext::missingSpriteId, nextMissing);
        const auto op = Ext::SetMissingSpriteIndicator();
        // Frame() would tick the fixture's runtime, so the shared clock is advanced and the second
        // runtime ticked by hand.
        m_clock->Advance(1.0 / 30);
        next->Tick();
        EXPECT_EQ(Ext::MissingSprite(), nextMissing.get());
        Ext::ReleaseMissingSpriteIndicator(op);
        EXPECT_EQ(Ext::MissingSprite(), nullptr);
    }
    EXPECT_EQ(Ext::MissingSprite(), m_missing.get());
}

TEST_F(AssetLoadingExtensionsTest, SpriteRenderersRawImagesAndAtlasesFollowTheSameRules)
{
    LoadMissingSprite();
    auto& object = Runtime().CreateObject("pictures");
    auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
    auto& raw = object.AddComponent<Engine::RawImage>();
    auto& fromAtlas = object.AddComponent<Engine::Image>();
    auto& failedAtlas = Runtime().CreateObject("other").AddComponent<Engine::Image>();
    auto sprite = Ext::LoadAsync(renderer, "icon");
    auto texture = Ext::LoadAsync(raw, "photo", [this](const std::string& id) { m_callbacks.push_back(id); });
    // The sprite's name comes first and the atlas key second. The image receives the packed
    // sprite, while the returned handle is for the atlas.
    auto atlas = Ext::LoadAsync(fromAtlas, "star", "atlas");
    auto noAtlas = Ext::LoadAsync(failedAtlas, "star", "no_atlas");
    Frame();
    EXPECT_EQ(renderer.GetSprite(), m_icon.get());
    EXPECT_NE(raw.GetTexture(), nullptr);
    EXPECT_EQ(m_callbacks, std::vector<std::string>{"photo"});
    EXPECT_EQ(fromAtlas.GetSprite(), m_packed.get());
    EXPECT_TRUE(atlas.IsValid()); // the caller owns the atlas
    EXPECT_EQ(failedAtlas.GetSprite(), m_missing.get());
    EXPECT_FALSE(noAtlas.IsValid());

    // Loaded in a second frame, after "photo" was recorded, so the last callback entry belongs to
    // this failure.
    auto lostTexture = Ext::LoadAsync(raw, "no_photo", [this](const std::string& id) { m_callbacks.push_back(id); });
    Frame();
    // A raw image shows a texture and not a sprite, so a failed load gives it the texture of the
    // missing sprite.
    EXPECT_EQ(raw.GetTexture(), m_missing->Texture());
    EXPECT_EQ(m_callbacks.back(), Ext::missingSpriteId);
    EXPECT_FALSE(lostTexture.IsValid());
}

TEST_F(AssetLoadingExtensionsTest, AwaitAssetListFinishesOnceWhenEveryTaskHasCompleted)
{
    // The callbacks add 1, 10 and 100, so the sum tells which of them ran and how often: 101 is
    // the empty list and the good batch, once each.
    int finished = 0;
    Ext::AwaitAssetList({}, [&finished] { ++finished; });
    EXPECT_EQ(finished, 1); // at once for an empty list

    std::vector<Engine::AsyncOperation> tasks{
        Content().LoadAsync<Engine::Sprite>("icon"),
        Content().LoadAsync<Engine::Sprite>("atlas" /* an atlas, not a sprite */)};
    // Completed by hand below, which keeps its batch open past the frame. The copy in the list
    // shares its state with this variable.
    Engine::AsyncOperation late;
    std::vector<Engine::AsyncOperation> good{Content().LoadAsync<Engine::Sprite>("icon"), late};
    Ext::AwaitAssetList(tasks, [&finished] { finished += 10; });
    Ext::AwaitAssetList(good, [&finished] { finished += 100; });
    good.clear(); // the snapshot is what counts
    Frame();
    EXPECT_EQ(finished, 1); // the failed batch does not finish; the good one still waits for `late`
    EXPECT_EQ(m_log.Containing("a load of the batch failed").size(), 1u);
    // No frame follows: completing the last task runs the batch's callback at once.
    late.Complete(nullptr);
    EXPECT_EQ(finished, 101);
}

TEST_F(AssetLoadingExtensionsTest, AwaitAssetListHandsAFailedBatchToItsFailureCallbackOnceAllHaveEnded)
{
    // Two loads fail and one operation is still open, so the batch must wait for `late` and then
    // report a single failure, the one of the earlier list entry.
    int finished = 0;
    std::vector<std::string> failures;
    Engine::AsyncOperation late;
    std::vector<Engine::AsyncOperation> tasks{Content().LoadAsync<Engine::Sprite>("nope"),
                                              Content().LoadAsync<Engine::Sprite>("atlas" /* an atlas, not a sprite */),
                                              late};
    Ext::AwaitAssetList(
        tasks, [&finished] { ++finished; }, [&failures](const std::string& failure) { failures.push_back(failure); });
    Frame();
    EXPECT_TRUE(failures.empty()); // `late` still runs
    late.Complete(nullptr);
    EXPECT_EQ(failures, std::vector<std::string>{"Invalid key nope"}); // the first failure, once
    EXPECT_EQ(finished, 0);
    // The batch's own log line is for callers without a failure callback; here the callback
    // received the failure instead.
    EXPECT_TRUE(m_log.Containing("a load of the batch failed").empty());

    // A failure callback that throws is logged like any load callback and goes no further.
    Ext::AwaitAssetList({Content().LoadAsync<Engine::Sprite>("nope")}, {},
                        [](const std::string&) { throw std::runtime_error("boom"); });
    Frame();
    EXPECT_EQ(m_log.Containing("boom").size(), 1u);
}

} // namespace
} // namespace Ruvadi::Boot::Content
