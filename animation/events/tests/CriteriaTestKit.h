#pragma once
// What the criteria and event-loader tests share: a runtime on a manual clock installed in the locator, content of
// named objects whose lists load when the test says, and two criterion kinds over small integer states. Test-only.

#include "animation/api/AbstractAnimationCriteria.h"
#include "animation/api/AnimationCriteriaState.h"
#include "animation/api/AnimationPrioritySet.h"
#include "boot/content/IAssetList.h"
#include "boot/content/IAssetLoader.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Animation::Events::Testing
{

// A state kind holding one number; satisfied by a state of its kind with the same number.
template <int Tag> class NumberState final : public AnimationCriteriaState
{
public:
    explicit NumberState(int value = 0, bool enabled = false) : Value(value) { StateEnabled = enabled; }
    [[nodiscard]] bool IsStateValid(const AnimationCriteriaState* currentState) const override
    {
        const auto* current = dynamic_cast<const NumberState*>(currentState);
        return current != nullptr && current->Value == Value;
    }
    void SetState(const AnimationCriteriaState* newState) override
    {
        if (const auto* state = dynamic_cast<const NumberState*>(newState))
            Value = state->Value;
    }
    [[nodiscard]] std::unique_ptr<AnimationCriteriaState> Clone() const override
    {
        return std::make_unique<NumberState>(*this);
    }
    [[nodiscard]] std::string ToString() const override
    {
        return std::string("Number") + std::to_string(Tag) + "=" + std::to_string(Value);
    }
    int Value;
};
using MoveState = NumberState<1>;
using StanceState = NumberState<2>;

// A criterion kind that owns its states (authored: enabled unless said otherwise).
template <int Kind> class TestCriteria final : public AbstractAnimationCriteria
{
public:
    explicit TestCriteria(std::string name) : AbstractAnimationCriteria(std::move(name)) {}
    template <typename S> TestCriteria& With(int value, bool enabled = true)
    {
        m_owned.push_back(std::make_unique<S>(value, enabled));
        m_states.push_back(m_owned.back().get());
        return *this;
    }
    [[nodiscard]] const std::vector<const AnimationCriteriaState*>& GetAllCriteriaStates() const override
    {
        return m_states;
    }
    [[nodiscard]] AnimationCriteriaState& State(std::size_t index) { return *m_owned.at(index); }

private:
    std::vector<std::unique_ptr<AnimationCriteriaState>> m_owned;
    std::vector<const AnimationCriteriaState*> m_states;
};
using CritA = TestCriteria<1>;
using CritB = TestCriteria<2>;

// Content of named objects. Loads complete when the test says (CompleteAll) or at once (Immediate); Held counts the
// lists that loaded and were not yet released.
class FakeObjects final : public Boot::Content::IAssetLoader
{
public:
    class List final : public Boot::Content::IAssetList
    {
    public:
        explicit List(FakeObjects& content) : m_content(&content) {}
        ~List() override { Dispose(); }
        void AddAsset(const Boot::Content::AssetReference& asset) override { m_addresses.push_back(asset.AssetGUID); }
        void AddAsset(std::string_view address) override { m_addresses.emplace_back(address); }
        Engine::AsyncOperation Load() override
        {
            Engine::AsyncOperationHandle<int> load;
            m_load = load;
            m_loading = true;
            m_content->Requested.push_back(m_addresses);
            if (m_content->Immediate)
                Finish();
            else
                m_content->m_pending.push_back(this);
            return load;
        }
        void Unload() override { Dispose(); }
        [[nodiscard]] std::int32_t AssetCount() const override { return static_cast<std::int32_t>(m_addresses.size()); }
        [[nodiscard]] Engine::AsyncOperationHandle<std::int64_t> CalcDownloadSize() override { return {}; }
        Engine::AsyncOperation Download() override { return {}; }
        [[nodiscard]] bool IsLoaded() const override { return m_loaded; }
        [[nodiscard]] bool IsLoading() const override { return m_loading; }
        [[nodiscard]] Engine::Object* GetObject(const Boot::Content::AssetReference& asset) override
        {
            return GetObject(std::string_view(asset.AssetGUID));
        }
        [[nodiscard]] Engine::Object* GetObject(std::string_view address) override
        {
            if (!m_loaded || std::find(m_addresses.begin(), m_addresses.end(), address) == m_addresses.end())
                return nullptr;
            const auto found = m_content->Objects.find(std::string(address));
            return found != m_content->Objects.end() ? found->second : nullptr;
        }
        void Dispose() override
        {
            if (m_loaded)
                --m_content->Held;
            m_loaded = m_loading = false;
            std::erase(m_content->m_pending, this);
        }
        void Finish()
        {
            if (!m_loading)
                return;
            m_loading = false;
            m_loaded = true;
            ++m_content->Held;
            static int s_done = 0;
            m_load.Complete(&s_done);
        }

    private:
        FakeObjects* m_content;
        std::vector<std::string> m_addresses;
        Engine::AsyncOperationHandle<int> m_load;
        bool m_loading = false;
        bool m_loaded = false;
    };

    [[nodiscard]] std::shared_ptr<Boot::Content::IAssetList> CreateList() override
    {
        return std::make_shared<List>(*this);
    }
    [[nodiscard]] std::shared_ptr<Boot::Content::IAssetList>
    CreateList(std::shared_ptr<const Boot::Content::IAssetLoaderFilter>) override
    {
        return CreateList();
    }
    [[nodiscard]] std::optional<Core::Guid> TryLookupGuid(std::string_view) const override { return std::nullopt; }
    [[nodiscard]] std::optional<std::string> TryLookupName(const Core::Guid&) const override { return std::nullopt; }
    [[nodiscard]] const LocationMap* TryLookupResourceLocationMap(const Engine::ResourceLocator*) const override
    {
        return nullptr;
    }
    void GetDependencies(std::string_view, const Boot::Content::IAssetLoaderFilter*,
                         std::vector<std::string_view>&) const override
    {
    }
    [[nodiscard]] std::int32_t CatalogIndexOf(std::string_view) const override { return -1; }
    void GetDependencyIndices(std::int32_t, const Boot::Content::IAssetLoaderFilter*,
                              std::vector<std::int32_t>&) const override
    {
    }
    [[nodiscard]] std::string_view CatalogText(std::int32_t) const override { return {}; }
    [[nodiscard]] std::size_t CatalogTextCount() const override { return 0; }

    // Completes the loads started so far, in the order they started.
    void CompleteAll()
    {
        const std::vector<List*> pending = m_pending;
        m_pending.clear();
        for (List* list : pending)
            list->Finish();
    }
    // Completes the oldest load still pending.
    void CompleteFirst()
    {
        if (m_pending.empty())
            return;
        List* first = m_pending.front();
        m_pending.erase(m_pending.begin());
        first->Finish();
    }
    [[nodiscard]] std::size_t Pending() const { return m_pending.size(); }

    std::map<std::string, Engine::Object*> Objects;
    std::vector<std::vector<std::string>> Requested; // the addresses of every list loaded, in load order
    bool Immediate = true;
    int Held = 0;

private:
    std::vector<List*> m_pending;
};

class CriteriaTest : public testing::Test
{
protected:
    CriteriaTest()
        : m_runtime(std::make_shared<Engine::Runtime>(m_clock, NoFirstScene(), Engine::DeviceInfo{})),
          m_runtimeSwap(Core::Singleton<Engine::Runtime>::Temp(m_runtime)),
          m_contentSwap(Core::Singleton<Boot::Content::IAssetLoader>::Temp(Content))
    {
    }

    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        return app;
    }

    Engine::Runtime& Runtime() { return *m_runtime; }
    void Frame(double seconds = 0.1)
    {
        m_clock->Advance(seconds);
        m_runtime->Tick();
    }
    void Seed(std::uint64_t seed) { m_runtime->Extension<Engine::RandomSource>().Seed(seed); }

    // An animation set whose one clip plays on the given rigs.
    static std::shared_ptr<AnimationSet> Set(std::string name,
                                             std::vector<AnimationRigType> rigs = {AnimationRigType::Medium})
    {
        auto set = std::make_shared<AnimationSet>();
        set->Name = name;
        set->Entries.push_back(
            {std::string("clip_") + name, rigs.empty() ? AnimationRigType::Medium : rigs.front(), rigs});
        return set;
    }
    static std::shared_ptr<AnimationPrioritySetEntry> Prio(std::shared_ptr<const AnimationSet> set, float priority,
                                                           AnimationSetOperation op = AnimationSetOperation::Add)
    {
        auto entry = std::make_shared<AnimationPrioritySetEntry>();
        entry->Operation = op;
        entry->AnimationSet = std::move(set);
        entry->Priority = priority;
        return entry;
    }

    FakeObjects Content;
    Core::Testing::LogCapture Log;

private:
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<Engine::Runtime> m_runtime;
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap;
    Core::Singleton<Boot::Content::IAssetLoader>::Restore m_contentSwap;
};

} // namespace Ruvadi::Animation::Events::Testing
