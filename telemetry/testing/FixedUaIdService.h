#pragma once
// A user-acquisition id service that answers what a test sets (no id and not opted out by default) and tells its
// listeners of a Change, for the tests of the folders that hand the id service on (the attribution's wrapper and the
// login side that starts it). Main thread of the test.

#include "telemetry/IUaIdService.h"

#include <optional>
#include <string>
#include <utility>

namespace Corvane::Platform::Analytics::Telemetry::Testing
{

class FixedUaIdService final : public IUaIdService
{
public:
    [[nodiscard]] std::optional<std::string> PlayerExternalUaId() const override { return Id; }
    [[nodiscard]] bool PlayerOptedOut() const override { return OptedOut; }
    [[nodiscard]] UaIdChangedEvent& OnPlayerExternalUaIdChanged() override { return m_changed; }
    void Change(bool optedOut, std::optional<std::string> id)
    {
        OptedOut = optedOut;
        Id = std::move(id);
        m_changed.Raise(optedOut, Id);
    }

    std::optional<std::string> Id;
    bool OptedOut = false;

private:
    UaIdChangedEvent m_changed;
};

} // namespace Corvane::Platform::Analytics::Telemetry::Testing
