# Build helpers shared by every folder: one static library per subsystem,
# one GoogleTest executable per library, one benchmark executable per measured feature.

if(MEROVAN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# A fuzz build instruments Merovan's own code only: the sanitizers, and the coverage that g++ can give
# libFuzzer (every basic block calls __sanitizer_cov_trace_pc; comparisons report their operands).
# -O1 with line tables compiles in half the time of -O2 -g (CI builds these too); asserts stay on.
set(MEROVAN_FUZZ_FLAGS
  -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
  -fsanitize-coverage=trace-pc,trace-cmp -O1 -g1 -UNDEBUG)

# Warnings apply to Merovan's own targets only, never to the system headers of the libraries.
function(merovan_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wno-missing-field-initializers)
  # GCC 12 takes std::string's own inlined copies for overlapping ones when it optimises ("accessing
  # 9223372036854775810 or more bytes ... may overlap", GCC bug 105329) wherever a literal meets a
  # string: "x" + s, s = "x", insert, replace. Its -Wrestrict would stop the optimised build on
  # correct code all over the tree; overlapping memcpy arguments are still caught at run time, by
  # AddressSanitizer in the test build.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(MEROVAN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# merovan_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# Creates merovan_<name> with the alias merovan::<name>; headers are included as "<name>/file.hpp".
#
# A library's include folder is <build>/include/<name>, which holds only the link <name> -> src/<name>,
# and CMake hands it on to whatever links the library. So code sees the headers of its own library
# and of the libraries it declares (and those below them, which their headers include), and an
# include of any other library, one above it above all, does not compile. The layering test checks
# that every library is declared directly, and refuses a ".." in an include's path:
# "common/../app/x.hpp" steps out of common's link into src/ and would compile.
function(merovan_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(merovan_${name} STATIC ${ARG_SOURCES})
  add_library(merovan::${name} ALIAS merovan_${name})
  set(headers "${CMAKE_BINARY_DIR}/include/${name}")
  file(MAKE_DIRECTORY "${headers}")
  file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${name}" "${headers}/${name}" SYMBOLIC)
  target_include_directories(merovan_${name} PUBLIC "${headers}")
  target_link_libraries(merovan_${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  merovan_warnings(merovan_${name})
  if(MEROVAN_FUZZ)
    target_compile_options(merovan_${name} PRIVATE ${MEROVAN_FUZZ_FLAGS})
  endif()
endfunction()

# add_merovan_test(<name> SOURCES ... [DEPS ...] [LABELS unit|gui] [ENVIRONMENT ...] [OUTPUT_DIR <folder>])
# One GoogleTest executable; every test case becomes its own CTest test. The pictures it draws go
# to OUTPUT_DIR (default: its build folder), which tests/support/test_output_dir.hpp hands it.
function(add_merovan_test name)
  cmake_parse_arguments(ARG "" "OUTPUT_DIR" "SOURCES;DEPS;LABELS;ENVIRONMENT" ${ARGN})
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  if(NOT ARG_OUTPUT_DIR)
    set(ARG_OUTPUT_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} merovan::test_support GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE MEROVAN_TEST_OUTPUT_DIR="${ARG_OUTPUT_DIR}")
  merovan_warnings(${name})
  target_compile_options(${name} PRIVATE -Wno-sign-conversion)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "${ARG_ENVIRONMENT}")
endfunction()

# add_merovan_benchmark(<name> SOURCES ... [DEPS ...])
function(add_merovan_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  # All benchmarks side by side in <build>/bench, where scripts/bench looks for them.
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
  merovan_warnings(${name})
endfunction()

# merovan_embed_files(<target> <name>=<file> ...)
# Compiles each file into <target> as merovan::embedded::<name> (bytes) and <name>_size, generated
# at build time by cmake/embed_bytes.cpp, so a changed file is embedded again on the next build.
function(merovan_embed_files target)
  if(NOT TARGET merovan_embed_bytes)
    add_executable(merovan_embed_bytes "${CMAKE_SOURCE_DIR}/cmake/embed_bytes.cpp")
  endif()
  foreach(pair IN LISTS ARGN)
    string(REPLACE "=" ";" parts "${pair}")
    list(GET parts 0 name)
    list(GET parts 1 file)
    set(output "${CMAKE_CURRENT_BINARY_DIR}/embedded/${name}.cpp")
    add_custom_command(
      OUTPUT "${output}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/embedded"
      COMMAND merovan_embed_bytes "${output}" "${name}" "${file}"
      DEPENDS merovan_embed_bytes "${file}"
      COMMENT "Embedding ${file}"
      VERBATIM)
    # The generated literal is longer than the 64 KiB ISO C++ promises; g++ takes it.
    set_source_files_properties("${output}" PROPERTIES GENERATED TRUE COMPILE_OPTIONS "-Wno-overlength-strings")
    target_sources(${target} PRIVATE "${output}")
  endforeach()
endfunction()
