#!/usr/bin/env bash
# db/ changed under a demo database that a person has used: the schema and routines are applied
# again and succeed, and every row stays as the person left it (nothing deleted comes back,
# nothing changed is put back, no count is finalised or undone again).
source "$(dirname "$0")/../../scripts/common.sh"
source "$(dirname "$0")/linhas.sh"
db="t_load_again_$$"
clone_test_db "$db"
trap 'psql_su -d postgres -c "drop database if exists \"$db\" with (force)" >/dev/null' EXIT
psql_su -d "$db" <<'SQL'
CALL pkg_balanco.desfazer_inventario_material(1);
CALL pkg_balanco.finalizar_inventario_material(2);
DELETE FROM korva_mat.balanco WHERE sequencial_balanco = 3;
DELETE FROM korva_pcp.parametro_balanca WHERE estacao = 'COLETOR02';
DELETE FROM korva_ven.layout_exp WHERE id_layout_exp = 2;
DELETE FROM korva.usuario_direito WHERE codigo_usuario = 'CONSULTA';
UPDATE korva_mat.material SET nome = 'Renomeado' WHERE codigo_material = 1;
SELECT nextval('korva_mat.sq_balanco') \g /dev/null
-- the company's own routine, running with its owner's rights, open to its application
CREATE SCHEMA erp_teste;
CREATE FUNCTION erp_teste.saldo_cliente() RETURNS integer LANGUAGE sql SECURITY DEFINER AS 'SELECT 1';
SQL
before=$(row_snapshot "$db")
upgrade_db "$db"
after=$(row_snapshot "$db")
echo "$after" | head -3
[ "$before" = "$after" ] || { echo "rows changed:"; diff <(echo "$before") <(echo "$after"); exit 1; }
[ "$(psql_su -d "$db" -tAc "select string_agg(sequencial_balanco || ':' || situacao, ' ' ORDER BY sequencial_balanco) from korva_mat.balanco")" = "1:1 2:2 4:1 5:2" ] \
  || { echo "the counts' situations changed"; exit 1; }
# the module's rights are its own: everybody may still run the company's routine
[ "$(psql_su -d "$db" -tAc "select has_function_privilege('public', 'erp_teste.saldo_cliente()', 'execute')")" = t ] \
  || { echo "the company's own routine lost its rights"; exit 1; }
# and no routine of the module running with its owner's rights is open to everybody
[ "$(psql_su -d "$db" -tAc "select count(*) from pg_proc p where p.prosecdef and p.pronamespace::regnamespace::text
      in ('korva_mat', 'pkg_balanco', 'pkg_korva', 'pkg_inconsistencia_contabil')
      and has_function_privilege('public', p.oid, 'execute')")" = 0 ] \
  || { echo "a routine of the module is open to everybody"; exit 1; }
