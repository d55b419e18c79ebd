#!/usr/bin/env bash
# Makes a throw-away clone of the template with a count of many items and runs bench_folha on
# it.   bench/stockcount/bench_folha.sh [items]
source "$(dirname "$0")/../../scripts/common.sh"
M=${1:-10000}
ensure_conf; start_db; ensure_db
db="bench_folha_$$"
clone_db "$db"
trap 'psql_su -d postgres -c "drop database if exists \"$db\" with (force)" >/dev/null' EXIT
psql_su -d "$db" -f "$TOP/db/volume/gerar_volume.sql" >/dev/null
k=$(psql_su -d "$db" -At -c "SELECT korva_volume.gerar($((M + 100)), $M, 0, 1)")
KORVA_BENCH_CONNINFO="dbname=$db user=$(pg_superuser)" "$BUILD/bench/stockcount/bench_folha" "$k" "$M"
