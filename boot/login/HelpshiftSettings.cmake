# The support desk's settings: the desk's API key, domain and app ids, the delete-account ticket service's two
# endpoints and the access token its tickets carry. Build settings beside those of core/BuildSettings.cmake, read
# the same way (the CMake cache or the build settings file), never written into the source. The defaults are test
# values that name no real desk or host; a value of the wrong form fails the configure step.
set(RUVADI_HELPSHIFT_API_KEY "0123456789abcdef0123456789abcdef" CACHE STRING
    "Support desk API key: 32 hexadecimal digits (test default)")
set(RUVADI_HELPSHIFT_DOMAIN_NAME "ruvadi-test.helpshift.invalid" CACHE STRING "Support desk domain (test default)")
set(RUVADI_HELPSHIFT_IOS_APP_ID "corvane_platform_20260101000000001-0123456789abcde" CACHE STRING
    "Support desk iOS app id (test default)")
set(RUVADI_HELPSHIFT_ANDROID_APP_ID "corvane_platform_20260101000000002-0123456789abcde" CACHE STRING
    "Support desk Android app id (test default)")
set(RUVADI_DELETE_TICKET_URI "https://tickets.ruvadi.invalid" CACHE STRING
    "Delete-account ticket service, release endpoint (https; test default)")
set(RUVADI_DELETE_TICKET_URI_DEV "https://tickets-dev.ruvadi.invalid" CACHE STRING
    "Delete-account ticket service, development endpoint (https; test default)")
set(RUVADI_DELETE_TICKET_AUTH_TOKEN "TestTicketToken00001" CACHE STRING
    "Access token of the delete-account tickets: 20 letters and digits (test default)")
if(EXISTS "${RUVADI_BUILD_SETTINGS_FILE}")
    include("${RUVADI_BUILD_SETTINGS_FILE}")
endif()

function(_ruvadi_desk_setting name pattern what)
    if(NOT "${${name}}" MATCHES "${pattern}")
        message(FATAL_ERROR "${name} must be ${what}")
    endif()
endfunction()
function(_ruvadi_desk_length name length what)
    string(LENGTH "${${name}}" actual)
    if(NOT actual EQUAL length)
        message(FATAL_ERROR "${name} must be ${what}")
    endif()
endfunction()
_ruvadi_desk_setting(RUVADI_HELPSHIFT_API_KEY "^[0-9A-Fa-f]+$" "32 hexadecimal digits")
_ruvadi_desk_length(RUVADI_HELPSHIFT_API_KEY 32 "32 hexadecimal digits")
_ruvadi_desk_setting(RUVADI_HELPSHIFT_DOMAIN_NAME "^[A-Za-z0-9.-]+$" "a host name")
foreach(name RUVADI_HELPSHIFT_IOS_APP_ID RUVADI_HELPSHIFT_ANDROID_APP_ID)
    _ruvadi_desk_setting(${name} "^corvane_platform_[0-9]+-[0-9A-Fa-f]+$"
                         "\"corvane_platform_\", 17 digits, a hyphen and 15 hexadecimal digits")
    _ruvadi_desk_length(${name} 50 "50 characters long")
endforeach()
foreach(name RUVADI_DELETE_TICKET_URI RUVADI_DELETE_TICKET_URI_DEV)
    _ruvadi_desk_setting(${name} "^https://[^\"\\\\]+$" "an https address")
endforeach()
_ruvadi_desk_setting(RUVADI_DELETE_TICKET_AUTH_TOKEN "^[A-Za-z0-9]+$" "20 letters and digits")
_ruvadi_desk_length(RUVADI_DELETE_TICKET_AUTH_TOKEN 20 "20 letters and digits")
configure_file(HelpshiftSettings.h.in ${CMAKE_CURRENT_BINARY_DIR}/generated/boot/login/HelpshiftSettings.h @ONLY)
