#pragma once
// Flags of the login libraries in the engine's player preferences (1 for true, 0 for false). Unlike the core's
// helper of the same name, SetBool leaves saving to the store's owner; both read flags the same way. Main thread.

#include "engine/PlayerPrefs.h"

#include <string_view>

namespace Corvane::Platform::Auth
{

class PlayerPrefsHelper
{
public:
    [[nodiscard]] static bool GetBool(const Ruvadi::Engine::PlayerPrefs& prefs, std::string_view pref,
                                      bool defaultValue);
    // Stores the flag without saving the store; a later GetBool of the same run reads it.
    static void SetBool(Ruvadi::Engine::PlayerPrefs& prefs, std::string_view pref, bool val);
};

} // namespace Corvane::Platform::Auth
