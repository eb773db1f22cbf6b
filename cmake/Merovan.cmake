# Build helpers shared by every folder: one static library per subsystem,
# one GoogleTest executable per library, one benchmark executable per measured feature.

if(MEROVAN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Warnings apply to Merovan's own targets only, never to the system headers of the libraries.
function(merovan_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wno-missing-field-initializers)
  if(MEROVAN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# merovan_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# Creates merovan_<name> with the alias merovan::<name>; headers are included as "<name>/file.hpp".
function(merovan_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(merovan_${name} STATIC ${ARG_SOURCES})
  add_library(merovan::${name} ALIAS merovan_${name})
  target_include_directories(merovan_${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(merovan_${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  merovan_warnings(merovan_${name})
endfunction()

# add_merovan_test(<name> SOURCES ... [DEPS ...] [LABELS unit|gui] [ENVIRONMENT ...])
# One GoogleTest executable; every test case becomes its own CTest test.
function(add_merovan_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS;ENVIRONMENT" ${ARGN})
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} merovan::test_support GTest::gmock GTest::gtest_main)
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
