-- Session package: the current company and program live in the database session
-- (custom settings of the session), rights come from korva.usuario_direito.

CREATE OR REPLACE PROCEDURE pkg_korva.set_empresa(p_empresa numeric)
LANGUAGE plpgsql AS $$
BEGIN
  IF p_empresa IS NOT NULL AND NOT EXISTS (SELECT 1 FROM korva_fis.empresa WHERE codigo_empresa = p_empresa) THEN
    RAISE EXCEPTION 'Empresa % não cadastrada.', p_empresa USING ERRCODE = 'KV001';
  END IF;
  PERFORM set_config('korva.empresa', coalesce(p_empresa::text, ''), false);
END
$$;

CREATE OR REPLACE FUNCTION pkg_korva.get_empresa() RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT nullif(current_setting('korva.empresa', true), '')::numeric
$$;

-- The program whose rights apply (the ERP's program number); 0 when none was set.
CREATE OR REPLACE PROCEDURE pkg_korva.set_programa(p_programa numeric)
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('korva.programa', coalesce(p_programa, 0)::text, false);
END
$$;

CREATE OR REPLACE FUNCTION pkg_korva.get_programa() RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT coalesce(nullif(current_setting('korva.programa', true), '')::numeric, 0)
$$;

-- The rights row of the logged-in user for a program, else the user's default row (program 0).
-- No row at all: null, which callers read as allowed.
CREATE OR REPLACE FUNCTION pkg_korva.direito_programa(p_programa numeric)
RETURNS TABLE (no_insert numeric, no_update numeric, no_delete numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  SELECT d.no_insert, d.no_update, d.no_delete
    FROM korva.usuario_direito d
   WHERE d.codigo_usuario = session_user
     AND d.programa IN (0, p_programa)
   ORDER BY d.programa DESC
   LIMIT 1
$$;

-- The rights of the program the session says it runs: what the ERP's windows show.
CREATE OR REPLACE FUNCTION pkg_korva.direito_atual()
RETURNS TABLE (no_insert numeric, no_update numeric, no_delete numeric)
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
  SELECT * FROM pkg_korva.direito_programa(pkg_korva.get_programa())
$$;

-- The stock count's own program (the count list; the detail and item windows act under it):
-- the rights the database enforces on the count's tables and routines are this program's row,
-- never that of a program the session names for itself (korva.programa is a setting any
-- session may change).
CREATE OR REPLACE FUNCTION pkg_korva.programa_balanco() RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT 1561::numeric $$;

CREATE OR REPLACE FUNCTION pkg_korva.get_no_insert() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT no_insert FROM pkg_korva.direito_atual() $$;
CREATE OR REPLACE FUNCTION pkg_korva.get_no_update() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT no_update FROM pkg_korva.direito_atual() $$;
CREATE OR REPLACE FUNCTION pkg_korva.get_no_delete() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT no_delete FROM pkg_korva.direito_atual() $$;

-- The same rights held by the database. The windows only disable what a user may not do; the
-- module acts under its role korva_user, which holds every object right of the stock count for
-- all users, so what the login account (session_user, unchanged by SET ROLE) may do is checked
-- here: by the write triggers below and by the count routines. p_operacao: I, U or D.
CREATE OR REPLACE FUNCTION pkg_korva.verifica_direito(p_operacao text, p_acao text) RETURNS void
LANGUAGE plpgsql STABLE SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  d record;
BEGIN
  SELECT * INTO d FROM pkg_korva.direito_programa(pkg_korva.programa_balanco());
  IF (CASE p_operacao WHEN 'I' THEN d.no_insert WHEN 'U' THEN d.no_update WHEN 'D' THEN d.no_delete END) = 1 THEN
    RAISE EXCEPTION 'Usuário % sem permissão para %.', session_user, p_acao USING ERRCODE = '42501';
  END IF;
END
$$;

-- Statement trigger of the tables users write. Writes made by the count routines run as the
-- tables' owner and were checked by the routine itself.
CREATE OR REPLACE FUNCTION pkg_korva.direito_escrita() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF current_user <> (SELECT pg_get_userbyid(c.relowner) FROM pg_class c WHERE c.oid = TG_RELID) THEN
    PERFORM pkg_korva.verifica_direito(left(TG_OP, 1),
      CASE TG_OP WHEN 'INSERT' THEN 'incluir' WHEN 'UPDATE' THEN 'alterar' ELSE 'excluir' END
      || ' em ' || upper(TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME));
  END IF;
  RETURN NULL;
END
$$;
DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['korva_mat.balanco', 'korva_mat.item_balanco', 'korva_mat.balanco_contagem_material',
                          'korva_mat.balanco_importacao'] LOOP
    EXECUTE format('DROP TRIGGER IF EXISTS direito_escrita ON %s', t);
    EXECUTE format('CREATE TRIGGER direito_escrita BEFORE INSERT OR UPDATE OR DELETE ON %s
                      FOR EACH STATEMENT EXECUTE FUNCTION pkg_korva.direito_escrita()', t);
  END LOOP;
END
$$;

-- The session settings of the module, set by every session that works with it (the host's
-- connection and the module's own login) and never by the database or a role, so that the
-- company's own applications in the same database keep theirs: the module's search path (the
-- user's own schema, where a file import's work tables go, then korva.caminho_busca),
-- day-month-year dates, Oracle date texts as the module writes them, SYSDATE in the server's own
-- time zone (the one the session started with), and no JIT compiling: the windows' statements
-- are short or read a whole count once, and compiling them cost more than it saved (opening a
-- count of 50,000 items took 1.2 s, 0.4 s without it). No SET clause here: it would undo the
-- settings when the call returns.
CREATE OR REPLACE PROCEDURE korva.set_nls_parameters()
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pg_catalog.set_config('search_path', '"$user", ' || korva.caminho_busca(), false);
  PERFORM pg_catalog.set_config('datestyle', 'ISO, DMY', false);
  PERFORM pg_catalog.set_config('orafce.nls_date_format', 'DD/MM/YYYY HH24:MI:SS', false);
  PERFORM pg_catalog.set_config('orafce.timezone',
                                (SELECT s.reset_val FROM pg_catalog.pg_settings s WHERE s.name = 'TimeZone'), false);
  PERFORM pg_catalog.set_config('lc_numeric', 'C', false);
  PERFORM pg_catalog.set_config('jit', 'off', false);
END
$$;

