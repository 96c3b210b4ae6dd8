#!/usr/bin/env bash
# Installs what building, testing and fuzzing need on Debian 12, then builds
# GoogleTest for 32-bit x86 (Debian ships its sources only for the native
# architecture). A machine that already has everything is left untouched.
# With --windows it installs instead what the Windows build and its tests
# need: the MinGW-w64 cross compilers, zlib for them, and wine with its
# 32-bit part (Debian's i386 architecture).
set -euo pipefail
cd "$(dirname "$0")/.."

windows=0
[[ ${1:-} == --windows ]] && windows=1

native_packages=(
  cmake make g++ binutils zlib1g-dev       # native build
  lld                                      # the release vexpdf's startup order
  pkg-config                               # checks the installed pkg-config file
  g++-multilib lib32z1-dev                 # 32-bit x86 build
  googletest libgtest-dev libbenchmark-dev # tests and benchmarks
  clang libclang-rt-14-dev                 # libFuzzer targets
  clang-format                             # the format check
  libtiff-tools                            # independent CCITT encoder for fixtures
  libpng-dev                               # PNG images in the SVG host
)
windows_packages=(
  cmake make
  gcc-mingw-w64-i686-posix g++-mingw-w64-i686-posix binutils-mingw-w64-i686 libz-mingw-w64-dev
  wine wine32
)
if ((windows)); then
  packages=("${windows_packages[@]}")
else
  packages=("${native_packages[@]}")
fi

installed() {
  dpkg -s "$1" 2>/dev/null | grep -q '^Status: install ok installed'
}

missing=()
for package in "${packages[@]}"; do
  installed "$package" || missing+=("$package")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  # wine32 comes from the i386 architecture.
  if ((windows)) && ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${sudo[@]}" dpkg --add-architecture i386
  fi
  "${sudo[@]}" apt-get update -qq
  # wine runs console programs reliably only with what it recommends.
  recommends=(--no-install-recommends)
  ((windows)) && recommends=()
  "${sudo[@]}" apt-get install -y -qq "${recommends[@]}" "${missing[@]}" </dev/null
fi

((windows)) && exit 0

# 32-bit GoogleTest, where cmake/x86-linux.cmake looks for it.
gtest_prefix=build/gtest-x86/install
gtest_stamp=$gtest_prefix/.source-version
gtest_version=$(dpkg-query -W -f='${Version}' googletest)
if [[ ! -f $gtest_stamp || $(cat "$gtest_stamp") != "$gtest_version" ]]; then
  echo "setup: building 32-bit GoogleTest $gtest_version"
  rm -rf build/gtest-x86
  cmake -S /usr/src/googletest -B build/gtest-x86/build -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS=-m32 -DCMAKE_CXX_FLAGS=-m32 -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON \
    -DCMAKE_INSTALL_PREFIX="$PWD/$gtest_prefix" -DCMAKE_INSTALL_LIBDIR=lib >/dev/null
  cmake --build build/gtest-x86/build --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >/dev/null
  cmake --install build/gtest-x86/build >/dev/null
  echo "$gtest_version" >"$gtest_stamp"
fi
