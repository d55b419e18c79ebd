-- Oracle compatibility (orafce) first on the search path, dblink for autonomous writes, citext.
CREATE EXTENSION IF NOT EXISTS orafce;
CREATE EXTENSION IF NOT EXISTS dblink;
-- Names that users search by compare without regard to letter case (korva_mat, 10_tables.sql).
CREATE EXTENSION IF NOT EXISTS citext SCHEMA public;
DO $$
BEGIN
  EXECUTE format('ALTER DATABASE %I SET search_path = oracle, "$user", public, pg_catalog', current_database());
  EXECUTE format('ALTER DATABASE %I SET datestyle = %L', current_database(), 'ISO, DMY');
  -- The windows' statements are short or read a whole count once: compiling them cost more
  -- than it saved (opening a count of 50,000 items took 1.2 s, 0.4 s without it).
  EXECUTE format('ALTER DATABASE %I SET jit = off', current_database());
END
$$;
SET search_path = oracle, "$user", public, pg_catalog;
-- SYSDATE answers in the server's own time zone, like the database server clock it stands for.
DO $$
BEGIN
  EXECUTE format('ALTER DATABASE %I SET orafce.timezone = %L', current_database(), current_setting('TimeZone'));
END
$$;
