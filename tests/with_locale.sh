#!/usr/bin/env bash
# Runs a command under one locale, as a user's workstation would: LANG and LC_ALL set to it.
#   tests/with_locale.sh pt_BR.UTF-8 <command>...
# Fails when the locale is not installed (the set-up of ./test generates it as root): a run that
# could not show a fault of the process locale must not pass for one that did not find any.
set -euo pipefail
want=$1
shift
canonical() { tr 'A-Z' 'a-z' | sed 's/utf-8$/utf8/'; }
if ! locale -a 2>/dev/null | canonical | grep -qxF "$(printf '%s\n' "$want" | canonical)"; then
  echo "locale $want is not installed; generate it (as root: ./test does, or locale-gen)" >&2
  exit 1
fi
export LANG=$want LC_ALL=$want
exec "$@"
