#!/usr/bin/env bash
# Makes a throw-away clone of the template with a count whose items came from barcode readings
# (two readings per material over 8 stations, merged as closing the station merges them; the
# readings stay, so finalising merges them again) and runs bench_contagem on it.
#   bench/stockcount/bench_contagem.sh [items] [runs]
M=${1:-50000} RUNS=${2:-5}
source "$(dirname "$0")/clone_volume.sh" bench_contagem
k=$(psql_su -d "$db" -At -c "SELECT korva_volume.gerar($M, 0, $((2 * M)), 8)")
# statistics taken once the count is built, as autovacuum takes them while a count is under way
# (finalising over statistics older than the merge is what db_routines.sh shows)
psql_su -d "$db" -c "insert into korva.usuario values (session_user, 'Benchmark') on conflict do nothing" \
                 -c "CALL pkg_balanco.inserir_balanco_contagem($k)" \
                 -c "ANALYZE korva_mat.item_balanco" -c "ANALYZE korva_mat.balanco_contagem_material" >/dev/null
KORVA_BENCH_CONNINFO="dbname=$db user=$(pg_superuser)" "$BUILD/bench/stockcount/bench_contagem" "$k" "$M" "$RUNS"
