#pragma once
// For tests of the roads that play cinematics: scripted players and a scripted cutscene playback, a talking-head
// script stand-in and its content asset, asset lists over the runtime's content, a screen stack that runs its
// environment loads at once, and a fixture with them installed that records the cinematic events.

#include "boot/content/AssetList.h"
#include "boot/content/CatalogFreeAssetLoader.h"
#include "boot/services/RuntimeTagHelper.h"
#include "boot/services/RuntimeTagManager.h"
#include "cinematics/CinematicHelper.h"
#include "cinematics/api/CinematicEvents.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/ICinematicPlayer.h"
#include "cinematics/tests/PlayingTestKit.h"
#include "core/StaticCh.h"
#include "engine/DataAsset.h"
#include "engine/ObjectTemplate.h"
#include "engine/tests/TestRuntime.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/tests/QuietUIManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics::Testing
{

// A playback that ends when the test says.
class ScriptedPlayer final : public ICinematicPlayer
{
public:
    explicit ScriptedPlayer(std::string id) : m_id(std::move(id)) {}
    [[nodiscard]] std::string CutsceneId() const override { return m_id; }
    int AddOnPlayComplete(CompleteDelegate onComplete) override
    {
        // The counter is raised before use, so tokens start at 1 and 0 is never handed out. The
        // map is ordered by token, so listeners run in the order they were added.
        m_listeners.emplace(++m_next, std::move(onComplete));
        return m_next;
    }
    void RemoveOnPlayComplete(int token) override { m_listeners.erase(token); }
    // Only counts. The listeners stay, so a test can complete a disposed player, and a count above
    // 1 shows a double disposal.
    void Dispose() override { ++Disposed; }
    void Complete()
    {
        // Runs over a copy because a listener may remove itself, or add another, while it is being
        // called, which would disturb a loop over the member. A listener removed during the run is
        // still called this time.
        auto listeners = m_listeners;
        for (auto& [token, listener] : listeners)
            listener(*this);
    }
    int Disposed = 0;

private:
    std::string m_id;
    std::map<int, CompleteDelegate> m_listeners;
    int m_next = 0;
};

// Plays every cutscene as a scripted player and records where; with Refuses, plays none (no player).
class ScriptedPlayback final : public ICutscenePlayback
{
public:
    std::shared_ptr<ICinematicPlayer> Play(Cutscene& cutscene, const Core::Geometry::Xform& root,
                                           std::function<void()> onPlaybackStart) override
    {
        // A refusal leaves no trace: nothing is recorded, Last keeps its old value and the start
        // callback does not run.
        if (Refuses)
            return nullptr;
        Roots.push_back(root);
        // Taken at the moment of play, null included. Roots and Contexts grow together, so equal
        // indices belong to the same play.
        Contexts.push_back(cutscene.InstanceContext);
        // Set before the start callback runs, so the callback already finds the new player here.
        Last = std::make_shared<ScriptedPlayer>(cutscene.Name());
        // Calling an empty std::function throws, so a play without a callback has to be let
        // through.
        if (onPlaybackStart)
            onPlaybackStart();
        return Last;
    }
    std::vector<Core::Geometry::Xform> Roots;
    std::vector<std::shared_ptr<CutsceneInstanceContext>> Contexts;
    std::shared_ptr<ScriptedPlayer> Last;
    bool Refuses = false;
};

// A talking-head script: a cinematic that plays itself, and the content asset that holds it.
class ScriptCinematic final : public ICinematic
{
public:
    explicit ScriptCinematic(std::string name) : m_name(std::move(name)) {}
    [[nodiscard]] std::string Name() const override { return m_name; }
    [[nodiscard]] bool StartInAR() const override { return false; }
    [[nodiscard]] bool StartWithComicFilter() const override { return false; }
    [[nodiscard]] bool StartWithNoFog() const override { return false; }
    [[nodiscard]] const std::vector<std::string>& LightsToDisable() const override { return m_lights; }
    using ICinematic::Play;
    // Unlike the scripted cutscene playback, this one never runs the start callback; a test that
    // needs it must use a cutscene.
    std::shared_ptr<ICinematicPlayer> Play(const Core::Geometry::Xform& root, std::function<void()>) override
    {
        Roots.push_back(root);
        Last = std::make_shared<ScriptedPlayer>(m_name);
        return Last;
    }
    std::vector<Core::Geometry::Xform> Roots;
    std::shared_ptr<ScriptedPlayer> Last;

private:
    std::string m_name;
    // Never filled, so a script turns off no lights.
    std::vector<std::string> m_lights;
};

class ScriptAsset final : public Engine::DataAsset, public ICinematicAsset
{
public:
    // The base is built before the member, so the name is copied for the base first and only then
    // moved into the script.
    explicit ScriptAsset(std::string name) : DataAsset(name), Script(std::move(name)) {}
    // The reference points into the asset, so it is good only as long as the asset is held.
    [[nodiscard]] ICinematic& AsCinematic() override { return Script; }
    ScriptCinematic Script;
};

// Lists over the runtime's content.
class ContentLoader final : public Boot::Content::CatalogFreeAssetLoader
{
public:
    explicit ContentLoader(Engine::AssetTable& content) : m_content(content) {}

protected:
    std::shared_ptr<Boot::Content::IAssetList> MakeList() override
    {
        // A new list for each call, so releasing one request's list leaves the others alone.
        return std::make_shared<Boot::Content::AssetList>(m_content, *this, nullptr);
    }

private:
    Engine::AssetTable& m_content;
};

// Records the screens pushed (running their scene loads at once) and the feature states.
class EnvironmentUi final : public Ruvadi::UI::Framework::Testing::QuietUIManager
{
public:
    void Push(std::shared_ptr<Ruvadi::UI::Framework::UIScreenData> screen) override
    {
        // Writes the screen id and the first scene, as in "environment:empty". The screen must
        // carry scene load data with at least one name, since front() needs an element.
        Pushed.push_back(screen->ScreenId() + ":" + screen->SceneLoadData()->SceneNames.front());
        // The callbacks finish before Push returns, so whoever pushed the screen sees its
        // environment as loaded at once.
        screen->SceneLoadData()->OnLoaded.RunAll(CinematicHelper::Log(), "the environment");
    }
    void SetCurrentFeature(Ruvadi::State::FeatureState feature) override { Features.push_back(feature); }
    std::vector<std::string> Pushed;
    std::vector<Ruvadi::State::FeatureState> Features;
};

class CinematicRoadTest : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        // The base goes first because the lines below use Runtime.
        TestRuntime::SetUp();
        m_runtimeSlot = Core::Singleton<Engine::Runtime>::Temp(*Runtime);
        m_loader = std::make_shared<ContentLoader>(Runtime->Content());
        m_loaderSlot = Core::Singleton<Boot::Content::IAssetLoader>::Temp(m_loader);
        m_tagsSlot = Core::Singleton<Boot::Services::IRuntimeTagManager>::Temp(m_tags);
        // The tag here is what the light tests put on their object; cine_AR below lists no lights
        // but wants AR.
        RegisterTemplate("cine_Test", MakeCutsceneTemplate("cine_Test", {"scene_light"}));
        RegisterTemplate("cine_AR", MakeCutsceneTemplate("cine_AR", {}, true));
        // Registered as the asset itself, not as a builder, so the script that gets loaded is the
        // one tests read through m_script.
        Runtime->Content().Register("thc_Script", m_script);
        // Loads without trouble but has no Cutscene, which covers content that exists and is not a
        // cinematic.
        RegisterTemplate("not_a_cinematic",
                         std::make_shared<Engine::ObjectTemplate>("plain",
                                                                  [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                                  { return runtime.CreateObject("plain"); }));
        // The three subscriptions share one list, so Events shows the order across event kinds:
        // "play", then "start Cutscene", then "end cine_Test Cutscene".
        m_channels.Move(Core::StaticCh<EvtOnPlayCinematic>::Subscribe([this](const EvtOnPlayCinematic&)
                                                                      { Events.push_back("play"); }));
        m_channels.Move(Core::StaticCh<EvtOnCinematicStart>::Subscribe(
            [this](const EvtOnCinematicStart& e)
            { Events.push_back(std::string("start ") + CinematicTypeName(e.Type)); }));
        m_channels.Move(Core::StaticCh<EvtOnCinematicEnd>::Subscribe(
            [this](const EvtOnCinematicEnd& e) { Events.push_back("end " + e.Id + " " + CinematicTypeName(e.Type)); }));
        // The helper is static and keeps its state between tests, so each test starts by clearing
        // it.
        CinematicHelper::Reset();
    }
    void TearDown() override
    {
        // Some tests stop in the middle of a play. The helper lets go of it while the runtime and
        // the installed singletons are still there.
        CinematicHelper::Reset();
        // The handlers write to Events, which is declared after m_channels and so destroyed before
        // it. Dropping them here means no handler outlives the list.
        m_channels.Dispose();
        TestRuntime::TearDown();
    }

    // Content loads a template as the object it builds.
    void RegisterTemplate(const std::string& id, std::shared_ptr<Engine::ObjectTemplate> made)
    {
        // The lambda shares the template, so it lives as long as the registration, and each load
        // builds a new object.
        Runtime->Content().Register(
            id, [made](Engine::Runtime& runtime) -> Engine::GameObject& { return made->Instantiate(runtime); });
    }

    static std::shared_ptr<Engine::ObjectTemplate>
    MakeCutsceneTemplate(std::string name, std::vector<std::string> lights, bool wantsAR = false)
    {
        return std::make_shared<Engine::ObjectTemplate>(
            name,
            [name, lights, wantsAR](Engine::Runtime& runtime) -> Engine::GameObject&
            {
                auto& root = runtime.CreateObject(name);
                auto& cutscene = root.AddComponent<Cutscene>();
                cutscene.lightsToDisable = lights;
                cutscene.m_startInAR = wantsAR;
                return root;
            });
    }

    // Plays and lets the loads come in.
    void Play(PlayCinematicArgs args)
    {
        // Replaces any callback the test has set. A test with a callback of its own must call the
        // helper directly.
        args.OnFinished = [this]
        {
            ++Finished;
        };
        CinematicHelper::PlayCinematic(std::move(args));
        for (int i = 0; i < 4; ++i)
            Frame();
    }
    // Fills in the id alone; tests set the other fields on the result before playing it.
    PlayCinematicArgs Id(std::string id)
    {
        PlayCinematicArgs args;
        args.CinematicId = std::move(id);
        return args;
    }

    std::shared_ptr<ScriptedPlayback> m_playback = std::make_shared<ScriptedPlayback>();
    // Installed while the fixture is constructed, which needs m_playback declared first. Members
    // are destroyed in reverse, so the slot is restored before the object it points to is let go.
    // The pairs below follow the same order.
    Core::Singleton<ICutscenePlayback>::Restore m_playbackSlot = Core::Singleton<ICutscenePlayback>::Temp(m_playback);
    std::shared_ptr<EnvironmentUi> m_ui = std::make_shared<EnvironmentUi>();
    Core::Singleton<Ruvadi::UI::Framework::IUIManager>::Restore m_uiSlot =
        Core::Singleton<Ruvadi::UI::Framework::IUIManager>::Temp(m_ui);
    std::shared_ptr<CompletedCinematics> m_inventory = std::make_shared<CompletedCinematics>();
    Core::Singleton<State::IInventoryManager>::Restore m_inventorySlot =
        Core::Singleton<State::IInventoryManager>::Temp(m_inventory);
    std::shared_ptr<Boot::Services::RuntimeTagManager> m_tags = std::make_shared<Boot::Services::RuntimeTagManager>();
    // Shared with the content table, so what the test reads here is what was played.
    std::shared_ptr<ScriptAsset> m_script = std::make_shared<ScriptAsset>("thc_Script");
    // This slot and those for the loader and the tags stay empty until SetUp, since the runtime is
    // not there before it.
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSlot;
    std::shared_ptr<ContentLoader> m_loader;
    Core::Singleton<Boot::Content::IAssetLoader>::Restore m_loaderSlot;
    Core::Singleton<Boot::Services::IRuntimeTagManager>::Restore m_tagsSlot;
    Core::ChList m_channels;
    std::vector<std::string> Events;
    int Finished = 0;
};

} // namespace Ruvadi::Cinematics::Testing
