#pragma once
// Rewrites Thai text so that tone marks and vowels above or below a consonant do not collide: they become the
// shifted glyph variants that Thai fonts keep in the Private Use Area (U+F700–U+F71A). Callers test IsThaiString
// first; any other text passes unchanged. Any thread.
//
//     if (AbiThaiFontAdjuster::IsThaiString(name)) name = AbiThaiFontAdjuster::Adjust(name);

#include <string>
#include <string_view>

namespace Corvane::Platform::AddressBookImport::Internal
{

class AbiThaiFontAdjuster
{
public:
    AbiThaiFontAdjuster() = delete;

    [[nodiscard]] static bool IsThaiString(std::string_view text);
    [[nodiscard]] static std::string Adjust(std::string_view text);
    [[nodiscard]] static std::u16string Adjust(std::u16string_view text);

    // The character classes, on UTF-16 code units.
    [[nodiscard]] static constexpr bool IsTop(char16_t c) { return c >= 0x0E48 && c <= 0x0E4C; }
    [[nodiscard]] static constexpr bool IsLower(char16_t c) { return c >= 0x0E38 && c <= 0x0E3A; }
    [[nodiscard]] static constexpr bool IsBase(char16_t c)
    {
        return (c >= 0x0E01 && c <= 0x0E30) || c == 0x0E40 || c == 0x0E41;
    }
    [[nodiscard]] static constexpr bool IsBaseAsc(char16_t c)
    {
        return c == 0x0E1B || c == 0x0E1D || c == 0x0E1F || c == 0x0E2C;
    }
    [[nodiscard]] static constexpr bool IsUpper(char16_t c)
    {
        return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E37) || c == 0x0E47 || c == 0x0E4D;
    }
    [[nodiscard]] static constexpr bool IsBaseDesc(char16_t c) { return c == 0x0E0E || c == 0x0E0F; }
};

} // namespace Corvane::Platform::AddressBookImport::Internal
