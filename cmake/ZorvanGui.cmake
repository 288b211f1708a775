# zorvan_add_gui_library(<name> <sources>... [LIBS <libraries>...])
# A static library of the desktop program with its folder as include root.
# Only headers that declare Q_OBJECT are run through moc.
function(zorvan_add_gui_library name)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_UNPARSED_ARGUMENTS})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# zorvan_add_gui_test(<name> <sources>... [LIBS <libraries>...] [TIMEOUT <seconds>])
# A QtTest program run by CTest on Qt's offscreen platform. Its main comes
# from ZORVAN_GUI_TEST_MAIN (gui/shell/testing/GuiTest.h), which gives it a
# fresh temporary HOME and XDG directories and the recording prompter;
# screenshots go to <build>/screenshots.
function(zorvan_add_gui_test name)
    if(NOT ZORVAN_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "TIMEOUT" "LIBS" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} zorvan_gui_testing)
    zorvan_link_test_program(${name})
    # Unoptimised like the other test programs (see zorvan_add_test).
    target_compile_options(${name} PRIVATE -O0)
    target_compile_definitions(${name} PRIVATE
        ZORVAN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        ZORVAN_RESOURCES_DIR="${PROJECT_SOURCE_DIR}/resources")
    zorvan_sanitizer_environment(sanitizer)
    # QtTest stops a test function after 300 s of its own; on a loaded
    # machine a long one (every page in three languages) can pass that
    # while the test as a whole is well inside its time. One limit, CTest's.
    math(EXPR function_timeout_ms "${ARG_TIMEOUT} * 1000")
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
                         ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTEST_FUNCTION_TIMEOUT=${function_timeout_ms}"
                         ENVIRONMENT_MODIFICATION "${sanitizer}"
                         TIMEOUT ${ARG_TIMEOUT}
                         LABELS gui
                         # Seconds each, where most other tests take a
                         # fraction of one: started first so that none of
                         # them is the last to finish.
                         COST 10)
endfunction()
