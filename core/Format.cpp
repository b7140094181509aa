/*
 * Expands numbered placeholders into already rendered argument texts, and renders exceptions and
 * floating-point numbers as text. FormatList makes one pass from left to right and does not scan
 * inserted arguments again, so braces inside an argument come out unchanged.
 */
#include "core/Format.h"

#include <cmath>

namespace Ruvadi::Core
{

std::string FormatList(std::string_view format, std::span<const std::string> arguments)
{
    std::string out;
    out.reserve(format.size() + 16 * arguments.size());
    std::size_t i = 0;
    while (i < format.size())
    {
        const char c = format[i];
        if (c == '}')
        {
            // "}}" is an escaped brace; a lone one is kept as it stands.
            out += '}';
            i += (i + 1 < format.size() && format[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{')
        {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{')
        {
            out += '{';
            i += 2;
            continue;
        }
        const auto close = format.find('}', i + 1);
        if (close == std::string_view::npos)
        {
            // With no closing brace left, the rest of the text is copied as it stands and the loop
            // ends.
            out.append(format.substr(i));
            break;
        }
        const std::string_view inner = format.substr(i + 1, close - i - 1);
        // Cuts off alignment and format parts: "{0,5:x}" has the inner text "0,5:x", which leaves
        // "0" as the index.
        const auto indexEnd = inner.find_first_of(",:");
        const std::string_view indexText = inner.substr(0, indexEnd);
        std::size_t index = 0;
        const auto [ptr, ec] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // The index must be used up completely and lie in range. With two arguments "{1}" is
        // replaced, while "{2}", "{1x}" and "{-1}" are copied with their braces.
        if (indexText.empty() || ec != std::errc{} || ptr != indexText.data() + indexText.size() ||
            index >= arguments.size())
        {
            out.append(format.substr(i, close - i + 1));
        }
        else
        {
            out += arguments[index];
        }
        i = close + 1;
    }
    return out;
}

std::string ExceptionText(const std::exception& exception)
{
    return TypeNameOf(exception) + ": " + exception.what();
}

std::string ExceptionText(const std::exception_ptr& exception)
{
    if (!exception)
        return "no exception";
    try
    {
        // Rethrowing is how the object behind an exception_ptr is reached; the handlers below keep
        // it from leaving this function.
        std::rethrow_exception(exception);
    }
    catch (const std::exception& e)
    {
        return ExceptionText(e);
    }
    catch (...)
    {
        return "unknown exception";
    }
}

namespace Detail
{

// Kept generic so that a float is shortened at its own precision: 0.1f gives "0.1", whereas
// widened to double first it would give "0.10000000149011612".
template <typename F> std::string ShortestText(F value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    std::array<char, 32> buffer{};
    const auto [ptr, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (ec != std::errc{})
        return "?";
    return std::string(buffer.data(), ptr);
}

std::string FloatText(double value)
{
    return ShortestText(value);
}

std::string FloatText(float value)
{
    return ShortestText(value);
}

} // namespace Detail

} // namespace Ruvadi::Core
