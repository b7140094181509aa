# Keys, identifiers and hosts of one build. They are never written into the source: each comes from the CMake cache
# (-DRUVADI_LOG_SERVICE_API_KEY=...) or from a settings file that sets the same variables (by default
# build-settings.cmake at the root of the tree, kept out of version control). Unset values are empty.
set(RUVADI_BUILD_SETTING_NAMES
    CLIENT_ID
    SERVER_URL
    ADDRESSABLES_URL
    CORVANE_KIDS_API_KEY
    PRELOGIN_API_KEY
    PRELOGIN_ANALYTICS_ENVIRONMENT
    PRELOGIN_ANALYTICS_INT_URL
    PRELOGIN_ANALYTICS_REL_URL
    GUEST_LOGIN_API_KEY
    LOG_SERVICE_API_KEY
    APPSFLYER_DEV_KEY
    KEELMARK_API_KEY
    SSO_AUTH_KEY
    PRIVACY_POLICY_URL
    TERMS_OF_SERVICE_URL
)
# The legal pages the settings screen opens: placeholders until a build names the maker's pages.
set(RUVADI_PRIVACY_POLICY_URL "https://example.com/privacy" CACHE STRING "Build setting PRIVACY_POLICY_URL")
set(RUVADI_TERMS_OF_SERVICE_URL "https://example.com/terms" CACHE STRING "Build setting TERMS_OF_SERVICE_URL")
foreach(name IN LISTS RUVADI_BUILD_SETTING_NAMES)
    set(RUVADI_${name} "" CACHE STRING "Build setting ${name} (empty by default)")
endforeach()
set(RUVADI_BUILD_SETTINGS_FILE "${PROJECT_SOURCE_DIR}/build-settings.cmake" CACHE FILEPATH
    "A CMake script that sets RUVADI_* build settings")
if(EXISTS "${RUVADI_BUILD_SETTINGS_FILE}")
    include("${RUVADI_BUILD_SETTINGS_FILE}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${RUVADI_BUILD_SETTINGS_FILE}")
endif()
foreach(name IN LISTS RUVADI_BUILD_SETTING_NAMES)
    # The values become C++ string literals: escape what would end or alter them.
    string(REPLACE "\\" "\\\\" escaped "${RUVADI_${name}}")
    string(REPLACE "\"" "\\\"" escaped "${escaped}")
    string(REPLACE "\n" "\\n" escaped "${escaped}")
    set(RUVADI_${name}_ESCAPED "${escaped}")
endforeach()
if(RUVADI_DISPLAY_WATERMARK)
    set(RUVADI_DISPLAY_WATERMARK_VALUE true)
else()
    set(RUVADI_DISPLAY_WATERMARK_VALUE false)
endif()
configure_file(BuildSettings.h.in ${CMAKE_CURRENT_BINARY_DIR}/generated/core/BuildSettings.h @ONLY)
