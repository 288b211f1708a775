#!/usr/bin/env bash
# The program as a person sees it: Zorvan opens a project on a virtual X
# screen (Xvfb), and a picture of the whole screen is saved.
#   xvfb_screenshot.sh <Zorvan> <zorvan-screen-grab> <project> <out.png> [arguments...]
# Exit status 77 (skipped) when Xvfb is not installed.
set -u
program=$1 grab=$2 project=$3 out=$4
shift 4
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is not installed"; exit 77; }

home=$(mktemp -d)
trap 'kill "$zorvan" "$server" 2>/dev/null; wait 2>/dev/null; rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_RUNTIME_DIR=$home/runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

# Xvfb picks a free display and writes its number to the given descriptor.
exec 3< <(Xvfb -displayfd 1 -screen 0 1280x800x24 -br -nolisten tcp 2>/dev/null)
server=$!
read -r -t 10 display <&3 || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=:$display

"$program" "$project" "$@" > "$home/zorvan.out" 2>&1 &
zorvan=$!
mkdir -p "$(dirname "$out")"
"$grab" "$out" 20
status=$?
if ! kill -0 "$zorvan" 2>/dev/null; then
    echo "Zorvan ended early:"; cat "$home/zorvan.out"; exit 1
fi
exit $status
