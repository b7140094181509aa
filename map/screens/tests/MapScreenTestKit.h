/*
 * Stands in for the services around a map screen controller, so that a test can drive it and read
 * back what it did. A test fills the public fields that serve as input (the current screen,
 * encounter templates, scripted answers, unread articles, the StrideLink switch), runs the
 * controller, then inspects the recorded vectors and counters, which keep call order. The doubles
 * share no state with one another, and each starts empty. Methods a test has no interest in do
 * nothing or return a fixed neutral value, so a setter here does not change what the matching
 * getter returns.
 */
#pragma once
// Doubles for the map screen controller's tests: the UI manager (current screen settable, pushes recorded), the
// encounter lookups and manager, the communications, popups, newsfeed, StrideLink, map manager and scene manager,
// and the road observer, each recording what the controller asked of it. Test-only.

#include "boot/ISceneManager.h"
#include "combat/presentation/api/IEncounterHelper.h"
#include "combat/presentation/api/IEncounterManager.h"
#include "device/api/INewsfeedManager.h"
#include "device/api/IStrideLinkManager.h"
#include "map/api/IMapManager.h"
#include "map/screens/IMapScreenRoadObserver.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/testing/QuietPopupManager.h"
#include "ui/framework/tests/QuietUIManager.h"
#include "ui/screens/api/ICommunicationManager.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Map::Screens::Testing
{

class MapUi final : public UI::Framework::Testing::QuietUIManager
{
public:
    // In push order. A push leaves Current alone, so a pushed screen becomes the current one only
    // when the test calls ShowScreen.
    std::vector<std::shared_ptr<UI::Framework::UIScreenData>> Pushed;

    // Replaces Current with a new record and sends no event; nothing is added to Pushed, so
    // screens the test shows never mix with those the controller asked for.
    void ShowScreen(const std::string& id, UI::Framework::UIScreenData::ContextMap context = {})
    {
        Current = std::make_shared<UI::Framework::UIScreenData>(id, std::move(context), true, std::nullopt, false, "");
    }
    // Reads through each recorded pointer, so it expects that no null screen was pushed.
    [[nodiscard]] std::vector<std::string> PushedIds() const
    {
        std::vector<std::string> ids;
        for (const auto& record : Pushed)
            ids.push_back(record->ScreenId());
        return ids;
    }

    void Push(std::shared_ptr<UI::Framework::UIScreenData> screenData) override
    {
        Pushed.push_back(std::move(screenData));
    }
};

// Encounter templates by id; every challenge rating is 4.
class FixedEncounters final : public Combat::Presentation::IEncounterHelper
{
public:
    static constexpr std::int32_t kCrLevel = 4;
    // The transparent comparator std::less<> lets find take a string_view without building a
    // std::string first.
    std::map<std::string, Protos::Gmt::EncounterProto, std::less<>> Encounters;

    // Hands out a copy of the stored template; an id the test has not added gives nullopt.
    [[nodiscard]] std::optional<Protos::Gmt::EncounterProto> GetEncounterProtoById(std::string_view id) const override
    {
        const auto found = Encounters.find(id);
        return found != Encounters.end() ? std::optional(found->second) : std::nullopt;
    }
    [[nodiscard]] std::optional<std::string> GetAssociatedMission(const Protos::EncounterSpawnProto&) const override
    {
        return std::nullopt;
    }
    [[nodiscard]] std::optional<Protos::Gmt::Combat::CombatCoreDataProto>
    GetCcodProtoFromEncId(std::string_view) const override
    {
        return std::nullopt;
    }
    [[nodiscard]] std::int32_t GetEncoMainEnemyLevelFromEncId(std::string_view) const override { return 0; }
    [[nodiscard]] std::int32_t GetCRFromEncounter(const Protos::Gmt::CRDifficulty&) const override { return kCrLevel; }
    [[nodiscard]] std::optional<std::string>
    GetLocationCategoryIdFromEnum(Protos::Common::RuvadiLocationCategory) const override
    {
        return std::nullopt;
    }
    void PopulateLocationInfo(const Protos::LocationCategoryWrapperProto*, UI::Framework::IImageElement&,
                              UI::Framework::ITextElement&, UI::Framework::IImageElement&) const override
    {
    }
};

// Starts no encounter. The callbacks are kept in Calls, and the test decides when, or whether, an
// encounter completes by running them itself.
class RecordingEncounters final : public Combat::Presentation::IEncounterManager
{
public:
    // HandleEncounter fills this by position, so the order of the fields must match the order in
    // its braces.
    struct Call
    {
        std::string EncounterId;
        State::EncounterSourceWrapper Source;
        // Move or copy a stored callback out of Calls before running it if it may start another
        // encounter: the push_back that follows can reallocate the vector under the running
        // function.
        EncounterComplete OnComplete;
        bool IsPlayerExperienceQueue = false;
        std::function<void()> OnFinished;
    };
    std::vector<Call> Calls;
    int Clears = 0;

    void HandleEncounter(const std::string& encounterId, const State::EncounterSourceWrapper& source,
                         EncounterComplete onComplete, bool isPlayerExperienceQueue,
                         std::function<void()> onFinished) override
    {
        Calls.push_back({encounterId, source, std::move(onComplete), isPlayerExperienceQueue, std::move(onFinished)});
    }
    // Counts the request and leaves Calls as it is, so earlier encounters can still be checked
    // after a clear.
    void ClearActiveEncounter() override { ++Clears; }
};

// Answers DisplayContent from a script (nothing once it runs out), noting the frame of each call.
class ScriptedCommunication final : public UI::Screens::ICommunicationManager
{
public:
    std::deque<int> Answers;
    std::vector<int> CallFrames;
    // Advanced by the test; nothing here changes it.
    int Frame = 0;

    int DisplayContent() override
    {
        // Noted before the script is consulted, so a call that shows nothing is recorded too. With
        // Answers {2} and two calls, the results are 2 and then kNothing, and CallFrames holds two
        // entries.
        CallFrames.push_back(Frame);
        if (Answers.empty())
            return kNothing;
        const int answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
};

class RecordingPopups final : public UI::Framework::Testing::QuietPopupManager
{
public:
    std::vector<std::shared_ptr<const Plexo::Newsfeed::NewsArticle>> News;
    std::vector<UI::Framework::RewardDisplayType> RewardSequences;

    // Keeps the article and drops the callback and the flag, so the full article cannot be opened
    // from this double.
    void ShowNewsPopup(std::shared_ptr<const Plexo::Newsfeed::NewsArticle> article, OpenFullArticle, bool) override
    {
        News.push_back(std::move(article));
    }
    void StartRewardSequence(UI::Framework::RewardDisplayType displayType) override
    {
        RewardSequences.push_back(displayType);
    }
};

// Each article is unread until it has been handed out once.
class QueuedNewsfeed final : public Device::INewsfeedManager
{
public:
    std::deque<std::shared_ptr<const Plexo::Newsfeed::NewsArticle>> Unread;

    [[nodiscard]] bool IsPlexoEnabled() const override { return true; }
    void RegisterFetchCallback(FetchCallback) override {}
    void UnregisterFetchCallback(const FetchCallback&) override {}
    // Stays nullopt whatever Unread holds; the two are not linked.
    [[nodiscard]] std::optional<std::vector<Plexo::Newsfeed::NewsArticle>> NewsFeed() const override
    {
        return std::nullopt;
    }
    std::shared_ptr<const Plexo::Newsfeed::NewsArticle> GetUnreadInAppMessage() override
    {
        if (Unread.empty())
            return nullptr;
        // Copies the pointer before pop_front destroys the element that front refers to.
        auto article = Unread.front();
        Unread.pop_front();
        return article;
    }
};

// TryEnable counts the attempt but does not switch Enabled on; a test that wants the attempt to
// succeed sets Enabled itself.
class SwitchableStrideLink final : public Device::IStrideLinkManager
{
public:
    bool Enabled = false;
    int Tries = 0;

    [[nodiscard]] bool IsEnabled() const override { return Enabled; }
    void TryEnable() override { ++Tries; }
    void DisableStrideLink() override {}
};

class EntitiesVisibilityMap final : public IMapManager
{
public:
    // Holds the whole history, so a test can check a hide followed by a show and not just the last
    // state. EntitiesVisible does not reflect it.
    std::vector<bool> EntitiesShown; // each SetMapEntitiesVisible

    [[nodiscard]] int MapVisible() const override { return 0; }
    void SetMapVisible(int) override {}
    [[nodiscard]] int EntitiesVisible() const override { return 0; }
    void SetEntitiesVisible(int) override {}
    [[nodiscard]] float VisionRadius() const override { return 886; }
    void SetVisionRadius(float) override {}
    [[nodiscard]] float GameRadius() const override { return 500; }
    void SetGameRadius(float) override {}
    // Both conversions return default values, so a position does not survive the trip to the scene
    // and back.
    [[nodiscard]] Engine::Vector3 World2Scene(const Corvane::Platform::Mirrin::Location&) const override { return {}; }
    [[nodiscard]] Corvane::Platform::Mirrin::Location Scene2World(const Engine::Vector3&) const override { return {}; }
    void ReplaceMaterial(Corvane::Platform::Keelmark::LayerKind, std::shared_ptr<Engine::Material>) override {}
    void EntityUpdateRecord(const MapEntityRecord&, Corvane::Platform::Mirrin::GameEventType) override {}
    [[nodiscard]] std::vector<IMapEntity*> GetAllEntities() override { return {}; }
    void SetMapEntitiesVisible(bool visible) override { EntitiesShown.push_back(visible); }
    void SetRoadObserver(IMapRoadObserver*) override {}
    [[nodiscard]] MapTileCounts TileCounts() const override { return {}; }
    [[nodiscard]] bool KitFailed() const override { return false; }
};

// Reports each scene as active and the manager as never busy, so code that waits on either can go
// straight on.
class CountingScenes final : public Boot::ISceneManager
{
public:
    int LoadingScreenHides = 0;

    void Load(Boot::SceneLoadData) override {}
    [[nodiscard]] bool IsSceneActive(std::string_view) const override { return true; }
    void HideLoadingScreen() override { ++LoadingScreenHides; }
    void ActivateLoadedScene(std::string_view) override {}
    void LoadSceneAdditively(std::string_view) override {}
    void UnloadBootScene() override {}
    [[nodiscard]] bool IsBusy() const override { return false; }
};

class RecordingRoad final : public IMapScreenRoadObserver
{
public:
    std::vector<std::string> Buttons;
    std::vector<int> Communications;

    // Copies the view into an owned string, since the text behind a string_view may be gone by the
    // time the test looks.
    void OnMapScreenButton(std::string_view button) override { Buttons.emplace_back(button); }
    void OnVillainOverviewOpened(std::string_view) override {}
    void OnVillainOverviewClosed(std::string_view) override {}
    void OnVillainOverviewState(std::string_view, std::string_view, bool, bool) override {}
    void OnCommunication(int shown) override { Communications.push_back(shown); }
};

} // namespace Ruvadi::Map::Screens::Testing
