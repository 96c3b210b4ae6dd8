#!/usr/bin/env bash
# Installs what building, testing and fuzzing need on Debian 12, then builds
# GoogleTest for 32-bit x86 (Debian ships its sources only for the native
# architecture). A machine that already has everything is left untouched.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake make g++ binutils zlib1g-dev       # native build
  g++-multilib lib32z1-dev                 # 32-bit x86 build
  googletest libgtest-dev libbenchmark-dev # tests and benchmarks
  clang libclang-rt-14-dev                 # libFuzzer targets
  libtiff-tools                            # independent CCITT encoder for fixtures
  libpng-dev                               # PNG images in the SVG host
)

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
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi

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
