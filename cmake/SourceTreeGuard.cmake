# Run by ctest around the whole test run (cmake -P, see ruvadi_add_source_tree_guard): MODE=snapshot records what git
# sees of the source tree before the first test, MODE=compare fails when that changed by the end. Tests write only
# into their own temporary folders; a file a test leaves in the source tree shows up here by name.
#   -DMODE=snapshot|compare -DSOURCE=<source tree> -DBUILD=<build tree> -DSTATE=<snapshot file> -DGIT=<git>
cmake_minimum_required(VERSION 3.25)

set(pathspec .)
file(RELATIVE_PATH buildInSource "${SOURCE}" "${BUILD}")
if(NOT buildInSource MATCHES "^\\.\\./" AND NOT IS_ABSOLUTE "${buildInSource}" AND NOT buildInSource STREQUAL "")
    # A build folder inside the tree that .gitignore does not cover must not count as a change.
    list(APPEND pathspec ":(exclude)${buildInSource}")
endif()
# A checkout owned by another user (a CI container) is read all the same: the check only reads.
set(git "${GIT}" -c "safe.directory=${SOURCE}" -C "${SOURCE}")
execute_process(
    COMMAND ${git} status --porcelain=v1 --untracked-files=all -- ${pathspec}
    OUTPUT_VARIABLE status
    RESULT_VARIABLE statusResult
    ERROR_VARIABLE error)
# Edits to files that were already changed before the run keep their status line; their content tells them apart.
execute_process(
    COMMAND ${git} diff --no-ext-diff --binary HEAD -- ${pathspec}
    OUTPUT_VARIABLE diff
    RESULT_VARIABLE diffResult
    ERROR_QUIET)
if(NOT statusResult EQUAL 0 OR NOT diffResult EQUAL 0)
    # Not a tree git can read (an export without history, a broken checkout): nothing to compare against.
    message(STATUS "source tree guard: git cannot read ${SOURCE}, the tree is not checked: ${error}")
    set(current "unreadable\n")
else()
    string(SHA256 diffHash "${diff}")
    set(current "${status}diff ${diffHash}\n")
endif()

if(MODE STREQUAL "snapshot")
    file(WRITE "${STATE}" "${current}")
elseif(MODE STREQUAL "compare")
    if(NOT EXISTS "${STATE}")
        message(FATAL_ERROR "source tree guard: no snapshot at ${STATE}")
    endif()
    file(READ "${STATE}" before)
    if(NOT before STREQUAL current)
        string(REPLACE "\n" ";" beforeLines "${before}")
        string(REPLACE "\n" ";" currentLines "${current}")
        set(appeared ${currentLines})
        list(REMOVE_ITEM appeared ${beforeLines})
        set(gone ${beforeLines})
        list(REMOVE_ITEM gone ${currentLines})
        list(JOIN appeared "\n  " appearedText)
        list(JOIN gone "\n  " goneText)
        message(FATAL_ERROR "source tree guard: the tests changed the source tree ${SOURCE} (or it was edited "
                            "during the run); git status lines that appeared:\n  ${appearedText}\n"
                            "lines that went:\n  ${goneText}")
    endif()
    message(STATUS "source tree unchanged by the tests")
else()
    message(FATAL_ERROR "source tree guard: MODE must be snapshot or compare")
endif()
