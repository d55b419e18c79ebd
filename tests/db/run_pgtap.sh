#!/usr/bin/env bash
# Runs one pgTAP suite in a fresh clone of korva_template, dropped afterwards.
# The suite ends with finish(true), so any failed assertion fails the run.
source "$(dirname "$0")/../../scripts/common.sh"
suite=$1
db="t_$(basename "$suite" .sql)_$$"
clone_db "$db"
trap 'psql_su -d postgres -c "drop database if exists \"$db\" with (force)" >/dev/null' EXIT
psql_su -d "$db" -c "create extension if not exists pgtap" >/dev/null
PGOPTIONS="-c client_min_messages=warning" psql -X -q -At -v ON_ERROR_STOP=1 -U "$(pg_superuser)" -d "$db" -f "$suite"
