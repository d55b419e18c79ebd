#!/usr/bin/env bash
# Times the stock count routines on a large count, in a throw-away clone of the template:
# merging the barcode readings into items, finalising and undoing, each beside the same writes
# made by plain statements in the same session (the rows the routine writes, with the stock and
# cost they read, without its checks, locks and procedural steps). Every run is printed with
# its ratio to the plain writes, then the min and median of the times and of the ratios.
# Targets: every run under 3 s at 50,000 items (10 s at 200,000) and within 1.3 times the plain
# writes. Prints figures only.
#   bench/db_routines.sh [materials] [typed items] [readings] [stations] [runs]
# The defaults: a 50,000-item count built from 100,000 readings of 8 stations, ten runs.
source "$(dirname "$0")/../scripts/common.sh"
N=${1:-50000} M=${2:-0} R=${3:-100000} S=${4:-8} RUNS=${5:-10}
ensure_conf; start_db; ensure_db
db="bench_routines_$$"
clone_test_db "$db"
session_defaults "$db"
trap 'psql_su -d postgres -c "drop database if exists \"$db\" with (force)" >/dev/null' EXIT
psql_su -d "$db" -f "$TOP/db/volume/gerar_volume.sql" >/dev/null

t0=$(date +%s.%N)
k=$(psql_su -d "$db" -At -c "SELECT korva_volume.gerar($N, $M, $R, $S)")
IFS='|' read -r almox dia numero empresa < <(psql_su -d "$db" -At -c "
  SELECT b.codigo_almoxarifado, b.data, b.numero_contagem, a.codigo_empresa
    FROM korva_mat.balanco b JOIN korva_mat.almoxarifado a USING (codigo_almoxarifado)
   WHERE b.sequencial_balanco = $k")
printf 'generated: %s materials, count %s with %s typed items and %s readings over %s stations in %.1f s\n' \
  "$N" "$k" "$M" "$R" "$S" "$(awk -v a="$t0" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')"

# Book stock at the end of the count day and average cost up to it, per material: what the
# routines read for the rows they write, read for each material the step writes only (the
# count's items, or its readings' materials) through the ledger's index by material: the least
# work the writes need. $1 the material's column.
saldo() { echo "(SELECT sum(mv.quantidade) FROM korva_mat.movimento_estoque mv
          WHERE mv.codigo_material = $1 AND mv.codigo_almoxarifado = $almox
            AND mv.data < date_trunc('day', timestamp '$dia') + interval '1 day')"; }
custo() { echo "(SELECT round(sum(mv.quantidade * mv.custo_unitario) / nullif(sum(mv.quantidade), 0), 6)
           FROM korva_mat.movimento_estoque mv JOIN korva_mat.almoxarifado a USING (codigo_almoxarifado)
          WHERE mv.codigo_material = $1 AND a.codigo_empresa = $empresa AND mv.quantidade > 0
            AND mv.data < date_trunc('day', timestamp '$dia') + interval '1 day')"; }

# The plain writes of each routine, for a count in the state the routine starts from.
merge_plain="INSERT INTO korva_mat.item_balanco
      (sequencial_item_balanco, sequencial_balanco, codigo_material, codigo_unidade_medida,
       quantidade_digitada, quantidade_digitada2, quantidade_digitada3, quantidade,
       quantidade_estoque, valor_unitario, valor, origem)
SELECT nextval('korva_mat.sq_item_balanco'), $k, l.codigo_material, m.codigo_unidade_medida,
       l.quantidade, 0, 0, l.quantidade, coalesce($(saldo l.codigo_material), 0), coalesce($(custo l.codigo_material), 0), 0, 'C'
  FROM (SELECT codigo_material, sum(quantidade_contagem) AS quantidade FROM korva_mat.balanco_contagem_material
         WHERE id_balanco = $k GROUP BY codigo_material) l
  JOIN korva_mat.material m ON m.codigo_material = l.codigo_material
 ORDER BY l.codigo_material;"
finalise_plain="BEGIN;
INSERT INTO korva_mat.movimento_estoque
      (codigo_material, codigo_almoxarifado, data, quantidade, custo_unitario, origem, sequencial_balanco, documento)
SELECT c.codigo_material, $almox, date_trunc('day', timestamp '$dia'), c.quantidade - c.saldo,
       coalesce(nullif(c.valor_unitario, 0), $(custo c.codigo_material), 0), 'BA', $k, 'BALANCO $numero'
  FROM (SELECT i.codigo_material, sum(i.quantidade) AS quantidade,
               round(sum(i.quantidade * i.valor_unitario) / nullif(sum(i.quantidade), 0), 6) AS valor_unitario,
               coalesce($(saldo i.codigo_material), 0) AS saldo
          FROM korva_mat.item_balanco i WHERE i.sequencial_balanco = $k GROUP BY i.codigo_material) c
 WHERE c.quantidade - c.saldo <> 0
 ORDER BY c.codigo_material;
UPDATE korva_mat.item_balanco SET valor = round(quantidade * valor_unitario, 2) WHERE sequencial_balanco = $k;
UPDATE korva_mat.balanco SET situacao = 2 WHERE sequencial_balanco = $k;
COMMIT;"
undo_plain="BEGIN;
DELETE FROM korva_mat.movimento_estoque WHERE sequencial_balanco = $k AND origem = 'BA';
UPDATE korva_mat.item_balanco SET valor = 0 WHERE sequencial_balanco = $k AND valor <> 0;
UPDATE korva_mat.balanco SET situacao = 1 WHERE sequencial_balanco = $k;
COMMIT;"

# One step timed into the table of runs: run, step, form, statements.
timed() {
  printf 'SELECT clock_timestamp() AS t0 \\gset\n%s\n' "$4"
  printf "INSERT INTO bench_runs VALUES (%s, '%s', '%s', extract(epoch FROM clock_timestamp() - :'t0'));\n" "$1" "$2" "$3"
}

{
  echo '\set QUIET on'
  echo '\set ON_ERROR_STOP on'
  echo "CREATE TEMP TABLE bench_runs (run int, step text, form text, seconds numeric);"
  # a number with its decimals, right-aligned
  echo "CREATE FUNCTION pg_temp.n(x numeric, d int) RETURNS text LANGUAGE sql AS \$\$ SELECT lpad(round(x, d)::text, d + 5) \$\$;"
  for i in $(seq 1 "$RUNS"); do
    # the merge starts from a count with no items of readings; each step leaves the state the
    # next one starts from: merged, finalised and undone by plain writes, then by the routines
    echo "DELETE FROM korva_mat.item_balanco WHERE sequencial_balanco = $k AND origem = 'C';"
    timed "$i" merge plain "$merge_plain"
    echo "DELETE FROM korva_mat.item_balanco WHERE sequencial_balanco = $k AND origem = 'C';"
    timed "$i" merge routine "CALL pkg_balanco.inserir_balanco_contagem($k);"
    timed "$i" finalise plain "$finalise_plain"
    timed "$i" undo plain "$undo_plain"
    timed "$i" finalise routine "CALL pkg_balanco.finalizar_inventario_material($k);"
    timed "$i" undo routine "CALL pkg_balanco.desfazer_inventario_material($k);"
    cat <<SQL
SELECT format('run %s  %s', lpad('$i', 2), string_agg(format('%s %s s (plain %s s, ratio %s)', r.step, pg_temp.n(r.seconds, 3),
              pg_temp.n(p.seconds, 3), pg_temp.n(r.seconds / nullif(p.seconds, 0), 2)), '   '
              ORDER BY array_position(ARRAY['merge', 'finalise', 'undo'], r.step)))
  FROM bench_runs r JOIN bench_runs p ON p.run = r.run AND p.step = r.step AND p.form = 'plain'
 WHERE r.run = $i AND r.form = 'routine';
SQL
  done
  cat <<SQL
SELECT format('count %s: %s items (%s of origin C), %s readings', $k,
              (SELECT count(*) FROM korva_mat.item_balanco WHERE sequencial_balanco = $k),
              (SELECT count(*) FROM korva_mat.item_balanco WHERE sequencial_balanco = $k AND origem = 'C'),
              (SELECT count(*) FROM korva_mat.balanco_contagem_material WHERE id_balanco = $k));
SELECT format('%s routine min %s s  median %s s  max %s s;  plain median %s s;  ratio min %s  median %s  max %s',
              rpad(r.step, 8), pg_temp.n(min(r.seconds), 3), pg_temp.n(percentile_cont(0.5) WITHIN GROUP (ORDER BY r.seconds)::numeric, 3),
              pg_temp.n(max(r.seconds), 3), pg_temp.n(percentile_cont(0.5) WITHIN GROUP (ORDER BY p.seconds)::numeric, 3),
              pg_temp.n(min(r.seconds / p.seconds), 2), pg_temp.n(percentile_cont(0.5) WITHIN GROUP (ORDER BY r.seconds / p.seconds)::numeric, 2),
              pg_temp.n(max(r.seconds / p.seconds), 2))
  FROM bench_runs r JOIN bench_runs p ON p.run = r.run AND p.step = r.step AND p.form = 'plain'
 WHERE r.form = 'routine'
 GROUP BY r.step ORDER BY array_position(ARRAY['merge', 'finalise', 'undo'], r.step);
SELECT '(targets: every run under 3 s at 50,000 items, 10 s at 200,000, and within 1.3 times the plain writes)';
SQL
} | psql_su -d "$db" -At
