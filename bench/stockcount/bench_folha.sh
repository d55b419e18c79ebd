#!/usr/bin/env bash
# Makes a throw-away clone of the template with a count of many items and runs bench_folha on
# it.   bench/stockcount/bench_folha.sh [items]
M=${1:-10000}
source "$(dirname "$0")/clone_volume.sh" bench_folha
k=$(psql_su -d "$db" -At -c "SELECT korva_volume.gerar($((M + 100)), $M, 0, 1)")
KORVA_BENCH_CONNINFO="dbname=$db user=$(pg_superuser)" "$BUILD/bench/stockcount/bench_folha" "$k" "$M"
