-- Objects that earlier releases of the module made outside its own schemas, removed when a
-- database of such a release is upgraded (their place is korva_compat now: 02_oracle_compat.sql).
-- korva-db sets versao_anterior to the version the database held before this run ("none" on a
-- first install, when nothing here is the module's and nothing is touched).
SELECT :'versao_anterior' IN ('0', '1') AS korva_versao_sem_compat \gset
\if :korva_versao_sem_compat
DROP TRIGGER IF EXISTS dual_sem_efeito ON oracle.dual;
DROP FUNCTION IF EXISTS public.dual_sem_efeito();
DROP FUNCTION IF EXISTS public.to_char(double precision, text, text);
DROP FUNCTION IF EXISTS public.to_char(numeric, text, text);
DROP FUNCTION IF EXISTS oracle.decode(numeric, integer, text, text),
                        oracle.decode(numeric, integer, text, integer, text, text),
                        oracle.decode(numeric, integer, text, integer, text, integer, text, text);
DROP OPERATOR IF EXISTS oracle.= (numeric, text), oracle.= (text, numeric);
DROP FUNCTION IF EXISTS public.numeric_eq_text(numeric, text), public.text_eq_numeric(text, numeric);
DROP EVENT TRIGGER IF EXISTS number_como_numeric;
DROP FUNCTION IF EXISTS oracle.number_como_numeric();
DO $$
BEGIN
  -- the type with its input and output routines and casts; a column still declared with it
  -- (none: the event trigger turned them into numeric) keeps it, and so does the type
  IF to_regtype('oracle.number') IS NOT NULL
     AND NOT EXISTS (SELECT 1 FROM pg_attribute a WHERE a.atttypid = 'oracle.number'::regtype) THEN
    DROP CAST IF EXISTS (oracle.number AS oracle.number);
    DROP CAST IF EXISTS (oracle.number AS numeric);
    DROP CAST IF EXISTS (numeric AS oracle.number);
    DROP FUNCTION IF EXISTS oracle.number(oracle.number, integer);
    DROP TYPE oracle.number CASCADE;
  END IF;
  -- settings earlier releases gave the database: the company decides whether to keep them
  IF EXISTS (SELECT 1 FROM pg_db_role_setting s
              WHERE s.setrole = 0 AND s.setdatabase = (SELECT oid FROM pg_database WHERE datname = current_database())
                AND s.setconfig && ARRAY['search_path=oracle, "$user", public, pg_catalog', 'DateStyle=ISO, DMY', 'jit=off']) THEN
    RAISE WARNING 'database settings made by an earlier release of the stock count module are still in place (search_path, DateStyle, jit, orafce.timezone): the module no longer needs them. To give the database its own settings back: ALTER DATABASE % RESET search_path; ALTER DATABASE % RESET datestyle; ALTER DATABASE % RESET jit; ALTER DATABASE % RESET orafce.timezone',
      quote_ident(current_database()), quote_ident(current_database()), quote_ident(current_database()), quote_ident(current_database());
  END IF;
END
$$;
\endif
