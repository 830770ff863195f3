#!/usr/bin/env bash
# What an editor left open costs: CPU time and wake-ups over SECONDS (10 by default) while it
# sits in the main loop with nothing typed, in the window (on a private Xvfb) and in the
# terminal (in a tmux pane). Every EDITOR given is measured in turn, so a build before and one
# after a change are compared in one run:
#
#   bench/idle.sh [-s SECONDS] EDITOR [EDITOR...]
#
# CPU is the time on a CPU of every thread of the process (nanoseconds from schedstat);
# wake-ups are the context switches of every thread (each time a thread went to sleep and was
# woken, or was preempted). SDL's dummy audio driver stands for a sound card, so that an audio
# device opened before any sound is played is part of what is measured.
set -euo pipefail

seconds=10
if [[ "${1:-}" == "-s" ]]; then
    seconds="$2"
    shift 2
fi
[[ $# -ge 1 ]] || { echo "usage: $0 [-s SECONDS] EDITOR [EDITOR...]" >&2; exit 2; }
for tool in Xvfb tmux; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is needed" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
    tmux -L quillan-idle kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A private X server on a free display number.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 15 display <&3 || { echo "$0: Xvfb did not start" >&2; exit 1; }
exec 3<&-
export DISPLAY=":$display"
export SDL_AUDIODRIVER=dummy

# Sum over the process's threads: nanoseconds on a CPU and context switches.
cpu_ns() {
    local total=0 task
    for task in /proc/"$1"/task/*; do
        total=$((total + $(cut -d' ' -f1 "$task/schedstat" 2>/dev/null || echo 0)))
    done
    echo "$total"
}
switches() {
    local total=0 task n
    for task in /proc/"$1"/task/*; do
        n=$(awk '/ctxt_switches/ { sum += $2 } END { print sum + 0 }' "$task/status" 2>/dev/null)
        total=$((total + ${n:-0}))
    done
    echo "$total"
}

# Settles, then measures the process for the given seconds and prints one line.
measure() {
    local label="$1" pid="$2"
    sleep 2
    local cpu0 sw0 cpu1 sw1 tasks
    cpu0=$(cpu_ns "$pid"); sw0=$(switches "$pid")
    sleep "$seconds"
    cpu1=$(cpu_ns "$pid"); sw1=$(switches "$pid")
    tasks=(/proc/"$pid"/task/*)
    awk -v l="$label" -v c=$((cpu1 - cpu0)) -v w=$((sw1 - sw0)) -v s="$seconds" \
        -v t="${#tasks[@]}" \
        'BEGIN { printf "%-44s CPU %6.3f %% of a core  %7.1f wake-ups/s  (%d threads)\n",
                 l, c / (s * 1e7), w / s, t }'
}

for editor in "$@"; do
    name=$(basename "$(dirname "$(dirname "$editor")")")
    folder="$work/$name"
    mkdir -p "$folder/window" "$folder/terminal"

    (cd "$folder/window" && exec "$editor" --window '&') >/dev/null 2>&1 &
    pid=$!
    measure "$name: window (Xvfb)" "$pid"
    kill "$pid"; wait "$pid" 2>/dev/null || true

    tmux -L quillan-idle new-session -d -x 100 -y 30 \
        "cd '$folder/terminal' && exec '$editor' --terminal '&'"
    pid=$(tmux -L quillan-idle list-panes -F '#{pane_pid}')
    measure "$name: terminal (tmux)" "$pid"
    tmux -L quillan-idle kill-server
done
