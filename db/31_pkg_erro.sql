-- Texts shown to users for the common database errors. A row applies when the raw error text
-- matches padrao (case-insensitive regular expression), or when the text carries an SQLSTATE
-- equal to sqlstate. %1 in mensagem takes the first group captured by padrao. The rows below
-- are added where missing; a row the company edited stays as it is.
CREATE TABLE IF NOT EXISTS pkg_erro.traducao (
  ordem    numeric(4)    PRIMARY KEY,
  sqlstate char(5),
  padrao   varchar(400)  NOT NULL,
  mensagem varchar(1000) NOT NULL
);

INSERT INTO pkg_erro.traducao (ordem, sqlstate, padrao, mensagem) VALUES
 (10, '23505', 'duplicate key value violates unique constraint',
      'Registro já cadastrado: já existe um registro com esta chave.'),
 (20, NULL,    'violates foreign key constraint.*is not present in table|is not present in table',
      'O valor informado não está cadastrado. Verifique o código digitado.'),
 (21, '23503', 'is still referenced from table|violates foreign key constraint',
      'Este registro não pode ser excluído ou alterado porque está sendo usado em outro cadastro.'),
 (30, '23502', 'null value in column "([^"]+)"',
      'Campo obrigatório não informado: %1.'),
 (40, '22001', 'value too long for type',
      'O valor informado é maior do que o tamanho permitido para o campo.'),
 (50, '22007', 'invalid input syntax for type (date|timestamp|time)|date/time field value out of range|invalid value ".*" for "(dd|mm|yyyy|hh24|mi|ss)"|date out of range|timestamp out of range',
      'Data inválida. Verifique a data informada.'),
 (51, '22008', 'datetime field overflow',
      'Data inválida. Verifique a data informada.'),
 (60, '22P02', 'invalid input syntax for type (numeric|integer|bigint|smallint|double precision|real)|invalid number',
      'Número inválido. Verifique o valor informado.'),
 (61, '22003', 'numeric field overflow|value .* is out of range for type',
      'O número informado é grande demais para o campo.'),
 (70, '40001', 'could not serialize access',
      'O registro foi alterado por outro usuário ao mesmo tempo. Repita a operação.'),
 (71, '40P01', 'deadlock detected',
      'Conflito com a operação de outro usuário. Repita a operação.'),
 (72, '55P03', 'could not obtain lock|canceling statement due to lock timeout',
      'O registro está bloqueado por outro usuário. Tente novamente em instantes.'),
 (80, '08006', 'server closed the connection|no connection to the server|terminating connection|could not receive data from server|could not send data to server|connection to server .* failed|connection not open',
      'A conexão com o banco de dados foi perdida. Feche o sistema e entre novamente.'),
 (81, '57P01', 'terminating connection due to administrator command',
      'A conexão com o banco de dados foi perdida. Feche o sistema e entre novamente.'),
 (90, '42501', 'permission denied',
      'Usuário sem permissão para realizar esta operação.'),
 (95, '23514', 'violates check constraint',
      'O valor informado não é permitido para este campo.')
ON CONFLICT (ordem) DO NOTHING;

-- The message of an error without the client's and server's technical wrapping: the level
-- prefix, an SQLSTATE or ORA- code, and the lines of context, hint, query and location.
-- (Both read their patterns' backslashes as written whatever the session's
-- standard_conforming_strings.)
CREATE OR REPLACE FUNCTION pkg_erro.texto_limpo(p_texto text) RETURNS text
LANGUAGE plpgsql IMMUTABLE SET standard_conforming_strings = on AS $$
DECLARE
  linhas text[] := regexp_split_to_array(coalesce(p_texto, ''), E'\r?\n');
  l      text;
  r      text := '';
BEGIN
  FOREACH l IN ARRAY linhas LOOP
    EXIT WHEN l ~* '^\s*(CONTEXT|CONTEXTO|HINT|DICA|QUERY|STATEMENT|LOCATION|LINE [0-9]+|PL/pgSQL function|SQL (statement|function))\M';
    l := regexp_replace(l, '^\s*((ERROR|ERRO|FATAL|PANIC|WARNING|DETAIL|DETALHE)\s*:\s*)+', '', 'i');
    l := regexp_replace(l, '^\s*([0-9A-Z]{5}:\s+|ORA-[0-9]{5}:\s*)', '');
    l := btrim(l);
    IF l <> '' THEN
      r := r || CASE WHEN r = '' THEN '' ELSE E'\n' END || l;
    END IF;
  END LOOP;
  RETURN r;
END
$$;

-- The context an application writes in front of a database error that it passes on, as the
-- file import names the record that failed (" - Erro no registro 3 - ", " - Error in record 3 - "):
-- a dash, words, a number and a dash, at the very beginning. The user sees it in front of the
-- translated message.
CREATE OR REPLACE FUNCTION pkg_erro.contexto_erro(p_texto text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT substring(p_texto FROM '^(\s*-\s+[^-0-9\n]*[^-0-9\s][^-0-9\n]*\s[0-9]+\s+-\s+)')
$$;

CREATE OR REPLACE FUNCTION pkg_erro.mensagem_erro(p_texto text) RETURNS text
LANGUAGE plpgsql STABLE SET standard_conforming_strings = on AS $$
DECLARE
  v_state text := substring(p_texto FROM '(?:SQLSTATE\s*[:=]?\s*|\m)([0-9][0-9A-Z]{4})(?=:\s)');
  v_contexto text := pkg_erro.contexto_erro(p_texto);
  t       record;
  grupo   text;
  limpo   text;
BEGIN
  IF p_texto IS NULL THEN
    RETURN NULL;
  END IF;
  IF v_contexto IS NOT NULL THEN
    RETURN v_contexto || coalesce(pkg_erro.mensagem_erro(substr(p_texto, length(v_contexto) + 1)), '');
  END IF;
  FOR t IN SELECT * FROM pkg_erro.traducao ORDER BY ordem LOOP
    IF p_texto ~* t.padrao OR (v_state IS NOT NULL AND v_state = t.sqlstate) THEN
      grupo := substring(p_texto FROM '(?i)' || t.padrao);
      IF grupo IS NULL OR grupo = '' THEN
        RETURN regexp_replace(t.mensagem, ':?\s*%1', '');
      END IF;
      RETURN replace(t.mensagem, '%1', upper(grupo));
    END IF;
  END LOOP;
  limpo := pkg_erro.texto_limpo(p_texto);
  RETURN CASE WHEN limpo = '' THEN p_texto ELSE limpo END;
END
$$;
