# The data folder: every file the client and the fake servers read back at start, one reader a selector byte. The
# device id's reader is the app's own source (the app's library would bring the whole client); the stand-in tracker
# library is opened at run time, as the app opens it. The world's digest is the fake's own (OpenSSL's SHA-256).
find_package(OpenSSL REQUIRED)
ruvadi_add_fuzzer(data_folder_fuzz
                  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DataFolderFuzz.cpp ${PROJECT_SOURCE_DIR}/app/DeviceIdentifier.cpp
                  LIBS ruvadi_engine ruvadi_login_sharedlogin ruvadi_telemetry ruvadi_plugin_fakegame OpenSSL::Crypto
                       ${CMAKE_DL_LIBS}
                  DECODERS engine/FileSecureStore.cpp
                           login/sharedlogin/FakeSharedLoginManagedApi.cpp
                           app/DeviceIdentifier.cpp
                           telemetry/TelemetryRecorderUtilities.cpp
                           plugin/fakegame/FakeWorldFile.cpp
                           plugin/fakegame/FakeWorld.cpp
                           plugin/fakegame/FakeStrideLinkServer.cpp
                           plugin/fakegame/FakeNewsfeedServer.cpp
                           plugin/fakegame/FakeTelemetryServer.cpp
                           plugin/stridelink/StrideLinkFake.cpp
                           engine/DevicePermissionTable.cpp)
add_dependencies(data_folder_fuzz stridelink)
target_compile_definitions(data_folder_fuzz PRIVATE RUVADI_STRIDELINK_LIBRARY="$<TARGET_FILE:stridelink>")
