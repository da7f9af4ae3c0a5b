# zumrek_add_library(name SOURCES ... LIBS ...): one static library per folder.
function(zumrek_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_SOURCES)
        # A layer whose code has not landed yet still carries its dependencies.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE zumrek_common ${ARG_LIBS})
        return()
    endif()
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC zumrek_common ${ARG_LIBS})
endfunction()

# zumrek_add_test(name SOURCES ... LIBS ...): a GoogleTest binary registered with CTest.
# Test binaries start offscreen on their own (see tests/support/test_main.cpp).
function(zumrek_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${name} PRIVATE zumrek_common test_support ${ARG_LIBS})
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZUMREK_SAMPLE_LIBRARY=${CMAKE_BINARY_DIR}/library"
        TIMEOUT 300)
endfunction()
