#!/usr/bin/env bash
# Several barcode stations at once, each a process of its own (the test suite's station program,
# tests/stockcount/estacao_leituras, logged in as ADMIN as the host logs in), each reading its own
# labels into one count of 5,000 materials as fast as a reader types them, while another session
# merges the count's readings into items again and again (pkg_balanco.inserir_balanco_contagem).
# Prints the time from the start signal to the last station done, the readings stored per second
# and the merges that ran; then, as the baseline, the same readings inserted as plain statements
# by as many psql sessions at once (no merge), and the ratio. Every run is printed, then the min
# and median. Target: 8 stations x 5,000 readings in under 3 minutes in all.
#   bench/stockcount/bench_estacoes.sh [stations] [labels per station] [runs]
# KORVA_BENCH_ESTACOES: another station program to run (a baseline build).
S=${1:-8}
N=${2:-5000}
RUNS=${3:-1}
source "$(dirname "$0")/clone_volume.sh" bench_estacoes
prog="${KORVA_BENCH_ESTACOES:-$BUILD/tests/stockcount/estacao_leituras}"
dir=$(mktemp -d)
trap 'rm -rf "$dir"; psql_su -d postgres -c "drop database if exists \"$db\" with (force)" >/dev/null' EXIT
k=$(psql_su -d "$db" -At -c "SELECT korva_volume.gerar(5000, 0, 0, 1)")
psql_su -d "$db" -c "CREATE INDEX IF NOT EXISTS balanco_contagem_balanco_material
                       ON korva_mat.balanco_contagem_material (id_balanco, codigo_material)" >/dev/null
export KORVA_TEST_DB="$db" KORVA_PGSUPERUSER="$(pg_superuser)" QT_QPA_PLATFORM=offscreen

for s in $(seq 1 "$S"); do
  # plain labels and labels with a quantity, spread over the materials
  awk -v s="$s" -v n="$N" 'BEGIN { for (i = 0; i < n; i++) { m = 1000001 + (i * 37 + s * 101) % 5000;
        if (i % 4 == 0) printf "(2)%d(Q)2\n", m; else printf "%d\n", m } }' >"$dir/etiquetas$s"
  psql_su -d "$db" -c "insert into korva_pcp.parametro_balanca values ('BENCH$s', 1, null, 0) on conflict do nothing" >/dev/null
  awk -v s="$s" -v k="$k" -v n="$N" 'BEGIN { for (i = 0; i < n; i++) { m = 1000001 + (i * 37 + s * 101) % 5000;
        printf "insert into korva_mat.balanco_contagem_material values (nextval(%ckorva_mat.sq_balanco_contagem_material%c), %s, %d, %c%d%c, %d, localtimestamp, %cADMIN%c, %cBARE%d%c);\n",
               39, 39, k, m, 39, m, 39, (i % 4 == 0 ? 2 : 1), 39, 39, 39, s, 39 } }' >"$dir/bare$s.sql"
done

mediana() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratios=(); totals=()
for run in $(seq 1 "$RUNS"); do
  psql_su -d "$db" -c "delete from korva_mat.item_balanco where sequencial_balanco = $k" \
                  -c "delete from korva_mat.balanco_contagem_material where id_balanco = $k" \
                  -c "vacuum analyze korva_mat.balanco_contagem_material" >/dev/null
  pids=(); fds=()
  for s in $(seq 1 "$S"); do
    rm -f "$dir/in$s"; mkfifo "$dir/in$s"
    ClientName="BENCH$s" "$prog" "$k" "$dir/etiquetas$s" 0 <"$dir/in$s" >"$dir/out$s" 2>"$dir/err$s" &
    pids+=($!)
    exec {fd}>"$dir/in$s"; fds+=("$fd")
  done
  for s in $(seq 1 "$S"); do
    until grep -q pronta "$dir/out$s" 2>/dev/null; do
      kill -0 "${pids[$((s - 1))]}" 2>/dev/null || { echo "station $s did not come up: $(cat "$dir/err$s")" >&2; exit 1; }
      sleep 0.2
    done
  done
  inicio=$(date +%s.%N)
  for fd in "${fds[@]}"; do echo vai >&"$fd"; done
  merges=0
  while :; do
    vivos=0
    for p in "${pids[@]}"; do kill -0 "$p" 2>/dev/null && vivos=1; done
    [ "$vivos" = 1 ] || break
    psql_su -d "$db" -c "call pkg_balanco.inserir_balanco_contagem($k)" >/dev/null && merges=$((merges + 1))
  done
  falhas=0
  for i in "${!pids[@]}"; do wait "${pids[$i]}" || { falhas=$((falhas + 1)); head -3 "$dir/err$((i + 1))" >&2; }; done
  fim=$(date +%s.%N)
  for fd in "${fds[@]}"; do exec {fd}>&-; done
  lidas=$(psql_su -d "$db" -At -c "select count(*) from korva_mat.balanco_contagem_material where id_balanco = $k")
  t=$(echo "$fim - $inicio" | bc)

  # the same readings as plain inserts, as many sessions at once
  psql_su -d "$db" -c "delete from korva_mat.balanco_contagem_material where id_balanco = $k" >/dev/null
  inicio=$(date +%s.%N)
  bare=()
  for s in $(seq 1 "$S"); do psql_su -d "$db" -f "$dir/bare$s.sql" >/dev/null & bare+=($!); done
  for p in "${bare[@]}"; do wait "$p"; done
  fim=$(date +%s.%N)
  tb=$(echo "$fim - $inicio" | bc)
  r=$(echo "scale=2; $t / $tb" | bc)
  ratios+=("$r"); totals+=("$t")
  printf "run %d: %d stations x %d labels: %.1f s, %d readings stored (%.0f a second), %d merges ran, %d stations failed;" \
         "$run" "$S" "$N" "$t" "$lidas" "$(echo "$lidas / $t" | bc -l)" "$merges" "$falhas"
  printf " plain inserts by %d sessions: %.1f s; ratio %s\n" "$S" "$tb" "$r"
done
printf "time: min %.1f s, median %.1f s (target < 180 s); ratio to the plain inserts: min %s, median %s\n" \
       "$(printf '%s\n' "${totals[@]}" | sort -n | head -1)" "$(printf '%s\n' "${totals[@]}" | mediana)" \
       "$(printf '%s\n' "${ratios[@]}" | sort -n | head -1)" "$(printf '%s\n' "${ratios[@]}" | mediana)"
