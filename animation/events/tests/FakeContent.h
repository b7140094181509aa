#pragma once
// Content for the events library's tests: named objects whose lists load when the test says, with counts of the
// lists made and held and the addresses of every load. Test-only.

#include "boot/content/CatalogFreeAssetLoader.h"
#include "boot/content/IAssetList.h"
#include "boot/content/IAssetLoader.h"
#include "engine/Object.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Animation::Events::Testing
{

// Content of named objects. Loads complete when the test says (CompleteAll, CompleteFirst) or at once (Immediate);
// Held counts the lists that loaded and were not yet released, Lists the lists made.
class FakeContent final : public Boot::Content::CatalogFreeAssetLoader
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
        FakeContent* m_content;
        std::vector<std::string> m_addresses;
        Engine::AsyncOperationHandle<int> m_load;
        bool m_loading = false;
        bool m_loaded = false;
    };

    [[nodiscard]] std::shared_ptr<Boot::Content::IAssetList> MakeList() override
    {
        ++Lists;
        return std::make_shared<List>(*this);
    }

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
    int Lists = 0;

private:
    std::vector<List*> m_pending;
};

} // namespace Ruvadi::Animation::Events::Testing
