#pragma once
// A UI manager for the app's tests: it records each push (the screen id and whether it stays in the history) and
// each pop, keeps a stack of screen ids as a simple manager would (a record out of the history leaves at the next
// push or pop, with its own close event) and sends the screen events itself, at once: the closed screens, then the
// opened one.

#include "core/Result.h"
#include "core/StaticCh.h"
#include "ui/framework/api/EvtScreenClosed.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App::Testing
{

class FakeUIManager final : public UI::Framework::IUIManager
{
public:
    struct Call
    {
        std::string Operation; // "push" or "pop"
        std::string ScreenId;  // the pushed record's; empty for a pop
        bool AddToHistory = false;
        bool operator==(const Call&) const = default;
    };

    void Push(std::shared_ptr<UI::Framework::UIScreenData> screenData) override
    {
        Calls.push_back({"push", screenData->ScreenId(), screenData->AddToHistory()});
        if (!m_stack.empty())
        {
            Closed(m_stack.back()->ScreenId());
            if (!m_stack.back()->AddToHistory())
                m_stack.pop_back();
        }
        m_stack.push_back(std::move(screenData));
        Opened(m_stack.back()->ScreenId());
    }
    void Pop(bool /*isPlayerExperienceQueue*/) override
    {
        Calls.push_back({"pop", "", false});
        if (!m_stack.empty() && !m_stack.back()->AddToHistory())
        {
            Closed(m_stack.back()->ScreenId());
            m_stack.pop_back();
        }
        if (m_stack.empty())
            return;
        Closed(m_stack.back()->ScreenId());
        m_stack.pop_back();
        if (!m_stack.empty())
            Opened(m_stack.back()->ScreenId());
    }
    [[nodiscard]] std::shared_ptr<UI::Framework::UIScreenData> CurrScreen() const override
    {
        return m_stack.empty() ? nullptr : m_stack.back();
    }

    // The screen ids of the stack, bottom first: what the app's screens road is given.
    [[nodiscard]] std::vector<std::string> ScreenIds() const override
    {
        std::vector<std::string> ids;
        for (const auto& record : m_stack)
            ids.push_back(record->ScreenId());
        return ids;
    }

    Core::Result<void> RegisterUIControl(UI::Framework::IUIControl&, const Protos::Gmt::UIElementProto*) override
    {
        return Core::Result<void>::Ok();
    }
    void UnregisterUIControl(UI::Framework::IUIControl&) override {}
    [[nodiscard]] const UI::Framework::ColorConfig* ColorConfig() const override { return nullptr; }
    [[nodiscard]] UI::Framework::IController* GetController(std::string_view) const override { return nullptr; }
    void SetCurrentFeature(State::FeatureState) override {}
    [[nodiscard]] State::FeatureState GetCurrentFeature() const override { return State::FeatureState::None; }
    void RegisterController(std::shared_ptr<UI::Framework::IController>) override {}
    void RegisterFloatingElement(std::shared_ptr<UI::Framework::IElementId>) override {}
    void RemoveFloatingElement(const UI::Framework::IElementId&) override {}
    void InvokeActionOnUIControlOnDelay(int, std::function<void()> callback) override { callback(); }
    [[nodiscard]] std::size_t ControllerCount() const override { return 0; }

    std::vector<Call> Calls;

private:
    static void Opened(const std::string& id) { Core::StaticCh<UI::Framework::EvtScreenOpened>::Send({id}); }
    static void Closed(const std::string& id) { Core::StaticCh<UI::Framework::EvtScreenClosed>::Send({id}); }

    std::vector<std::shared_ptr<UI::Framework::UIScreenData>> m_stack;
};

} // namespace Ruvadi::App::Testing
