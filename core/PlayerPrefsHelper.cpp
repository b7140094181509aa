/*
 * Stores flags as integers: any nonzero value reads as true, and the default goes through the same
 * 1/0 encoding.
 */
#include "core/PlayerPrefsHelper.h"

namespace Ruvadi::Core
{

bool PlayerPrefsHelper::GetBool(const Engine::PlayerPrefs& prefs, std::string_view pref, bool defaultValue)
{
    return prefs.GetInt(pref, defaultValue ? 1 : 0) != 0;
}

void PlayerPrefsHelper::SetBool(Engine::PlayerPrefs& prefs, std::string_view pref, bool val)
{
    prefs.SetInt(pref, val ? 1 : 0);
    prefs.Save();
}

} // namespace Ruvadi::Core
