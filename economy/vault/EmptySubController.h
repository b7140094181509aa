#pragma once
// A list row with nothing to show: no id, a dispose that releases nothing. It stands in for each row of a list whose
// views take what they show from the id list handed over with the rows (the away mission's heroes). Main thread.

#include "ui/framework/api/ISubController.h"

#include <string>

namespace Ruvadi::Economy::Vault
{

class EmptySubController final : public UI::Framework::ISubController
{
public:
    [[nodiscard]] const std::string& Id() const override { return m_id; }
    void Dispose() override {}

private:
    const std::string m_id; // empty: a placeholder has no id
};

} // namespace Ruvadi::Economy::Vault
