-- What statements written for the Oracle dialect need beyond orafce, in the module's schema
-- korva_compat (00_extensions.sql).

-- "UPDATE DUAL SET DUMMY = DUMMY" is the harmless statement that refreshes a cached row
-- without touching the database: it must succeed and report one row. The module's DUAL, ahead
-- of orafce's on its path, is a view of its own whose update changes nothing (orafce's view,
-- an object of the extension, is left as the extension made it).
CREATE OR REPLACE VIEW korva_compat.dual AS SELECT 'X'::varchar(1) AS dummy;
CREATE OR REPLACE FUNCTION korva_compat.dual_sem_efeito() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS dual_sem_efeito ON korva_compat.dual;
CREATE TRIGGER dual_sem_efeito INSTEAD OF UPDATE ON korva_compat.dual
  FOR EACH ROW EXECUTE FUNCTION korva_compat.dual_sem_efeito();
GRANT SELECT, UPDATE ON korva_compat.dual TO korva_user;

-- Oracle's TO_CHAR(number, format, 'NLS_NUMERIC_CHARACTERS=''dg''') : the characters given
-- stand for the D (decimal) and G (group) elements of the format.
CREATE OR REPLACE FUNCTION korva_compat.to_char(p_valor numeric, p_formato text, p_nls text) RETURNS text
LANGUAGE sql STABLE AS $$
  -- D and G are written as '.' and ',', which do not follow the session's lc_numeric, then
  -- turned into the characters asked for. A plain SQL function, stable as to_char is: the
  -- planner inlines it, where a PL/pgSQL one with its own setting cost about 10 us a call (most
  -- of an export's time).
  -- Each argument is named once, so that a computed value is not worked out twice. No backslash
  -- in a literal: the session's standard_conforming_strings must not change what it means.
  SELECT translate(pg_catalog.to_char(p_valor, regexp_replace(regexp_replace(p_formato, '[Dd]', '.', 'g'),
                                                              '(?<![Ss])[Gg]', ',', 'g')),
                   '.,',
                   CASE WHEN p_formato ~ '[DdGg]'
                        THEN coalesce(substring(p_nls FROM '(?i)NLS_NUMERIC_CHARACTERS[[:space:]]*=[[:space:]]*''?(..)'), '.,')
                        ELSE '.,' END)
$$;
CREATE OR REPLACE FUNCTION korva_compat.to_char(p_valor double precision, p_formato text, p_nls text) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT korva_compat.to_char(p_valor::numeric, p_formato, p_nls) $$;

-- DECODE of a number column against integer literals, as in DECODE(ATUALIZA_ESTOQUE, 0, 'Não', 'Sim'):
-- orafce's polymorphic forms need both operands of one type. As in Oracle, null matches null.
CREATE OR REPLACE FUNCTION korva_compat.decode(numeric, integer, text, text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN $1 IS NOT DISTINCT FROM $2 THEN $3 ELSE $4 END $$;
CREATE OR REPLACE FUNCTION korva_compat.decode(numeric, integer, text, integer, text, text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN $1 IS NOT DISTINCT FROM $2 THEN $3 WHEN $1 IS NOT DISTINCT FROM $4 THEN $5 ELSE $6 END $$;
CREATE OR REPLACE FUNCTION korva_compat.decode(numeric, integer, text, integer, text, integer, text, text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN $1 IS NOT DISTINCT FROM $2 THEN $3 WHEN $1 IS NOT DISTINCT FROM $4 THEN $5
              WHEN $1 IS NOT DISTINCT FROM $6 THEN $7 ELSE $8 END $$;

-- A number column compared with a key bound as text (a lookup by any key column): Oracle
-- converts the text; an empty text is null there, so it matches nothing.
CREATE OR REPLACE FUNCTION korva_compat.numeric_eq_text(numeric, text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$ SELECT $1 = nullif(btrim($2), '')::numeric $$;
CREATE OR REPLACE FUNCTION korva_compat.text_eq_numeric(text, numeric) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(btrim($1), '')::numeric = $2 $$;
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_operator o JOIN pg_namespace n ON n.oid = o.oprnamespace
                  WHERE n.nspname = 'korva_compat' AND o.oprname = '=' AND o.oprleft = 'numeric'::regtype AND o.oprright = 'text'::regtype) THEN
    CREATE OPERATOR korva_compat.= (LEFTARG = numeric, RIGHTARG = text, FUNCTION = korva_compat.numeric_eq_text);
    CREATE OPERATOR korva_compat.= (LEFTARG = text, RIGHTARG = numeric, FUNCTION = korva_compat.text_eq_numeric,
                              COMMUTATOR = OPERATOR(korva_compat.=));
  END IF;
END
$$;

-- NUMBER and NUMBER(p,s) in the DDL of work tables written at run time (the file import).
-- A domain takes no precision, so NUMBER is a type of its own, stored and read as numeric and
-- taking numeric's precision and scale; the event trigger below turns every column declared
-- with it into a plain numeric column of the same precision, so that the table reads back as
-- numbers like any other.
DO $$
BEGIN
  IF to_regtype('korva_compat.number') IS NULL THEN
    CREATE TYPE korva_compat.number;
    CREATE FUNCTION korva_compat.number_in(cstring, oid, integer) RETURNS korva_compat.number
      LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE AS 'numeric_in';
    CREATE FUNCTION korva_compat.number_out(korva_compat.number) RETURNS cstring
      LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE AS 'numeric_out';
    CREATE FUNCTION korva_compat.number_recv(internal, oid, integer) RETURNS korva_compat.number
      LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE AS 'numeric_recv';
    CREATE FUNCTION korva_compat.number_send(korva_compat.number) RETURNS bytea
      LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE AS 'numeric_send';
    CREATE TYPE korva_compat.number (
      INPUT = korva_compat.number_in, OUTPUT = korva_compat.number_out,
      RECEIVE = korva_compat.number_recv, SEND = korva_compat.number_send,
      TYPMOD_IN = pg_catalog.numerictypmodin, TYPMOD_OUT = pg_catalog.numerictypmodout,
      INTERNALLENGTH = VARIABLE, ALIGNMENT = int4, STORAGE = main, CATEGORY = 'N');
    -- precision and scale applied on assignment, as numeric does
    CREATE FUNCTION korva_compat.number(korva_compat.number, integer) RETURNS korva_compat.number
      LANGUAGE internal IMMUTABLE STRICT PARALLEL SAFE AS 'numeric';
    CREATE CAST (korva_compat.number AS korva_compat.number) WITH FUNCTION korva_compat.number(korva_compat.number, integer) AS IMPLICIT;
    CREATE CAST (korva_compat.number AS numeric) WITHOUT FUNCTION AS IMPLICIT;
    CREATE CAST (numeric AS korva_compat.number) WITHOUT FUNCTION AS ASSIGNMENT;
  END IF;
END
$$;

CREATE OR REPLACE FUNCTION korva_compat.number_como_numeric() RETURNS event_trigger
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  c record;
BEGIN
  FOR c IN SELECT a.attrelid::regclass AS tabela, a.attname, a.atttypmod
             FROM pg_event_trigger_ddl_commands() d
             JOIN pg_attribute a ON a.attrelid = d.objid
            WHERE d.classid = 'pg_class'::regclass
              AND a.atttypid = 'korva_compat.number'::regtype
              AND a.attnum > 0 AND NOT a.attisdropped
  LOOP
    EXECUTE format('ALTER TABLE %s ALTER COLUMN %I TYPE %s', c.tabela, c.attname,
                   format_type('numeric'::regtype, c.atttypmod));
  END LOOP;
END
$$;
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_event_trigger WHERE evtname = 'korva_number_como_numeric') THEN
    CREATE EVENT TRIGGER korva_number_como_numeric ON ddl_command_end
      WHEN TAG IN ('CREATE TABLE', 'CREATE TABLE AS', 'SELECT INTO', 'ALTER TABLE')
      EXECUTE FUNCTION korva_compat.number_como_numeric();
  END IF;
END
$$;
