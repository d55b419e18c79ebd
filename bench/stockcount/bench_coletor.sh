#!/usr/bin/env bash
# Makes a throw-away clone of the template with 100,000 materials and an empty count, and runs
# bench_coletor on it.   bench/stockcount/bench_coletor.sh [runs, default 5]
source "$(dirname "$0")/../../scripts/common.sh"
ensure_conf; start_db; ensure_db
db="bench_coletor_$$"
clone_db "$db"
session_defaults "$db"
trap 'psql_su -d postgres -c "drop database if exists \"$db\" with (force)" >/dev/null' EXIT
psql_su -d "$db" -f "$TOP/db/volume/gerar_volume.sql" >/dev/null
k=$(psql_su -d "$db" -At -c "SELECT korva_volume.gerar(100000, 0, 0, 1)")
psql_su -d "$db" -c "insert into korva.usuario values (session_user, 'Benchmark') on conflict do nothing" \
  -c "create schema if not exists \"$(pg_superuser)\"" >/dev/null   # where the work tables go
KORVA_BENCH_CONNINFO="dbname=$db user=$(pg_superuser)" "$BUILD/bench/stockcount/bench_coletor" "$k" "${1:-5}"
