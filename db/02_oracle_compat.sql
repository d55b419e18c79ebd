SET search_path = oracle, "$user", public, pg_catalog;
-- What statements written for the Oracle dialect need beyond orafce.

-- "UPDATE DUAL SET DUMMY = DUMMY" is the harmless statement that refreshes a cached row
-- without touching the database: it must succeed and report one row.
CREATE OR REPLACE FUNCTION public.dual_sem_efeito() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS dual_sem_efeito ON oracle.dual;
CREATE TRIGGER dual_sem_efeito INSTEAD OF UPDATE ON oracle.dual
  FOR EACH ROW EXECUTE FUNCTION public.dual_sem_efeito();
GRANT UPDATE ON oracle.dual TO korva_user;

-- Oracle's TO_CHAR(number, format, 'NLS_NUMERIC_CHARACTERS=''dg''') : the characters given
-- stand for the D (decimal) and G (group) elements of the format.
CREATE OR REPLACE FUNCTION public.to_char(p_valor numeric, p_formato text, p_nls text) RETURNS text
LANGUAGE plpgsql IMMUTABLE SET lc_numeric = 'C' AS $$
DECLARE
  chars text := substring(p_nls FROM '(?i)NLS_NUMERIC_CHARACTERS\s*=\s*''?(..)');
  r     text := pg_catalog.to_char(p_valor, p_formato);
BEGIN
  IF chars IS NULL OR upper(p_formato) !~ '[DG]' THEN
    RETURN r;
  END IF;
  -- under lc_numeric C the D element came out as '.' and G as ','
  RETURN translate(r, '.,', chars);
END
$$;
