#!/usr/bin/env bash
# What an editor left open costs: CPU time and wake-ups over SECONDS (10 by default) while it
# sits with nothing typed, in the window (on a private Xvfb) and in the terminal (in a tmux
# pane on a socket of its own), in each of these states:
#
#   - the main loop on an empty board;
#   - the main loop after a tone (a music line played from the program editor), measured from
#     5 s after it, when a silent audio device has had time to close;
#   - the main loop on a board with blinking tiles;
#   - each dialog and mode the main loop's keys open, the colour picker's blinking colours and
#     text entry's blinking label among them.
#
#   bench/idle.sh [-s SECONDS] [-m window|terminal|both] [LABEL=]EDITOR [[LABEL=]EDITOR...]
#
# Every EDITOR given is measured in each state in turn, so that a build before and one after a
# change are compared in one run, side by side. A LABEL names it in the table (by default the
# name of the folder that holds its bin/). Keys are typed as a person would: through XTEST in
# the window, through tmux in the terminal.
#
# CPU is the time on a CPU of every thread of the process (nanoseconds from schedstat);
# wake-ups are the context switches of every thread (each time a thread went to sleep and was
# woken, or was preempted). SDL's dummy audio driver stands for a sound card: it plays in real
# time and keeps a thread as a real device does.
set -euo pipefail

seconds=10
backends=both
while getopts "s:m:" option; do
    case "$option" in
        s) seconds="$OPTARG" ;;
        m) backends="$OPTARG" ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[[ $# -ge 1 ]] || {
    echo "usage: $0 [-s SECONDS] [-m window|terminal|both] [LABEL=]EDITOR..." >&2
    exit 2
}
for tool in Xvfb tmux xdotool; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is needed" >&2; exit 2; }
done

labels=()
editors=()
for given in "$@"; do
    path="${given#*=}"
    # Each run starts in a folder of its own: a relative path would name nothing there.
    if ! editor=$(realpath -e "$path" 2>/dev/null) || [[ ! -x "$editor" ]]; then
        echo "$0: $path is not an executable file" >&2
        exit 2
    fi
    if [[ "$given" == *=* ]]; then
        labels+=("${given%%=*}")
    else
        labels+=("$(basename "$(dirname "$(dirname "$editor")")")")
    fi
    editors+=("$editor")
done

work=$(mktemp -d)
socket="$work/tmux.socket"
xvfb_pid=""
cleanup() {
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
    tmux -S "$socket" kill-server 2>/dev/null || true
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
# Every run has a state folder of its own (made again by prepare): the recovery copy that a run
# ended with unsaved edits leaves would have the next run open on the offer to recover it, and
# in the user's folder the user would be offered it.
export XDG_STATE_HOME="$work/state"

# The states, as "label|keys|seconds to settle". Keys are X key names, one at a time; ":" waits
# a second; "@blink" opens the world with blinking tiles instead of a new one.
play_a_tone="Right F2 o Return numbersign p l a y space c alt+t : Escape"
states=(
    "main loop|-|2"
    "main loop after a tone|$play_a_tone|5"
    "main loop, blinking tiles|@blink|2"
    "C colour picker (blinking colours)|c|2"
    "F4 text entry (blinking label)|F4|2"
    "F1 item palette|F1|2"
    "F2 creature palette|F2|2"
    "F3 terrain palette|F3|2"
    "F5 object library|F5|2"
    "F8 world check|F8|2"
    "Enter stat editor|Return|2"
    "program editor|Right F2 o Return|2"
    "Alt+C font editor|alt+c|2"
    "A board info|a|2"
    "W world info|w|2"
    "B board list|b|2"
    "T transport|t|2"
    "L file selector|l|2"
    "S save prompt|s|2"
    "O configuration|o|2"
    "H help|h|2"
    "I info|i|2"
    "N new-world question|n|2"
    "Z clear question|z|2"
    "Q quit question|q|2"
)

# A world with blinking tiles: the colour picker's last colour (blinking white on grey), four
# tiles plotted, saved as UNTITLED.ZZT by the first editor's headless mode.
blink_world="$work/blink"
mkdir -p "$blink_world"
printf 'C<End><Enter><Right><Space><Right><Space><Right><Space><Up><Space>S<Enter>' \
    >"$work/blink.keys"
(cd "$blink_world" && "${editors[0]}" --headless --keys "$work/blink.keys" '&') >/dev/null 2>&1 ||
    true
[[ -f "$blink_world/UNTITLED.ZZT" ]] || { echo "$0: could not make the blinking world" >&2; exit 1; }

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

# Measures the process for SECONDS after settling for the given seconds; prints one line.
measure() {
    local label="$1" pid="$2" settle="$3"
    sleep "$settle"
    local cpu0 sw0 cpu1 sw1 tasks
    cpu0=$(cpu_ns "$pid"); sw0=$(switches "$pid")
    sleep "$seconds"
    cpu1=$(cpu_ns "$pid"); sw1=$(switches "$pid")
    tasks=(/proc/"$pid"/task/*)
    awk -v l="$label" -v c=$((cpu1 - cpu0)) -v w=$((sw1 - sw0)) -v s="$seconds" \
        -v t="${#tasks[@]}" \
        'BEGIN { printf "  %-20s CPU %6.3f %% of a core  %7.1f wake-ups/s  (%d threads)\n",
                 l, c / (s * 1e7), w / s, t }'
}

# The folder a run starts in, and the command line that opens its world.
prepare() {
    local folder="$1" keys="$2"
    rm -rf "$folder" "$XDG_STATE_HOME"
    mkdir -p "$folder" "$XDG_STATE_HOME"
    if [[ "$keys" == "@blink" ]]; then
        cp "$blink_world/UNTITLED.ZZT" "$folder/"
        echo "&UNTITLED.ZZT"
    else
        echo "&"
    fi
}

type_in_window() {
    local window="$1" key
    for key in $2; do
        case "$key" in
            -|@blink) ;;
            :) sleep 1 ;;
            *) xdotool windowfocus --sync "$window" key "$key"; sleep 0.15 ;;
        esac
    done
}

# X key names as tmux names them.
type_in_terminal() {
    local key
    for key in $1; do
        case "$key" in
            -|@blink) ;;
            :) sleep 1 ;;
            Return) tmux -S "$socket" send-keys Enter ;;
            space) tmux -S "$socket" send-keys Space ;;
            numbersign) tmux -S "$socket" send-keys -l '#' ;;
            alt+?) tmux -S "$socket" send-keys "M-${key#alt+}" ;;
            ?) tmux -S "$socket" send-keys -l "$key" ;;
            *) tmux -S "$socket" send-keys "$key" ;;
        esac
        [[ "$key" == ":" ]] || sleep 0.15
    done
}

in_window() {
    local editor="$1" label="$2" keys="$3" settle="$4" folder="$work/run" line pid window
    line=$(prepare "$folder" "$keys")
    (cd "$folder" && exec "$editor" --window "$line") >/dev/null 2>&1 &
    pid=$!
    window=$(timeout 10 xdotool search --sync --name '^Quillan$' | head -1)
    sleep 1  # keys typed before the window takes them would be lost
    type_in_window "$window" "$keys"
    measure "$label" "$pid" "$settle"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

in_terminal() {
    local editor="$1" label="$2" keys="$3" settle="$4" folder="$work/run" line pid
    line=$(prepare "$folder" "$keys")
    tmux -S "$socket" new-session -d -x 100 -y 30 "cd '$folder' && exec '$editor' --terminal '$line'"
    pid=$(tmux -S "$socket" list-panes -F '#{pane_pid}')
    sleep 1
    type_in_terminal "$keys"
    measure "$label" "$pid" "$settle"
    tmux -S "$socket" kill-server
}

for backend in window terminal; do
    [[ "$backends" == both || "$backends" == "$backend" ]] || continue
    echo "In the $backend:"
    for state in "${states[@]}"; do
        IFS='|' read -r what keys settle <<<"$state"
        echo " $what"
        for i in "${!editors[@]}"; do
            "in_$backend" "${editors[$i]}" "${labels[$i]}" "$keys" "$settle"
        done
    done
done
