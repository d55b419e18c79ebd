#!/usr/bin/env bash
# The demo rows go into a database just made also when no station name is given: the station
# ESTACAO01 then stands for this machine.
source "$(dirname "$0")/../../scripts/common.sh"
db="t_demo_$$"
psql_su -d postgres -c "create database \"$db\"" -c "alter database \"$db\" set synchronous_commit = off" >/dev/null
trap 'psql_su -d postgres -c "drop database if exists \"$db\" with (force)" >/dev/null' EXIT
make_demo_db "$db" ""
out=$(psql_su -d "$db" -tAc "select string_agg(estacao || ':' || coalesce(tipo_leitor, '-'), ' ' order by estacao) from korva_pcp.parametro_balanca")
echo "$out"
[ "$out" = "COLETOR02:S ESTACAO01:L TERMINAL03:-" ]
