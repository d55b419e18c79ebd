-- Cluster roles. Run as superuser against any database; passwords are set from configuration
-- by the set-up scripts, never here. A role that exists already stays as it is (its settings,
-- memberships and password are its owner's business). Two first installs at once on one cluster
-- may both find a role missing: the second one's CREATE then finds it made, and goes on.
DO $$
DECLARE
  r record;
BEGIN
  FOR r IN SELECT * FROM (VALUES (1, 'korva_user', 'CREATE ROLE korva_user LOGIN'),
                                 (2, 'ADMIN', 'CREATE ROLE "ADMIN" LOGIN IN ROLE korva_user'),
                                 (3, 'CONSULTA', 'CREATE ROLE "CONSULTA" LOGIN IN ROLE korva_user')) v(n, nome, ddl)
            ORDER BY n LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = r.nome) THEN
      BEGIN
        EXECUTE r.ddl;
      EXCEPTION WHEN duplicate_object OR unique_violation THEN
        NULL;   -- made meanwhile by another install
      END;
    END IF;
  END LOOP;
END
$$;
