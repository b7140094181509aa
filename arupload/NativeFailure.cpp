/*
 * Gives failure kinds their printable names and constructs the exception that carries kind,
 * argument name and cause.
 */
#include "arupload/NativeFailure.h"

#include <array>

namespace Chaffwind
{

namespace
{

// Indexed by the numeric value of FailureKind, so the order must follow the enum: 7 is
// "null-reference".
constexpr std::array<std::string_view, 14> kKindNames{
    "application",
    "arithmetic",
    "divide-by-zero",
    "index-out-of-range",
    "invalid-cast",
    "invalid-operation",
    "I/O",
    "null-reference",
    "out-of-memory",
    "overflow",
    "system",
    "argument",
    "argument-null",
    "argument-out-of-range",
};

} // namespace

std::string_view ToString(FailureKind kind)
{
    const auto index = static_cast<std::size_t>(kind);
    // Values outside the enum are tolerated: 14 is past the end, and -1 becomes a huge index, so
    // both give "unknown".
    return index < kKindNames.size() ? kKindNames[index] : std::string_view{"unknown"};
}

NativeFailure::NativeFailure(FailureKind kind, const std::string& message, std::string paramName,
                             std::shared_ptr<const NativeFailure> cause)
    : std::runtime_error(message), m_kind(kind), m_paramName(std::move(paramName)), m_cause(std::move(cause))
{
}

} // namespace Chaffwind
