#!/usr/bin/env bash
# Runs a test program against its own clone of korva_template, dropped afterwards.
# The program finds the database in KORVA_TEST_DB; PGHOST and PGPORT point at the private
# server, KORVA_PGSUPERUSER names its superuser (peer login), and the demo users' passwords
# are in KORVA_ADMIN_PASSWORD, KORVA_CONSULTA_PASSWORD and KORVA_USER_PASSWORD.
# KORVA_TEST_TIMEOUT (seconds) bounds the program's run (tests/guard.sh).
source "$(dirname "$0")/../scripts/common.sh"
source "$(dirname "$0")/guard.sh"
ensure_conf
export KORVA_TEST_DB="t_$(basename "$1")_$$" KORVA_PGSUPERUSER="$(pg_superuser)"
clone_test_db "$KORVA_TEST_DB"
trap 'psql_su -d postgres -c "drop database if exists \"$KORVA_TEST_DB\" with (force)" >/dev/null' EXIT
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# the program ends with this wrapper, on its time limit, and on TERM; the clone is dropped after
guarded "$@"
