/*
 * Formats a millisecond timestamp as local text through ICU. A one-letter format is tried as a
 * standard format first; longer formats, and letters that yield no formatter, are rewritten by
 * IcuPatternOf into an ICU pattern. Both routes end in the same steps: set the default time zone,
 * format, convert to UTF-8. The current time comes from the shared login clock.
 */
#include "contacts/common/TimeUtil.h"

#include "contacts/common/IcuLocale.h"
#include "login/sharedlogin/TimeUtil.h"

#include <cctype>
#include <memory>
#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

// The cast is needed because isalpha is undefined for negative values, which UTF-8 bytes have
// where char is signed.
bool IsLetter(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// For a valid index the result is at least 1, which keeps the loop in IcuPatternOf moving.
std::size_t RunLength(std::string_view format, std::size_t at)
{
    std::size_t end = at;
    while (end < format.size() && format[end] == format[at])
        ++end;
    return end - at;
}

// ICU reads unquoted ASCII letters as fields, so literal text is put in quotes with inner quotes
// doubled: o'clock becomes 'o''clock'. Empty text must add nothing, because two adjacent quotes
// mean an apostrophe in ICU.
void AppendLiteral(std::string& pattern, std::string_view literal)
{
    if (literal.empty())
        return;
    pattern += '\'';
    for (const char c : literal)
    {
        if (c == '\'')
            pattern += "''";
        else
            pattern += c;
    }
    pattern += '\'';
}

// A custom date and time format of the language runtime as an ICU pattern: the field letters mapped, everything
// else (quoted runs, escaped characters, letters without a meaning) kept as literal text.
std::string IcuPatternOf(std::string_view format)
{
    std::string pattern;
    std::size_t i = 0;
    while (i < format.size())
    {
        const char c = format[i];
        if (c == '\'' || c == '"')
        {
            const std::size_t close = format.find(c, i + 1);
            // A quote that is never closed makes the rest of the format literal.
            const std::size_t end = close == std::string_view::npos ? format.size() : close;
            AppendLiteral(pattern, format.substr(i + 1, end - i - 1));
            i = close == std::string_view::npos ? format.size() : close + 1;
            continue;
        }
        if (c == '\\')
        {
            if (i + 1 < format.size())
                AppendLiteral(pattern, format.substr(i + 1, 1));
            // After a trailing backslash this moves past the end, which simply ends the loop.
            i += 2;
            continue;
        }
        if (c == '%')
        {
            // Only the sign is skipped. It lets a single letter be a custom field: "%d" is two
            // characters long, so it misses the standard formats and gives the day number.
            ++i;
            continue;
        }
        const std::size_t run = RunLength(format, i);
        switch (c)
        {
        case 'd':
            // One or two letters give the day of the month, three or more the name of the weekday.
            pattern += run == 1 ? "d" : run == 2 ? "dd" : run == 3 ? "EEE" : "EEEE";
            break;
        case 'M':
            // Capped at four because five M mean the one-letter month name in ICU.
            pattern += std::string(std::min<std::size_t>(run, 4), 'M');
            break;
        case 'y':
            pattern += run <= 2 ? "yy" : "yyyy";
            break;
        case 'h':
        case 'H':
        case 'm':
        case 's':
            // These letters mean the same in ICU, h on the 12-hour and H on the 24-hour clock, so
            // the letter itself is copied.
            pattern += std::string(std::min<std::size_t>(run, 2), c);
            break;
        case 'f':
        case 'F':
            pattern += std::string(std::min<std::size_t>(run, 7), 'S');
            break;
        case 't':
            // Five a are ICU's narrow day period; a single a is the usual AM or PM.
            pattern += run == 1 ? "aaaaa" : "a";
            break;
        case 'z':
            // ICU's x writes +02 and adds minutes only when they are not zero; xxx always writes
            // +02:00.
            pattern += run <= 2 ? "x" : "xxx";
            break;
        case 'K':
            pattern += "xxx";
            break;
        case 'g':
            pattern += "G";
            break;
        default:
            // A letter without a mapping could still be an ICU field, so it is quoted; punctuation
            // and spaces have no meaning there and pass as they are.
            if (IsLetter(c))
                AppendLiteral(pattern, format.substr(i, run));
            else
                pattern += std::string(run, c);
            break;
        }
        i += run;
    }
    return pattern;
}

// A skeleton names only the fields, and the generator picks their order and punctuation for the
// locale: "MMMMd" gives month then day in US English, day then month in German. Null on any ICU
// failure.
std::unique_ptr<icu::DateFormat> SkeletonFormat(const char* skeleton, const icu::Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status))
        return nullptr;
    const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(skeleton), status);
    if (U_FAILURE(status))
        return nullptr;
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    return U_SUCCESS(status) ? std::move(format) : nullptr;
}

// The standard formats (one letter), or none when the letter is not one of them.
std::unique_ptr<icu::DateFormat> StandardFormat(char letter, const icu::Locale& locale)
{
    using F = icu::DateFormat;
    // Case matters for most letters: t, f and g show a short time, while T, F and G use the medium
    // one with seconds. For m and y both cases are the same.
    switch (letter)
    {
    case 'd':
        return std::unique_ptr<F>(F::createDateInstance(F::kShort, locale));
    case 'D':
        return std::unique_ptr<F>(F::createDateInstance(F::kFull, locale));
    case 't':
        return std::unique_ptr<F>(F::createTimeInstance(F::kShort, locale));
    case 'T':
        return std::unique_ptr<F>(F::createTimeInstance(F::kMedium, locale));
    case 'f':
        return std::unique_ptr<F>(F::createDateTimeInstance(F::kFull, F::kShort, locale));
    case 'F':
        return std::unique_ptr<F>(F::createDateTimeInstance(F::kFull, F::kMedium, locale));
    case 'g':
        return std::unique_ptr<F>(F::createDateTimeInstance(F::kShort, F::kShort, locale));
    case 'G':
        return std::unique_ptr<F>(F::createDateTimeInstance(F::kShort, F::kMedium, locale));
    case 'm':
    case 'M':
        return SkeletonFormat("MMMMd", locale);
    case 'y':
    case 'Y':
        return SkeletonFormat("yMMMM", locale);
    default:
        return nullptr;
    }
}

} // namespace

std::int64_t TimeUtil::GetMsSinceEpoch()
{
    return SharedLogin::TimeUtil::GetMsSinceEpoch();
}

std::string TimeUtil::MsToCulturalString(std::int64_t timeMs, std::string_view format,
                                         const std::optional<CultureInfo>& cultureInfo)
{
    const CultureInfo culture = cultureInfo.value_or(CultureInfo::CurrentUICulture());
    // Only a culture passed by the caller triggers this; the device's own culture keeps the
    // standard short time. The new format is longer than one character, so it goes through
    // IcuPatternOf and becomes "a h:mm".
    if (cultureInfo && culture.Name().starts_with("zh-") && format == "t")
        format = "tt h:mm";
    const icu::Locale locale = IcuLocale(culture);

    std::unique_ptr<icu::DateFormat> formatter;
    if (format.size() == 1)
        formatter = StandardFormat(format.front(), locale);
    // Null means an unlisted letter or an ICU failure. The letter is then read as a custom
    // pattern, so "h" shows the hour.
    if (formatter == nullptr)
    {
        UErrorCode status = U_ZERO_ERROR;
        const std::string pattern = IcuPatternOf(format);
        auto custom = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString::fromUTF8(pattern), locale, status);
        // A pattern ICU rejects gives an empty string.
        if (U_FAILURE(status))
            return {};
        formatter = std::move(custom);
    }
    // The formatter takes ownership of the zone. It has to be set before formatting, as it decides
    // the hour and day shown.
    formatter->adoptTimeZone(icu::TimeZone::createDefault());
    icu::UnicodeString shown;
    // UDate is a double counting milliseconds from the same epoch, so no scaling is needed.
    formatter->format(static_cast<UDate>(EpochMs + timeMs), shown);
    std::string text;
    shown.toUTF8String(text);
    return text;
}

} // namespace Corvane::Platform::AddressBookImport::Internal
