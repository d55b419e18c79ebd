#!/usr/bin/env bash
# Writes db/forma: the shape of every object of the module's schemas as db/ makes them (what
# tools/korva-db compares a database with before it commits). Run after changing db/; the
# suite db_upgrade fails while db/forma does not match a fresh install.
source "$(dirname "$0")/common.sh"
ensure_conf
start_db
db="t_forma_$$"
trap 'psql_su -d postgres -c "drop database if exists \"$db\" with (force)" >/dev/null' EXIT
psql_su -d postgres -c "create database \"$db\"" >/dev/null
KORVA_DB_FORMA=/dev/null korva_db "$db" >/dev/null
korva_db --shape "$db" >"$TOP/db/forma"
echo "db/forma: $(grep -c . "$TOP/db/forma") objects"
