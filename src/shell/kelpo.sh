#!/bin/sh
# The launcher: starts the editor with the launcher marker "&" and the world named on its
# own command line (kelpo TOWN.ZZT runs the editor with &TOWN.ZZT), or a new world.
# Options for the editor itself (--window, --terminal, ...) are passed on as they are; after
# "--" every argument is part of the world's name, so that kelpo -- --ODD.ZZT opens --ODD.ZZT.
#
# The test run: when the editor ends after Alt+T (status 4, with ~$TEST$~.ZZT written), the
# launcher runs the game named in the game file, then starts the editor again on
# &~$TEST$~.ZZT, which takes up editing where it was left. The game file,
# $XDG_CONFIG_HOME/quillan/game (~/.config/quillan/game), holds the game's command one
# argument a line, the program first; empty lines and lines starting with "#" are left out.
# It runs in the current folder, beside ~$TEST$~.ZZT and the font program ~$TEST$~.COM. Each
# line is one argument as it stands: nothing is ever handed to a shell to read. The editor
# started again after a test run gets neither the key script nor the dumps of the first run.
here=$(dirname "$(readlink -f "$0")")
test_run_status=4
# shellcheck disable=SC2016 # the name holds dollar signs of its own
test_world='~$TEST$~.ZZT'
config_home=${XDG_CONFIG_HOME:-${HOME:+$HOME/.config}}
game_file=${config_home:+$config_home/quillan/game}
cr=$(printf '\r')

# Runs the game the game file names; says in one line how to name one when it names none.
# Ctrl+C may end the game, never the launcher: the editor must come back to the user's work.
# What it says is kept in `said` too, for the editor to show: the editor coming back draws
# over the terminal, and a window hides it.
say() {
    said=$*
    echo "$said" >&2
}
run_game() {
    said=""
    set --
    if [ -n "$game_file" ] && [ -f "$game_file" ] && [ -r "$game_file" ]; then
        while IFS= read -r line || [ -n "$line" ]; do
            line=${line%"$cr"}
            case $line in
                '' | '#'*) ;;
                *) set -- "$@" "$line" ;;
            esac
        done <"$game_file"
    fi
    if [ $# -eq 0 ]; then
        say "kelpo: no game to test with; write its command, one argument a line," \
            "in ${game_file:-~/.config/quillan/game}"
        return
    fi
    trap : INT
    "$@" || say "kelpo: the game ended with status $?; back to the editor"
    trap - INT
}

world=""
count=$#
options_end=false
while [ "$count" -gt 0 ]; do
    arg=$1
    shift
    count=$((count - 1))
    if $options_end; then
        world="${world:+$world }$arg"
        continue
    fi
    case $arg in
        --) options_end=true ;;
        --keys | --dump | --dump-text | --sound-log | --dump-font | --launcher-note)
            set -- "$@" "$arg"
            if [ "$count" -gt 0 ]; then  # the option's file name
                set -- "$@" "$1"
                shift
                count=$((count - 1))
            fi
            ;;
        --*) set -- "$@" "$arg" ;;
        *) world="${world:+$world }$arg" ;;
    esac
done

"$here/quillan" "$@" "&$world"
status=$?
if [ "$status" -eq "$test_run_status" ]; then
    # The key script, the dumps and a note were the first run's: the resume would replay the
    # script, test again and never end. A scripted editor resumes on an empty script instead,
    # which takes up the test world and ends.
    count=$#
    while [ "$count" -gt 0 ]; do
        arg=$1
        shift
        count=$((count - 1))
        case $arg in
            --keys | --dump | --dump-text | --sound-log | --dump-font | --launcher-note)
                [ "$arg" = --keys ] && set -- "$@" --keys /dev/null
                if [ "$count" -gt 0 ]; then
                    shift
                    count=$((count - 1))
                fi
                ;;
            *) set -- "$@" "$arg" ;;
        esac
    done
fi
while [ "$status" -eq "$test_run_status" ] && [ -f "$test_world" ]; do
    run_game
    if [ -n "$said" ]; then
        "$here/quillan" "$@" --launcher-note "$said" "&$test_world"
    else
        "$here/quillan" "$@" "&$test_world"
    fi
    status=$?
done
exit "$status"
