#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   ./test.sh             Release build in build/, every test
#   ./test.sh --sanitize  AddressSanitizer and UBSan in build-asan/, every test
#                         but the desktop program's
#   ./test.sh --tsan      ThreadSanitizer in build-tsan/, the tests labelled
#                         "threads" (see cmake/ZorvanTesting.cmake)
# The sanitizer builds leave out the desktop program and the benchmarks: Qt's
# widgets are not instrumented, and the libraries under test are the same.
# They are built by Clang at -O1 with line tables only: assertions stay on,
# the reports keep file and line, and Clang compiles an instrumented source in
# less than half of GCC's time (the release build stays with GCC, so the code
# is compiled by both).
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
    --sanitize) dir=build-asan; args=("${checked[@]}" -DZORVAN_SANITIZE=ON) ;;
    --tsan) dir=build-tsan; args=("${checked[@]}" -DZORVAN_TSAN=ON)
            targets=(--target zorvan_thread_tests); select=(--label-regex '^threads$') ;;
    "") ;;
    *) echo "usage: $0 [--sanitize | --tsan]" >&2; exit 2 ;;
esac

zorvan_install_packages
zorvan_build "$dir" "${args[@]}" -- "${targets[@]}"
ctest --test-dir "$dir" --output-on-failure --parallel "$(zorvan_jobs)" "${select[@]}"
