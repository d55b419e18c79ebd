#!/usr/bin/env bash
# Several users on one warehouse for a chosen time, in a throw-away clone of the template, as
# the ERP's user ADMIN (not the superuser) with the module's limit to lock waits:
#  - 8 stations read labels into count A, each reading with a key of its own (its label), sent
#    again until stored when refused or cut off (a resend stores it once, as a handheld does);
#  - one user types and changes items of count A;
#  - count A's readings are merged every few seconds;
#  - count B of the same warehouse is finalised (its success message kept open 5 s, the
#    transaction with it) and undone, again and again;
#  - a random session of these is cut off (pg_terminate_backend) every few seconds.
# At the end: every reading stored once, the merged items equal the readings, and the longest
# time any statement waited, beside the limit. Not part of ./test.
#   bench/soak_contagem.sh [minutes]
source "$(dirname "$0")/../scripts/common.sh"
MINUTOS=${1:-30}
ensure_conf; start_db; ensure_db
set -a; . "$VAR/korva.conf"; set +a
db="soak_contagem_$$"
clone_db "$db"
session_defaults "$db"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; wait 2>/dev/null; psql_su -d postgres -c "drop database if exists \"$db\" with (force)" >/dev/null; rm -rf "$work"' EXIT

A=9001 B=9002
psql_su -d "$db" >/dev/null <<SQL
INSERT INTO korva.usuario_direito VALUES ('ADMIN', 1561, 0, 0, 0) ON CONFLICT DO NOTHING;
INSERT INTO korva_mat.balanco VALUES ($A, $A, date_trunc('day', localtimestamp), 1, 'ADMIN', 1, 0),
                                     ($B, $B, date_trunc('day', localtimestamp), 1, 'ADMIN', 1, 1);
INSERT INTO korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, codigo_unidade_medida,
                                    quantidade_digitada, quantidade, valor_unitario, origem)
  SELECT nextval('korva_mat.sq_item_balanco'), $B, codigo_material, codigo_unidade_medida, 3, 3, 1, 'M'
    FROM korva_mat.material WHERE tipo_material = 'M' ORDER BY codigo_material LIMIT 5;
SQL
mapfile -t materiais < <(psql_su -d "$db" -At -c "SELECT codigo_material FROM korva_mat.material WHERE tipo_material = 'M' ORDER BY 1 LIMIT 40")

# One statement as ADMIN in a session of its own, named for the cutter; its time in ms goes to
# the file given. The exit status is psql's.
como_admin() { # file sql
  local t0 t1 rc
  t0=$(date +%s%N)
  PGPASSWORD=$KORVA_ADMIN_PASSWORD PGAPPNAME=soak PGOPTIONS="-c lock_timeout=5s -c client_min_messages=warning" \
    psql -X -q -At -v ON_ERROR_STOP=1 -U ADMIN -d "$db" -c "$2" >/dev/null 2>>"$work/erros"
  rc=$?
  t1=$(date +%s%N)
  echo $(( (t1 - t0) / 1000000 )) >>"$1"
  return $rc
}

fim=$(( $(date +%s) + MINUTOS * 60 ))
estacao() { # n
  local n=$1 i=0 m rotulo
  while [ "$(date +%s)" -lt "$fim" ]; do
    i=$((i + 1)); m=${materiais[$(( (n * 7 + i) % ${#materiais[@]} ))]}; rotulo="E$n-$i"
    until como_admin "$work/tempos_leitura" "INSERT INTO korva_mat.balanco_contagem_material
             (id_balanco_contagem_material, id_balanco, codigo_material, codigo_barras_lido, quantidade_contagem, estacao_trabalho)
           SELECT nextval('korva_mat.sq_balanco_contagem_material'), $A, $m, '$rotulo', 1, 'SOAK$n'
            WHERE NOT EXISTS (SELECT 1 FROM korva_mat.balanco_contagem_material WHERE id_balanco = $A AND codigo_barras_lido = '$rotulo')"
    do echo "$rotulo" >>"$work/reenvios"; sleep 0.2; done
    echo "$rotulo" >>"$work/lidas"
  done
}
digitador() {
  local i=0 m
  while [ "$(date +%s)" -lt "$fim" ]; do
    i=$((i + 1)); m=${materiais[$(( i % ${#materiais[@]} ))]}
    como_admin "$work/tempos_item" "INSERT INTO korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco,
        codigo_material, codigo_unidade_medida, quantidade_digitada, quantidade, valor_unitario, origem)
      SELECT nextval('korva_mat.sq_item_balanco'), $A, codigo_material, codigo_unidade_medida, $i, $i, 1, 'M'
        FROM korva_mat.material WHERE codigo_material = $m" || echo item >>"$work/recusas"
    como_admin "$work/tempos_item" "UPDATE korva_mat.item_balanco SET quantidade_digitada = quantidade_digitada + 1,
        quantidade = quantidade + 1 WHERE sequencial_balanco = $A AND origem = 'M' AND codigo_material = $m" || echo item >>"$work/recusas"
    sleep 0.3
  done
}
juncoes() {
  while [ "$(date +%s)" -lt "$fim" ]; do
    como_admin "$work/tempos_juncao" "CALL pkg_balanco.inserir_balanco_contagem($A)" || echo juncao >>"$work/recusas"
    sleep 5
  done
}
finalizacoes() {
  while [ "$(date +%s)" -lt "$fim" ]; do
    como_admin "$work/tempos_finaliza" "BEGIN; CALL pkg_balanco.finalizar_inventario_material($B); SELECT pg_sleep(5); COMMIT" \
      || echo finaliza >>"$work/recusas"
    sleep 20
    como_admin "$work/tempos_finaliza" "CALL pkg_balanco.desfazer_inventario_material($B)" || echo desfaz >>"$work/recusas"
    sleep 20
  done
}
cortador() {
  while [ "$(date +%s)" -lt "$fim" ]; do
    sleep $(( 5 + RANDOM % 10 ))
    psql_su -d "$db" -At -c "SELECT pg_terminate_backend(pid) FROM pg_stat_activity
                              WHERE datname = current_database() AND application_name = 'soak'
                              ORDER BY random() LIMIT 1" >>"$work/cortes"
  done
}

echo "soak of $MINUTOS min on $db: 8 stations, a typist, merges, finalise/undo, cuts"
for n in 1 2 3 4 5 6 7 8; do estacao "$n" & done
digitador & juncoes & finalizacoes & cortador &
wait

como_admin "$work/tempos_juncao" "CALL pkg_balanco.inserir_balanco_contagem($A)"
lidas=$(wc -l <"$work/lidas")
guardadas=$(psql_su -d "$db" -At -c "SELECT count(*) FROM korva_mat.balanco_contagem_material WHERE id_balanco = $A")
dobradas=$(psql_su -d "$db" -At -c "SELECT count(*) FROM (SELECT codigo_barras_lido FROM korva_mat.balanco_contagem_material
                                     WHERE id_balanco = $A GROUP BY 1 HAVING count(*) > 1) t")
# the labels the stations were told were stored, loaded as data (tens of thousands of them)
psql_su -d "$db" -c "CREATE TABLE public.soak_lidas (rotulo text)" -c "\copy public.soak_lidas FROM '$work/lidas'" >/dev/null
faltam=$(psql_su -d "$db" -At -c "SELECT count(*) FROM public.soak_lidas r
                                   WHERE NOT EXISTS (SELECT 1 FROM korva_mat.balanco_contagem_material
                                                      WHERE id_balanco = $A AND codigo_barras_lido = r.rotulo)")
difere=$(psql_su -d "$db" -At -c "SELECT count(*) FROM (SELECT codigo_material, sum(quantidade_contagem) q
                                     FROM korva_mat.balanco_contagem_material WHERE id_balanco = $A GROUP BY 1) l
                                   FULL JOIN (SELECT codigo_material, quantidade q FROM korva_mat.item_balanco
                                               WHERE sequencial_balanco = $A AND origem = 'C') i USING (codigo_material)
                                   WHERE l.q IS DISTINCT FROM i.q")
maximo() { sort -n "$1" 2>/dev/null | tail -1; }
echo "readings sent and confirmed: $lidas, stored: $guardadas, stored twice: $dobradas, missing: $faltam"
echo "resends after a refusal or a cut: $(cat "$work/reenvios" 2>/dev/null | wc -l); sessions cut: $(grep -c t "$work/cortes" 2>/dev/null || echo 0)"
echo "merged items differing from their readings: $difere"
echo "refused (told to try again): $(sort "$work/recusas" 2>/dev/null | uniq -c | tr '\n' ';')"
echo "what the sessions were told, by kind:"
grep -ho 'ERROR: .*\|FATAL: .*\|server closed the connection.*\|connection to server.*' "$work/erros" 2>/dev/null \
  | sed 's/[0-9][0-9]*/N/g' | sort | uniq -c | sort -rn | head -8
echo "longest statement, ms (limit 5000 plus the statement's own work):" \
     "reading $(maximo "$work/tempos_leitura"), item $(maximo "$work/tempos_item"), merge $(maximo "$work/tempos_juncao")," \
     "finalise/undo $(maximo "$work/tempos_finaliza") (includes its 5 s message)"
[ "$lidas" -eq "$guardadas" ] && [ "$dobradas" -eq 0 ] && [ "$faltam" -eq 0 ] && [ "$difere" -eq 0 ]
