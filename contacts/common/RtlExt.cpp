#include "contacts/common/RtlExt.h"

#include "engine/ui/Utf.h"

#include <algorithm>
#include <fribidi.h>
#include <vector>

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

constexpr char32_t kFarsiYeh = 0x06CC;
constexpr char32_t kArabicYeh = 0x064A;
constexpr char32_t kAlefMaksura = 0x0649;
constexpr char32_t kYehFinal = 0xFEF2;
constexpr char32_t kAlefMaksuraFinal = 0xFEF0;

constexpr bool IsRtlUnit(char32_t unit)
{
    return (unit >= 0x0590 && unit <= 0x06FF) || (unit >= 0xFB50 && unit <= 0xFDFF) ||
           (unit >= 0xFE70 && unit <= 0xFEFF);
}

// The vowel marks (tashkeel) that the shaped text does not show.
constexpr bool IsTashkeel(char32_t c)
{
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670;
}

// One line in logical order to its shaped letters in display order, for a renderer that lays text out left to
// right. A line without a right-to-left character stays as it is.
std::u32string ShapeLine(std::u32string line)
{
    if (std::none_of(line.begin(), line.end(), IsRtlUnit))
        return line;
    std::erase_if(line, IsTashkeel);
    if (line.empty())
        return line;
    const auto length = static_cast<FriBidiStrIndex>(line.size());
    std::vector<FriBidiChar> text(line.begin(), line.end());
    std::vector<FriBidiCharType> types(line.size());
    std::vector<FriBidiBracketType> brackets(line.size());
    std::vector<FriBidiLevel> levels(line.size());
    std::vector<FriBidiArabicProp> arabic(line.size());
    fribidi_get_bidi_types(text.data(), length, types.data());
    fribidi_get_bracket_types(text.data(), length, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) == 0)
        return line;
    fribidi_get_joining_types(text.data(), length, arabic.data());
    fribidi_join_arabic(types.data(), length, levels.data(), arabic.data());
    constexpr FriBidiFlags kFlags = FRIBIDI_FLAG_SHAPE_MIRRORING | FRIBIDI_FLAG_REORDER_NSM |
                                    FRIBIDI_FLAG_SHAPE_ARAB_PRES | FRIBIDI_FLAG_SHAPE_ARAB_LIGA;
    fribidi_shape(kFlags, levels.data(), length, arabic.data(), text.data());
    if (fribidi_reorder_line(kFlags, types.data(), length, 0, direction, levels.data(), text.data(), nullptr) == 0)
        return line;
    return std::u32string(text.begin(), text.end());
}

} // namespace

bool RtlExt::IsRtl(std::string_view text)
{
    // Every code unit of these ranges is a code point of the Basic Multilingual Plane, so code points tell the same.
    const std::u32string codePoints = Ruvadi::Engine::DecodeUtf8(text);
    return std::any_of(codePoints.begin(), codePoints.end(), IsRtlUnit);
}

bool RtlExt::IsRtl(std::u16string_view units)
{
    return std::any_of(units.begin(), units.end(), [](char16_t unit) { return IsRtlUnit(unit); });
}

std::string& RtlExt::RtlFix(std::string& builder)
{
    std::u32string text = Ruvadi::Engine::DecodeUtf8(builder);
    std::replace(text.begin(), text.end(), kFarsiYeh, kArabicYeh);
    std::u32string fixed;
    fixed.reserve(text.size());
    std::size_t begin = 0;
    while (true)
    {
        const std::size_t end = text.find(U'\n', begin);
        fixed += ShapeLine(text.substr(begin, end == std::u32string::npos ? std::u32string::npos : end - begin));
        if (end == std::u32string::npos)
            break;
        fixed += U'\n';
        begin = end + 1;
    }
    std::replace(fixed.begin(), fixed.end(), kArabicYeh, kAlefMaksura);
    std::replace(fixed.begin(), fixed.end(), kYehFinal, kAlefMaksuraFinal);
    builder = Ruvadi::Engine::EncodeUtf8(fixed);
    return builder;
}

} // namespace Corvane::Platform::AddressBookImport::Internal
