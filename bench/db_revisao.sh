#!/usr/bin/env bash
# Times the count per material (pkg_balanco.materiais) that the review's totals, the sheet and
# finalising read, on a large count in a throw-away clone of the template, beside the bare
# statement of the same figures (each material's counted sum against its book stock at the end
# of the count day, valued at its rows' weighted value: no readings, no average cost, no own
# adjustments, no function). Every run is printed with its ratio, then min and median.
#   bench/db_revisao.sh [items] [runs]
source "$(dirname "$0")/../scripts/common.sh"
N=${1:-200000} RUNS=${2:-5}
ensure_conf; start_db; ensure_db
db="bench_revisao_$$"
clone_test_db "$db"
session_defaults "$db"
trap 'psql_su -d postgres -c "drop database if exists \"$db\" with (force)" >/dev/null' EXIT
psql_su -d "$db" -f "$TOP/db/volume/gerar_volume.sql" >/dev/null
k=$(psql_su -d "$db" -At -c "SELECT korva_volume.gerar($N, $N, 0, 8)")
IFS='|' read -r almox dia < <(psql_su -d "$db" -At -c "
  SELECT codigo_almoxarifado, data FROM korva_mat.balanco WHERE sequencial_balanco = $k")
echo "count $k: $(psql_su -d "$db" -At -c "SELECT count(*) FROM korva_mat.item_balanco WHERE sequencial_balanco = $k") items"

totais="count(*) FILTER (WHERE diferenca < 0), count(*) FILTER (WHERE diferenca > 0),
        sum(valor) FILTER (WHERE diferenca < 0), sum(valor) FILTER (WHERE diferenca > 0)"
routine="SELECT $totais FROM pkg_balanco.materiais($k);"
bare="SELECT $totais FROM (
  SELECT c.quantidade - coalesce(s.saldo, 0) AS diferenca,
         round((c.quantidade - coalesce(s.saldo, 0)) * c.valor_unitario, 2) AS valor
    FROM (SELECT codigo_material, sum(quantidade) AS quantidade,
                 round(sum(quantidade * valor_unitario) / nullif(sum(quantidade), 0), 6) AS valor_unitario
            FROM korva_mat.item_balanco WHERE sequencial_balanco = $k GROUP BY codigo_material) c
    LEFT JOIN (SELECT codigo_material, sum(quantidade) AS saldo FROM korva_mat.movimento_estoque
                WHERE codigo_almoxarifado = $almox AND data < date_trunc('day', timestamp '$dia') + interval '1 day'
                GROUP BY codigo_material) s ON s.codigo_material = c.codigo_material) x;"

{
  echo '\set QUIET on'
  echo "CREATE TEMP TABLE runs (run int, form text, seconds numeric);"
  for i in $(seq 1 "$RUNS"); do
    for form in bare routine; do
      q=$bare; [ "$form" = routine ] && q=$routine
      printf 'SELECT clock_timestamp() AS t0 \\gset\n\\o /dev/null\n%s\n\\o\n' "$q"
      printf "INSERT INTO runs VALUES (%s, '%s', extract(epoch FROM clock_timestamp() - :'t0'));\n" "$i" "$form"
    done
    echo "SELECT format('run %s  per material %s s  bare %s s  ratio %s', $i, round(r.seconds, 3), round(b.seconds, 3),
                  round(r.seconds / b.seconds, 2)) FROM runs r JOIN runs b USING (run)
           WHERE run = $i AND r.form = 'routine' AND b.form = 'bare';"
  done
  echo "SELECT format('per material min %s s median %s s; bare median %s s; ratio median %s',
                round(min(r.seconds), 3), round(percentile_cont(0.5) WITHIN GROUP (ORDER BY r.seconds)::numeric, 3),
                round(percentile_cont(0.5) WITHIN GROUP (ORDER BY b.seconds)::numeric, 3),
                round(percentile_cont(0.5) WITHIN GROUP (ORDER BY r.seconds / b.seconds)::numeric, 2))
          FROM runs r JOIN runs b USING (run) WHERE r.form = 'routine' AND b.form = 'bare';"
} | psql_su -d "$db" -At
