# The addressable content system of the engine stand-in: locators, the catalog file, loads of assets and scenes.
find_package(nlohmann_json 3 REQUIRED)
target_sources(ruvadi_engine PRIVATE
    ContentCatalog.cpp
    ResourceLocator.cpp
)
target_link_libraries(ruvadi_engine PRIVATE nlohmann_json::nlohmann_json)
if(TARGET ruvadi_engine_tests)
    target_sources(ruvadi_engine_tests PRIVATE
        tests/ContentTest.cpp
    )
endif()
