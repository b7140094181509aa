#pragma once
// The builder's invalid-operation error of the upload schema: a table ended without one of its required fields, or a
// struct added that was not written inline just before its add. A caller's mistake in building, never bad input.

#include <stdexcept>
#include <string>

namespace Tulm::Schema
{

class InvalidOperation : public std::logic_error
{
public:
    explicit InvalidOperation(const std::string& message) : std::logic_error(message) {}
};

} // namespace Tulm::Schema
