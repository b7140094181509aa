# Run by ctest, not by cmake: turns one GoogleTest program into ctest entries, one per test suite, and a large suite
# into shards of at most SHARD_SIZE test cases (GoogleTest's own sharding over the suite's filter).
#
# A sanitized test program takes about a fifth of a second to start and to check its leaks at the end; with one
# process per test case that was half of the whole suite's time. One process per suite keeps the cases of a suite
# together, as a developer running the program runs them, and a failure still names its suite and case in the log.
#
# Reads: EXECUTABLE, WORKING_DIRECTORY, OUTPUT (the ctest file it writes), SHARD_SIZE, FIXTURE. The listing is
# made again only when the program is newer than OUTPUT.

if(NOT EXISTS "${OUTPUT}" OR "${EXECUTABLE}" IS_NEWER_THAN "${OUTPUT}")
    execute_process(COMMAND "${EXECUTABLE}" --gtest_list_tests
                    WORKING_DIRECTORY "${WORKING_DIRECTORY}"
                    OUTPUT_VARIABLE listing
                    ERROR_VARIABLE listing_errors
                    RESULT_VARIABLE listing_status
                    TIMEOUT 120)
    if(NOT listing_status EQUAL 0)
        message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed (${listing_status}):\n${listing}${listing_errors}")
    endif()

    # The listing: a suite line ("Suite." or "Prefix/Suite/0.  # TypeParam = ..."), then one indented line per case.
    string(REPLACE ";" "\\;" listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    set(suites "")
    set(suite "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
            set(suite "${CMAKE_MATCH_1}")
            list(APPEND suites "${suite}")
            set("count_${suite}" 0)
        elseif(line MATCHES "^  [^ ]" AND NOT suite STREQUAL "")
            math(EXPR "count_${suite}" "${count_${suite}} + 1")
        endif()
    endforeach()

    set(content "# Written by cmake/GTestSuites.cmake from ${EXECUTABLE} --gtest_list_tests\n")
    foreach(suite IN LISTS suites)
        set(count "${count_${suite}}")
        if(count EQUAL 0)
            continue()
        endif()
        math(EXPR shards "(${count} + ${SHARD_SIZE} - 1) / ${SHARD_SIZE}")
        set(properties "WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==] FIXTURES_REQUIRED ${FIXTURE}")
        if(shards EQUAL 1)
            string(APPEND content
                   "add_test([==[${suite}]==] [==[${EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
                   "set_tests_properties([==[${suite}]==] PROPERTIES ${properties})\n")
        else()
            math(EXPR last "${shards} - 1")
            foreach(shard RANGE ${last})
                math(EXPR shown "${shard} + 1")
                set(name "${suite}:${shown}/${shards}")
                string(APPEND content
                       "add_test([==[${name}]==] [==[${EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
                       "set_tests_properties([==[${name}]==] PROPERTIES ${properties} ENVIRONMENT "
                       "[==[GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard}]==])\n")
            endforeach()
        endif()
    endforeach()
    file(WRITE "${OUTPUT}" "${content}")
endif()
