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
    [[nodiscard]] const std::string& Id() const override
    {
        static const std::string s_none; // the one absent id every placeholder answers
        return s_none;
    }
    void Dispose() override {}
};

} // namespace Ruvadi::Economy::Vault
