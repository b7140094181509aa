#pragma once
// String ordering under a culture's collation (ICU): comparison of two UTF-8 texts and sort keys that order as the
// texts do, so a long list is sorted on keys computed once. The root collation orders alike whatever the device's
// language, which is what an identifier sent to a server needs. Copies share one immutable collator; any thread.
//
//     const auto collator = CultureCollator::ForCulture(CultureInfo::CurrentUICulture());
//     std::sort(names.begin(), names.end(), [&](auto& a, auto& b) { return collator.Compare(a, b) < 0; });

#include "contacts/common/CultureInfo.h"

#include <memory>
#include <string>
#include <string_view>

namespace Corvane::Platform::AddressBookImport::Internal
{

class CultureCollator
{
public:
    // Whether letters that differ only by case order apart (the collation's tertiary level) or compare equal.
    enum class Case
    {
        Distinguished,
        Ignored,
    };

    // The collation of the culture (the root collation for the invariant culture or one ICU cannot open).
    [[nodiscard]] static CultureCollator ForCulture(const CultureInfo& culture, Case letterCase = Case::Distinguished);
    // ICU's root collation: the same order on every device.
    [[nodiscard]] static CultureCollator Root();

    // Negative, 0 or positive as a orders before, with or after b. Malformed UTF-8 compares as U+FFFD.
    [[nodiscard]] int Compare(std::string_view a, std::string_view b) const;
    // Bytes whose plain (unsigned) order is the collation order of the texts.
    [[nodiscard]] std::string SortKey(std::string_view text) const;
    // The least of the texts under this collation (the first of equals); empty for no texts.
    template <typename Range> [[nodiscard]] std::string Least(const Range& texts) const
    {
        const std::string* least = nullptr;
        for (const auto& text : texts)
            if (least == nullptr || Compare(text, *least) < 0)
                least = &text;
        return least != nullptr ? *least : std::string();
    }

    // ICU's collator, defined in the source.
    struct Impl;

private:
    explicit CultureCollator(std::shared_ptr<const Impl> impl) : m_impl(std::move(impl)) {}

    std::shared_ptr<const Impl> m_impl;
};

} // namespace Corvane::Platform::AddressBookImport::Internal

namespace Corvane::Platform::CrossGameSocial::Internal
{
using AddressBookImport::Internal::CultureCollator;
} // namespace Corvane::Platform::CrossGameSocial::Internal
