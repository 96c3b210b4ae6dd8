# A static vexpdf for native Linux builds.
#
# A run of vexpdf on a small file is mostly the dynamic loader's work: mapping
# libstdc++, libpng, libz, libm and libgcc_s and resolving some 2,000 symbols
# takes longer than importing a page. Linked statically the tool starts about
# as fast as an empty C program. A static position-independent executable
# (VEXPDF_STATIC_TOOL_PIE) keeps address-space randomisation of the program
# too, but relocating itself at every start costs about 0.1 ms, a tenth of a
# one-page trace.
#
# Sets VEXPDF_STATIC_TOOL_WORKS when the static link works here (static
# archives of the C and C++ runtimes, of zlib and, where the SVG host uses it,
# of libpng), and VEXPDF_ZLIB_LINK and VEXPDF_PNG_LINK to what the static
# library and the hosts link: the shared zlib and libpng, or their archives
# for a consumer whose property VEXPDF_STATIC_LINK is set. Include it after
# finding ZLIB, PNG and Threads; vexpdf_link_static(TARGET) then links an
# executable that way where it works.

option(VEXPDF_STATIC_TOOL "Link vexpdf statically in a native Linux build without sanitizers" ON)
option(VEXPDF_STATIC_TOOL_PIE "Link the static vexpdf as a position-independent executable" OFF)
if(VEXPDF_STATIC_TOOL_PIE)
  set(VEXPDF_STATIC_LINK_OPTION -static-pie)
  set(static_link_check VEXPDF_STATIC_PIE_LINKS)
else()
  set(VEXPDF_STATIC_LINK_OPTION -static)
  set(static_link_check VEXPDF_STATIC_LINKS)
endif()

set(VEXPDF_STATIC_TOOL_WORKS OFF)
set(VEXPDF_ZLIB_LINK ZLIB::ZLIB)
set(VEXPDF_PNG_LINK PNG::PNG)
# The sanitizer runtimes are shared libraries; the 32-bit and Windows builds
# keep the link they have always had.
if(VEXPDF_STATIC_TOOL AND NOT VEXPDF_TOOL_USES_MODULE AND NOT WIN32 AND NOT CMAKE_CROSSCOMPILING
   AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT VEXPDF_SANITIZE AND NOT VEXPDF_TSAN AND NOT VEXPDF_FUZZ)
  find_library(VEXPDF_ZLIB_ARCHIVE NAMES libz.a)
  set(archives ${VEXPDF_ZLIB_ARCHIVE})
  if(PNG_FOUND)
    find_library(VEXPDF_PNG_ARCHIVE NAMES libpng16.a libpng.a)
    list(APPEND archives ${VEXPDF_PNG_ARCHIVE})
  endif()
  if(NOT "${archives}" MATCHES "NOTFOUND")
    include(CheckCXXSourceRuns)
    set(CMAKE_REQUIRED_LINK_OPTIONS ${VEXPDF_STATIC_LINK_OPTION})
    set(CMAKE_REQUIRED_FLAGS -fPIE)
    set(CMAKE_REQUIRED_LIBRARIES ${archives} m Threads::Threads)
    check_cxx_source_runs(
      [[
      #include <thread>
      #include <zlib.h>
      int main() {
        std::thread worker([] { (void)zlibVersion(); });
        worker.join();
        return 0;
      }
      ]]
      ${static_link_check})
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    unset(CMAKE_REQUIRED_FLAGS)
    unset(CMAKE_REQUIRED_LIBRARIES)
    if(${static_link_check})
      set(VEXPDF_STATIC_TOOL_WORKS ON)
      add_library(vexpdf_zlib_archive STATIC IMPORTED)
      set_target_properties(vexpdf_zlib_archive PROPERTIES IMPORTED_LOCATION ${VEXPDF_ZLIB_ARCHIVE}
                                                           INTERFACE_INCLUDE_DIRECTORIES "${ZLIB_INCLUDE_DIRS}")
      if(PNG_FOUND)
        add_library(vexpdf_png_archive STATIC IMPORTED)
        set_target_properties(vexpdf_png_archive PROPERTIES IMPORTED_LOCATION ${VEXPDF_PNG_ARCHIVE}
                                                            INTERFACE_INCLUDE_DIRECTORIES "${PNG_INCLUDE_DIRS}"
                                                            INTERFACE_LINK_LIBRARIES "vexpdf_zlib_archive;m")
      endif()
    endif()
  endif()
  if(NOT VEXPDF_STATIC_TOOL_WORKS)
    message(STATUS "vexpdf: no static link here (static archives missing), linked against shared libraries")
  endif()
endif()
if(VEXPDF_STATIC_TOOL_WORKS)
  set(static_link "$<BOOL:$<TARGET_PROPERTY:VEXPDF_STATIC_LINK>>")
  set(VEXPDF_ZLIB_LINK "$<IF:${static_link},vexpdf_zlib_archive,ZLIB::ZLIB>")
  set(VEXPDF_PNG_LINK "$<IF:${static_link},vexpdf_png_archive,PNG::PNG>")
endif()

function(vexpdf_link_static target)
  if(VEXPDF_STATIC_TOOL_WORKS)
    # The start code of a static PIE refuses a dynamic section with a run path.
    set_target_properties(${target} PROPERTIES VEXPDF_STATIC_LINK ON SKIP_BUILD_RPATH ON)
    target_link_options(${target} PRIVATE ${VEXPDF_STATIC_LINK_OPTION})
  endif()
endfunction()
