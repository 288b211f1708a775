# zorvan_sanitizer_environment(<variable>)
# The environment modification that hands a sanitized build its suppressions.
function(zorvan_sanitizer_environment variable)
    set(value "")
    if(ZORVAN_TSAN)
        set(value "TSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/cmake/tsan.supp")
    elseif(ZORVAN_SANITIZE)
        set(value "LSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp")
    endif()
    set(${variable} "${value}" PARENT_SCOPE)
endfunction()

# Tests that start threads, or drive state that threads share (the parallel
# layer, util::Thread, the log, the database and its caches, the parallel
# nozzle, thermal and cycle solves, batch runners), carry the CTest label
# "threads". The ThreadSanitizer suite (./test.sh --tsan) builds only the
# target zorvan_thread_tests, which depends on exactly these executables, and
# runs `ctest -L threads`; the AddressSanitizer/UBSan and release suites run
# every test. A test executable joins the threaded set when
#   - it is made with zorvan_add_test(... THREADS ...), or
#   - its name contains "thread", "parallel", "concurren", "batch" or
#     "runner" (so a new batch or runner test is checked for races without
#     anyone having to remember the keyword), or
#   - zorvan_add_thread_test(<target>) is called for a test made otherwise
#     (its CTest tests must then carry the label "threads" themselves).
if(NOT TARGET zorvan_thread_tests)
    add_custom_target(zorvan_thread_tests)
endif()

# zorvan_add_thread_test(<target>...)
# Makes the ThreadSanitizer suite build <target>.
function(zorvan_add_thread_test)
    foreach(target IN LISTS ARGN)
        add_dependencies(zorvan_thread_tests ${target})
    endforeach()
endfunction()

# zorvan_is_thread_test(<variable> <name> <THREADS flag>)
function(zorvan_is_thread_test variable name flag)
    string(TOLOWER "${name}" lower)
    if(flag OR lower MATCHES "thread|parallel|concurren|batch|runner")
        set(${variable} TRUE PARENT_SCOPE)
    else()
        set(${variable} FALSE PARENT_SCOPE)
    endif()
endfunction()

# Clang builds (the sanitizer suites) compile GoogleTest's header and the
# standard headers the tests use once, into a header that every test program
# reuses: a third less compile time for a test source. Position-independent
# code throughout, as the programs over Qt libraries need it and Clang takes
# a precompiled header only in the mode it was made in.
if(ZORVAN_BUILD_TESTS AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND NOT TARGET zorvan_test_pch)
    add_library(zorvan_test_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/TestPch.cpp)
    target_link_libraries(zorvan_test_pch PRIVATE GTest::gtest)
    target_compile_options(zorvan_test_pch PRIVATE -O0 -fPIC)
    target_precompile_headers(zorvan_test_pch PRIVATE
        <gtest/gtest.h> <algorithm> <cmath> <fstream> <functional> <map>
        <memory> <sstream> <string> <vector>)
endif()

# The release build's test programs are linked by gold where the toolchain
# has it (Debian's binutils, which build-essential brings, does): a test
# program over the desktop program's static libraries links in about a
# quarter of the CPU time the default linker takes, and the release suite
# links about seventy of them. What is shipped (the libraries, the console,
# the desktop program) keeps the default linker and its options, and so do
# the benchmarks, whose figures are compared with earlier ones. The
# sanitizer builds keep it too: their runtimes are made for it, and gold
# warns at every link of a symbol AddressSanitizer's runtime exports.
if(NOT ZORVAN_SANITIZE AND NOT ZORVAN_TSAN)
    include(CheckLinkerFlag)
    check_linker_flag(CXX "-fuse-ld=gold" ZORVAN_TEST_LINKER_GOLD)
endif()

# zorvan_link_test_program(<target>)
function(zorvan_link_test_program target)
    if(ZORVAN_TEST_LINKER_GOLD)
        target_link_options(${target} PRIVATE -fuse-ld=gold)
    endif()
endfunction()

# zorvan_add_test(<name> <sources>... LIBS <libraries>... [THREADS] [SHARDS <n>])
# One test executable per library; every GoogleTest case becomes its own CTest
# test so that ctest -j spreads them over the cores. THREADS: its tests start
# threads or share state between threads (see above). SHARDS: in the sanitizer
# builds, the program runs as <n> shards instead of one per source (below).
function(zorvan_add_test name)
    if(NOT ZORVAN_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "THREADS" "SHARDS" "LIBS" ${ARGN})
    add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    zorvan_link_test_program(${name})
    target_compile_definitions(${name} PRIVATE
        ZORVAN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        ZORVAN_RESOURCES_DIR="${PROJECT_SOURCE_DIR}/resources")
    # ValidationRecord.h: the comparisons the manual's validation tables show;
    # SweepSize.h: how many cases a long sweep runs in this build.
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tools/manual
                               ${PROJECT_SOURCE_DIR}/support/testing)
    if(ZORVAN_SANITIZE OR ZORVAN_TSAN)
        target_compile_definitions(${name} PRIVATE ZORVAN_SANITIZED_TESTS)
    endif()
    # The test sources are much of a build's compile time and little of its
    # run time (the libraries they call keep their optimisation): unoptimised,
    # GCC compiles them in about 75 % and Clang in about 60 % of the time.
    target_compile_options(${name} PRIVATE -O0)
    # Most of a test source's compile time goes to the headers it shares with
    # the other sources of its program (GoogleTest, the library's own): the
    # sources are compiled in batches, each batch one translation unit, which
    # takes about 30 % off the tests' compile time on a cold build (the
    # sources set apart with SKIP_UNITY_BUILD_INCLUSION are compiled alone,
    # as before). Names a test source keeps to itself (its anonymous
    # namespace, its static helpers) must therefore differ from those of the
    # other sources of its program. A program of one source gains nothing
    # and is left as it is: a source included into a batch counts as a
    # header to GCC, which then warns of its fixtures in an anonymous
    # namespace.
    set(batched ${ARG_UNPARSED_ARGUMENTS})
    list(FILTER batched INCLUDE REGEX "\\.cpp$")
    list(LENGTH batched batchedCount)
    if(batchedCount GREATER 1)
        set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    endif()
    if(TARGET zorvan_test_pch)
        target_compile_options(${name} PRIVATE -fPIC)
        target_precompile_headers(${name} REUSE_FROM zorvan_test_pch)
    endif()
    # The properties reach the tests as one flat list, where an empty value
    # would vanish and shift the rest: only non-empty ones are added.
    set(properties ENVIRONMENT "HOME=${CMAKE_BINARY_DIR}/test-home")
    zorvan_sanitizer_environment(sanitizer)
    if(sanitizer)
        list(APPEND properties ENVIRONMENT_MODIFICATION "${sanitizer}")
    endif()
    zorvan_is_thread_test(threads ${name} "${ARG_THREADS}")
    if(threads)
        list(APPEND properties LABELS threads)
        zorvan_add_thread_test(${name})
    endif()
    if(ZORVAN_SANITIZE OR ZORVAN_TSAN)
        # A sanitized process takes a good part of a second to start, as long
        # as many a test: the program runs as one GoogleTest shard per test
        # source, <name>.<i>of<n>, which together run each of its tests once
        # and still keep the cores busy. A program of one source whose tests
        # run for minutes under the sanitizers names its own number of
        # shards: as one process it would be the suite's last minutes on a
        # single core. Its shards are started before the short tests (COST),
        # so that they do not run on alone at the end of the suite.
        set(sources ${ARG_UNPARSED_ARGUMENTS})
        list(FILTER sources INCLUDE REGEX "\\.cpp$")
        list(LENGTH sources shards)
        if(ARG_SHARDS)
            set(shards ${ARG_SHARDS})
            list(APPEND properties COST 1000)
        endif()
        if(shards EQUAL 0)
            set(shards 1)
        endif()
        math(EXPR last "${shards} - 1")
        foreach(shard RANGE ${last})
            set(test ${name}.${shard}of${shards})
            add_test(NAME ${test} COMMAND ${name})
            set_tests_properties(${test} PROPERTIES
                WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} ${properties})
            set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
                         GTEST_TOTAL_SHARDS=${shards} GTEST_SHARD_INDEX=${shard})
        endforeach()
        return()
    endif()
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        DISCOVERY_MODE PRE_TEST
        # Listing the tests on a busy machine can take longer than the
        # default 5 s.
        DISCOVERY_TIMEOUT 60
        PROPERTIES ${properties})
endfunction()

# zorvan_add_benchmark(<name> <sources>... LIBS <libraries>...)
function(zorvan_add_benchmark name)
    if(NOT ZORVAN_BUILD_BENCH)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
    target_compile_definitions(${name} PRIVATE
        ZORVAN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        ZORVAN_RESOURCES_DIR="${PROJECT_SOURCE_DIR}/resources")
endfunction()

# zorvan_add_program_tests(<prefix> <program target> <driver.py> <case>...)
# A program tested by a Python driver, run as `<driver> <program> <case>`: each
# case is its own CTest test <prefix>.<case>, with HOME in the build tree.
function(zorvan_add_program_tests prefix program driver)
    if(NOT ZORVAN_BUILD_TESTS)
        return()
    endif()
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    zorvan_sanitizer_environment(sanitizer)
    foreach(case IN LISTS ARGN)
        add_test(NAME ${prefix}.${case}
                 COMMAND ${Python3_EXECUTABLE} ${driver} $<TARGET_FILE:${program}> ${case})
        set_tests_properties(${prefix}.${case} PROPERTIES
                             ENVIRONMENT "HOME=${CMAKE_BINARY_DIR}/test-home"
                             ENVIRONMENT_MODIFICATION "${sanitizer}"
                             TIMEOUT 120)
    endforeach()
endfunction()

# zorvan_python_with_module(<variable> <module>)
# A Python 3 interpreter that can import <module>: the one CMake found, else
# the system's (Debian's python3-* packages install for it only); empty when
# neither can.
function(zorvan_python_with_module variable module)
    find_package(Python3 COMPONENTS Interpreter)
    set(found "")
    foreach(candidate IN ITEMS ${Python3_EXECUTABLE} /usr/bin/python3)
        execute_process(COMMAND ${candidate} -c "import ${module}"
                        RESULT_VARIABLE missing OUTPUT_QUIET ERROR_QUIET)
        if(missing EQUAL 0)
            set(found ${candidate})
            break()
        endif()
    endforeach()
    set(${variable} "${found}" PARENT_SCOPE)
endfunction()
