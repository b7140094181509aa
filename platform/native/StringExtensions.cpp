/*
 * Formats, trims and joins text without keeping any state. Fmt reads its input once from left to
 * right, and at the first malformed placeholder it returns an error in place of the text built so
 * far.
 */
#include "platform/native/StringExtensions.h"

#include "platform/debugging/Assert.h"

#include <filesystem>

namespace Corvane::Platform::Localization
{

using Ruvadi::Core::ErrorCode;
using R = Ruvadi::Core::Result<std::string>;

R StringExtensions::Fmt(std::string_view s, std::span<const std::string> args)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i)
    {
        const char c = s[i];
        if (c == '}')
        {
            // The second brace is consumed here, so "}}}" is one literal brace followed by a stray
            // one, which is an error.
            if (i + 1 < s.size() && s[i + 1] == '}')
            {
                out.push_back('}');
                ++i;
                continue;
            }
            return R::Fail(ErrorCode::InvalidInput, "Input string was not in a correct format.");
        }
        if (c != '{')
        {
            out.push_back(c);
            continue;
        }
        if (i + 1 < s.size() && s[i + 1] == '{')
        {
            out.push_back('{');
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        std::size_t index = 0;
        bool digits = false;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9')
        {
            index = index * 10 + static_cast<std::size_t>(s[j] - '0');
            // The cap is tested after each digit, so a long run of digits cannot overflow index.
            if (index > 1000000)
                return R::Fail(ErrorCode::InvalidInput, "Input string was not in a correct format.");
            digits = true;
            ++j;
        }
        // The number must directly follow the brace: "{}" and "{ 0}" both fail.
        if (!digits)
            return R::Fail(ErrorCode::InvalidInput, "Input string was not in a correct format.");
        // Skips alignment and format. For "{1,5:x}!" with the arguments a and b, index is 1, j
        // stops at 6 and the result is "b!".
        while (j < s.size() && s[j] != '}')
        {
            if (s[j] == '{')
                return R::Fail(ErrorCode::InvalidInput, "Input string was not in a correct format.");
            ++j;
        }
        if (j >= s.size())
            return R::Fail(ErrorCode::InvalidInput, "Input string was not in a correct format.");
        if (index >= args.size())
            return R::Fail(ErrorCode::InvalidInput, "Index (zero based) must be greater than or equal to zero and "
                                                    "less than the size of the argument list.");
        // The argument is appended as it is, so braces inside it are not read as placeholders.
        out += args[index];
        // i now stands on the closing brace, and the loop's own increment steps past it.
        i = j;
    }
    return R::Ok(std::move(out));
}

std::string StringExtensions::TrimStart(std::string_view value, std::string_view toTrim)
{
    // Removed at most once: "aab" without "a" is "ab".
    if (!toTrim.empty() && value.starts_with(toTrim))
        value.remove_prefix(toTrim.size());
    return std::string(value);
}

std::string PathUtil::Combine(const std::vector<std::string>& paths)
{
    Debugging::Assert::That(!paths.empty());
    std::filesystem::path joined;
    // An absolute part replaces everything joined before it, as operator/= of
    // std::filesystem::path does.
    for (const auto& part : paths)
        joined /= part;
    return joined.string();
}

} // namespace Corvane::Platform::Localization
