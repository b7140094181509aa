/*
 * Fakes here are put in place of the services that code reaches through Core::Singleton, and
 * several keep a record of what was asked of them. InfoStage owns the fakes and holds a Restore
 * for each swap, so a test that creates the stage gets them without further setup. The usual path
 * is to fill the input, such as NodeTraining::Nodes, run the code under test, then read the
 * counters and lists it left in the cameras and rows. Those records grow for the life of the stage
 * and are not reset between steps.
 */
#pragma once
// What the character info screen's tests add to the character stage: a UI manager whose current screen the test
// sets, the camera manager with instances that count their disposals, a training of avatar collectable nodes,
// content whose lists the test completes, a scene manager and quest givers that hold no quest, and the fake actors
// of the model tests. Test-only.

#include "avatar/ui/tests/CharacterTestKit.h"
#include "boot/tests/FlagSceneManager.h"
#include "engine/ManualClock.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "map/api/ICameraInstance.h"
#include "map/api/ICameraManager.h"
#include "map/entities/tests/CombatEntityTestKit.h"
#include "progression/api/AvatarCollectableUIData.h"
#include "progression/api/ITrainingManager.h"
#include "protocol/heroes/TrainingNodeTier.msg.h"
#include "state/tests/ListedQuestGivers.h"
#include "ui/framework/tests/ScreenRecordingUI.h"
#include "ui/screens/api/ISharedScreenParts.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Avatar::UI::Testing
{

// Has no engine camera behind it: its camera getters give null and its setters ignore their
// arguments, so Dispose is the one call that leaves a trace. It counts rather than setting a flag,
// which lets a test tell a second disposal (2) from a single one (1).
class CountingCamera final : public Map::ICameraInstance
{
public:
    int Disposals = 0;
    void SetCameraRendering(bool, bool) override {}
    [[nodiscard]] Engine::Camera* GetActiveCamera() const override { return nullptr; }
    [[nodiscard]] Engine::Camera* GetRenderingCamera() const override { return nullptr; }
    void SetBackupCamera(Engine::Camera*) override {}
    [[nodiscard]] Engine::Camera* GetBackupCamera() const override { return nullptr; }
    [[nodiscard]] Boot::Services::SceneLUTCommandBufferManager* GetActiveLUT() const override { return nullptr; }
    void Dispose() override { ++Disposals; }
};

class CountingCameras final : public Map::ICameraManager
{
public:
    // In load order. Entries are not removed on disposal, and the shared ownership keeps a
    // camera's count readable after its user has dropped its own pointer.
    std::vector<std::shared_ptr<CountingCamera>> Loaded;
    // Ignores the prefab and the parent and makes a new camera on each call, so loading twice
    // shows up as two entries.
    std::shared_ptr<Map::ICameraInstance> LoadCameraPrefab(const Engine::GameObject&, Engine::Transform*) override
    {
        Loaded.push_back(std::make_shared<CountingCamera>());
        return Loaded.back();
    }
    // The latest load counts as the current one, even after it has been disposed. Before the first
    // load it is null.
    [[nodiscard]] std::shared_ptr<Map::ICameraInstance> CurrentCameraInstance() const override
    {
        return Loaded.empty() ? nullptr : Loaded.back();
    }
    [[nodiscard]] Boot::Services::SceneLUTCommandBufferManager* GetActiveLUTComponent() const override
    {
        return nullptr;
    }
    void EnableHighlight(std::span<Engine::SkinnedMeshRenderer* const>) override {}
    void DisableHighlight(std::span<Engine::SkinnedMeshRenderer* const>) override {}
    // Loaded and not yet disposed.
    [[nodiscard]] int Live() const
    {
        int live = 0;
        // With three cameras loaded, one of them disposed once and another twice, the result is 1:
        // a repeated disposal does not lower it further.
        for (const auto& camera : Loaded)
            live += camera->Disposals == 0 ? 1 : 0;
        return live;
    }
};

// Node tiers by hero and node; each node's tier 0 awards the collectable named, or nothing for an empty name; a
// name after "1:" is awarded by tier 1 instead, tier 0 awarding nothing.
class NodeTraining final : public Progression::ITrainingManager
{
public:
    // For example {"Vexa", {{"n1", "hat"}, {"n2", "1:cape"}}}. The vector keeps the nodes in the
    // order the test gave them, and std::less<> lets find take a string_view without building a
    // string.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>, std::less<>> Nodes;

    [[nodiscard]] std::vector<std::string> GetAllAvatarItemsForCharacter(std::string_view) const override { return {}; }
    // Ids come back in the order of Nodes. A hero who is not listed has an empty list, not an
    // error.
    [[nodiscard]] std::vector<std::string> GetAllAvatarItemsNodeIdsForCharacter(std::string_view hero) const override
    {
        std::vector<std::string> ids;
        if (const auto found = Nodes.find(hero); found != Nodes.end())
            for (const auto& [node, collectable] : found->second)
                ids.push_back(node);
        return ids;
    }
    // Null means that there is no such tier: an unknown hero or node, a tier outside 0 to 1, or
    // tier 1 of a node whose name lacks the "1:" mark. With "hat", tier 0 awards hat and tier 1 is
    // null. With "1:cape", tier 0 exists but awards nothing and tier 1 awards cape.
    [[nodiscard]] const Protos::Gmt::TrainingNodeTierProto*
    GetTrainingNodeTier(std::string_view hero, std::string_view node, int tier) const override
    {
        const auto found = Nodes.find(hero);
        if (found == Nodes.end() || tier < 0 || tier > 1)
            return nullptr;
        for (const auto& [id, collectable] : found->second)
            if (id == node)
            {
                // Searching backwards from position 0 can match at the very start alone, so this
                // is a prefix test and a "1:" further along the name does not count.
                const bool later = collectable.rfind("1:", 0) == 0;
                if (tier == 1 && !later)
                    return nullptr;
                // The tier is kept in the map under a key such as "Vexa/n1/0" because the caller
                // receives its address. Later insertions into a std::map do not move existing
                // entries, so pointers handed out before stay valid. Asking again for the same
                // tier gives the same object.
                auto& made = m_tiers[std::string(hero) + "/" + id + "/" + std::to_string(tier)];
                made.NodeId = id;
                made.TierIndex = tier;
                const std::string awarded = later ? collectable.substr(2) : collectable;
                // True for tier 0 of an unmarked name and for tier 1 of a marked one. Tier 0 of a
                // marked name fails the comparison, so its award stays unset.
                if (!awarded.empty() && (tier == 1) == later)
                    made.TierEffect.Mutable().MutableAvatarCollectable().RefAvcoAvatarCollectable = awarded;
                return &made;
            }
        return nullptr;
    }

private:
    // Mutable because the const lookup above fills it. It owns the tiers whose addresses were
    // returned, so they last no longer than this object.
    mutable std::map<std::string, Protos::Gmt::TrainingNodeTierProto> m_tiers;
    // From here on the overrides are private, so a test holding a NodeTraining by its own type
    // cannot call them.
    [[nodiscard]] std::vector<std::string> GetAllNodeIdsForCharacter(std::string_view) const override { return {}; }
    [[nodiscard]] std::vector<std::string> GetAllRankNodeIdsForCharacter(std::string_view) const override { return {}; }
    [[nodiscard]] std::vector<std::string> GetAllVisibleNodeIdsForCharacter(std::string_view) const override
    {
        return {};
    }
    [[nodiscard]] std::int32_t GetNumTiersForNode(std::string_view, std::string_view) const override { return 0; }
    // No tier is ever completed: the other callback is dropped, and the failure is reported before
    // the call returns. The check lets a caller pass no failure handler.
    void CompleteTier(const std::string&, const std::string&, std::int32_t, std::function<void()>,
                      TierFailure onFailure) override
    {
        if (onFailure)
            onFailure("no training server");
    }
};

// Rows that record how often they were made and re-targeted.
class RowParts final : public Ruvadi::UI::Screens::ISharedScreenParts
{
public:
    // The factory methods are const, so the records they write have to be mutable.
    mutable int Made = 0;
    mutable std::vector<int> Tiers; // the tier of each row made
    mutable std::vector<std::string> Retargets;
    [[nodiscard]] std::shared_ptr<Ruvadi::UI::Screens::IBadgeableController>
    MakeRectElementBadge(std::string, std::string, bool) const override
    {
        return nullptr;
    }
    [[nodiscard]] Ruvadi::UI::Screens::RewardListRow
    MakeRewardListRow(std::string, const std::string&,
                      std::optional<Protos::Inventory::RuvadiInventoryItemProto>) const override
    {
        return {};
    }
    [[nodiscard]] std::string GetRewardImagePath(std::string_view) const override { return {}; }
    [[nodiscard]] Ruvadi::UI::Screens::AvatarItemRow
    MakeAvatarItemRow(std::string id, const std::string&, Progression::AvatarCollectableUIData data,
                      std::function<void(const Progression::AvatarCollectableUIData&)>) const override
    {
        ++Made;
        Tiers.push_back(data.TierIdx);
        // Carries nothing but its id, which is enough for code that keeps rows and looks them up.
        struct Row final : Ruvadi::UI::Framework::ISubController
        {
            explicit Row(std::string id) : m_id(std::move(id)) {}
            [[nodiscard]] const std::string& Id() const override { return m_id; }
            void Dispose() override {}
            std::string m_id;
        };
        // The second member re-targets the row: for hero Vexa and node n2 it records "Vexa/n2" and
        // leaves out the tier. Made does not change, which is how a test tells a reused row from a
        // new one. The function captures this object, so it must not be called after the RowParts
        // is gone.
        return {std::make_shared<Row>(std::move(id)), [this](const std::string& hero, const std::string& node, int)
                {
                    Retargets.push_back(hero + "/" + node);
                }};
    }
};

// The character stage with the screen's services; the UI manager shows "charinfo" unless the test changes it.
struct InfoStage : CharacterStage
{
    // Declared before Runtime because Runtime's initializer reads it, and members are initialized
    // in the order of their declaration.
    std::shared_ptr<Engine::ManualClock> FrameClock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime Runtime{FrameClock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    // The same order holds for each pair below: the fake first, then its Restore. Members are
    // destroyed in reverse, so a Restore goes while the object it was made for still exists.
    Core::Singleton<Engine::Runtime>::Restore RuntimeSwap = Core::Singleton<Engine::Runtime>::Temp(Runtime);
    Ruvadi::UI::Framework::Testing::ScreenRecordingUI Ui;
    Core::Singleton<Ruvadi::UI::Framework::IUIManager>::Restore UiSwap =
        Core::Singleton<Ruvadi::UI::Framework::IUIManager>::Temp(Ui);
    CountingCameras Cameras;
    Core::Singleton<Map::ICameraManager>::Restore CamerasSwap = Core::Singleton<Map::ICameraManager>::Temp(Cameras);
    Map::Entities::Testing::FakeContent Content;
    Core::Singleton<Boot::Content::IAssetLoader>::Restore ContentSwap =
        Core::Singleton<Boot::Content::IAssetLoader>::Temp(Content);
    NodeTraining Training;
    Core::Singleton<Progression::ITrainingManager>::Restore TrainingSwap =
        Core::Singleton<Progression::ITrainingManager>::Temp(Training);
    RowParts Parts;
    Core::Singleton<Ruvadi::UI::Screens::ISharedScreenParts>::Restore PartsSwap =
        Core::Singleton<Ruvadi::UI::Screens::ISharedScreenParts>::Temp(Parts);
    Boot::Testing::FlagSceneManager Scenes;
    Core::Singleton<Boot::ISceneManager>::Restore ScenesSwap = Core::Singleton<Boot::ISceneManager>::Temp(Scenes);
    State::Testing::ListedQuests QuestGivers; // no quest held: the locked hero's call to action names the map
    Core::Singleton<State::IQuestGiverManager>::Restore QuestGiversSwap =
        Core::Singleton<State::IQuestGiverManager>::Temp(QuestGivers);

    InfoStage()
    {
        ShowScreen("charinfo");
        // Registered under the asset's name before a screen can ask for it. The function creates a
        // bare object of that name in whichever runtime it is given.
        Content.Assets["CharacterInfoCamera"] =
            std::make_shared<Engine::ObjectTemplate>("CharacterInfoCamera",
                                                     [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                     { return runtime.CreateObject("CharacterInfoCamera"); });
    }
    // Sets the current screen directly, without opening or closing anything. Each call makes new
    // screen data, so a pointer taken from an earlier call still describes the earlier screen.
    void ShowScreen(const std::string& id)
    {
        Ui.Current = std::make_shared<Ruvadi::UI::Framework::UIScreenData>(
            id, Ruvadi::UI::Framework::UIScreenData::ContextMap(), true, std::nullopt, false, std::string());
    }
};

} // namespace Ruvadi::Avatar::UI::Testing
