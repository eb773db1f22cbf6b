# Every outside library, found once. All come from Debian 12 packages (scripts/install-deps).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(spdlog REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(date REQUIRED)             # date::date-tz, built against the system tzdata
find_package(CURL REQUIRED)
find_package(SDL2 REQUIRED)
find_package(OpenGL REQUIRED)
find_package(X11 REQUIRED)            # X11::X11 and X11::Xrandr: where an X server really put the window
find_package(Freetype REQUIRED)
find_package(PNG REQUIRED)            # PNG::PNG, libpng 1.6: picture decoding
find_package(JPEG REQUIRED)           # JPEG::JPEG, libjpeg-turbo: picture decoding
pkg_check_modules(RE2 REQUIRED IMPORTED_TARGET re2)
pkg_check_modules(IDN2 REQUIRED IMPORTED_TARGET libidn2)
pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(QRCODEGEN REQUIRED IMPORTED_TARGET qrcodegencpp)

if(MEROVAN_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(MEROVAN_BUILD_BENCHMARKS)
  find_package(benchmark QUIET)
endif()

# Dear ImGui 1.86 as Debian packs it: libimgui.a already holds the SDL2 and OpenGL3 backends and the
# FreeType font builder; the backends' headers live in the "backends" folder beside imgui.h.
add_library(merovan_imgui INTERFACE)
add_library(merovan::imgui ALIAS merovan_imgui)
target_include_directories(merovan_imgui SYSTEM INTERFACE "${IMGUI_INCLUDEDIR}" "${IMGUI_INCLUDEDIR}/backends")
target_link_libraries(merovan_imgui INTERFACE PkgConfig::IMGUI SDL2::SDL2 OpenGL::GL Freetype::Freetype ${CMAKE_DL_LIBS})
