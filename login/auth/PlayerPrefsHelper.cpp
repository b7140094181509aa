#include "login/auth/PlayerPrefsHelper.h"

#include "core/PlayerPrefsHelper.h"

namespace Corvane::Platform::Auth
{

bool PlayerPrefsHelper::GetBool(const Ruvadi::Engine::PlayerPrefs& prefs, std::string_view pref, bool defaultValue)
{
    return Ruvadi::Core::PlayerPrefsHelper::GetBool(prefs, pref, defaultValue);
}

void PlayerPrefsHelper::SetBool(Ruvadi::Engine::PlayerPrefs& prefs, std::string_view pref, bool val)
{
    prefs.SetInt(pref, val ? 1 : 0);
}

} // namespace Corvane::Platform::Auth
