#!/usr/bin/env bash
# Runs one pgTAP suite in a fresh clone of korva_template, dropped afterwards. Fails on an
# error, a failed assertion, or a plan that does not match the tests run. A suite starts as the
# superuser and may log in as a demo user with \connect - "ADMIN" (or "CONSULTA", korva_user):
# the passwords are in a password file of this run only. Each login is a new session, with a
# plan of its own.
source "$(dirname "$0")/../../scripts/common.sh"
ensure_conf
suite=$1
db="t_$(basename "$suite" .sql)_$$"
PGPASSFILE=$(mktemp); export PGPASSFILE
clone_test_db "$db"
trap 'psql_su -d postgres -c "drop database if exists \"$db\" with (force)" >/dev/null; rm -f "$PGPASSFILE"' EXIT
printf '*:*:*:%s:%s\n' ADMIN "$KORVA_ADMIN_PASSWORD" CONSULTA "$KORVA_CONSULTA_PASSWORD" \
                       korva_user "$KORVA_USER_PASSWORD" >"$PGPASSFILE"
psql_su -d "$db" -c "create extension if not exists pgtap" >/dev/null
# Every session of the suite, each login included, starts with the module's session settings.
session_defaults "$db"
out=$(PGOPTIONS="-c client_min_messages=warning" psql -X -q -At -v ON_ERROR_STOP=1 -U "$(pg_superuser)" -d "$db" -f "$suite" 2>&1) && rc=0 || rc=$?
printf '%s\n' "$out"
[ $rc -eq 0 ] || exit $rc
! grep -qE '^not ok|^# Looks like' <<<"$out"
