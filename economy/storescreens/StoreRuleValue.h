#pragma once
// Reads the decimal numbers that the catalogue's rule and presentation data carry as text ("END_TIME_MS",
// "MAX_PURCHASE_COUNT", "order", ...). The catalogue is outside input: a value that is not a decimal integer in
// range is absent, never an exception, and is logged once on "corvane.store" (per key and text, for the run).
// Main thread.
//
//     const auto endMs = StoreRuleValue::Parse("END_TIME_MS", text);   // std::nullopt for "soon" or "12x"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Corvane::Store
{

class StoreRuleValue
{
public:
    // An optional sign and one or more digits, nothing else (no spaces), within 64 bits.
    [[nodiscard]] static std::optional<std::int64_t> Parse(std::string_view key, std::string_view text);
    // As Parse, within 32 bits (presentation values such as "order" and "banner_type").
    [[nodiscard]] static std::optional<std::int32_t> Parse32(std::string_view key, std::string_view text);
    // The value as Parse reads it, without the log line (for tests and callers that report by themselves).
    [[nodiscard]] static std::optional<std::int64_t> ParseQuiet(std::string_view text);
    // How many (key, text) pairs this run has logged (none again at the next run's start).
    [[nodiscard]] static std::size_t ReportedCount();
};

} // namespace Corvane::Store
