# Shared build helpers: compiler flags, and one function each for tests, benchmarks and fuzz targets,
# so every folder declares its targets the same way.

function(ruvadi_setup_toolchain_flags)
    # Results with golden values must be bit-exact on every machine: no fused multiply-add, SSE maths.
    add_compile_options(-Wall -Wextra -Wpedantic -ffp-contract=off)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i[3-6]86")
        add_compile_options(-msse2 -mfpmath=sse)
    endif()
    if(RUVADI_WERROR)
        add_compile_options(-Werror)
    endif()
    if(RUVADI_SANITIZE)
        # Line tables are what the sanitizers' reports need; full debug information would triple the size of every
        # test executable and most of the link time. A debugger session wants a Debug build of its own.
        add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
            $<IF:$<CXX_COMPILER_ID:Clang>,-gline-tables-only,-g1>)
        add_link_options(-fsanitize=address,undefined)
        # The programs are large all the same, and the build has run a CI machine's disk full. Compressed line
        # tables take a fifth off each program; position-dependent programs (the shared libraries stay
        # position-independent) carry no dynamic relocation for every pointer in the instrumented data, another
        # fifth. The sanitizers' reports read both the same. scripts/test also links the libraries shared.
        add_link_options(-Wl,--compress-debug-sections=zlib
            $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
    endif()
    if(RUVADI_FUZZ)
        if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
            message(FATAL_ERROR "RUVADI_FUZZ needs clang (libFuzzer)")
        endif()
        add_compile_options(-fsanitize=fuzzer-no-link)
    endif()
    # lld links the sanitizer build's test programs (hundreds of megabytes each) five times as fast as the system's
    # default linker, and every link runs again on each build: the compiler cache cannot keep it.
    include(CheckLinkerFlag)
    check_linker_flag(CXX -fuse-ld=lld RUVADI_HAS_LLD)
    if(RUVADI_HAS_LLD)
        add_link_options(-fuse-ld=lld)
    endif()
    find_program(RUVADI_CCACHE ccache)
    if(RUVADI_CCACHE)
        set(CMAKE_C_COMPILER_LAUNCHER ${RUVADI_CCACHE} PARENT_SCOPE)
        set(CMAKE_CXX_COMPILER_LAUNCHER ${RUVADI_CCACHE} PARENT_SCOPE)
    endif()
endfunction()

# ruvadi_coroutine_sources(<files...>): the files of the calling folder that define coroutines. Clang 14 cannot
# assemble coroutine code that carries both the undefined-behaviour sanitizer's function-type checks and the
# fuzzer's coverage counters ("Cannot represent a difference across sections"); those files leave out that one check.
function(ruvadi_coroutine_sources)
    if(RUVADI_SANITIZE AND RUVADI_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS -fno-sanitize=function)
    endif()
endfunction()

# ruvadi_add_tests(<name> [SHARD_SIZE <n>] SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable per folder; ctest runs it once per test suite, with at most SHARD_SIZE cases in one
# process (RUVADI_TEST_SHARD_SIZE unless given: a program of long cases, such as whole runs of the client, gives a
# smaller one so that its cases still run side by side).
set(RUVADI_TEST_SHARD_SIZE 50 CACHE STRING "The most test cases one ctest entry runs in one process")
function(ruvadi_add_tests name)
    if(NOT RUVADI_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "SHARD_SIZE" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_SHARD_SIZE)
        set(ARG_SHARD_SIZE ${RUVADI_TEST_SHARD_SIZE})
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest GTest::gmock_main Threads::Threads)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    # A test program's own code is compiled without optimisation and without the fuzzers' coverage: the code under
    # test is the libraries', built as the tree is, and the tests' sources (many assertions, large tables of cases)
    # otherwise take four to five times as long to compile under the sanitizers.
    target_compile_options(${name} PRIVATE -O0)
    if(RUVADI_FUZZ)
        target_compile_options(${name} PRIVATE -fno-sanitize=fuzzer-no-link)
    endif()
    # ctest lists the program's suites when the tests run (not at build time) and gives each suite one entry, a
    # large one a few shards (cmake/GTestSuites.cmake).
    set(suites_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites_${ARG_SHARD_SIZE}.cmake)
    set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
    file(GENERATE OUTPUT ${include_file} CONTENT
"if(EXISTS [==[$<TARGET_FILE:${name}>]==])
    execute_process(COMMAND [==[${CMAKE_COMMAND}]==]
                    [==[-DEXECUTABLE=$<TARGET_FILE:${name}>]==]
                    [==[-DWORKING_DIRECTORY=${CMAKE_CURRENT_SOURCE_DIR}]==]
                    [==[-DOUTPUT=${suites_file}]==]
                    -DSHARD_SIZE=${ARG_SHARD_SIZE} -DFIXTURE=RuvadiSourceTree
                    -P [==[${PROJECT_SOURCE_DIR}/cmake/GTestSuites.cmake]==]
                    RESULT_VARIABLE listed)
    if(listed EQUAL 0)
        include([==[${suites_file}]==])
    else()
        add_test(${name}_NOT_LISTED ${name}_NOT_LISTED)
    endif()
else()
    add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)
endif()
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# ruvadi_add_source_tree_guard()
# Called once after every test is declared. Tests write only into their own temporary folders: ctest snapshots the
# source tree (what git sees of it) before the first test and fails SourceTree.Unchanged after the last one when a
# file appeared, went or changed. The tests of ruvadi_add_tests require the fixture RuvadiSourceTree, and a test
# declared with a plain add_test sets FIXTURES_REQUIRED RuvadiSourceTree itself, so any selection of tests
# (ctest -R) runs inside the check. Without git (a tree exported from it) there is no check.
function(ruvadi_add_source_tree_guard)
    find_program(RUVADI_GIT git)
    if(NOT RUVADI_BUILD_TESTS OR NOT RUVADI_GIT OR NOT EXISTS ${PROJECT_SOURCE_DIR}/.git)
        return()
    endif()
    set(args -DSOURCE=${PROJECT_SOURCE_DIR} -DBUILD=${PROJECT_BINARY_DIR} -DGIT=${RUVADI_GIT}
             -DSTATE=${PROJECT_BINARY_DIR}/source-tree-before.txt -P ${PROJECT_SOURCE_DIR}/cmake/SourceTreeGuard.cmake)
    add_test(NAME SourceTree.Snapshot COMMAND ${CMAKE_COMMAND} -DMODE=snapshot ${args})
    add_test(NAME SourceTree.Unchanged COMMAND ${CMAKE_COMMAND} -DMODE=compare ${args})
    set_tests_properties(SourceTree.Snapshot PROPERTIES FIXTURES_SETUP RuvadiSourceTree)
    set_tests_properties(SourceTree.Unchanged PROPERTIES FIXTURES_CLEANUP RuvadiSourceTree)
endfunction()

# ruvadi_use_app_content(<test target>)
# For tests of laid-out screens (engine/render/tests/LayoutScreenTest.h): the app's content folder, read in place,
# and the renderer that draws and checks the screens.
function(ruvadi_use_app_content target)
    if(NOT TARGET ${target})
        return()
    endif()
    target_compile_definitions(${target} PRIVATE RUVADI_APP_CONTENT_DIR="${PROJECT_SOURCE_DIR}/standin/content")
    target_link_libraries(${target} PRIVATE ruvadi_engine_render)
endfunction()

# ruvadi_use_loopback_servers(<test target>)
# For tests that start the loopback HTTP and HTTPS servers and certificates of engine/loopback/
# (ruvadi_engine_loopback: cpp-httplib with its TLS server, OpenSSL).
function(ruvadi_use_loopback_servers target)
    if(NOT TARGET ${target})
        return()
    endif()
    target_link_libraries(${target} PRIVATE ruvadi_engine_loopback)
endfunction()

# ruvadi_add_bench(<name> SOURCES <files...> LIBS <targets...>)
# Benchmarks are built with the tree and run by scripts/bench, never by ctest; the target ruvadi_benches builds them
# all (scripts/test builds them in the release build).
function(ruvadi_add_bench name)
    cmake_parse_arguments(ARG "" "SHARD_SIZE" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_SHARD_SIZE)
        set(ARG_SHARD_SIZE ${RUVADI_TEST_SHARD_SIZE})
    endif()
    find_package(benchmark REQUIRED)
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark Threads::Threads)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
    set_property(GLOBAL APPEND PROPERTY RUVADI_BENCH_TARGETS ${name})
endfunction()

# ruvadi_add_fuzzer(<name> SOURCES <files...> LIBS <targets...> [DECODERS <files...>])
# libFuzzer targets land in <build>/fuzzers/, where scripts/test finds and runs each one briefly. DECODERS are the
# source files (from the source root) of the decoders the target is there for, a .proto file standing for the readers
# of the message code generated from it: scripts/fuzz-coverage counts the edges its corpus covers in them, read from
# <build>/fuzz-decoders/<name>.txt, one file a line. A file that is not there fails the configure step, so a renamed
# decoder cannot leave its target's row counting nothing.
function(ruvadi_add_fuzzer name)
    cmake_parse_arguments(ARG "" "SHARD_SIZE" "SOURCES;LIBS;DECODERS" ${ARGN})
    if(NOT ARG_SHARD_SIZE)
        set(ARG_SHARD_SIZE ${RUVADI_TEST_SHARD_SIZE})
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzzers)
    foreach(file IN LISTS ARG_DECODERS)
        if(IS_ABSOLUTE "${file}" OR NOT EXISTS "${PROJECT_SOURCE_DIR}/${file}")
            message(FATAL_ERROR "${name}: DECODERS names ${file}, which is no file under the source root")
        endif()
    endforeach()
    list(JOIN ARG_DECODERS "\n" decoders)
    file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/fuzz-decoders/${name}.txt CONTENT "${decoders}\n")
endfunction()

# ruvadi_add_api_library(<name> [HEADERS <files...>] DEPS <targets...>)
# The header-only target of the services one folder offers to folders built before it (<folder>/api/, named
# ruvadi_<path>_api): interfaces, plain types, channel messages and locator factories, no sources. DEPS are libraries
# of folders before the owner's folder (typically ruvadi_core and ruvadi_protocol) or other api targets; the owner's
# full library links its api target, never the other way round. ruvadi_check_folder_order enforces both.
function(ruvadi_add_api_library name)
    cmake_parse_arguments(ARG "" "" "HEADERS;DEPS" ${ARGN})
    foreach(file IN LISTS ARG_HEADERS)
        if(NOT file MATCHES "\\.h$")
            message(FATAL_ERROR "${name}: an api target holds headers only, not ${file}")
        endif()
    endforeach()
    add_library(${name} INTERFACE ${ARG_HEADERS})
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    set_property(TARGET ${name} PROPERTY RUVADI_API_LIBRARY ON)
endfunction()

# The library targets declared in one directory and the sub-directories that are not folders of their own.
function(_ruvadi_folder_targets dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${sub})
        if(NOT relative IN_LIST RUVADI_FOLDERS)
            _ruvadi_folder_targets(${sub} more)
            list(APPEND targets ${more})
        endif()
    endforeach()
    set(libraries)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(STATIC|SHARED|MODULE|OBJECT|INTERFACE)_LIBRARY$")
            list(APPEND libraries ${target})
        endif()
    endforeach()
    set(${out} ${libraries} PARENT_SCOPE)
endfunction()

# ruvadi_check_folder_order()
# Called once after every folder is added. Walks RUVADI_FOLDERS and fails the configure step when a full library
# links (publicly or privately) the full library of a folder built after its own, or when an api target links any
# full library of its own folder or a later one. The only way across the order is a later folder's api target.
function(ruvadi_check_folder_order)
    set(index 0)
    set(known)
    foreach(folder IN LISTS RUVADI_FOLDERS)
        if(EXISTS ${PROJECT_SOURCE_DIR}/${folder}/CMakeLists.txt)
            _ruvadi_folder_targets(${PROJECT_SOURCE_DIR}/${folder} libraries)
            foreach(target IN LISTS libraries)
                set(_ruvadi_index_${target} ${index})
                set(_ruvadi_folder_${target} ${folder})
                list(APPEND known ${target})
            endforeach()
        endif()
        math(EXPR index "${index} + 1")
    endforeach()

    set(failures)
    foreach(target IN LISTS known)
        get_target_property(isApi ${target} RUVADI_API_LIBRARY)
        set(links)
        get_target_property(type ${target} TYPE)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(direct ${target} LINK_LIBRARIES)
            if(direct)
                list(APPEND links ${direct})
            endif()
        endif()
        get_target_property(usage ${target} INTERFACE_LINK_LIBRARIES)
        if(usage)
            list(APPEND links ${usage})
        endif()
        # Private links of a static library appear as $<LINK_ONLY:name> in its usage requirements.
        list(TRANSFORM links REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1")
        list(REMOVE_DUPLICATES links)
        foreach(link IN LISTS links)
            if(NOT TARGET "${link}")
                continue()
            endif()
            get_target_property(aliased ${link} ALIASED_TARGET)
            if(aliased)
                set(link ${aliased})
            endif()
            if(NOT DEFINED _ruvadi_index_${link} OR link STREQUAL target)
                continue()
            endif()
            get_target_property(linkIsApi ${link} RUVADI_API_LIBRARY)
            if(linkIsApi)
                continue()
            endif()
            if(isApi)
                if(_ruvadi_index_${link} GREATER_EQUAL _ruvadi_index_${target})
                    list(APPEND failures "  api target ${target} (${_ruvadi_folder_${target}}) links the full library \
${link} (${_ruvadi_folder_${link}}): an api target links only folders before its own")
                endif()
            elseif(_ruvadi_index_${link} GREATER _ruvadi_index_${target})
                list(APPEND failures "  ${target} (${_ruvadi_folder_${target}}) links ${link} \
(${_ruvadi_folder_${link}}), a folder built after it: use that folder's header-only api target instead")
            endif()
        endforeach()
    endforeach()
    if(failures)
        list(JOIN failures "\n" text)
        message(FATAL_ERROR "Folder order broken (RUVADI_FOLDERS in the top-level CMakeLists.txt):\n${text}")
    endif()
endfunction()
