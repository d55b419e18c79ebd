#!/usr/bin/env bash
# Runs a command under the guard of tests/guard.sh: it ends when its time is up, when this
# wrapper is told to end, and when this wrapper is killed.
#   tests/guarded.sh <command>...
source "$(dirname "$0")/guard.sh"
guarded "$@"
