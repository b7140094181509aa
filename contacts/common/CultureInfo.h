#pragma once
// A culture by its name ("en-US", "th-TH", "pt-BR"): what selects the formats, the digit grouping and the string
// ordering of the platform libraries. The device's culture is the process's default locale (tests pin it). The
// culture data behind it is ICU's. Any thread.
//
//     const CultureInfo culture = CultureInfo::FromName("th-TH");
//     if (culture.Name().starts_with("zh-")) { ... }

#include <string>
#include <string_view>

namespace Corvane::Platform::AddressBookImport::Internal
{

class CultureInfo
{
public:
    // The invariant culture (an empty name: ICU's root).
    CultureInfo() = default;
    // The culture of a BCP 47 name as given ("en-US"); an empty name is the invariant culture.
    [[nodiscard]] static CultureInfo FromName(std::string_view name) { return CultureInfo(std::string(name)); }
    // The device's user-interface culture: the process's default locale, as a BCP 47 name.
    [[nodiscard]] static CultureInfo CurrentUICulture();
    // Pins the device's culture (the process's default locale); for the app's start-up and for tests.
    static void SetCurrentUICulture(const CultureInfo& culture);

    [[nodiscard]] const std::string& Name() const { return m_name; }
    [[nodiscard]] bool IsInvariant() const { return m_name.empty(); }

    friend bool operator==(const CultureInfo&, const CultureInfo&) = default;

private:
    explicit CultureInfo(std::string name) : m_name(std::move(name)) {}

    std::string m_name;
};

} // namespace Corvane::Platform::AddressBookImport::Internal

namespace Corvane::Platform::CrossGameSocial::Internal
{
using AddressBookImport::Internal::CultureInfo;
} // namespace Corvane::Platform::CrossGameSocial::Internal
