#!/usr/bin/env bash
# Runs the game: installs what is missing, builds, then starts gravelurk with any arguments given.
source "$(dirname "${BASH_SOURCE[0]}")/dev-env.sh"
install_missing_packages
build_preset default
exec "$GRAVELURK_ROOT/build/default/app/gravelurk" "$@"
