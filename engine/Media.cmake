# Value math, meshes, curves and textures of the engine stand-in, kept in their own list beside the runtime's.
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(CURL REQUIRED)
target_sources(ruvadi_engine PRIVATE
    AnimationCurve.cpp
    AssetTable.cpp
    Camera.cpp
    FileSecureStore.cpp
    Matrix4x4.cpp
    Mesh.cpp
    Quaternion.cpp
    Texture2D.cpp
    WebRequest.cpp
)
target_link_libraries(ruvadi_engine PRIVATE PNG::PNG JPEG::JPEG CURL::libcurl)
if(TARGET ruvadi_engine_tests)
    target_sources(ruvadi_engine_tests PRIVATE
        tests/AnimationCurveTest.cpp
        tests/FileSecureStoreTest.cpp
        tests/MathTest.cpp
        tests/MeshTest.cpp
        tests/Texture2DTest.cpp
        tests/TransformSpaceTest.cpp
        tests/WebRequestTest.cpp
    )
    # Loopback HTTP servers for the web request tests.
    find_library(RUVADI_HTTPLIB cpp-httplib REQUIRED)
    # The Debian build of cpp-httplib has TLS support; its header declares the TLS server only with this define.
    find_package(OpenSSL REQUIRED)
    target_compile_definitions(ruvadi_engine_tests PRIVATE CPPHTTPLIB_OPENSSL_SUPPORT)
    target_link_libraries(ruvadi_engine_tests PRIVATE ${RUVADI_HTTPLIB} OpenSSL::SSL OpenSSL::Crypto)
endif()
