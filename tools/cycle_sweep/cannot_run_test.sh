#!/bin/sh
# cycle_sweep point on projects it cannot run: each ends with one line on
# standard error naming the file and the cause, nothing on standard output
# and exit status 2, never an abort.
#
#   cannot_run_test.sh <cycle_sweep> <source tree>
tool=$1
source=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'garbage {{\n' > "$dir/broken.cfg"
failed=0
check() {
    file=$1
    cause=$2
    "$tool" point "$file" > "$dir/out" 2> "$dir/err"
    status=$?
    said=$(cat "$dir/err")
    expected="cycle_sweep: $file: $cause"
    if [ "$status" -ne 2 ] || [ "$said" != "$expected" ] || [ -s "$dir/out" ]; then
        echo "FAILED: $file"
        echo "  exit status $status (2 expected)"
        echo "  said:     $said"
        echo "  expected: $expected"
        echo "  standard output: $(cat "$dir/out")"
        failed=1
    fi
}
check "$dir/missing.cfg" "Could not load configuration file $dir/missing.cfg: no such file"
check "$dir/broken.cfg" "Could not load configuration file $dir/broken.cfg: line 1: syntax error"
check "$dir" "Could not load configuration file $dir: it is a directory"
# A pressure-fed engine: no cycle for a point to change.
check "$source/examples/lox-rp1.cfg" "the project has no turbopump feed system, so no engine cycle to solve"
exit $failed
