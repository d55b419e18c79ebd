-- Business areas, and one schema per server package.
CREATE SCHEMA IF NOT EXISTS korva;
CREATE SCHEMA IF NOT EXISTS korva_mat;
CREATE SCHEMA IF NOT EXISTS korva_ven;
CREATE SCHEMA IF NOT EXISTS korva_fis;
CREATE SCHEMA IF NOT EXISTS korva_pcp;
CREATE SCHEMA IF NOT EXISTS pkg_korva;
CREATE SCHEMA IF NOT EXISTS pkg_erro;
CREATE SCHEMA IF NOT EXISTS pkg_conta_corrente_estoque;
CREATE SCHEMA IF NOT EXISTS pkg_balanco;
CREATE SCHEMA IF NOT EXISTS pkg_inconsistencia_contabil;

-- Where the module's statements find what they name without a schema: the module's Oracle
-- additions, orafce's functions and types, the extensions wherever the database has them, and
-- the built-ins last (Oracle's forms first). The module's sessions put the user's own schema
-- first (korva.set_nls_parameters); the database's and the company's roles' own search paths
-- are never changed.
CREATE OR REPLACE FUNCTION korva.caminho_busca() RETURNS text
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
  SELECT array_to_string(ARRAY['korva_compat', 'oracle']
                         || ARRAY(SELECT DISTINCT e.extnamespace::regnamespace::text FROM pg_extension e
                                   WHERE e.extname IN ('orafce', 'citext', 'dblink')
                                     AND e.extnamespace::regnamespace::text NOT IN ('pg_catalog', 'oracle')
                                   ORDER BY 1)
                         || ARRAY['pg_catalog'], ', ')
$$;

-- Which db/ the database was loaded from, set by tools/korva-db: the schema version (db/versao;
-- korva-db refuses a database newer than its scripts), a hash of the scripts, and a hash of those
-- only a superuser may apply (the owner's upgrade skips them while they are current).
CREATE TABLE IF NOT EXISTS korva.db_versao (fingerprint varchar(40));
ALTER TABLE korva.db_versao ADD COLUMN IF NOT EXISTS versao integer,
                            ADD COLUMN IF NOT EXISTS fingerprint_superusuario varchar(40);
INSERT INTO korva.db_versao SELECT NULL WHERE NOT EXISTS (SELECT 1 FROM korva.db_versao);
