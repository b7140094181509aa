# Value helpers of the core beside the framework proper: GUIDs, UTF-8, local settings, constants and the
# object helpers; Xfer and geometry are libraries of their own.
target_sources(ruvadi_core PRIVATE
    Guid.cpp
    Utf8.cpp
)
add_subdirectory(xfer)
add_subdirectory(geometry)
if(TARGET ruvadi_core_tests)
    target_sources(ruvadi_core_tests PRIVATE
        tests/ConstantsAndDbgValuesTest.cpp
        tests/StateMachineTest.cpp
    )
endif()
