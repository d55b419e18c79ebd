-- What only a superuser may do in the database, after the owner's objects and grants
-- (40_grants.sql): the rights over the extensions' routines, and the users' own schemas.

-- No routine of the module that runs with its owner's rights is open to everybody, those of the
-- extensions it made itself (in korva_ext) included (orafce's alert signal): each is granted to
-- whom needs it (40_grants.sql). The company's own routines, in its own schemas, are its business: their
-- rights stay as they are.
DO $$
DECLARE
  r regprocedure;
BEGIN
  FOR r IN SELECT p.oid FROM pg_proc p
            WHERE p.prosecdef
              AND (p.pronamespace::regnamespace::text IN ('korva', 'korva_mat', 'korva_ven', 'korva_fis', 'korva_pcp',
                                                          'pkg_korva', 'pkg_erro', 'pkg_conta_corrente_estoque',
                                                          'pkg_balanco', 'pkg_inconsistencia_contabil', 'korva_compat')
                   OR EXISTS (SELECT 1 FROM pg_depend d JOIN pg_extension e ON e.oid = d.refobjid
                               WHERE d.classid = 'pg_proc'::regclass AND d.objid = p.oid AND d.deptype = 'e'
                                 AND d.refclassid = 'pg_extension'::regclass
                                 AND e.extnamespace = 'korva_ext'::regnamespace))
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
