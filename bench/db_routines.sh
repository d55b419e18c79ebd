#!/usr/bin/env bash
# Times the stock count routines on a large count, in a throw-away clone of the template:
# merging barcode readings into items, finalising, undoing.
#   bench/db_routines.sh [materials] [items] [readings] [stations]
source "$(dirname "$0")/../scripts/common.sh"
N=${1:-60000} M=${2:-50000} R=${3:-100000} S=${4:-8}
ensure_conf; start_db; ensure_db
db="bench_routines_$$"
clone_test_db "$db"
trap 'psql_su -d postgres -c "drop database if exists \"$db\" with (force)" >/dev/null' EXIT
psql_su -d "$db" -f "$TOP/db/volume/gerar_volume.sql" >/dev/null
psql_su -d "$db" -At <<SQL
\set QUIET on
SELECT clock_timestamp() AS t0 \gset
SELECT korva_volume.gerar($N, $M, $R, $S) AS k \gset
SELECT format('generated: %s materials, count %s with %s items and %s readings over %s stations in %s s',
              $N, :k, $M, $R, $S, round(extract(epoch FROM clock_timestamp() - :'t0')::numeric, 2));
SELECT clock_timestamp() AS t0 \gset
CALL pkg_balanco.inserir_balanco_contagem(:k);
SELECT format('merge readings    : %s s  (%s items of origin C)', round(extract(epoch FROM clock_timestamp() - :'t0')::numeric, 3),
              (SELECT count(*) FROM korva_mat.item_balanco WHERE sequencial_balanco = :k AND origem = 'C'));
SELECT clock_timestamp() AS t0 \gset
CALL pkg_balanco.finalizar_inventario_material(:k);
SELECT format('finalise          : %s s  (%s items, %s adjustments)', round(extract(epoch FROM clock_timestamp() - :'t0')::numeric, 3),
              (SELECT count(*) FROM korva_mat.item_balanco WHERE sequencial_balanco = :k),
              (SELECT count(*) FROM korva_mat.movimento_estoque WHERE sequencial_balanco = :k));
SELECT clock_timestamp() AS t0 \gset
CALL pkg_balanco.desfazer_inventario_material(:k);
SELECT format('undo              : %s s', round(extract(epoch FROM clock_timestamp() - :'t0')::numeric, 3));
SQL
