#pragma once
// The UI manager: the screen stack that every screen is pushed onto and popped from, the registry of the screens'
// controllers and of the floating data elements, the kill switches of the view controls, the feature now shown, the
// colour table, and callbacks delayed by a number of frames. Installed in the locator by the UI manager's boot row;
// main thread only.
//
//     auto store = std::make_shared<UIScreenData>("store", UIScreenData::ContextMap{}, true, std::nullopt, false, "");
//     ui.Push(store);
//     ui.Pop(/*isPlayerExperienceQueue*/ false);

#include "core/Result.h"
#include "state/api/FeatureState.h"
#include "ui/framework/api/ColorConfig.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Protos::Gmt
{
class UIElementProto;
}

namespace Ruvadi::UI::Framework
{

class IController;
class IElementId;
class IUIControl;
class UIScreenData;

class IUIManager
{
public:
    IUIManager() = default;
    IUIManager(const IUIManager&) = delete;
    IUIManager& operator=(const IUIManager&) = delete;
    virtual ~IUIManager() = default;

    // Goes back one screen; on an empty stack opens the default home screen.
    virtual void Pop(bool isPlayerExperienceQueue) = 0;
    // Opens a screen. The record is shared, never copied: pushing it again pushes the same record.
    virtual void Push(std::shared_ptr<UIScreenData> screenData) = 0;
    // The top record; while the stack is empty, the empty-screen record (screen id the empty text).
    [[nodiscard]] virtual std::shared_ptr<UIScreenData> CurrScreen() const = 0;
    // Records the control's kill switch (uiElementProto may be null) and applies it. A control that already has an
    // entry is refused with an error.
    virtual Core::Result<void> RegisterUIControl(IUIControl& uiControl,
                                                 const Protos::Gmt::UIElementProto* uiElementProto) = 0;
    virtual void UnregisterUIControl(IUIControl& uiControl) = 0;
    // Null until the first start-up has completed.
    [[nodiscard]] virtual const Framework::ColorConfig* ColorConfig() const = 0;
    // Null when no controller has that id.
    [[nodiscard]] virtual IController* GetController(std::string_view id) const = 0;
    // None lifts the override.
    virtual void SetCurrentFeature(State::FeatureState currentFeature) = 0;
    [[nodiscard]] virtual State::FeatureState GetCurrentFeature() const = 0;
    // A second controller with an id already registered is refused (logged).
    virtual void RegisterController(std::shared_ptr<IController> ctrl) = 0;
    virtual void RegisterFloatingElement(std::shared_ptr<IElementId> element) = 0;
    virtual void RemoveFloatingElement(const IElementId& element) = 0;
    // Runs the callback, with every other queued one, once more than frameDelay frames have passed since the newest
    // request.
    virtual void InvokeActionOnUIControlOnDelay(int frameDelay, std::function<void()> callback) = 0;
    // The screen ids of the history, bottom first.
    [[nodiscard]] virtual std::vector<std::string> ScreenIds() const = 0;
    // The controllers registered now.
    [[nodiscard]] virtual std::size_t ControllerCount() const = 0;
};

} // namespace Ruvadi::UI::Framework
