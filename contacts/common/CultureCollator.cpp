/*
 * Orders texts with an ICU collator, falling back to plain byte order when there is none or a
 * comparison fails. ForCulture and Root both go through Open, which finishes setting up the
 * collator before it is shared as const; Compare and SortKey then only read it.
 */
#include "contacts/common/CultureCollator.h"

#include "contacts/common/IcuLocale.h"

#include <unicode/coll.h>
#include <unicode/unistr.h>
#include <vector>

namespace Corvane::Platform::AddressBookImport::Internal
{

struct CultureCollator::Impl
{
    std::unique_ptr<icu::Collator> Collator; // none only when ICU has no collation data at all
};

namespace
{

// The result is never null, only its Collator may be, so the callers test just that. With
// Case::Ignored, "resume" equals "Resume" but stays apart from "résumé".
std::shared_ptr<const CultureCollator::Impl> Open(const icu::Locale& locale, CultureCollator::Case letterCase)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status))
        collator.reset();
    else if (letterCase == CultureCollator::Case::Ignored)
        collator->setStrength(icu::Collator::SECONDARY); // base letters and accents, not case
    auto impl = std::make_shared<CultureCollator::Impl>();
    impl->Collator = std::move(collator);
    return impl;
}

} // namespace

CultureCollator CultureCollator::ForCulture(const CultureInfo& culture, Case letterCase)
{
    return CultureCollator(Open(IcuLocale(culture), letterCase));
}

CultureCollator CultureCollator::Root()
{
    return CultureCollator(Open(icu::Locale::getRoot(), Case::Distinguished));
}

int CultureCollator::Compare(std::string_view a, std::string_view b) const
{
    if (m_impl->Collator == nullptr)
        return a.compare(b);
    UErrorCode status = U_ZERO_ERROR;
    // Lengths are passed along because the views need not end in a zero byte.
    const auto result =
        m_impl->Collator->compareUTF8(icu::StringPiece(a.data(), static_cast<std::int32_t>(a.size())),
                                      icu::StringPiece(b.data(), static_cast<std::int32_t>(b.size())), status);
    if (U_FAILURE(status))
        return a.compare(b);
    return static_cast<int>(result);
}

std::string CultureCollator::SortKey(std::string_view text) const
{
    if (m_impl->Collator == nullptr)
        return std::string(text);
    const icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    // 64 bytes is a first guess. getSortKey returns the full length needed even when the buffer is
    // too small, so a key of 90 bytes resizes the buffer to 90 and is made again.
    std::vector<std::uint8_t> key(64);
    std::int32_t length = m_impl->Collator->getSortKey(unicode, key.data(), static_cast<std::int32_t>(key.size()));
    if (length > static_cast<std::int32_t>(key.size()))
    {
        key.resize(static_cast<std::size_t>(length));
        length = m_impl->Collator->getSortKey(unicode, key.data(), length);
    }
    // The key ends with its terminating zero byte, which orders nothing.
    const auto used = length > 0 ? static_cast<std::size_t>(length - 1) : 0U;
    // A length of 12 keeps 11 bytes, and 0 gives an empty key. std::string compares its bytes as
    // unsigned, so plain < on two keys follows the collation.
    return std::string(reinterpret_cast<const char*>(key.data()), used);
}

} // namespace Corvane::Platform::AddressBookImport::Internal
