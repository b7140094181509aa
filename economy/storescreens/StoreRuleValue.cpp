#include "economy/storescreens/StoreRuleValue.h"

#include "economy/storescreens/StoreLog.h"

#include <charconv>
#include <limits>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace Corvane::Store
{
namespace
{

// Each malformed (key, text) pair is reported once; the set is bounded so that a hostile catalogue cannot grow it.
constexpr std::size_t kMaxReported = 256;

void ReportOnce(std::string_view key, std::string_view text)
{
    static std::mutex s_mutex;
    static std::set<std::pair<std::string, std::string>, std::less<>> s_reported;
    {
        std::lock_guard lock(s_mutex);
        if (s_reported.size() >= kMaxReported)
            return;
        if (!s_reported.emplace(std::string(key), std::string(text.substr(0, 64))).second)
            return;
    }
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

std::optional<std::int64_t> StoreRuleValue::ParseQuiet(std::string_view text)
{
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
        digits.remove_prefix(1);
    if (digits.empty())
        return std::nullopt;
    for (const char c : digits)
        if (c < '0' || c > '9')
            return std::nullopt;
    // from_chars takes a leading '-' but not '+'.
    const std::string_view parsed = text.front() == '+' ? text.substr(1) : text;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(parsed.data(), parsed.data() + parsed.size(), value);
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
