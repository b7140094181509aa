// The elements of the scene-object controls (audio, camera, child objects, object template loading and spawning,
// effects): each operation's fields and notification kind, the one-shot requests that exist only during their
// notification, and what each element starts with.

#include "engine/Texture2D.h"
#include "ui/framework/elements/AudioElement.h"
#include "ui/framework/elements/CameraElement.h"
#include "ui/framework/elements/GameObjectElement.h"
#include "ui/framework/elements/PrefabLoaderElement.h"
#include "ui/framework/elements/PrefabSpawnerElement.h"
#include "ui/framework/elements/VFXElement.h"
#include "ui/framework/tests/ElementOperationTable.h"
#include "ui/framework/tests/ElementProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Framework
{
namespace
{

using Testing::ElementFixture;
using Testing::OperationCase;
using Strings = std::vector<std::string>;

void ExpectVector(const Engine::Vector3& actual, const Engine::Vector3& expected)
{
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.z, expected.z);
}

TEST(AudioElement, EveryPlayIsHeardAtOnceTheSameKeyAgainIncluded)
{
    const std::vector<OperationCase<AudioElement>> cases = {
        {"play",
         [](AudioElement& e) { e.Play("sfx_reward_open"); },
         {"immediate"},
         [](const AudioElementData& seen)
         {
             EXPECT_EQ(seen._audioActionKey, "sfx_reward_open");
         }},
        {"the same key twice",
         [](AudioElement& e)
         {
             e.Play("sfx_tap");
             e.Play("sfx_tap");
         },
         {"immediate", "immediate"},
         [](const AudioElementData& seen)
         {
             EXPECT_EQ(seen._audioActionKey, "sfx_tap");
         }},
    };
    Testing::RunOperations<AudioElement>([](ElementFixture& f) { return f.Make<AudioElement>("audio"); }, cases);
}

TEST(CameraElement, CountsTheUsersOfItsTextureOncePerFrameAndSwitchesAtOnce)
{
    const auto count = [](int expected)
    {
        return [expected](const CameraElementData& seen)
        {
            EXPECT_EQ(seen.RenderTextureDisplayCount, expected);
            EXPECT_FALSE(seen.OnRenderAction);
        };
    };
    const std::vector<OperationCase<CameraElement>> cases = {
        {"start", [](CameraElement& e) { e.StartRenderTexture(); }, {"deferred"}, count(1)},
        {"two starts and a stop in one frame",
         [](CameraElement& e)
         {
             e.StartRenderTexture();
             e.StartRenderTexture();
             e.StopRenderTexture();
         },
         {"deferred"},
         count(1)},
        {"stop", [](CameraElement& e) { e.StopRenderTexture(); }, {"deferred"}, count(-1)},
        {"off",
         [](CameraElement& e) { e.SetActive(false); },
         {"immediate"},
         [](const CameraElementData& seen)
         {
             EXPECT_FALSE(seen.Active);
         }},
    };
    Testing::RunOperations<CameraElement>([](ElementFixture& f) { return f.Make<CameraElement>("hero_cam", true); },
                                          cases);
}

TEST(CameraElement, ARenderRequestIsSeenOnceAndNotByTheNextNotification)
{
    ElementFixture fixture;
    auto camera = fixture.Make<CameraElement>("hero_cam", false);
    auto& probe = fixture.Probe(camera);
    fixture.Pass();
    EXPECT_TRUE(probe.Notifications.empty()) << "nothing at construction";
    EXPECT_FALSE(camera->GetData().Active);

    // The control answers the request it sees with a texture.
    std::vector<std::shared_ptr<Engine::Texture2D>> received;
    probe.OnNotified = [](const CameraElementData& seen)
    {
        if (seen.OnRenderAction)
            seen.OnRenderAction(std::make_shared<Engine::Texture2D>());
    };
    camera->OnRender([&](std::shared_ptr<Engine::Texture2D> texture) { received.push_back(std::move(texture)); });
    EXPECT_EQ(probe.Kinds(), Strings{"immediate"});
    EXPECT_EQ(received.size(), 1U);
    EXPECT_FALSE(camera->GetData().OnRenderAction);

    camera->StartRenderTexture();
    fixture.Pass();
    ASSERT_EQ(probe.Kinds(), (Strings{"immediate", "deferred"}));
    EXPECT_FALSE(probe.Notifications[1].Data.OnRenderAction);
    EXPECT_EQ(received.size(), 1U);
}

TEST(GameObjectElement, AChildrenRequestIsPendingOnlyDuringItsNotification)
{
    using Request = std::pair<bool, bool>;
    const auto request = [](Request during, Request after)
    {
        return std::pair{[during](const GameObjectElementData& seen) { EXPECT_EQ(seen.SetChildrenEnabled, during); },
                         [after](const GameObjectElementData& a)
                         {
                             EXPECT_EQ(a.SetChildrenEnabled, after);
                         }};
    };
    const auto [enableSeen, enableAfter] = request({true, true}, {false, true});
    const auto [disableSeen, disableAfter] = request({true, false}, {false, false});
    const std::vector<OperationCase<GameObjectElement>> cases = {
        {"enable", [](GameObjectElement& e) { e.SetChildrenEnabled(true); }, {"immediate"}, enableSeen, enableAfter},
        {"enable then disable",
         [](GameObjectElement& e)
         {
             e.SetChildrenEnabled(true);
             e.SetChildrenEnabled(false);
         },
         {"immediate", "immediate"},
         disableSeen,
         disableAfter},
    };
    Testing::RunOperations<GameObjectElement>(
        [](ElementFixture& f) { return f.Make<GameObjectElement>("reward_children"); }, cases);
}

TEST(PrefabLoaderElement, LoadingAndUnloadingAreHeardAtOnce)
{
    const std::vector<OperationCase<PrefabLoaderElement>> cases = {
        {"load",
         [](PrefabLoaderElement& e) {
             e.LoadPrefab("ui/hero_card", "card", {1, 2, 3}, {0, 90, 0}, [] { throw std::logic_error("loaded"); });
         },
         {"immediate"},
         [](const PrefabLoaderElementData& seen)
         {
             EXPECT_EQ(seen._prefabPath, "ui/hero_card");
             EXPECT_EQ(seen._subControllerId, "card");
             ExpectVector(seen._localPosition, {1, 2, 3});
             ExpectVector(seen._localRotation, {0, 90, 0});
             ASSERT_TRUE(seen._callBack);
             EXPECT_THROW(seen._callBack(), std::logic_error) << "the given callback";
         }},
        {"unload after a load keeps the rest",
         [](PrefabLoaderElement& e)
         {
             e.LoadPrefab("ui/hero_card", "card", {1, 2, 3}, {0, 90, 0}, {});
             e.Unload();
         },
         {"immediate", "immediate"},
         [](const PrefabLoaderElementData& seen)
         {
             EXPECT_EQ(seen._prefabPath, "");
             EXPECT_EQ(seen._subControllerId, "card");
             ExpectVector(seen._localPosition, {1, 2, 3});
         }},
    };
    Testing::RunOperations<PrefabLoaderElement>(
        [](ElementFixture& f) { return f.Make<PrefabLoaderElement>("hero_slot"); }, cases);
}

TEST(PrefabSpawnerElement, SpawnAndUnloadRequestsArePulses)
{
    const std::vector<OperationCase<PrefabSpawnerElement>> cases = {
        {"spawn",
         [](PrefabSpawnerElement& e) {
             e.AsyncSpawnChildFromPrefab("vfx/coin", {4, 5, 6}, {0, 0, 45}, [] { throw std::logic_error("spawned"); });
         },
         {"immediate"},
         [](const PrefabSpawnerElementData& seen)
         {
             EXPECT_TRUE(seen._shouldSpawn);
             EXPECT_FALSE(seen._shouldUnloadChildren);
             EXPECT_EQ(seen._prefabPath, "vfx/coin");
             ExpectVector(seen._localPosition, {4, 5, 6});
             ExpectVector(seen._localRotation, {0, 0, 45});
             ASSERT_TRUE(seen._callBack);
             EXPECT_THROW(seen._callBack(), std::logic_error);
         },
         [](const PrefabSpawnerElementData& after)
         {
             EXPECT_FALSE(after._shouldSpawn);
             EXPECT_EQ(after._prefabPath, "vfx/coin") << "only the request is reset";
         }},
        {"unload children",
         [](PrefabSpawnerElement& e) { e.UnloadChildren(); },
         {"immediate"},
         [](const PrefabSpawnerElementData& seen)
         {
             EXPECT_TRUE(seen._shouldUnloadChildren);
             EXPECT_FALSE(seen._shouldSpawn);
         },
         [](const PrefabSpawnerElementData& after)
         {
             EXPECT_FALSE(after._shouldUnloadChildren);
         }},
        {"two spawns, two children",
         [](PrefabSpawnerElement& e)
         {
             e.AsyncSpawnChildFromPrefab("vfx/coin", {}, {}, {});
             e.AsyncSpawnChildFromPrefab("vfx/gem", {}, {}, {});
         },
         {"immediate", "immediate"},
         [](const PrefabSpawnerElementData& seen)
         {
             EXPECT_TRUE(seen._shouldSpawn);
             EXPECT_EQ(seen._prefabPath, "vfx/gem");
         }},
    };
    Testing::RunOperations<PrefabSpawnerElement>(
        [](ElementFixture& f) { return f.Make<PrefabSpawnerElement>("coin_spawner"); }, cases);
}

TEST(PrefabSpawnerElement, APulseEndsAlsoWhenTheControlFails)
{
    ElementFixture fixture;
    auto spawner = fixture.Make<PrefabSpawnerElement>("coin_spawner");
    auto& probe = fixture.Probe(spawner);
    probe.OnNotified = [](const PrefabSpawnerElementData&)
    {
        throw std::runtime_error("control broke");
    };
    EXPECT_THROW(spawner->UnloadChildren(), std::runtime_error);
    EXPECT_FALSE(spawner->GetData()._shouldUnloadChildren);
}

TEST(VFXElement, APlayRequestStaysWithItsCallbacks)
{
    const std::vector<OperationCase<VFXElement>> cases = {
        {"play",
         [](VFXElement& e)
         { e.Play([] { throw std::logic_error("complete"); }, [] { throw std::runtime_error("second"); }); },
         {"immediate"},
         [](const VFXElementData& seen)
         {
             ASSERT_TRUE(seen.PlayData.has_value());
             EXPECT_TRUE(seen.PlayData->Play);
             EXPECT_THROW(seen.PlayData->OnComplete(), std::logic_error);
             EXPECT_THROW(seen.PlayData->Callback1(), std::runtime_error);
         },
         [](const VFXElementData& after)
         {
             ASSERT_TRUE(after.PlayData.has_value());
             EXPECT_TRUE(after.PlayData->Play) << "not reset by the element";
         }},
        {"a second play replaces the callbacks",
         [](VFXElement& e)
         {
             e.Play([] { throw std::logic_error("first"); }, [] { throw std::logic_error("first"); });
             e.Play({}, {});
         },
         {"immediate", "immediate"},
         [](const VFXElementData& seen)
         {
             ASSERT_TRUE(seen.PlayData.has_value());
             EXPECT_FALSE(seen.PlayData->OnComplete);
             EXPECT_FALSE(seen.PlayData->Callback1);
         }},
    };
    Testing::RunOperations<VFXElement>([](ElementFixture& f) { return f.Make<VFXElement>("burst"); }, cases);
}

} // namespace
} // namespace Ruvadi::UI::Framework
