# Sourced by the database tests that change a database's objects under its rows, or fill one.
# row_snapshot <database>: every row of the ERP's tables and every sequence's position, as one
# hash per table (korva.db_versao, which the loader writes, left out). A row is its non-null
# values, and empty tables and unused sequences are left out: a new empty table, a new column
# still null everywhere or a new sequence is no change of the rows held.
row_snapshot() {
  psql_su -d "$1" -tA <<'SQL'
SELECT string_agg(l, E'\n' ORDER BY l)
  FROM (SELECT t.tabela || ' ' || (xpath('/row/h/text()',
                 query_to_xml(format('SELECT count(*) || '' '' || md5(coalesce(string_agg(jsonb_strip_nulls(to_jsonb(x))::text, E''\n'' ORDER BY jsonb_strip_nulls(to_jsonb(x))::text), '''')) AS h FROM %s x', t.tabela),
                              false, true, '')))[1]::text AS l
          FROM (SELECT c.oid::regclass::text AS tabela FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
                 WHERE c.relkind = 'r' AND n.nspname LIKE 'korva%' AND c.oid <> 'korva.db_versao'::regclass) t) s
 WHERE l NOT LIKE '% 0 %';
SELECT schemaname || '.' || sequencename || ' ' || last_value FROM pg_sequences WHERE schemaname LIKE 'korva%' AND last_value IS NOT NULL ORDER BY 1;
SQL
}

# The least a count needs in a database the module was just installed into, written by <role>:
# company 1, the user ADMIN with every right, a warehouse, a unit, and material 1 with 10 in stock.
dados_minimos() { # database role
  PGUSER="$2" psql -X -q -v ON_ERROR_STOP=1 -d "$1" >/dev/null <<'SQL'
INSERT INTO korva_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Empresa');
INSERT INTO korva.usuario VALUES ('ADMIN', 'Administrador');
INSERT INTO korva.usuario_direito VALUES ('ADMIN', 0, 0, 0, 0);
INSERT INTO korva_mat.almoxarifado VALUES (1, 1, 'Central', 'S');
INSERT INTO korva_mat.unidade_medida VALUES ('UN', 'Unidade');
INSERT INTO korva_mat.material VALUES (1, 'Parafuso', 'UN', 'M', NULL);
INSERT INTO korva_mat.movimento_estoque (codigo_material, codigo_almoxarifado, data, quantidade, custo_unitario, origem)
  VALUES (1, 1, '2026-09-01', 10, 2, 'EN');
SQL
}

# ADMIN logs in as the module does, counts <quantity> of material 1 on <date> (as typed,
# dd/mm/yyyy) and finalises: the count routine posts the difference with its owner's rights.
conta_e_finaliza() { # database quantity date
  PGUSER=ADMIN psql -X -q -v ON_ERROR_STOP=1 -v qtd="$2" -v dia="$3" -d "$1" >/dev/null <<'SQL'
CALL korva.set_nls_parameters();
SET ROLE korva_user;
INSERT INTO korva_mat.balanco (sequencial_balanco, numero_contagem, data, codigo_almoxarifado)
  VALUES (nextval('korva_mat.sq_balanco'), nextval('korva_mat.sq_numero_contagem'), :'dia', 1);
INSERT INTO korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, codigo_unidade_medida,
                                    quantidade_digitada, quantidade, valor_unitario)
  VALUES (nextval('korva_mat.sq_item_balanco'), currval('korva_mat.sq_balanco'), 1, 'UN', :qtd, :qtd, 2);
CALL pkg_balanco.finalizar_inventario_material(currval('korva_mat.sq_balanco'));
SQL
}
