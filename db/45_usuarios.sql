SET search_path = oracle, "$user", public, pg_catalog;
-- What only a superuser may do in the database, after the owner's objects and grants
-- (40_grants.sql): the rights over the extensions' routines, and the users' own schemas.

-- No routine that runs with its owner's rights is open to everybody, those of the extensions
-- included (orafce's alert signal): each is granted to whom needs it (40_grants.sql).
DO $$
DECLARE
  r regprocedure;
BEGIN
  FOR r IN SELECT p.oid FROM pg_proc p
            WHERE p.prosecdef
              AND (p.proacl IS NULL OR EXISTS (SELECT 1 FROM aclexplode(p.proacl) a
                                                WHERE a.grantee = 0 AND a.privilege_type = 'EXECUTE')) LOOP
    EXECUTE format('REVOKE EXECUTE ON ROUTINE %s FROM PUBLIC', r);
  END LOOP;
END
$$;

-- Each user's own schema, first on that user's search path: work tables of a file import are
-- created there.
CREATE SCHEMA IF NOT EXISTS korva_user AUTHORIZATION korva_user;
CREATE SCHEMA IF NOT EXISTS "ADMIN" AUTHORIZATION "ADMIN";
CREATE SCHEMA IF NOT EXISTS "CONSULTA" AUTHORIZATION "CONSULTA";
