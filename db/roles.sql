-- Cluster roles. Run as superuser against any database; passwords are set from configuration
-- by the set-up scripts, never here.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'korva_user') THEN
    CREATE ROLE korva_user LOGIN;   -- holds the module's object rights
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'ADMIN') THEN
    CREATE ROLE "ADMIN" LOGIN IN ROLE korva_user;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'CONSULTA') THEN
    CREATE ROLE "CONSULTA" LOGIN IN ROLE korva_user;
  END IF;
END
$$;

-- A user's own schema comes first so that tables the user creates (work tables of a file
-- import) land there; the Oracle functions come right after it.
ALTER ROLE korva_user SET search_path = "$user", oracle, public, pg_catalog;
ALTER ROLE "ADMIN" SET search_path = "$user", oracle, public, pg_catalog;
ALTER ROLE "CONSULTA" SET search_path = "$user", oracle, public, pg_catalog;
