# The source tree guard on a scratch repository of its own (cmake -P, from cmake/tests/CMakeLists.txt): each row
# changes the tree between the snapshot and the comparison in one way, and the comparison must fail naming it; an
# unchanged tree and a change inside the build folder must pass.
#   -DGIT=<git> -DWORK=<scratch folder> -DGUARD=<cmake/SourceTreeGuard.cmake>
cmake_minimum_required(VERSION 3.25)

function(run_git)
    execute_process(COMMAND "${GIT}" -c user.name=guard -c user.email=guard@localhost -C "${tree}" ${ARGN}
                    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "git ${ARGN}: ${error}")
    endif()
endfunction()

function(guard mode out)
    execute_process(COMMAND ${CMAKE_COMMAND} -DMODE=${mode} -DSOURCE=${tree} -DBUILD=${tree}/out -DGIT=${GIT}
                            -DSTATE=${WORK}/state.txt -P ${GUARD}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(${out} "${result}|${output}" PARENT_SCOPE)
endfunction()

# name | what the row does to the tree | what the failure must name (empty: the comparison passes)
set(rows
    "Unchanged|none|"
    "NewFile|write data/keep.txt|data/keep.txt"
    "ChangedTrackedFile|write kept.txt|kept.txt"
    "DeletedFile|remove kept.txt|kept.txt"
    "ChangedAlreadyEditedFile|write edited.txt|diff "
    "InsideTheBuildFolder|write out/test.log|")
set(failures)
foreach(row IN LISTS rows)
    string(REPLACE "|" ";" parts "${row}")
    list(GET parts 0 name)
    list(GET parts 1 action)
    list(GET parts 2 expected)
    set(tree ${WORK}/${name})
    file(REMOVE_RECURSE ${tree})
    file(MAKE_DIRECTORY ${tree}/out)
    file(WRITE ${tree}/kept.txt "kept\n")
    file(WRITE ${tree}/edited.txt "edited\n")
    run_git(init -q)
    run_git(add kept.txt edited.txt)
    run_git(commit -q -m tree)
    file(WRITE ${tree}/edited.txt "edited before the run\n")
    guard(snapshot snapshot)
    if(NOT snapshot MATCHES "^0\\|")
        list(APPEND failures "${name}: the snapshot failed: ${snapshot}")
        continue()
    endif()
    string(REPLACE " " ";" words "${action}")
    list(GET words 0 verb)
    if(verb STREQUAL "write")
        list(GET words 1 file)
        file(WRITE ${tree}/${file} "written by a test\n")
    elseif(verb STREQUAL "remove")
        list(GET words 1 file)
        file(REMOVE ${tree}/${file})
    endif()
    guard(compare compared)
    if(expected STREQUAL "")
        if(NOT compared MATCHES "^0\\|")
            list(APPEND failures "${name}: the comparison should pass: ${compared}")
        endif()
    elseif(compared MATCHES "^0\\|")
        list(APPEND failures "${name}: the comparison passed")
    else()
        string(FIND "${compared}" "${expected}" at)
        if(at EQUAL -1)
            list(APPEND failures "${name}: the failure does not name ${expected}: ${compared}")
        endif()
    endif()
endforeach()
if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "${text}")
endif()
