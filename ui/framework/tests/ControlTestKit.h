#pragma once
// What the view control tests share: a UI manager that lists the controllers' elements, keeps the kill-switch
// entries of the controls registered with a record (refusing a second one, as the real one does) and holds the
// delayed actions until the test runs them; an element whose record the test writes; a scene with a frame loop and
// a template set; and a small control on the control base that notes every hook it is called with. Test-only.

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/GroupLog.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/rules/GmtStore.h"
#include "ui/framework/api/EvtCurrentCharacter.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/controls/AbstractUIControl.h"
#include "ui/framework/elements/BaseElement.h"
#include "ui/framework/elements/IElementRegistry.h"
#include "ui/framework/tests/ControllerTestKit.h"
#include "ui/framework/tests/ReadableFrameLoop.h"
#include "ui/framework/tests/TestController.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Framework::Testing
{

class ControlUIManager final : public IUIManager, public IElementRegistry
{
public:
    struct Delayed
    {
        int FrameDelay = 0;
        std::function<void()> Action;
    };

    void Pop(bool) override {}
    void Push(std::shared_ptr<UIScreenData> screenData) override { m_current = std::move(screenData); }
    [[nodiscard]] std::shared_ptr<UIScreenData> CurrScreen() const override { return m_current; }
    Core::Result<void> RegisterUIControl(IUIControl& uiControl,
                                         const Protos::Gmt::UIElementProto* uiElementProto) override
    {
        Registrations.push_back(uiControl.Id());
        if (uiElementProto == nullptr)
            return Core::Result<void>::Ok();
        if (HasKillswitch(uiControl))
            return Core::Result<void>::Fail(Core::ErrorCode::InvalidInput, "already has a kill switch");
        m_killswitches.emplace_back(&uiControl, uiElementProto->Id);
        return Core::Result<void>::Ok();
    }
    void UnregisterUIControl(IUIControl& uiControl) override
    {
        std::erase_if(m_killswitches, [&](const auto& entry) { return entry.first == &uiControl; });
    }
    [[nodiscard]] bool HasKillswitch(const IUIControl& uiControl) const
    {
        return std::any_of(m_killswitches.begin(), m_killswitches.end(),
                           [&](const auto& entry) { return entry.first == &uiControl; });
    }
    [[nodiscard]] const Framework::ColorConfig* ColorConfig() const override { return Colors; }
    [[nodiscard]] IController* GetController(std::string_view id) const override { return m_controllers.Find(id); }
    void SetCurrentFeature(State::FeatureState) override {}
    [[nodiscard]] State::FeatureState GetCurrentFeature() const override { return State::FeatureState::None; }
    void RegisterController(std::shared_ptr<IController> ctrl) override
    {
        const std::string id = ctrl->Id();
        m_controllers.Controllers.emplace(id, std::move(ctrl));
    }
    void RegisterFloatingElement(std::shared_ptr<IElementId>) override {}
    void RemoveFloatingElement(const IElementId&) override {}
    void InvokeActionOnUIControlOnDelay(int frameDelay, std::function<void()> callback) override
    {
        Queued.push_back({frameDelay, std::move(callback)});
    }
    [[nodiscard]] std::vector<std::string> ScreenIds() const override { return {}; }
    [[nodiscard]] std::size_t ControllerCount() const override { return 0; }

    bool AddToController(std::string_view controllerId, std::shared_ptr<IElementId> element) override
    {
        return m_controllers.AddTo(controllerId, std::move(element));
    }
    bool RemoveFromController(std::string_view controllerId, const IElementId& element) override
    {
        return m_controllers.RemoveFrom(controllerId, element);
    }

    void AddController(std::string id) { RegisterController(std::make_shared<TestController>(std::move(id))); }
    // Runs the queued actions as the manager's delayed pass would once their frames have passed.
    void RunQueued()
    {
        auto queued = std::move(Queued);
        Queued.clear();
        for (auto& delayed : queued)
            delayed.Action();
    }
    // Lets the listed elements go while this registry is still in the locator.
    void Clear() { auto controllers = std::move(m_controllers.Controllers); }

    std::vector<std::string> Registrations; // the control's id at each RegisterUIControl
    std::vector<Delayed> Queued;
    const Framework::ColorConfig* Colors = nullptr; // none: the screens keep their elements' colours

private:
    std::shared_ptr<UIScreenData> m_current = Screen("");
    ControllerMap m_controllers;
    std::vector<std::pair<const IUIControl*, std::string>> m_killswitches;
};

// An element whose record the test writes; each write is announced at once.
template <ElementData T> class WrittenElement final : public BaseElement<T>
{
public:
    WrittenElement(ElementKey key, std::string id, std::string controllerId)
        : BaseElement<T>(key, std::move(id), std::move(controllerId))
    {
    }
    void Write(T data)
    {
        this->_data = std::move(data);
        this->TriggerUpdateImmediate();
    }
};

using WrittenText = WrittenElement<TextData>;

using Core::Testing::GroupLog;

// A control that notes its hooks: "Init", "new ID" or "new none", "data TEXT", "cleanup".
class ProbeControl final : public AbstractUIControl<TextData>
{
public:
    static constexpr const char* kLogGroup = "test.probe_control";

    std::vector<std::string> Calls;

    [[nodiscard]] bool EnabledOverridden() const { return _shouldOverrideEnabled; }
    [[nodiscard]] bool EnableValue() const { return _overrideEnableValue; }
    [[nodiscard]] bool ActiveOverridden() const { return _shouldOverrideSetActive; }
    [[nodiscard]] bool ActiveValue() const { return _overrideActiveValue; }
    [[nodiscard]] Engine::Camera* Camera() const { return WorldCamera(); }

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override
    {
        static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Info);
        return s_log;
    }
    void Init() override { Calls.emplace_back("Init"); }
    void OnNewElement() override { Calls.push_back(Element() != nullptr ? "new " + Id() : std::string("new none")); }
    void OnElementData() override { Calls.push_back("data " + Element()->GetData().Text); }
    void OnCleanup() override { Calls.emplace_back("cleanup"); }
};

// A scene with the UI manager, the frame loop and a template set in the locator; no current character is set.
class ControlScene
{
public:
    ControlScene() { Core::StaticCh<EvtCurrentCharacter>::Clear(); }
    ~ControlScene()
    {
        Core::StaticCh<EvtCurrentCharacter>::Clear();
        m_manager->Clear();
    }
    ControlScene(const ControlScene&) = delete;
    ControlScene& operator=(const ControlScene&) = delete;

    template <typename E, typename... Args>
    std::shared_ptr<E> Make(const std::string& controllerId, std::string id, Args&&... args)
    {
        if (m_manager->GetController(controllerId) == nullptr)
            m_manager->AddController(controllerId);
        return MakeElement<E>(std::move(id), controllerId, std::forward<Args>(args)...);
    }
    Engine::GameObject& Object(std::string name, Engine::GameObject* parent = nullptr)
    {
        auto& object = m_runtime.CreateObject(std::move(name));
        if (parent != nullptr)
            object.GetTransform().SetParent(&parent->GetTransform());
        return object;
    }
    // A UI element template for each control id.
    void Records(const std::vector<std::string>& controlIds)
    {
        std::vector<Protos::Gmt::RuvadiGMTProto> envelopes;
        for (const auto& id : controlIds)
        {
            Protos::Gmt::RuvadiGMTProto envelope;
            envelope.TemplateId = "UIE_" + id;
            envelope.MutableUiElement().Id = id;
            envelopes.push_back(std::move(envelope));
        }
        m_templates->SetTemplates(std::move(envelopes));
    }
    void Pass() { m_loop->Frame(); }

    [[nodiscard]] Engine::Runtime& Runtime() { return m_runtime; }
    // The runtime's clock: a test advances it before a runtime frame to give that frame its time.
    [[nodiscard]] Engine::ManualClock& Clock() { return *m_clock; }
    [[nodiscard]] ControlUIManager& Manager() { return *m_manager; }

private:
    std::shared_ptr<ReadableFrameLoop> m_loop = std::make_shared<ReadableFrameLoop>();
    Core::Singleton<Core::IUpdateManager>::Restore m_loopSwap = Core::Singleton<Core::IUpdateManager>::Temp(m_loop);
    std::shared_ptr<ControlUIManager> m_manager = std::make_shared<ControlUIManager>();
    Core::Singleton<IUIManager>::Restore m_managerSwap = Core::Singleton<IUIManager>::Temp(m_manager);
    Core::Singleton<IElementRegistry>::Restore m_registrySwap = Core::Singleton<IElementRegistry>::Temp(m_manager);
    std::shared_ptr<State::Rules::GmtStore> m_templates = std::make_shared<State::Rules::GmtStore>();
    Core::Singleton<State::IGmtManager>::Restore m_templatesSwap =
        Core::Singleton<State::IGmtManager>::Temp(m_templates);
    // Last, so that the controls go while the services they leave are still installed.
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
};

} // namespace Ruvadi::UI::Framework::Testing
