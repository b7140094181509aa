# Value helpers of the core beside the framework proper: GUIDs, UTF-8, local settings, constants and the
# object helpers; Xfer and geometry are libraries of their own.
include(BuildSettings.cmake)
target_sources(ruvadi_core PRIVATE
    BitArrayExtensions.cpp
    BuildConstants.cpp
    ColorHelper.cpp
    DevicePrefs.cpp
    ImageHelper.cpp
    LocalSettings.cpp
    LogPersistenceManager.cpp
    LogSignature.cpp
    MiscHelper.cpp
    PlayerPrefsHelper.cpp
    ToHex.cpp
    TypeRegistry.cpp
    util/FPSCounterLoader.cpp
    Guid.cpp
    Utf8.cpp
)
find_package(OpenSSL REQUIRED)
target_link_libraries(ruvadi_core PRIVATE OpenSSL::Crypto)
# Only the build constants read the generated settings.
set_source_files_properties(BuildConstants.cpp PROPERTIES INCLUDE_DIRECTORIES ${CMAKE_CURRENT_BINARY_DIR}/generated)
add_subdirectory(xfer)
add_subdirectory(geometry)
if(TARGET ruvadi_core_tests)
    target_sources(ruvadi_core_tests PRIVATE
        tests/ComponentReferenceTest.cpp
        tests/ConstantsAndDbgValuesTest.cpp
        tests/DevicePrefsTest.cpp
        tests/LocalSettingsTest.cpp
        tests/LogPersistenceManagerTest.cpp
        tests/ObjectHelpersTest.cpp
        tests/UtilityHelpersTest.cpp
        tests/StateMachineTest.cpp
        tests/TypeHelpersTest.cpp
    )
    target_compile_definitions(ruvadi_core_tests PRIVATE CPPHTTPLIB_OPENSSL_SUPPORT)
    target_link_libraries(ruvadi_core_tests PRIVATE ${RUVADI_HTTPLIB} OpenSSL::SSL OpenSSL::Crypto)
endif()
