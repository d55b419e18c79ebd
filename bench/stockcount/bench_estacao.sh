#!/usr/bin/env bash
# Makes a throw-away clone of the template with a count that already holds many barcode
# readings from four stations and runs bench_estacao on it, as one of those stations.
#   bench/stockcount/bench_estacao.sh [readings]
R=${1:-200000}
source "$(dirname "$0")/clone_volume.sh" bench_estacao
k=$(psql_su -d "$db" -At -c "SELECT korva_volume.gerar(5000, 0, $R, 4)")
psql_su -d "$db" -c "insert into korva.usuario values (session_user, 'Benchmark') on conflict do nothing;
                     insert into korva_pcp.parametro_balanca values ('ESTACAO00', 1, null, 0) on conflict do nothing" >/dev/null
KORVA_BENCH_CONNINFO="dbname=$db user=$(pg_superuser)" "$BUILD/bench/stockcount/bench_estacao" "$k" "$R" ESTACAO00
