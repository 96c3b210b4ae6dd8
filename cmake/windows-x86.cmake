# 32-bit Windows build with Debian's MinGW-w64 cross compilers (the POSIX
# thread model, which std::thread needs) and zlib from libz-mingw-w64-dev.
# Everything is linked statically, so the module and the tools import only
# system DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(VEXPDF_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${VEXPDF_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VEXPDF_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${VEXPDF_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${VEXPDF_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ZLIB_USE_STATIC_LIBS ON)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Where the Windows tests look for wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
