#include "app/GuestAuthSource.h"

#include "engine/PlayerPrefs.h"

#include <random>

namespace Ruvadi::App
{

void GuestAuthSource::GetCredentials(Corvane::Platform::Mirrin::CredentialCallback callback)
{
    if (!m_prefs.HasKey(kGuestIdKey))
    {
        static constexpr char kHex[] = "0123456789abcdef";
        std::random_device device;
        std::string id;
        for (int i = 0; i < 32; ++i)
            id += kHex[device() % 16];
        m_prefs.SetString(kGuestIdKey, id);
    }
    const auto id = m_prefs.GetString(kGuestIdKey);
    callback(std::vector<std::uint8_t>(id.begin(), id.end()));
}

void GuestAuthSource::ClearCredentials()
{
    m_prefs.DeleteKey(kGuestIdKey);
}

} // namespace Ruvadi::App
