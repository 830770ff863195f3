#!/bin/sh
# The launcher: starts the editor with the launcher marker "&" and the world named on its
# own command line (kelpo TOWN.ZZT runs the editor with &TOWN.ZZT), or a new world.
# Options for the editor itself (--window, --terminal, ...) are passed on as they are; after
# "--" every argument is part of the world's name, so that kelpo -- --ODD.ZZT opens --ODD.ZZT.
here=$(dirname "$(readlink -f "$0")")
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
