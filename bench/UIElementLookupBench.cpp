// Element lookups by full id as view controls make them: ElementLookupPaired times 1,000,000 lookups of three-part
// ids (controller, sub-controller, element name) through the UI manager's controllers, typed as the element's
// interface, in turns with std::unordered_map::find of the same ids, in the same order, in one flat table (goal:
// within 3 times, and no allocation).

#include "bench/AllocationCounter.h"
#include "bench/TakingTurns.h"
#include "bench/XorShift.h"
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
    [[nodiscard]] std::vector<std::string> ScreenIds() const override { return {}; }
    [[nodiscard]] std::size_t ControllerCount() const override { return 0; }

private:
    std::shared_ptr<UI::Framework::UIScreenData> m_screen = std::make_shared<UI::Framework::UIScreenData>(
        "map", UI::Framework::UIScreenData::ContextMap{}, true, std::nullopt, false, "");
    std::unordered_map<std::string, std::shared_ptr<UI::Framework::IController>, Core::StringHash, std::equal_to<>>
        m_controllers;
};

// Ten controllers of a hundred list rows each, every row with one icon: 1,000 three-part ids, the same ids in one
// flat table, and the order of the lookups.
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
        Bench::XorShift random(0x1D5u);
        order.reserve(kLookups);
        for (int i = 0; i < kLookups; ++i)
            order.push_back(static_cast<std::uint32_t>(random.Below(ids.size())));
    }

    Manager manager;
    std::unordered_map<std::string, std::shared_ptr<IElementId>> flat;
    std::vector<std::string> ids;
    std::vector<std::uint32_t> order;
};

// The sprites of the icons found, so that neither side's work can be left out.
std::int64_t ManagerLookups(const Screens& screens)
{
    std::int64_t sum = 0;
    for (const std::uint32_t at : screens.order)
    {
        const std::shared_ptr<IIcon> icon =
            UI::Framework::UIManagerExtensions::GetElement<IIcon>(&screens.manager, screens.ids[at]);
        sum += icon != nullptr ? icon->Sprite() + 1 : 0;
    }
    return sum;
}

std::int64_t MapLookups(const Screens& screens)
{
    std::int64_t sum = 0;
    for (const std::uint32_t at : screens.order)
    {
        const auto entry = screens.flat.find(screens.ids[at]);
        sum += entry != screens.flat.end() ? static_cast<const Icon&>(*entry->second).Sprite() + 1 : 0;
    }
    return sum;
}

// ours_ns and plain_ns are per lookup; ratio is the lookups' time over the map's.
void ElementLookupPaired(benchmark::State& state)
{
    const Screens screens;
    const std::int64_t before = Bench::AllocationCount();
    const std::int64_t ours = ManagerLookups(screens);
    const std::int64_t allocations = Bench::AllocationCount() - before;
    if (ours != MapLookups(screens))
    {
        state.SkipWithError("the lookups and the map found different elements");
        return;
    }
    Bench::TakeTurns(
        state, "ours_ns", [&] { benchmark::DoNotOptimize(ManagerLookups(screens)); }, "plain_ns",
        [&] { benchmark::DoNotOptimize(MapLookups(screens)); }, {.Chunk = 1, .UnitsPerSecond = 1e9 / kLookups});
    state.counters["allocs/lookup"] = static_cast<double>(allocations) / kLookups;
    state.counters["goal_ratio"] = 3;
    state.SetItemsProcessed(state.iterations() * 2 * kLookups);
}
BENCHMARK(ElementLookupPaired)->Unit(benchmark::kMillisecond);

} // namespace
