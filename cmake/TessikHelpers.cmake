# The build helpers of this tree's tests, benchmarks and fuzz targets; the one for plug-in and
# codec libraries is installed with the package.
include(TessikAddLoadable)

# A GoogleTest executable whose cases each run in a process of their own under ctest, which
# matters wherever process-wide state (the plug-in registry, the logger) is under test.
function(tessik_add_test target)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;ENVIRONMENT" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE GTest::gtest GTest::gtest_main tessik_warnings
                                            ${ARG_LIBRARIES})
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
endfunction()

# A libFuzzer target. The sanitize preset compiles everything with coverage for it; scripts/fuzz.sh
# runs each target for a bounded time on its seed corpus in fuzz/corpus/<target>/.
function(tessik_add_fuzzer target)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${target} PRIVATE tessik_warnings ${ARG_LIBRARIES})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzzers)
endfunction()

# A Google Benchmark target; benchmarks are built by CI and run by hand (see the README).
function(tessik_add_benchmark target)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE benchmark::benchmark benchmark::benchmark_main
                                            tessik_warnings ${ARG_LIBRARIES})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/benchmarks)
endfunction()
