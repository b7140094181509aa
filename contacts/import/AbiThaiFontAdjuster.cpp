#include "contacts/import/AbiThaiFontAdjuster.h"

#include "contacts/common/Utf16.h"

#include <algorithm>

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

constexpr char16_t kSaraAm = 0x0E33;
constexpr char16_t kSaraAa = 0x0E32;
constexpr char16_t kNikhahit = 0x0E4D;
constexpr char16_t kThoThan = 0x0E10;
constexpr char16_t kYoYing = 0x0E0D;
constexpr char16_t kToneMark = 0x0E48; // the first tone mark; the others follow it

// The upper vowel moved left, for a consonant with a tall ascender.
char16_t LeftShifted(char16_t upper)
{
    switch (upper)
    {
    case 0x0E31:
        return 0xF710;
    case 0x0E34:
        return 0xF701;
    case 0x0E35:
        return 0xF702;
    case 0x0E36:
        return 0xF703;
    case 0x0E37:
        return 0xF704;
    case 0x0E47:
        return 0xF712;
    case 0x0E4D:
        return 0xF711;
    default:
        return upper;
    }
}

} // namespace

bool AbiThaiFontAdjuster::IsThaiString(std::string_view text)
{
    const std::u16string units = Utf16::FromUtf8(text);
    return std::any_of(units.begin(), units.end(), [](char16_t c) { return c >= 0x0E00 && c <= 0x0E7F; });
}

std::string AbiThaiFontAdjuster::Adjust(std::string_view text)
{
    return Utf16::ToUtf8(Adjust(std::u16string_view(Utf16::FromUtf8(text))));
}

std::u16string AbiThaiFontAdjuster::Adjust(std::u16string_view text)
{
    std::u16string result;
    result.reserve(text.size() + 2);
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char16_t c = text[i];
        const char16_t p1 = i >= 1 ? text[i - 1] : 0;
        const char16_t p2 = i >= 2 ? text[i - 2] : 0;
        const bool hasNext = i + 1 < text.size();
        const char16_t q1 = hasNext ? text[i + 1] : 0;
        if (IsTop(c) && i >= 1)
        {
            char16_t mark = c;
            const char16_t b = IsLower(p1) && i >= 2 ? p2 : p1;
            if (IsBase(b))
            {
                const bool follow = hasNext && (q1 == kSaraAm || q1 == kNikhahit);
                if (IsBaseAsc(b) && follow)
                {
                    result.push_back(0xF711);
                    result.push_back(static_cast<char16_t>(c - kToneMark + 0xF713));
                    if (q1 == kSaraAm)
                        result.push_back(kSaraAa);
                    ++i; // the sara am or nikhahit is written above
                    continue;
                }
                if (IsBaseAsc(b))
                    mark = static_cast<char16_t>(c - kToneMark + 0xF705);
                else if (!follow)
                    mark = static_cast<char16_t>(c - kToneMark + 0xF70A);
            }
            if (i >= 2 && IsUpper(p1) && IsBaseAsc(p2))
                mark = static_cast<char16_t>(c - kToneMark + 0xF713);
            result.push_back(mark);
            continue;
        }
        if (IsUpper(c) && i >= 1 && IsBaseAsc(p1))
            result.push_back(LeftShifted(c));
        else if (IsLower(c) && i >= 1 && IsBaseDesc(p1))
            result.push_back(static_cast<char16_t>(c - 0x0E38 + 0xF718));
        else if (c == kThoThan && hasNext && IsLower(q1))
            result.push_back(0xF700);
        else if (c == kYoYing && hasNext && IsLower(q1))
            result.push_back(0xF70F);
        else
            result.push_back(c);
    }
    return result;
}

} // namespace Corvane::Platform::AddressBookImport::Internal
