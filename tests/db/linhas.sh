# Sourced by the database tests that change a database's objects under its rows.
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
