// Element lookups by full id as view controls make them: 1,000,000 lookups of three-part ids (controller,
// sub-controller, element name) through the UI manager's controllers, typed as the element's interface, against
// std::unordered_map::find of the same ids in one flat table. Neither allocates.

#include "bench/AllocationCounter.h"
#include "core/Result.h"
#include "core/StringHash.h"
#include "ui/framework/api/IElementId.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/controllers/UIManagerExtensions.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{

using namespace Ruvadi;
using UI::Framework::IElementId;

constexpr int kControllers = 10;
constexpr int kRowsPerController = 100;
constexpr int kLookups = 1'000'000;

// The interface a control asks for; the element is listed as an IElementId and cast across to it.
class IIcon
{
public:
    virtual ~IIcon() = default;
    [[nodiscard]] virtual int Sprite() const = 0;
};

class Icon final : public IElementId, public IIcon
{
public:
    Icon(std::string id, int sprite) : m_id(std::move(id)), m_sprite(sprite) {}
    [[nodiscard]] const std::string& Id() const override { return m_id; }
    bool RegisterElement() override { return true; }
    void UnregisterElement() override {}
    [[nodiscard]] int Sprite() const override { return m_sprite; }

private:
    std::string m_id;
    int m_sprite = 0;
};

class Controller final : public UI::Framework::BaseController
{
public:
    explicit Controller(std::string id) : BaseController(std::move(id)) {}
};

// The controller lookup and the current record of a UI manager; nothing else is asked of it.
class Manager final : public UI::Framework::IUIManager
{
public:
    void Pop(bool) override {}
    void Push(std::shared_ptr<UI::Framework::UIScreenData>) override {}
    [[nodiscard]] std::shared_ptr<UI::Framework::UIScreenData> CurrScreen() const override { return m_screen; }
    Core::Result<void> RegisterUIControl(UI::Framework::IUIControl&, const Protos::Gmt::UIElementProto*) override
    {
        return Core::Result<void>::Ok();
    }
    void UnregisterUIControl(UI::Framework::IUIControl&) override {}
    [[nodiscard]] const UI::Framework::ColorConfig* ColorConfig() const override { return nullptr; }
    [[nodiscard]] UI::Framework::IController* GetController(std::string_view id) const override
    {
        const auto found = m_controllers.find(id);
        return found == m_controllers.end() ? nullptr : found->second.get();
    }
    void SetCurrentFeature(State::FeatureState) override {}
    [[nodiscard]] State::FeatureState GetCurrentFeature() const override { return State::FeatureState::None; }
    void RegisterController(std::shared_ptr<UI::Framework::IController> ctrl) override
    {
        std::string id = ctrl->Id();
        m_controllers.emplace(std::move(id), std::move(ctrl));
    }
    void RegisterFloatingElement(std::shared_ptr<IElementId>) override {}
    void RemoveFloatingElement(const IElementId&) override {}
    void InvokeActionOnUIControlOnDelay(int, std::function<void()>) override {}

private:
    std::shared_ptr<UI::Framework::UIScreenData> m_screen = std::make_shared<UI::Framework::UIScreenData>(
        "map", UI::Framework::UIScreenData::ContextMap{}, true, std::nullopt, false, "");
    std::unordered_map<std::string, std::shared_ptr<UI::Framework::IController>, Core::StringHash, std::equal_to<>>
        m_controllers;
};

// Ten controllers of a hundred list rows each, every row with one icon: 1,000 three-part ids, and the same ids in
// one flat table.
struct Screens
{
    Screens()
    {
        for (int c = 0; c < kControllers; ++c)
        {
            const std::string controllerId = "Feature" + std::to_string(c) + "_Controller";
            auto controller = std::make_shared<Controller>(controllerId);
            for (int r = 0; r < kRowsPerController; ++r)
            {
                auto icon = std::make_shared<Icon>("list_rewards.row" + std::to_string(r) + ".icon", r);
                std::string fullId = controllerId + "." + icon->Id();
                flat.emplace(fullId, icon);
                ids.push_back(std::move(fullId));
                controller->AddElement(std::move(icon));
            }
            manager.RegisterController(std::move(controller));
        }
    }

    Manager manager;
    std::unordered_map<std::string, std::shared_ptr<IElementId>> flat;
    std::vector<std::string> ids;
};

void GetElementThreePartIds(benchmark::State& state)
{
    const Screens screens;
    std::int64_t allocations = 0;
    std::int64_t found = 0;
    for (auto _ : state)
    {
        const std::int64_t before = Bench::AllocationCount();
        for (int i = 0; i < kLookups; ++i)
        {
            const std::string& id = screens.ids[static_cast<std::size_t>(i) % screens.ids.size()];
            std::shared_ptr<IIcon> icon = UI::Framework::UIManagerExtensions::GetElement<IIcon>(&screens.manager, id);
            found += icon != nullptr ? 1 : 0;
            benchmark::DoNotOptimize(icon);
        }
        allocations += Bench::AllocationCount() - before;
    }
    if (found != static_cast<std::int64_t>(state.iterations()) * kLookups)
        state.SkipWithError("a lookup found nothing");
    state.counters["allocs/lookup"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kLookups);
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(GetElementThreePartIds)->Unit(benchmark::kMillisecond);

void UnorderedMapFindOfTheIds(benchmark::State& state)
{
    const Screens screens;
    std::int64_t allocations = 0;
    std::int64_t found = 0;
    for (auto _ : state)
    {
        const std::int64_t before = Bench::AllocationCount();
        for (int i = 0; i < kLookups; ++i)
        {
            const auto entry = screens.flat.find(screens.ids[static_cast<std::size_t>(i) % screens.ids.size()]);
            found += entry != screens.flat.end() ? 1 : 0;
            benchmark::DoNotOptimize(entry);
        }
        allocations += Bench::AllocationCount() - before;
    }
    if (found != static_cast<std::int64_t>(state.iterations()) * kLookups)
        state.SkipWithError("a find found nothing");
    state.counters["allocs/lookup"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kLookups);
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(UnorderedMapFindOfTheIds)->Unit(benchmark::kMillisecond);

} // namespace
