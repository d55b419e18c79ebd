#!/usr/bin/env bash
# Makes a throw-away clone of the template with a count that already holds many barcode
# readings from four stations and runs bench_estacao on it, as one of those stations.
#   bench/stockcount/bench_estacao.sh [readings]
# KORVA_BENCH_ESTACAO: another bench_estacao program to run on the same data (a baseline build).
R=${1:-200000}
source "$(dirname "$0")/clone_volume.sh" bench_estacao
k=$(psql_su -d "$db" -At -c "SELECT korva_volume.gerar(5000, 0, $R, 4)")
# the count's index by material, which db/ declares (an older template may lack it)
psql_su -d "$db" -c "CREATE INDEX IF NOT EXISTS balanco_contagem_balanco_material
                       ON korva_mat.balanco_contagem_material (id_balanco, codigo_material);
                     ANALYZE korva_mat.balanco_contagem_material" >/dev/null
psql_su -d "$db" -c "insert into korva.usuario values (session_user, 'Benchmark') on conflict do nothing;
                     insert into korva_pcp.parametro_balanca values ('ESTACAO00', 1, null, 0) on conflict do nothing" >/dev/null
KORVA_BENCH_CONNINFO="dbname=$db user=$(pg_superuser)" "${KORVA_BENCH_ESTACAO:-$BUILD/bench/stockcount/bench_estacao}" "$k" "$R" ESTACAO00
