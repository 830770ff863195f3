#!/bin/sh
# The launcher: starts the editor with the launcher marker "&" and the world named on its
# own command line (kelpo TOWN.ZZT runs the editor with &TOWN.ZZT), or a new world.
# Options for the editor itself (--window, --terminal, ...) are passed on as they are.
here=$(dirname "$(readlink -f "$0")")
world=""
count=$#
while [ "$count" -gt 0 ]; do
    arg=$1
    shift
    count=$((count - 1))
    case $arg in
        --keys | --dump | --dump-text | --sound-log | --dump-font)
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
exec "$here/quillan" "$@" "&$world"
