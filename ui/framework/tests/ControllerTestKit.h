/*
 * Stands in for both the UI manager and the element registry with one object, so elements and
 * controllers under test meet in the same tables. An element whose controller is known goes into
 * that controller's list; otherwise it waits in Floating and is tried again at each registration
 * of a controller. Calls that tests want to check are kept in public fields, while calls of no
 * interest do nothing or give a fixed answer. A test that puts the manager in the locator should
 * call Clear before it takes it out again.
 */
#pragma once
// What the controller tests share: a UI manager that records what is asked of it and answers the controller lookup
// from the controllers registered with it, which also lists data elements with those controllers (or floating) as
// the manager's registry does; two element kinds with distinct record interfaces. Test-only.

#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/elements/BaseElement.h"
#include "ui/framework/elements/IElementRegistry.h"
#include "ui/framework/tests/TestController.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Framework::Testing
{

// The two interfaces share the private controller map, so a controller registered through one is
// at once a target for elements added through the other.
class RecordingUIManager final : public IUIManager, public IElementRegistry
{
public:
    // IUIManager
    void Pop(bool isPlayerExperienceQueue) override { Pops.push_back(isPlayerExperienceQueue); }
    void Push(std::shared_ptr<UIScreenData> screenData) override { Current = std::move(screenData); }
    [[nodiscard]] std::shared_ptr<UIScreenData> CurrScreen() const override
    {
        // Counted in a const method, which is why the counter is mutable.
        ++CurrScreenCalls;
        return Current;
    }
    Core::Result<void> RegisterUIControl(IUIControl&, const Protos::Gmt::UIElementProto*) override
    {
        return Core::Result<void>::Ok();
    }
    void UnregisterUIControl(IUIControl&) override {}
    [[nodiscard]] const Framework::ColorConfig* ColorConfig() const override { return Colors; }
    [[nodiscard]] IController* GetController(std::string_view id) const override
    {
        // Recorded before the search, so lookups that find nothing are in the list as well.
        ControllerLookups.emplace_back(id);
        return m_controllers.Find(id);
    }
    void SetCurrentFeature(State::FeatureState) override {}
    [[nodiscard]] State::FeatureState GetCurrentFeature() const override { return State::FeatureState::None; }
    void RegisterController(std::shared_ptr<IController> ctrl) override
    {
        // Copied first, because the next line moves the pointer away while it also needs the id as
        // the key.
        const std::string id = ctrl->Id();
        m_controllers.Controllers.emplace(id, std::move(ctrl));
        // The waiting elements are moved to a local list, so changes that RegisterElement makes to
        // Floating do not disturb the loop. Elements that still find no controller are put back in
        // their old order.
        auto floating = std::move(Floating);
        Floating.clear();
        for (auto& element : floating)
            if (!element->RegisterElement())
                Floating.push_back(std::move(element));
    }
    void RegisterFloatingElement(std::shared_ptr<IElementId> element) override
    {
        // Appends without looking for the same id, so repeats can float side by side.
        Floating.push_back(std::move(element));
    }
    void RemoveFloatingElement(const IElementId& element) override
    {
        // Matches by id and not by object, so every floating element with that id goes.
        std::erase_if(Floating, [&](const auto& floating) { return floating->Id() == element.Id(); });
    }
    void InvokeActionOnUIControlOnDelay(int, std::function<void()>) override {}
    [[nodiscard]] std::vector<std::string> ScreenIds() const override { return {}; }
    [[nodiscard]] std::size_t ControllerCount() const override { return 0; }

    // IElementRegistry: the lists of the registered controllers.
    bool AddToController(std::string_view controllerId, std::shared_ptr<IElementId> element) override
    {
        return m_controllers.AddTo(controllerId, std::move(element));
    }
    bool RemoveFromController(std::string_view controllerId, const IElementId& element) override
    {
        return m_controllers.RemoveFrom(controllerId, element);
    }

    // Registers the controller before returning it, so elements already waiting for this id are in
    // its table when the caller gets it.
    std::shared_ptr<TestController> AddController(std::string id)
    {
        auto controller = std::make_shared<TestController>(std::move(id));
        RegisterController(controller);
        return controller;
    }
    // Lets the listed elements go while this registry is still in the locator.
    void Clear()
    {
        // Both containers are moved into locals, which are destroyed at the closing brace, the
        // floating elements first. A call back into this registry from a dying element then meets
        // members that are already empty.
        auto controllers = std::move(m_controllers.Controllers);
        auto floating = std::move(Floating);
    }

    // The empty-screen record until a push.
    std::shared_ptr<UIScreenData> Current = std::make_shared<UIScreenData>(std::string(), UIScreenData::ContextMap{},
                                                                           true, std::nullopt, false, std::string());
    // One entry per Pop, in call order, holding the flag that was passed.
    std::vector<bool> Pops;
    std::vector<std::shared_ptr<IElementId>> Floating;
    const Framework::ColorConfig* Colors = nullptr; // none: controllers keep their elements' colours
    mutable int CurrScreenCalls = 0;
    mutable std::vector<std::string> ControllerLookups;

private:
    ControllerMap m_controllers;
};

// The same record as the empty screen above, except for its id.
[[nodiscard]] inline std::shared_ptr<UIScreenData> Screen(std::string id)
{
    return std::make_shared<UIScreenData>(std::move(id), UIScreenData::ContextMap{}, true, std::nullopt, false,
                                          std::string());
}

// This and ImageData are separate types so that a lookup by record type can tell a text element
// from an image element with the same id.
struct TextData : IElementData
{
    std::string Text;
};

struct ImageData : IElementData
{
    std::string Sprite;
};

// Adds nothing to BaseElement but a constructor, so tests of it see the base's own behaviour.
template <ElementData T> class PlainElement final : public BaseElement<T>
{
public:
    PlainElement(ElementKey key, std::string id, std::string controllerId)
        : BaseElement<T>(key, std::move(id), std::move(controllerId))
    {
    }
};

using TextElement = PlainElement<TextData>;
using ImageElement = PlainElement<ImageData>;

} // namespace Ruvadi::UI::Framework::Testing
