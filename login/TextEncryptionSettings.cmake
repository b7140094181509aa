# The key and IV of the login libraries' text encryption (values kept in local preferences): two build settings
# beside those of core/BuildSettings.cmake, read the same way (the CMake cache or the build settings file), never
# written into the source. Hexadecimal text; the defaults are test values, and a value of another length or with
# other characters fails the configure step.
set(RUVADI_TEXT_ENCRYPTION_KEY "8f4a2c61d07e93b5a1c6e8f2047b9d3e5c1a7f0b2d4e6a8c9b3f5d7e1a2c4b6d" CACHE STRING
    "Text encryption key: 32 bytes as 64 hexadecimal digits (test default)")
set(RUVADI_TEXT_ENCRYPTION_IV "3b7e1f9a5c2d8e4f6a0b1c3d5e7f9a2b" CACHE STRING
    "Text encryption IV: 16 bytes as 32 hexadecimal digits (test default)")
if(EXISTS "${RUVADI_BUILD_SETTINGS_FILE}")
    include("${RUVADI_BUILD_SETTINGS_FILE}")
endif()

function(_ruvadi_hex_bytes name digits out)
    set(value "${${name}}")
    string(LENGTH "${value}" length)
    if(NOT length EQUAL digits OR NOT value MATCHES "^[0-9A-Fa-f]+$")
        math(EXPR bytes "${digits} / 2")
        message(FATAL_ERROR "${name} must be ${bytes} bytes written as ${digits} hexadecimal digits")
    endif()
    string(REGEX REPLACE "([0-9A-Fa-f][0-9A-Fa-f])" "0x\\1," list "${value}")
    set(${out} "${list}" PARENT_SCOPE)
endfunction()
_ruvadi_hex_bytes(RUVADI_TEXT_ENCRYPTION_KEY 64 RUVADI_TEXT_ENCRYPTION_KEY_BYTES)
_ruvadi_hex_bytes(RUVADI_TEXT_ENCRYPTION_IV 32 RUVADI_TEXT_ENCRYPTION_IV_BYTES)
configure_file(auth/TextEncryptionSettings.h.in ${CMAKE_CURRENT_BINARY_DIR}/generated/login/auth/TextEncryptionSettings.h
               @ONLY)
