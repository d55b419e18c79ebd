# Sourced by the database tests that change a database's objects under its rows.
# row_snapshot <database>: every row of the ERP's tables and every sequence's position, as one
# hash per table (korva.db_versao, which the loader writes, left out).
row_snapshot() {
  psql_su -d "$1" -tA <<'SQL'
SELECT string_agg(t.tabela || ' ' || (xpath('/row/h/text()',
         query_to_xml(format('SELECT count(*) || '' '' || md5(coalesce(string_agg(x::text, E''\n'' ORDER BY x::text), '''')) AS h FROM %s x', t.tabela),
                      false, true, '')))[1]::text, E'\n' ORDER BY t.tabela)
  FROM (SELECT c.oid::regclass::text AS tabela FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
         WHERE c.relkind = 'r' AND n.nspname LIKE 'korva%' AND c.oid <> 'korva.db_versao'::regclass) t;
SELECT schemaname || '.' || sequencename || ' ' || last_value FROM pg_sequences WHERE schemaname LIKE 'korva%' ORDER BY 1;
SQL
}
