#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   ./test.sh             Release build in build/
#   ./test.sh --sanitize  Debug build with AddressSanitizer and UBSan in build-asan/
#   ./test.sh --tsan      build with ThreadSanitizer in build-tsan/
# The sanitizer builds leave out the desktop program and the benchmarks: Qt's
# widgets are not instrumented, and the libraries under test are the same.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

dir=build
args=(-DCMAKE_BUILD_TYPE=Release)
case "${1:-}" in
    --sanitize) dir=build-asan; args=(-DCMAKE_BUILD_TYPE=Debug -DZORVAN_SANITIZE=ON -DZORVAN_BUILD_BENCH=OFF -DZORVAN_BUILD_GUI=OFF) ;;
    --tsan) dir=build-tsan; args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVAN_TSAN=ON -DZORVAN_BUILD_BENCH=OFF -DZORVAN_BUILD_GUI=OFF) ;;
    "") ;;
    *) echo "usage: $0 [--sanitize | --tsan]" >&2; exit 2 ;;
esac

zorvan_install_packages
zorvan_build "$dir" "${args[@]}"
ctest --test-dir "$dir" --output-on-failure --parallel "$(zorvan_jobs)"
