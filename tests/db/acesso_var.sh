#!/usr/bin/env bash
# As root the set-up lets the server's system user, and nobody else, traverse the folders above
# var/ that it could not pass.
source "$(dirname "$0")/../../scripts/common.sh"
[ "$(id -u)" -eq 0 ] || { echo "not root: nothing to grant"; exit 0; }
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
mkdir -p "$top/a/b/var"
chmod 700 "$top" "$top/a" "$top/a/b"
VAR=$top/a/b/var ensure_traverse
for d in "$top" "$top/a" "$top/a/b"; do
  runuser -u postgres -- test -x "$d" || { echo "postgres cannot traverse $d"; exit 1; }
  if runuser -u nobody -- test -x "$d"; then echo "everybody may traverse $d"; exit 1; fi
  [ "$(stat -c %A "$d" | cut -c8-10)" = --- ] || { echo "permissions of others widened on $d: $(stat -c %A "$d")"; exit 1; }
done
echo "postgres alone may traverse the folders above var/"
