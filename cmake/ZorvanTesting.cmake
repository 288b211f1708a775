# zorvan_add_test(<name> <sources>... LIBS <libraries>...)
# One test executable per library; every GoogleTest case becomes its own CTest
# test so that ctest -j spreads them over the cores.
function(zorvan_add_test name)
    if(NOT ZORVAN_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE
        ZORVAN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        ZORVAN_RESOURCES_DIR="${PROJECT_SOURCE_DIR}/resources")
    set(sanitizer "")
    if(ZORVAN_TSAN)
        set(sanitizer "TSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/cmake/tsan.supp")
    elseif(ZORVAN_SANITIZE)
        set(sanitizer "LSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp")
    endif()
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "HOME=${CMAKE_BINARY_DIR}/test-home"
                   ENVIRONMENT_MODIFICATION "${sanitizer}")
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
