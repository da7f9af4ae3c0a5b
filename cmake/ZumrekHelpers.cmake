# zumrek_add_library(name SOURCES ... [PUBLIC libs...] [PRIVATE libs...]):
# one static library per folder. PUBLIC only for a library whose types its
# headers show.
function(zumrek_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE zumrek_common ${ARG_PRIVATE})
endfunction()

# zumrek_add_test(name [GUI] SOURCES ... LIBS ...): a GoogleTest binary
# registered with CTest. Core tests run under a QCoreApplication and link no
# Qt Gui; GUI tests run under a QApplication, offscreen unless told otherwise.
function(zumrek_add_test name)
    cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    if(ARG_GUI)
        set(support test_support_gui)
    else()
        set(support test_support_core)
    endif()
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE zumrek_common ${support} ${ARG_LIBS})
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZUMREK_SAMPLE_LIBRARY=${CMAKE_BINARY_DIR}/library"
        TIMEOUT 300)
endfunction()
