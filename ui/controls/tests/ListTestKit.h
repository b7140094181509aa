#pragma once
// What the list controls' tests share: a row control that notes what is asked of it in a journal and copies itself
// into pooled rows.

#include "core/Result.h"
#include "engine/Component.h"
#include "ui/framework/api/IUIControl.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls::Testing
{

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
