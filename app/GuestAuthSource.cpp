/*
 * Hands out a stable guest id as the login credential. GetCredentials asks StoredId first, which
 * moves a plain copy into the secure store before reading from there, and makes a new id only when
 * none is found. ClearCredentials works on both places.
 */
#include "app/GuestAuthSource.h"

#include "core/LogGroup.h"
#include "engine/ISecureStore.h"
#include "engine/PlayerPrefs.h"

#include <random>

namespace Ruvadi::App
{
namespace
{
const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("app.guest_login", Core::LogLevel::Info);
    return s_log;
}

std::string NewGuestId()
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device device;
    std::string id;
    // 32 digits of 4 bits each, 128 bits in all; 16 divides the device's range evenly, so the
    // remainder favours no digit.
    for (int i = 0; i < 32; ++i)
        id += kHex[device() % 16];
    return id;
}
} // namespace

std::string GuestAuthSource::StoredId()
{
    // An id left in the plain preferences by an earlier version: moved to the secure store, and the plain copy
    // deleted only once the secure one is written.
    if (m_prefs.HasKey(kGuestIdKey))
    {
        const auto plain = m_prefs.GetString(kGuestIdKey);
        if (plain.empty())
            Log().Warning("the guest id in the preferences is empty or not text; it is dropped");
        // If the secure write fails, the plain copy stays and the next call tries the move again.
        if (plain.empty() || m_secure.SetString(kGuestIdKey, plain))
        {
            m_prefs.DeleteKey(kGuestIdKey);
            (void)m_prefs.Save();
        }
    }
    auto stored = m_secure.GetString(kGuestIdKey);
    if (stored && stored->empty())
    {
        Log().Warning("the stored guest id is empty; a new one is made");
        stored.reset();
    }
    return stored.value_or(std::string());
}

void GuestAuthSource::GetCredentials(Corvane::Platform::Mirrin::CredentialCallback callback)
{
    auto id = StoredId();
    if (id.empty())
    {
        id = NewGuestId();
        if (!m_secure.SetString(kGuestIdKey, id))
            Log().Warning("the new guest id could not be stored; the next run signs in as another guest");
    }
    // The callback runs before GetCredentials returns and gets the id's characters as bytes,
    // without a terminating zero.
    callback(std::vector<std::uint8_t>(id.begin(), id.end()));
}

void GuestAuthSource::ClearCredentials()
{
    if (!m_secure.DeleteKey(kGuestIdKey))
        Log().Warning("the guest id could not be deleted from the secure store");
    // A plain copy left here would be moved back into the secure store by the next StoredId call.
    if (m_prefs.HasKey(kGuestIdKey))
        m_prefs.DeleteKey(kGuestIdKey);
}

} // namespace Ruvadi::App
