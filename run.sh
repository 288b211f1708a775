#!/usr/bin/env bash
# Installs what is missing, builds (Release) and runs an example analysis.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

zorvan_install_packages
zorvan_build build -DCMAKE_BUILD_TYPE=Release

console=build/bin/zorvan-console
example=examples/lox-rp1.cfg
if [ -x "$console" ] && [ -f "$example" ]; then
    "$console" --input "$example" --performance
else
    echo "Built. The console program is not part of this build yet; nothing to run."
fi
