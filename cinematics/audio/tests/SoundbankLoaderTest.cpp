/*
 * Runs SoundbankLoader on the simulated engine and checks the result of each load and unload, the
 * time it took and the requests that reached the bank manager. An operation returns its handle at
 * once and a wait goes on through the routine host on HostObject, so the tests step frames with
 * Await until the handle is done. That host has to live as long as the wait, and the last test
 * destroys it to see the operation fail.
 */
#include "cinematics/audio/SoundbankLoader.h"

#include "cinematics/audio/tests/AudioTestKit.h"
#include "engine/RoutineHost.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Ruvadi::Cinematics::Audio
{
namespace
{

using Engine::SoundBankReference;

class SoundbankLoading : public Testing::AudioRuntime
{
protected:
    // The outcome once the operation is done; empty while it runs.
    template <typename Handle> [[nodiscard]] static std::optional<LoadingResult> Outcome(const Handle& handle)
    {
        // Empty also for a finished operation without a result, so that a comparison fails instead
        // of reading through null.
        if (!handle.IsDone() || handle.Result() == nullptr)
            return std::nullopt;
        return *handle.Result();
    }
    // Frames until the operation is done or the time is up; the seconds it took.
    template <typename Handle> double Await(const Handle& handle, double limitSeconds = 10.0)
    {
        const double start = Runtime.RealtimeSinceStartup();
        // Running out of time is not reported here; the caller sees it in the handle. The default
        // of 10 s lies above the loader's own 3000 ms, so the loader gives up first.
        while (!handle.IsDone() && Runtime.RealtimeSinceStartup() - start < limitSeconds)
            Frame();
        return Runtime.RealtimeSinceStartup() - start;
    }
    void LoadInitBank()
    {
        Sound.Initialize();
        Sound.Banks().LoadInitBank();
        Seconds(0.2);
        // A failed ASSERT leaves this helper alone; the test that called it would carry on.
        ASSERT_TRUE(Sound.Banks().IsInitBankLoaded());
    }

    Engine::GameObject& HostObject = Runtime.CreateObject("loader");
    Engine::RoutineHost& Host = HostObject.AddComponent<Engine::RoutineHost>();
    SoundbankLoader Loader{Runtime, Host};
    const SoundBankReference Music{"Music", {}};
};

TEST_F(SoundbankLoading, ABankAlreadyLoadedAnswersAtOnceWithoutAskingTheBankManager)
{
    LoadInitBank();
    Sound.Banks().LoadBank(Music);
    Seconds(0.2);
    // Taken after the load above, so the comparison shows that Load_Async added no request of its
    // own.
    const int requests = Sound.Banks().LoadRequests();

    // A bank can be given by its name or by a SoundBankReference; the unload test uses both forms
    // as well.
    const auto load = Loader.Load_Async(1, std::string("Music"));

    EXPECT_EQ(Outcome(load), LoadingResult::AlreadyLoaded);
    EXPECT_EQ(Sound.Banks().LoadRequests(), requests);
}

TEST_F(SoundbankLoading, ABankThatNeedsTheInitBankAsksForItOnceThenAwaitsItsOwnLoad)
{
    Sound.Initialize(); // the engine is up, but nobody has asked for the init bank yet
    const auto load = Loader.Load_Async(1, Music);
    Await(load);

    EXPECT_EQ(Outcome(load), LoadingResult::Loaded);
    EXPECT_TRUE(Sound.Banks().IsInitBankLoaded());
    EXPECT_TRUE(Sound.Banks().IsLoaded(Music));
    EXPECT_EQ(Sound.Banks().LoadRequests(), 2); // the bank, then the init bank once
}

TEST_F(SoundbankLoading, LoadsEndAsTheirBanksStatesSay)
{
    struct Case
    {
        const char* Name;
        Engine::LoadBehaviour Behaviour;
        LoadingResult Expected;
        double MinSeconds;
        double MaxSeconds;
    };
    const std::vector<Case> cases{
        {"a load of some frames", Engine::LoadBehaviour::AfterFrames(4), LoadingResult::Loaded, 0.1, 0.5},
        // Still loading 3000 ms into the wait: a timeout, the load going on in the engine.
        {"a load that never ends", Engine::LoadBehaviour::Never(), LoadingResult::Timeout, 3.0, 3.5},
        // A failed load did not load the bank: never Loaded.
        {"a load that fails", Engine::LoadBehaviour::Fail("no such file"), LoadingResult::Unknown, 0.1, 0.5},
    };
    LoadInitBank();
    for (const auto& c : cases)
    {
        // The index comes from the address of the case, giving Case0, Case1 and Case2. A new bank
        // for each keeps one case from finding the bank of another already loaded.
        const std::string name = std::string("Case") + std::to_string(&c - cases.data());
        Runtime.Content().Register(name, std::make_shared<Engine::TextAsset>(name, std::string(R"({"bank": ")") + name +
                                                                                       R"(", "events": []})"));
        Runtime.Content().SetLoadBehaviour(name, c.Behaviour);

        const auto load = Loader.Load_Async(1, SoundBankReference{name, {}});
        const double took = Await(load);

        EXPECT_EQ(Outcome(load), c.Expected) << c.Name;
        EXPECT_GE(took, c.MinSeconds) << c.Name;
        EXPECT_LE(took, c.MaxSeconds) << c.Name;
    }
}

TEST_F(SoundbankLoading, UnloadingABankThatIsNotLoadedAnswersUnloadedWithoutAskingAndALoadedOneAfterItGoes)
{
    LoadInitBank();
    // Music has not been asked for yet, so the answer is there without a frame passing.
    const auto idle = Loader.Unload_Async(std::string("Music"));
    EXPECT_EQ(Outcome(idle), LoadingResult::Unloaded);
    EXPECT_EQ(Sound.Banks().UnloadRequests(), 0);

    Sound.Banks().LoadBank(Music);
    Seconds(0.2);
    const auto unload = Loader.Unload_Async(Music);
    Await(unload);
    EXPECT_EQ(Outcome(unload), LoadingResult::Unloaded);
    EXPECT_FALSE(Sound.Banks().IsLoaded(Music));
}

TEST_F(SoundbankLoading, AValueThatNamesNoBankFailsTheOperationWithAnError)
{
    // An empty value, a value of the wrong type and a string with no text.
    const std::any values[] = {std::any(), std::any(42), std::any(std::string())};
    for (const auto& value : values)
    {
        const auto load = Loader.Load_Async(1, value);
        // No frame has run: the value is refused in the call itself, before there is anything to
        // wait for.
        ASSERT_TRUE(load.IsDone());
        EXPECT_EQ(load.Status(), Engine::AsyncOperationStatus::Failed);
        EXPECT_NE(load.Error().find("not a sound bank reference"), std::string::npos);
        EXPECT_EQ(Loader.Unload_Async(value).Status(), Engine::AsyncOperationStatus::Failed);
    }
}

TEST_F(SoundbankLoading, AWaitWhoseHostGoesFailsRatherThanHangingForEver)
{
    LoadInitBank();
    Runtime.Content().SetLoadBehaviour("Music", Engine::LoadBehaviour::Never());
    const auto load = Loader.Load_Async(1, Music);
    // A frame for the wait to get going before its host is taken away. With the host alive, the
    // same load would end with the result Timeout; here the status itself must be Failed.
    Frame();
    Runtime.Destroy(HostObject);
    Frame();
    ASSERT_TRUE(load.IsDone());
    EXPECT_EQ(load.Status(), Engine::AsyncOperationStatus::Failed);
}

} // namespace
} // namespace Ruvadi::Cinematics::Audio
