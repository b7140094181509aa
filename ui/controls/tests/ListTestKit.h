#pragma once
// What the tests of the list controls share: a canvas holding the control's view with its content, the list element
// the control shows, row templates whose rows carry a row control (and whatever a test adds), records of a chosen
// length, and a row control that notes what is asked of it in a journal and copies itself into pooled rows.
// Test-only.

#include "core/LogGroup.h"
#include "core/Result.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ObjectRef.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/api/IUIControl.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/tests/ControlTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Controls::Testing
{

// The lists' groups show their warnings (the scrolling list's also its information) in these tests; the first
// creation of a group fixes its level, and these run before any test, whichever list's test runs first.
inline const Core::LogGroup& s_listLog = Core::LogGroup::Create("ui.list_ui_control", Core::LogLevel::Info);
inline const Core::LogGroup& s_gridLog = Core::LogGroup::Create("ui.grid_list_ui_control", Core::LogLevel::Warning);
inline const Core::LogGroup& s_layoutLog = Core::LogGroup::Create("ui.layout_ui_control", Core::LogLevel::Warning);

using Framework::ListElementData;
using WrittenList = Framework::Testing::WrittenElement<ListElementData>;

// The control in every test row: counts its registrations and clean-ups and tells the flag it was registered with.
class RowControl final : public Framework::AbstractUIControl<Framework::Testing::TextData>
{
public:
    using UIControlBase::RegisteredFromList;
    int Registrations = 0;
    int Cleanups = 0;

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override
    {
        static const Core::LogGroup& s_log = Core::LogGroup::Create("test.row_control", Core::LogLevel::Error);
        return s_log;
    }
    void Init() override { ++Registrations; }
    void OnNewElement() override {}
    void OnElementData() override {}
    void OnCleanup() override { ++Cleanups; }
};

inline ListElementData ListRecord(int count, bool edited = true)
{
    return ListElementData("list_heroes", count, edited);
}

// The rows' controls, in the order of the rows given.
inline std::vector<RowControl*> Probes(const std::vector<Engine::ObjectRef>& rows)
{
    std::vector<RowControl*> probes;
    for (const auto& row : rows)
    {
        if (Engine::GameObject* live = row.Get())
            probes.push_back(live->GetComponentInChildren<RowControl>(Engine::IncludeInactive::Yes));
    }
    return probes;
}

class ListScene
{
public:
    using RowExtra = std::function<void(Engine::GameObject&)>;

    // A template of rows named `name`, each with a rect, a row control "txt_name" and what `extra` adds.
    std::shared_ptr<const Engine::ObjectTemplate> RowTemplate(const std::string& name, RowExtra extra = {})
    {
        return std::make_shared<Engine::ObjectTemplate>(name,
                                                        [name, extra](Engine::Runtime& runtime) -> Engine::GameObject&
                                                        {
                                                            auto& row = runtime.CreateObject(name);
                                                            row.AddComponent<Engine::RectTransform>();
                                                            row.AddComponent<RowControl>().SetId("txt_name");
                                                            if (extra)
                                                                extra(row);
                                                            return row;
                                                        });
    }

    // The control C on a view under a canvas, its content set; the element "Roster_Controller.list_heroes" holds
    // `record` before the control registers (when asked to).
    template <typename C> C& View(Engine::Vector2 contentSize = {1000, 800})
    {
        auto& canvas = Scene.Object("canvas");
        canvas.AddComponent<Engine::Canvas>();
        auto& view = Scene.Object("view", &canvas);
        (void)view.AddComponent<Engine::RectTransform>().SetSizeDelta({1000, 800});
        auto& control = view.AddComponent<C>();
        auto& content = Scene.Object("content", &view);
        Content = &content.AddComponent<Engine::RectTransform>();
        (void)Content->SetSizeDelta(contentSize);
        control.SetContent(Content);
        control.SetId("Roster_Controller.list_heroes");
        return control;
    }
    template <typename C> C& Registered(C& control, const ListElementData& record)
    {
        Element->Write(record);
        EXPECT_TRUE(control.Register(false));
        EXPECT_TRUE(control.IsRegistered());
        return control;
    }

    // The number of live children of an object.
    static int LiveChildren(const Engine::GameObject& object)
    {
        int count = 0;
        for (const auto* child : object.GetTransform().Children())
            count += child->Owner().IsDestroyed() ? 0 : 1;
        return count;
    }

    Framework::Testing::ControlScene Scene;
    std::shared_ptr<WrittenList> Element = Scene.Make<WrittenList>("Roster_Controller", "list_heroes");
    Engine::RectTransform* Content = nullptr;
};

// Notes "register ID[ from list]" and "dispose ID"; a copy writes to the same journal.
class JournalControl final : public Engine::Component, public Framework::IUIControl
{
public:
    std::vector<std::string>* Journal = nullptr;
    bool Refuse = false;

    void Dispose() override { Journal->push_back("dispose " + m_id); }
    [[nodiscard]] std::string OriginalId() override { return m_original; }
    [[nodiscard]] std::string Id() const override { return m_id; }
    void SetId(std::string id) override
    {
        if (m_original.empty())
            m_original = id;
        m_id = std::move(id);
    }
    [[nodiscard]] Framework::UIControlType UIType() const override { return Framework::UIControlType::Default; }
    Core::Result<void> Register(bool registerFromList) override
    {
        Journal->push_back("register " + m_id + (registerFromList ? " from list" : ""));
        ++Registrations;
        if (Refuse)
            return Core::Result<void>::Fail(Core::ErrorCode::InvalidInput, "refused");
        return Core::Result<void>::Ok();
    }
    void Unregister() override {}
    [[nodiscard]] bool IsRegistered() const override { return false; }
    void OverrideSetEnabled(bool, bool, bool, const std::string&) override {}
    void OverrideSetActive(bool, bool) override {}

    int Registrations = 0;

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override
    {
        auto copy = std::make_shared<JournalControl>();
        copy->Journal = Journal;
        copy->m_id = m_original; // a row template's control carries its plain id
        copy->m_original = m_original;
        return copy;
    }

private:
    std::string m_id;
    std::string m_original;
};

} // namespace Ruvadi::UI::Controls::Testing
