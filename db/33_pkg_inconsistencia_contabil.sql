-- Accounting inconsistencies found by a posting that was then refused. The posting's own
-- transaction is rolled back, so they are kept by an autonomous write (a second connection
-- through dblink) in this pending table, per database session, until grava_inconsistencia
-- copies them into korva_fis.inconsistencia_contabilizacao and zera_inconsistencia drops them.
CREATE TABLE IF NOT EXISTS pkg_inconsistencia_contabil.pendente (
  sessao         varchar(60)   NOT NULL,
  codigo_empresa numeric(6),
  data           timestamp(0),
  chave          numeric,
  especie        varchar(30),
  documento      varchar(30),
  descricao_erro varchar(4000),
  registrado_em  timestamp(0)  NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX IF NOT EXISTS pendente_sessao ON pkg_inconsistencia_contabil.pendente (sessao);

-- Runs one statement on a second connection to this database, committed on its own.
-- Owned by the superuser that loads db/, which the private server admits by peer identity.
CREATE OR REPLACE PROCEDURE pkg_inconsistencia_contabil.executa_autonomo(p_sql text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  conninfo text := format('dbname=%s host=%s port=%s user=%s',
                          pkg_inconsistencia_contabil.valor_conninfo(current_database()),
                          pkg_inconsistencia_contabil.valor_conninfo(split_part(current_setting('unix_socket_directories'), ',', 1)),
                          current_setting('port'),
                          pkg_inconsistencia_contabil.valor_conninfo(current_user));
BEGIN
  -- dblink where the database has it (korva_ext when the module made it)
  EXECUTE format('SELECT %s.dblink_exec($1, $2)',
                 (SELECT e.extnamespace::regnamespace::text FROM pg_extension e WHERE e.extname = 'dblink'))
    USING conninfo, p_sql;
END
$$;

-- A value of a connection string, quoted: backslash and quote escaped by a backslash. The
-- backslash is chr(92), so that the session's standard_conforming_strings cannot change it.
CREATE OR REPLACE FUNCTION pkg_inconsistencia_contabil.valor_conninfo(p text) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog, pg_temp AS $$
  SELECT '''' || replace(replace(p, chr(92), chr(92) || chr(92)), '''', chr(92) || '''') || ''''
$$;

-- Records inconsistencies of the current session so that they outlive its rollback.
-- p_linhas: rows of (codigo_empresa, data, chave, especie, documento, descricao_erro).
CREATE OR REPLACE PROCEDURE pkg_inconsistencia_contabil.registra(p_linhas jsonb)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF p_linhas IS NULL OR jsonb_array_length(p_linhas) = 0 THEN
    RETURN;
  END IF;
  -- a new refusal replaces what the session had pending; sessions that ended leave nothing
  CALL pkg_inconsistencia_contabil.executa_autonomo(format(
    'DELETE FROM pkg_inconsistencia_contabil.pendente p
      WHERE p.sessao = %L
         OR NOT EXISTS (SELECT 1 FROM pg_catalog.pg_stat_activity a
                         WHERE korva.sessao_id(a.pid, a.backend_start) = p.sessao);
     INSERT INTO pkg_inconsistencia_contabil.pendente
       (sessao, codigo_empresa, data, chave, especie, documento, descricao_erro)
     SELECT %L, r.codigo_empresa, r.data, r.chave, r.especie, r.documento, r.descricao_erro
       FROM jsonb_to_recordset(%L::jsonb) AS r(codigo_empresa numeric, data timestamp, chave numeric,
                                               especie varchar, documento varchar, descricao_erro varchar)',
    korva.sessao_id(), korva.sessao_id(), p_linhas::text));
END
$$;

CREATE OR REPLACE PROCEDURE pkg_inconsistencia_contabil.grava_inconsistencia()
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  -- what sessions that ended left behind
  DELETE FROM pkg_inconsistencia_contabil.gravada g
   WHERE NOT EXISTS (SELECT 1 FROM pg_stat_activity a WHERE korva.sessao_id(a.pid, a.backend_start) = g.sessao);
  -- through the view: the rows are the current session's
  WITH movidas AS (
    DELETE FROM pkg_inconsistencia_contabil.pendente WHERE sessao = korva.sessao_id()
    RETURNING codigo_empresa, data, chave, especie, documento, descricao_erro, registrado_em)
  INSERT INTO korva_fis.inconsistencia_contabilizacao
         (codigo_empresa, data, chave, especie, documento, descricao_erro)
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
    FROM movidas ORDER BY registrado_em;
END
$$;

CREATE OR REPLACE PROCEDURE pkg_inconsistencia_contabil.zera_inconsistencia()
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  DELETE FROM pkg_inconsistencia_contabil.pendente WHERE sessao = korva.sessao_id();
END
$$;

-- The autonomous write runs with the loader's rights: nobody calls it but the procedures above.
REVOKE ALL ON PROCEDURE pkg_inconsistencia_contabil.executa_autonomo(text) FROM PUBLIC;
