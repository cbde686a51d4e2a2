#!/usr/bin/env bash
# Runs a command on a virtual X display of its own (Xvfb, a free display number) that Openbox
# manages, as a user's desktop is managed: the window manager maps, frames and activates the
# window, which is what a start waits for. Needs Debian's xvfb and openbox:
#   bench/startup/with-window-manager.sh build/bench/bench_startup [RUNS]
set -euo pipefail
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; wait; rm -rf "$work"' EXIT
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
read -r -u "$displayfd" display
export DISPLAY=:$display
openbox --sm-disable --startup "touch $work/managed" >/dev/null 2>&1 &
until [ -e "$work/managed" ]; do sleep 0.1; done
"$@"
