/*
 * Turns catalogue text into optional integers and reports what it rejects. ParseQuiet holds the
 * grammar and the 64-bit limit; Parse and Parse32 run it and pass each rejected value to
 * ReportOnce, Parse32 after its own 32-bit check. The reported pairs sit in run-scoped state that
 * ReportOnce fills and ReportedCount reads, so parsing itself depends on no earlier call.
 */
#include "economy/storescreens/StoreRuleValue.h"

#include "core/RunStatic.h"
#include "economy/storescreens/StoreLog.h"

#include <charconv>
#include <limits>
#include <set>
#include <string>
#include <utility>

namespace Corvane::Store
{
namespace
{

// Each malformed (key, text) pair is reported once; the set is bounded so that a hostile catalogue cannot grow it.
constexpr std::size_t kMaxReported = 256;

// The pairs reported in this run: a second run reports its catalogue's faults again (core/RunStatic.h).
struct ReportedStoreValues
{
    std::set<std::pair<std::string, std::string>, std::less<>> Pairs;

    [[nodiscard]] bool Held() const { return !Pairs.empty(); }
};

// Both the remembered pair and the log line use the first 64 characters of the text, so two long
// texts under one key that differ later count as one report.
void ReportOnce(std::string_view key, std::string_view text)
{
    // Once 256 pairs are held, new faults are neither stored nor logged, though the value is still
    // taken as absent.
    if (Ruvadi::Core::RunStatic<ReportedStoreValues>::Read().Pairs.size() >= kMaxReported)
        return;
    // emplace yields false for a pair already held, which ends the call before the log line.
    if (!Ruvadi::Core::RunStatic<ReportedStoreValues>::Edit()
             .Pairs.emplace(std::string(key), std::string(text.substr(0, 64)))
             .second)
        return;
    StoreLog().Error("store value {0} is not a decimal number ('{1}'); it is taken as absent", key,
                     std::string(text.substr(0, 64)));
}

} // namespace

const Ruvadi::Core::LogGroup& StoreLog()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("corvane.store", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

std::size_t StoreRuleValue::ReportedCount()
{
    return Ruvadi::Core::RunStatic<ReportedStoreValues>::Read().Pairs.size();
}

// Accepts "+5" as 5 and "007" as 7; "", "-", " 5" and "1.5" give nullopt.
std::optional<std::int64_t> StoreRuleValue::ParseQuiet(std::string_view text)
{
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
        digits.remove_prefix(1);
    if (digits.empty())
        return std::nullopt;
    // Checked after one sign is removed, so "+-5" fails here. Without this loop, dropping the '+'
    // below would hand "-5" to from_chars, which accepts it.
    for (const char c : digits)
        if (c < '0' || c > '9')
            return std::nullopt;
    // from_chars takes a leading '-' but not '+'.
    const std::string_view parsed = text.front() == '+' ? text.substr(1) : text;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(parsed.data(), parsed.data() + parsed.size(), value);
    // A number beyond 64 bits, such as 9223372036854775808, passes the digit check and is refused
    // here by the error code.
    if (error != std::errc() || end != parsed.data() + parsed.size())
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> StoreRuleValue::Parse(std::string_view key, std::string_view text)
{
    auto value = ParseQuiet(text);
    if (!value)
        ReportOnce(key, text);
    return value;
}

// Calls ParseQuiet rather than Parse so that both kinds of failure reach the one report below:
// "12x" has no value at all, while "2147483648" parses in 64 bits but is one above the 32-bit
// maximum.
std::optional<std::int32_t> StoreRuleValue::Parse32(std::string_view key, std::string_view text)
{
    const auto value = ParseQuiet(text);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max())
    {
        ReportOnce(key, text);
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*value);
}

} // namespace Corvane::Store
