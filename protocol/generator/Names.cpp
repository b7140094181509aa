/*
 * Turns schema names into C++ spellings by plain string work, with no state beyond a constant
 * table. PascalCase is the shared step: NamespaceOf runs it on each dot-separated segment of a
 * package. SafeIdentifier stands apart; it changes no letters and only looks its argument up in
 * the table.
 */
#include "protocol/generator/Names.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace Ruvadi::Protocol::Generator
{
namespace
{

// Matching is exact and case-sensitive and scans the whole table, so entries may stand in any
// order.
constexpr std::string_view kReserved[] = {
    "alignas",
    "alignof",
    "and",
    "and_eq",
    "asm",
    "auto",
    "bitand",
    "bitor",
    "bool",
    "break",
    "case",
    "catch",
    "char",
    "char8_t",
    "char16_t",
    "char32_t",
    "class",
    "compl",
    "concept",
    "const",
    "consteval",
    "constexpr",
    "constinit",
    "const_cast",
    "continue",
    "co_await",
    "co_return",
    "co_yield",
    "decltype",
    "default",
    "delete",
    "do",
    "double",
    "dynamic_cast",
    "else",
    "enum",
    "explicit",
    "export",
    "extern",
    "false",
    "float",
    "for",
    "friend",
    "goto",
    "if",
    "inline",
    "int",
    "long",
    "mutable",
    "namespace",
    "new",
    "noexcept",
    "not",
    "not_eq",
    "nullptr",
    "operator",
    "or",
    "or_eq",
    "private",
    "protected",
    "public",
    "register",
    "reinterpret_cast",
    "requires",
    "return",
    "short",
    "signed",
    "sizeof",
    "static",
    "static_assert",
    "static_cast",
    "struct",
    "switch",
    "template",
    "this",
    "thread_local",
    "throw",
    "true",
    "try",
    "typedef",
    "typeid",
    "typename",
    "union",
    "unsigned",
    "using",
    "virtual",
    "void",
    "volatile",
    "wchar_t",
    "while",
    "xor",
    "xor_eq",
    // Macros that standard and POSIX headers define and an enum value could be called.
    "NULL",
    "EOF",
    "BUFSIZ",
    "CHAR_BIT",
    "INT_MAX",
    "INT_MIN",
    "UINT_MAX",
    "NAN",
    "INFINITY",
    "EDOM",
    "ERANGE",
    "EINVAL",
    "assert",
    "errno",
    "DOMAIN",
    "OVERFLOW",
    "UNDERFLOW",
    "SING",
};

} // namespace

std::string PascalCase(std::string_view name)
{
    std::string result;
    result.reserve(name.size());
    // Starting true capitalises the first letter. "a1b__c" gives "A1BC": the digit raises b, and
    // the double underscore raises c just once. Different names can therefore meet, as "a1b" and
    // "a1_b" both become "A1B".
    bool upper = true;
    for (const char c : name)
    {
        if (c == '_')
        {
            upper = true;
            continue;
        }
        // std::toupper and std::isdigit are undefined for negative values, which a plain char can
        // hold.
        const auto uc = static_cast<unsigned char>(c);
        result += upper ? static_cast<char>(std::toupper(uc)) : c;
        upper = std::isdigit(uc) != 0;
    }
    return result;
}

std::string NamespaceOf(std::string_view package)
{
    std::string result;
    std::size_t start = 0;
    while (start < package.size())
    {
        std::size_t dot = package.find('.', start);
        if (dot == std::string_view::npos)
        {
            dot = package.size();
        }
        result += "::" + PascalCase(package.substr(start, dot - start));
        // After the last segment start is size + 1, which ends the loop. For "a.b_c" it goes 0, 2,
        // 6 and yields "::A::BC".
        start = dot + 1;
    }
    return result;
}

std::string SafeIdentifier(std::string_view name)
{
    const bool reserved = std::find(std::begin(kReserved), std::end(kReserved), name) != std::end(kReserved);
    return reserved ? std::string(name) + "_" : std::string(name);
}

} // namespace Ruvadi::Protocol::Generator
