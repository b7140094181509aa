#pragma once
// Flags in the engine's player preferences (1 for true, 0 for false) and the keys of the login flow's flags.

#include "engine/PlayerPrefs.h"

#include <string_view>

namespace Ruvadi::Core
{

class PlayerPrefsHelper
{
public:
    static constexpr std::string_view TERMS_OF_SERVICE_ACCEPTED_KEY = "4779c4e2-fe53-4535-b5de-94dce2d0aa96";
    static constexpr std::string_view LOCATION_PERMISSION_ASKED_ONCE_KEY = "7f6dfcb5-1fc1-49bc-9851-5412dfa0aa81";
    static constexpr std::string_view AGE_GATE_FAIL_KEY = "80a6f7e6-1a8d-442e-bd95-74c795242b3f";
    // The birth date entered at the age gate, as "yyyyMMdd".
    static constexpr std::string_view AGE_GATE_BIRTHDATE_KEY = "4b9b44d8-66f5-46dc-86bb-0215bfa90f5e";
    static constexpr std::string_view AGE_GATE_PASSED_KEY = "dba7ca49-0d84-4c37-a39f-88f79b09d74c";

    [[nodiscard]] static bool GetBool(const Engine::PlayerPrefs& prefs, std::string_view pref, bool defaultValue);
    // Stores the flag and saves the store at once.
    static void SetBool(Engine::PlayerPrefs& prefs, std::string_view pref, bool val);
};

} // namespace Ruvadi::Core
