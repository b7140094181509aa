#pragma once
// What the prop tests share: a runtime on a manual clock, content whose loads the test completes, a model with
// named attach point children, and the holder's log lines at every level. Test-only.

#include "avatar/api/ChildTransformAttachPoints.h"
#include "boot/content/IAssetList.h"
#include "boot/content/IAssetLoader.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Animation::Events::Testing
{

// Content of named template objects. Loads complete when the test says (CompleteAll) or at once (Immediate);
// Held counts the lists that loaded and were not yet released.
class FakeContent final : public Boot::Content::IAssetLoader
{
public:
    class List final : public Boot::Content::IAssetList
    {
    public:
        explicit List(FakeContent& content) : m_content(&content) {}
        ~List() override { Dispose(); }
        void AddAsset(const Boot::Content::AssetReference& asset) override { m_addresses.push_back(asset.AssetGUID); }
        void AddAsset(std::string_view address) override { m_addresses.emplace_back(address); }
        Engine::AsyncOperation Load() override
        {
            Engine::AsyncOperationHandle<int> load;
            m_load = load;
            m_loading = true;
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
            const auto found = m_content->Templates.find(std::string(address));
            return found != m_content->Templates.end() ? found->second : nullptr;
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
        FakeContent* m_content;
        std::vector<std::string> m_addresses;
        Engine::AsyncOperationHandle<int> m_load;
        bool m_loading = false;
        bool m_loaded = false;
    };

    [[nodiscard]] std::shared_ptr<Boot::Content::IAssetList> CreateList() override
    {
        ++Lists;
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
    [[nodiscard]] std::size_t Pending() const { return m_pending.size(); }

    std::map<std::string, Engine::GameObject*> Templates;
    bool Immediate = true;
    int Held = 0;
    int Lists = 0;

private:
    std::vector<List*> m_pending;
};

class PropTest : public testing::Test
{
protected:
    PropTest()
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
    // A template object under an inactive parent, loadable by its name.
    Engine::GameObject& Template(const std::string& name)
    {
        auto& object = m_runtime->CreateObject(name);
        Content.Templates[name] = &object;
        return object;
    }
    // A model with the given attach point children below a body node, and the named-child provider on its root.
    Engine::GameObject& Model(const std::string& name, std::initializer_list<Avatar::AttachPoint> points)
    {
        auto& root = m_runtime->CreateObject(name);
        auto& body = m_runtime->CreateObject("Body");
        body.GetTransform().SetParent(&root.GetTransform());
        body.GetTransform().LocalPosition = {0.0f, 1.0f, 0.0f};
        float x = 0.5f;
        for (Avatar::AttachPoint point : points)
        {
            auto& node = m_runtime->CreateObject(std::string(Avatar::AttachPointName(point)));
            node.GetTransform().SetParent(&body.GetTransform());
            node.GetTransform().LocalPosition = {x, 0.0f, 0.0f};
            x += 0.5f;
        }
        root.AddComponent<Avatar::ChildTransformAttachPoints>();
        return root;
    }
    void Frame(double seconds = 0.1)
    {
        m_clock->Advance(seconds);
        m_runtime->Tick();
    }

    FakeContent Content;
    Core::Testing::LogCapture Log;

private:
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<Engine::Runtime> m_runtime;
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap;
    Core::Singleton<Boot::Content::IAssetLoader>::Restore m_contentSwap;
};

} // namespace Ruvadi::Animation::Events::Testing
