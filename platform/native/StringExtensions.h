#pragma once
// Small text helpers of the localization library: composite formatting that reports a text that does not fit
// its arguments, a one-shot prefix trim, and path joining.

#include "core/Result.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::Localization
{

struct StringExtensions
{
    // "{0}", "{1}", ... replaced by the arguments ("{{" and "}}" are braces); alignment and format parts are
    // accepted and ignored. A placeholder past the arguments or a stray brace is an error.
    [[nodiscard]] static Ruvadi::Core::Result<std::string> Fmt(std::string_view s, std::span<const std::string> args);
    [[nodiscard]] static std::string TrimStart(std::string_view value, std::string_view toTrim);
};

struct PathUtil
{
    // Joins the parts left to right with the platform's separator; asserts that there is at least one.
    [[nodiscard]] static std::string Combine(const std::vector<std::string>& paths);
};

} // namespace Corvane::Platform::Localization
