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
