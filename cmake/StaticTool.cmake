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
# executable that way where it works, and with lld in the startup order
# below where lld is installed (VEXPDF_STARTUP_ORDER_WORKS).

option(VEXPDF_STATIC_TOOL "Link vexpdf statically in a native Linux build without sanitizers" ON)
option(VEXPDF_STATIC_TOOL_PIE "Link the static vexpdf as a position-independent executable" OFF)
if(VEXPDF_STATIC_TOOL_PIE)
  set(VEXPDF_STATIC_LINK_OPTION -static-pie)
  set(static_link_check VEXPDF_STATIC_PIE_LINKS)
else()
  set(VEXPDF_STATIC_LINK_OPTION -static)
  set(static_link_check VEXPDF_STATIC_LINKS)
endif()

# Sets result when a program with a thread and zlib, compiled with flags,
# links with archives and the link options after flags, and runs.
include(CheckCXXSourceRuns)
function(vexpdf_check_static_link result archives flags)
  set(CMAKE_REQUIRED_LINK_OPTIONS ${ARGN})
  set(CMAKE_REQUIRED_FLAGS "${flags}")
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
    ${result})
  set(${result} "${${result}}" PARENT_SCOPE)
endfunction()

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
    vexpdf_check_static_link(${static_link_check} "${archives}" "-fPIE" ${VEXPDF_STATIC_LINK_OPTION})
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
# The functions a short run executes, side by side. A one-page run executes
# code all over the program's 2.4 MB: 143 pages in 28 of the 64 KiB windows
# the kernel maps in at a fault. Linked by lld in the order of
# tools/vexpdf/startup-order.txt (written by scripts/startup-order.sh) the
# same run executes 85 pages in 9 windows and ends about 0.08 ms sooner
# (0.70 against 0.62 ms). Only the layout changes: a name the list no longer
# finds is passed over. Each function gets a section of its own for it, and
# starts on a cache line, so that the new order cannot move a hot loop across
# one (unpinned, the text operators ran 7% slower in this order).
#
# lld writes the program through a mapping of the output file by default, and
# a program written that way starts about 0.04 ms slower at every run, for as
# long as its pages stay cached (the kernel maps them in smaller pieces), than
# the same bytes written with write(), as a copy or an install is. The link
# writes it with write() too.
option(VEXPDF_STARTUP_ORDER "Link the static vexpdf with lld, in the order of tools/vexpdf/startup-order.txt" ON)
set(VEXPDF_STARTUP_ORDER_WORKS OFF)
set(VEXPDF_STARTUP_ORDER_FILE ${CMAKE_CURRENT_LIST_DIR}/../tools/vexpdf/startup-order.txt)
if(VEXPDF_STATIC_TOOL_WORKS AND VEXPDF_STARTUP_ORDER AND EXISTS ${VEXPDF_STARTUP_ORDER_FILE})
  set(VEXPDF_STARTUP_ORDER_OPTIONS -fuse-ld=lld "-Wl,--symbol-ordering-file=${VEXPDF_STARTUP_ORDER_FILE}"
                                   -Wl,--no-warn-symbol-ordering -Wl,--no-mmap-output-file)
  vexpdf_check_static_link(VEXPDF_STARTUP_ORDER_LINKS "${VEXPDF_ZLIB_ARCHIVE}"
                           "-fPIE -ffunction-sections -falign-functions=64" ${VEXPDF_STATIC_LINK_OPTION}
                           ${VEXPDF_STARTUP_ORDER_OPTIONS})
  if(VEXPDF_STARTUP_ORDER_LINKS)
    set(VEXPDF_STARTUP_ORDER_WORKS ON)
    add_compile_options(-ffunction-sections -falign-functions=64)
  else()
    message(STATUS "vexpdf: no lld here, linked in the default order")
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
  if(VEXPDF_STARTUP_ORDER_WORKS)
    target_link_options(${target} PRIVATE ${VEXPDF_STARTUP_ORDER_OPTIONS})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${VEXPDF_STARTUP_ORDER_FILE})
  endif()
endfunction()
