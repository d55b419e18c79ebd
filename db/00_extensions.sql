-- The extensions the module needs: Oracle compatibility (orafce), dblink for autonomous writes,
-- citext for names compared without regard to letter case. Where the database has one already,
-- the module uses it where it is; otherwise it is made in the module's own schema korva_ext,
-- never in a schema of the company's (orafce keeps its own schemas, oracle and the packages).
-- Nothing here changes a setting of the database or of a role: the module's sessions set
-- their own (korva.set_nls_parameters).
CREATE SCHEMA IF NOT EXISTS korva_ext;
CREATE EXTENSION IF NOT EXISTS orafce SCHEMA korva_ext;
CREATE EXTENSION IF NOT EXISTS dblink SCHEMA korva_ext;
CREATE EXTENSION IF NOT EXISTS citext SCHEMA korva_ext;
-- The module's Oracle forms (02_oracle_compat.sql) have a schema of their own that only a
-- superuser writes: its event trigger runs in every session that changes a table.
CREATE SCHEMA IF NOT EXISTS korva_compat;
-- Both used by the module's sessions and by the database's owner, who owns the module's other
-- objects.
GRANT USAGE ON SCHEMA korva_ext, korva_compat TO korva_user;
DO $$
BEGIN
  EXECUTE format('GRANT USAGE ON SCHEMA korva_ext, korva_compat TO %I',
                 (SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = current_database()));
END
$$;
