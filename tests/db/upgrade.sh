#!/usr/bin/env bash
# A company's database made by the previous release (tests/db/fixtures/previous: the database
# scripts as they were released, loaded as that release's set-up did, one session per file),
# with counts in every situation, items, readings and stock movements, is upgraded by
# tools/korva-db: every row stays, the objects and grants are those of a fresh install, a second
# run has nothing to do. The database belongs to a role that is no superuser, while that
# release's set-up made every object as a superuser: the owner alone is told to have a
# superuser run once, which gives the objects to the owner, who then upgrades alone. A run that
# fails changes nothing, one that waits too long for a user's lock names the user, and a
# database newer than the scripts is refused.
source "$(dirname "$0")/../../scripts/common.sh"
source "$(dirname "$0")/linhas.sh"
ensure_conf
previous="$TOP/tests/db/fixtures/previous"
old="t_upgrade_old_$$" fresh="t_upgrade_fresh_$$" owner="t_upgrade_dono_$$" broken=$(mktemp -d)
trap 'psql_su -d postgres -c "drop database if exists \"$old\" with (force)" -c "drop database if exists \"$fresh\" with (force)" -c "drop role if exists \"$owner\"" >/dev/null; rm -rf "$broken"' EXIT
pw=$(random_secret) || true
PGPASSFILE="$broken/pgpass"; export PGPASSFILE
printf '*:*:*:%s:%s\n' "$owner" "$pw" >"$PGPASSFILE"; chmod 600 "$PGPASSFILE"
psql_su -d postgres -v pw="$pw" >/dev/null <<<"create role \"$owner\" login nosuperuser password :'pw'"
for db in "$old" "$fresh"; do
  psql_su -d postgres -c "create database \"$db\" owner \"$owner\"" -c "alter database \"$db\" set synchronous_commit = off" >/dev/null
done
fail() { echo "FAIL: $*"; exit 1; }

psql_su -d "$old" -f "$previous/roles.sql" >/dev/null
grep -v -e '^#' -e '^$' "$previous/load.list" | while read -r f; do psql_su -d "$old" -f "$previous/$f" >/dev/null; done

# The company's data, written as the previous release's module and routines write it.
psql_su -d "$old" <<'SQL'
SET search_path = oracle, "$user", public, pg_catalog;
INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj) VALUES
  (1, 'Indústria Exemplo Ltda', 'Exemplo', '00.000.000/0001-00'), (2, 'Filial Sul S.A.', NULL, NULL);
INSERT INTO korva_fis.parametro_contabil VALUES (1, 0), (2, 1);
INSERT INTO korva.usuario VALUES ('ADMIN', 'Administrador'), ('CONSULTA', 'Consulta'), ('JOANA', 'Joana d''Arc');
INSERT INTO korva.usuario_direito VALUES ('ADMIN', 0, 0, 0, 0), ('CONSULTA', 0, 1, 1, 1), ('JOANA', 1561, 0, 1, 1);
INSERT INTO korva_mat.almoxarifado VALUES (1, 1, 'Almoxarifado Central', 'S'), (2, 1, 'DEPÓSITO', 'S'), (3, 2, 'Inativo', 'N');
INSERT INTO korva_mat.endereco_almoxarifado VALUES (1, 1, 'Rua A, prateleira 1'), (2, 2, 'Galpão 2');
INSERT INTO korva_mat.unidade_medida VALUES ('UN', 'Unidade'), ('CX', 'Caixa'), ('KG', 'Quilograma'), ('PCT', 'Pacote');
INSERT INTO korva_mat.material VALUES
  (1, 'Parafuso 3/8"', 'UN', 'M', '1.1.01'), (2, 'Tinta branca', 'KG', 'M', NULL),
  (3, 'Arruela', 'UN', 'M', '1.1.01'), (4, 'Produto acabado', 'UN', 'P', NULL), (5, 'Cola', 'KG', 'M', '1.1.02');
INSERT INTO korva_ven.produto VALUES ('7891000000011', 1, 'CX', 0.01, 'Caixa com 100'), ('7891000000028', 3, 'PCT', 0.02, NULL);
INSERT INTO korva_mat.unidade_equivalente VALUES (2, 'UN', 0.2), (5, 'CX', 0.5);
INSERT INTO korva_mat.estoque VALUES (1, 1, 1), (2, 1, NULL), (3, 2, 2), (5, 1, 1);
INSERT INTO korva_mat.parametro_materiais VALUES (1, 1);
INSERT INTO korva_mat.material_saida_codbarras VALUES (1, 1);
INSERT INTO korva_ven.parametros VALUES (1, '/srv/coletor/empresa1');
INSERT INTO korva_pcp.parametro_balanca VALUES ('ESTACAO01', 1, 'L', 0), ('TERMINAL03', 1, NULL, 1);
-- stock movements: entries, issues, a transfer
INSERT INTO korva_mat.movimento_estoque (codigo_material, codigo_almoxarifado, data, quantidade, custo_unitario, origem, documento) VALUES
  (1, 1, '2026-09-01', 500, 0.12, 'EN', 'NF 1001'), (1, 1, '2026-09-15', -120, 0, 'SA', 'REQ 7'),
  (2, 1, '2026-09-02', 80.5, 21.9, 'EN', 'NF 1002'), (3, 2, '2026-09-03', 1000, 0.03, 'EN', 'NF 1003'),
  (3, 2, '2026-09-20', -40, 0, 'TR', 'TR 1'), (3, 1, '2026-09-20', 40, 0.03, 'TR', 'TR 1'),
  (5, 1, '2026-09-05', 12, 15, 'EN', NULL);
-- counts: 1 pending, 2 started with typed items in three units and unmerged readings,
-- 3 finalised, 4 finalised and undone, 5 not updating stock, merged and finalised
INSERT INTO korva_mat.balanco (sequencial_balanco, numero_contagem, data, codigo_almoxarifado, codigo_usuario, atualiza_estoque, situacao)
SELECT nextval('korva_mat.sq_balanco'), nextval('korva_mat.sq_numero_contagem'), d::timestamp, a, u, e, s
  FROM (VALUES ('2026-10-01', 1, 'ADMIN', 1, 0), ('2026-10-02', 2, 'JOANA', 1, 1), ('2026-10-03', 1, 'ADMIN', 1, 1),
               ('2026-10-04', 2, 'ADMIN', 1, 1), ('2026-10-05', 1, NULL, 0, 1)) v(d, a, u, e, s);
INSERT INTO korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, codigo_unidade_medida,
       quantidade_digitada, quantidade_digitada2, codigo_unidade_medida2, quantidade_digitada3, codigo_unidade_medida3,
       quantidade, quantidade_estoque, valor_unitario, origem)
SELECT nextval('korva_mat.sq_item_balanco'), b, m, u1, q1, q2, u2, q3, u3, q, e, v, o
  FROM (VALUES (1, 1, 'UN', 10, 0, NULL, 0, NULL, 10, 380, 0.12, 'M'),
               (2, 3, 'UN', 950, 2, 'PCT', 0, NULL, 1050, 960, 0.03, 'M'),
               (2, 1, 'CX', 3, 5, 'UN', 0.5, 'UN', 305.5, 0, 0.12, 'I'),
               (3, 1, 'UN', 375, 0, NULL, 0, NULL, 375, 380, 0.12, 'M'),
               (3, 2, 'KG', 80, 0, NULL, 0, NULL, 80, 80.5, 21.9, 'M'),
               (4, 3, 'UN', 900, 0, NULL, 0, NULL, 900, 960, 0.03, 'M')) v(b, m, u1, q1, q2, u2, q3, u3, q, e, v, o);
INSERT INTO korva_mat.balanco_contagem_material (id_balanco_contagem_material, id_balanco, codigo_material,
       codigo_barras_lido, quantidade_contagem, data_contagem, usuario_contagem, estacao_trabalho)
SELECT nextval('korva_mat.sq_balanco_contagem_material'), b, m, c, q, d::timestamp, u, e
  FROM (VALUES (2, 1, '7891000000011', 1, '2026-10-02 09:00:01', 'JOANA', 'ESTACAO01'),
               (2, 1, '7891000000011', 1, '2026-10-02 09:00:05', 'JOANA', 'ESTACAO01'),
               (2, 5, '5', 2.5, '2026-10-02 09:01:00', 'ADMIN', 'TERMINAL03'),
               (5, 5, '5', 11, '2026-10-05 10:00:00', 'ADMIN', 'ESTACAO01'),
               (5, 1, '1', 370, '2026-10-05 10:00:09', 'ADMIN', 'ESTACAO01')) v(b, m, c, q, d, u, e);
CALL pkg_balanco.finalizar_inventario_material(3);
CALL pkg_balanco.finalizar_inventario_material(4);
CALL pkg_balanco.desfazer_inventario_material(4);
CALL pkg_balanco.finalizar_inventario_material(5);
SQL
# the previous release recorded no version
[ "$(psql_su -d "$old" -tAc "select string_agg(sequencial_balanco || ':' || situacao, ' ' order by 1) from korva_mat.balanco")" = "1:0 2:1 3:2 4:1 5:2" ] \
  || fail "the previous release's counts are not in every situation"
[ "$(psql_su -d "$old" -tAc "select count(*) from korva_mat.movimento_estoque where origem = 'BA'")" -gt 0 ] \
  || fail "finalising posted nothing in the previous release's database"

rows_before=$(row_snapshot "$old")
catalog_before=$(korva_db --catalog "$old")

# A run that fails half-way (a script with an error at its end) changes nothing.
cp -r "$TOP/db/." "$broken/"
echo 'SELECT 1 / 0;' >>"$broken/40_grants.sql"
if out=$(KORVA_DB_DIR="$broken" korva_db "$old" 2>&1); then fail "a failing script was reported as installed: $out"; fi
echo "$out" | tail -2
grep -q 'nothing was changed (rolled back)' <<<"$out" || fail "the failed run does not say that nothing changed"
[ "$(korva_db --catalog "$old")" = "$catalog_before" ] || fail "the failed run left objects changed"

# The owner alone cannot read what that release made: told whom to ask, nothing changed.
if out=$(PGUSER="$owner" "$KORVA_DB" "$old" 2>&1); then fail "the owner upgraded objects of another role: $out"; fi
echo "$out" | head -1
grep -q "^korva-db: the module's objects in database \"$old\" belong to the role \"$(pg_superuser)\" (an earlier release installed them as that role), not to the database's owner \"$owner\".$" <<<"$out" \
  || fail "owner's run: $out"
grep -qx "Nothing was changed. Ask the administrator to run once, as a superuser:" <<<"$out" || fail "owner's run: $out"
[ "$(korva_db --catalog "$old")" = "$catalog_before" ] || fail "the owner's refused run changed objects"

# The upgrade, by a superuser.
out=$(korva_db --log "$broken/upgrade.log" "$old" 2>&1) || fail "the upgrade failed: $out"
echo "$out" | tail -1
version=$("$KORVA_DB" --version)
grep -qx "korva-db: database \"$old\" brought to version $version (was: 0), [0-9]* changes" <<<"$out" \
  || fail "unexpected summary: $(tail -1 <<<"$out")"
grep -qx '  created column korva.db_versao.versao' "$broken/upgrade.log" || fail "the new column is not among the changes logged"
grep -q "korva-db: in the module's own schemas, [0-9]* changes (every one in $broken/upgrade.log):" <<<"$out" \
  || fail "the summary does not point at the log: $out"
rows_after=$(row_snapshot "$old")
[ "$rows_before" = "$rows_after" ] || { diff <(echo "$rows_before") <(echo "$rows_after"); fail "rows changed"; }
echo "$(grep -c . <<<"$rows_after") tables and sequences keep every row"
[ "$(psql_su -d "$old" -tAc "select versao || ' ' || fingerprint from korva.db_versao")" = "$version $("$KORVA_DB" --fingerprint)" ] \
  || fail "version not recorded"

# The same objects and grants as a fresh install.
korva_db "$fresh" >/dev/null
# Apart from what belongs to the company: the extensions stay where the previous release made
# them (public), and the database's settings as they are (a warning names those that release
# set, for the company to keep or remove).
grep -qE "WARNING:  (01000: )?database settings made by an earlier release of the stock count module are still in place" <<<"$out" \
  || fail "no word on the earlier release's database settings"
grep -qx 'extension citext 1.6 public' <(korva_db --catalog "$old") || fail "the upgrade moved citext"
company() { grep -E '^(extension|database setting) '; }
[ "$(company <<<"$catalog_before")" = "$(korva_db --catalog "$old" | company)" ] || fail "the upgrade changed the database's settings or extensions"
catalog_upgraded=$(korva_db --catalog "$old" | grep -vE '^(extension|database setting) ')
catalog_fresh=$(korva_db --catalog "$fresh" | grep -vE '^(extension|database setting) ')
if [ "$catalog_upgraded" != "$catalog_fresh" ]; then
  diff <(echo "$catalog_fresh") <(echo "$catalog_upgraded") | head -40
  fail "the upgraded database differs from a fresh install (< fresh, > upgraded)"
fi
echo "$(grep -c . <<<"$catalog_fresh") objects and grants as in a fresh install"
# The shape every run checks the module's objects against is this version's.
[ "$(korva_db --shape "$fresh")" = "$(cat "$TOP/db/forma")" ] \
  || fail "db/forma is not the shape of a fresh install: after changing db/, run scripts/forma.sh"

# Again, by the owner now: nothing to do.
out=$(PGUSER="$owner" "$KORVA_DB" "$old")
[ "$out" = "korva-db: database \"$old\" is at version $version: nothing to change" ] || fail "owner's run after the upgrade: $out"

# A user's transaction holding a lock on a count table: the run waits only so long, says who
# holds it, and changes nothing.
psql_su -d "$old" -v ON_ERROR_STOP=1 -c "set application_name = 'estoque_joana'" \
  -c "begin" -c "lock table korva_mat.balanco in share mode" -c "select pg_sleep(60)" >/dev/null 2>&1 &
holder=$!
for _ in $(seq 100); do
  [ "$(psql_su -d "$old" -tAc "select count(*) from pg_stat_activity where application_name = 'estoque_joana' and wait_event = 'PgSleep'")" = 1 ] && break
  sleep 0.1
done
psql_su -d "$old" -c "create or replace function pkg_korva.programa_balanco() returns numeric language sql immutable as 'select 0::numeric'" >/dev/null
# (the server speaking the users' language: the run knows the lock by its SQLSTATE)
psql_su -d postgres -c "alter database \"$old\" set lc_messages = 'pt_BR.UTF-8'" >/dev/null
if out=$(korva_db --lock-timeout 1 "$old" 2>&1); then fail "ran through a user's lock: $out"; fi
psql_su -d postgres -c "alter database \"$old\" reset lc_messages" >/dev/null
echo "$out" | tail -3
grep -q "^korva-db: a lock on the module's objects was held for more than 1 s by:$" <<<"$out" || fail "lock: $out"
grep -q "^  session [0-9]*: user $(pg_superuser), application \"estoque_joana\", local, in a transaction since " <<<"$out" || fail "lock holder not named: $out"
[ "$(psql_su -d "$old" -tAc "select prosrc from pg_proc where oid = 'pkg_korva.programa_balanco()'::regprocedure")" = 'select 0::numeric' ] \
  || fail "the run stopped by a lock changed a routine"
psql_su -d "$old" -c "select pg_terminate_backend(pid) from pg_stat_activity where application_name = 'estoque_joana'" >/dev/null
wait "$holder" 2>/dev/null || true
korva_db "$old" >/dev/null || fail "the run after the lock was released"
[ "$(row_snapshot "$old")" = "$rows_before" ] || fail "rows changed on the second run"

# The upgraded database works: the started count is finalised and its adjustments posted.
psql_su -d "$old" -c "CALL pkg_balanco.finalizar_inventario_material(2)" >/dev/null
[ "$(psql_su -d "$old" -tAc "select count(*) from korva_mat.movimento_estoque where sequencial_balanco = 2")" -gt 0 ] \
  || fail "finalising after the upgrade posted nothing"

# A database of a newer release is refused, untouched.
psql_su -d "$old" -c "update korva.db_versao set versao = versao + 1" >/dev/null
catalog_before=$(korva_db --catalog "$old")
if out=$(korva_db "$old" 2>&1); then fail "a newer database was upgraded: $out"; fi
[ "$out" = "korva-db: database \"$old\" holds version $((version + 1)) of the stock count objects, newer than these scripts (version $version): install the newer module" ] \
  || fail "newer database: $out"
[ "$(korva_db --catalog "$old")" = "$catalog_before" ] || fail "the newer database was changed"
echo "a newer database is refused"
