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
SQL
before=$(row_snapshot "$db")
upgrade_db "$db"
after=$(row_snapshot "$db")
echo "$after" | head -3
[ "$before" = "$after" ] || { echo "rows changed:"; diff <(echo "$before") <(echo "$after"); exit 1; }
[ "$(psql_su -d "$db" -tAc "select string_agg(sequencial_balanco || ':' || situacao, ' ' ORDER BY sequencial_balanco) from korva_mat.balanco")" = "1:1 2:2 4:1 5:2" ] \
  || { echo "the counts' situations changed"; exit 1; }
