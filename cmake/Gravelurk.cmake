# Helpers that give every target of ours the same warnings, sanitizers and layout.

# Warnings are errors on our own code only; third-party headers come in as SYSTEM.
function(gravelurk_target_options target)
    # -Woverloaded-virtual is in clang's -Wall (the fuzz build) but not GCC's; asking GCC for it
    # makes the everyday builds refuse what the fuzz build would.
    target_compile_options(${target} PRIVATE -Wall -Wextra -Woverloaded-virtual -Werror)
    if(GRAVELURK_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=${GRAVELURK_SANITIZE} -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=all)
        target_link_options(${target} PRIVATE -fsanitize=${GRAVELURK_SANITIZE})
    endif()
    if(GRAVELURK_FUZZ)
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
                                                 -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
endfunction()

# One static library per layer folder, made of every source below it, so that adding a file
# needs no edit here. Include paths are rooted at the repository: #include "engine/base/Ref.h".
function(gravelurk_library name)
    cmake_parse_arguments(ARG "" "" "DEPENDS;PRIVATE_DEPENDS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
         "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/generated")
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
    gravelurk_target_options(${name})
endfunction()

# One GoogleTest executable per test folder, discovered by CTest test by test.
function(gravelurk_tests name)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_compile_definitions(${name} PRIVATE
        GRAVELURK_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
        GRAVELURK_RESOURCES_DIR="${GRAVELURK_RESOURCES_DIR}")
    gravelurk_target_options(${name})
    # Each build tree gets its own scratch folder, so two builds testing at once never share files.
    set(scratch "${CMAKE_BINARY_DIR}/test-scratch/")
    file(MAKE_DIRECTORY "${scratch}")
    include(GoogleTest)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT 300 ENVIRONMENT "TEST_TMPDIR=${scratch}")
endfunction()
