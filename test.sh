#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   ./test.sh             Release build in build/, every test
#   ./test.sh --sanitize  AddressSanitizer and UBSan in build-asan/, every test
#                         but the desktop program's and the checks of data
#                         files (label "data", no compiled code)
#   ./test.sh --tsan      ThreadSanitizer in build-tsan/, the tests labelled
#                         "threads" (see cmake/ZorvanTesting.cmake)
# The sanitizer builds leave out the desktop program and the benchmarks: Qt's
# widgets are not instrumented, and the libraries under test are the same.
# They are built by Clang at -O1 with line tables only: assertions stay on,
# the reports keep file and line, and Clang compiles an instrumented source in
# about half of GCC's time (the release build stays with GCC, so the code is
# compiled by both).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

dir=build
args=(-DCMAKE_BUILD_TYPE=Release)
checked=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only"
         -DZORVAN_BUILD_BENCH=OFF -DZORVAN_BUILD_GUI=OFF)
targets=()
select=()
case "${1:-}" in
    --sanitize) dir=build-asan; args=("${checked[@]}" -DZORVAN_SANITIZE=ON)
                select=(--label-exclude '^data$')
                # The static support libraries are linked into each shared
                # library, so a process holds identical copies of their
                # globals, which the dynamic linker binds to one. Level 1
                # still reports copies that differ (a real mismatch); the
                # default, 2, also reports identical ones. Set here rather
                # than per test because ctest runs the test programs to list
                # their tests too.
                export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_odr_violation=1" ;;
    --tsan) dir=build-tsan; args=("${checked[@]}" -DZORVAN_TSAN=ON)
            targets=(--target zorvan_thread_tests); select=(--label-regex '^threads$') ;;
    "") ;;
    *) echo "usage: $0 [--sanitize | --tsan]" >&2; exit 2 ;;
esac

zorvan_install_packages
zorvan_build "$dir" "${args[@]}" -- "${targets[@]}"
ctest --test-dir "$dir" --output-on-failure --parallel "$(zorvan_jobs)" "${select[@]}"
