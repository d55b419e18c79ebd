#!/usr/bin/env bash
# Makes a throw-away clone of the template with a count of many items and runs bench_contagem
# on it.   bench/stockcount/bench_contagem.sh [items]
M=${1:-50000}
source "$(dirname "$0")/clone_volume.sh" bench_contagem
k=$(psql_su -d "$db" -At -c "SELECT korva_volume.gerar($((M + 1000)), $M, 0, 1)")
psql_su -d "$db" -c "insert into korva.usuario values (session_user, 'Benchmark') on conflict do nothing" >/dev/null
KORVA_BENCH_CONNINFO="dbname=$db user=$(pg_superuser)" "$BUILD/bench/stockcount/bench_contagem" "$k" "$M"
