#!/bin/sh
# The launcher: starts the editor with the launcher marker "&" and the world named on its
# own command line (kelpo TOWN.ZZT runs the editor with &TOWN.ZZT), or a new world.
here=$(dirname "$(readlink -f "$0")")
exec "$here/quillan" "&$*"
