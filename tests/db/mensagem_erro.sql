-- Error texts shown to users: real errors raised by the database, as the client receives them.
SELECT plan(25);

CREATE FUNCTION pg_temp.erro_de(p_sql text) RETURNS text LANGUAGE plpgsql AS $$
DECLARE
  d text;
BEGIN
  EXECUTE p_sql;
  RETURN NULL;
EXCEPTION WHEN OTHERS THEN
  GET STACKED DIAGNOSTICS d = PG_EXCEPTION_DETAIL;
  -- the whole text as libpq's error message gives it
  RETURN 'ERROR:  ' || SQLERRM || CASE WHEN d <> '' THEN E'\nDETAIL:  ' || d ELSE '' END;
END
$$;

SELECT is(pkg_erro.mensagem_erro(pg_temp.erro_de($$INSERT INTO korva_mat.unidade_medida VALUES ('UN', 'x')$$)),
          'Registro já cadastrado: já existe um registro com esta chave.', 'duplicate key');
SELECT is(pkg_erro.mensagem_erro(pg_temp.erro_de($$DELETE FROM korva_mat.unidade_medida WHERE codigo_unidade_medida = 'UN'$$)),
          'Este registro não pode ser excluído ou alterado porque está sendo usado em outro cadastro.', 'row still referenced');
SELECT is(pkg_erro.mensagem_erro(pg_temp.erro_de($$INSERT INTO korva_mat.material VALUES (7001, 'x', 'ZZ', 'M', NULL)$$)),
          'O valor informado não está cadastrado. Verifique o código digitado.', 'missing parent');
SELECT is(pkg_erro.mensagem_erro(pg_temp.erro_de($$INSERT INTO korva_mat.balanco (sequencial_balanco, numero_contagem, data) VALUES (7001, 7001, now())$$)),
          'Campo obrigatório não informado: CODIGO_ALMOXARIFADO.', 'missing required value names the column');
SELECT is(pkg_erro.mensagem_erro(pg_temp.erro_de($$INSERT INTO korva_mat.unidade_medida VALUES ('MUITOLONGO', 'x')$$)),
          'O valor informado é maior do que o tamanho permitido para o campo.', 'value too long');
SELECT is(pkg_erro.mensagem_erro(pg_temp.erro_de($$SELECT 'abc'::numeric$$)),
          'Número inválido. Verifique o valor informado.', 'invalid number');
SELECT is(pkg_erro.mensagem_erro(pg_temp.erro_de($$SELECT '31/02/2026'::timestamp$$)),
          'Data inválida. Verifique a data informada.', 'invalid date');
SELECT is(pkg_erro.mensagem_erro(pg_temp.erro_de($$SELECT to_date('2026-13-45', 'YYYY-MM-DD')$$)),
          'Data inválida. Verifique a data informada.', 'invalid date for a format');
SELECT is(pkg_erro.mensagem_erro(pg_temp.erro_de($$INSERT INTO korva_mat.balanco VALUES (7002, 7002, now(), 1, 'x', 5, 0)$$)),
          'O valor informado não é permitido para este campo.', 'value outside its domain');
SELECT is(pkg_erro.mensagem_erro(E'ERROR:  could not serialize access due to concurrent update'),
          'O registro foi alterado por outro usuário ao mesmo tempo. Repita a operação.', 'serialization failure');
SELECT is(pkg_erro.mensagem_erro(E'ERROR:  deadlock detected\nDETAIL:  Process 1 waits for ShareLock on transaction 2'),
          'Conflito com a operação de outro usuário. Repita a operação.', 'deadlock');
SELECT is(pkg_erro.mensagem_erro(E'server closed the connection unexpectedly\n\tThis probably means the server terminated abnormally'),
          'A conexão com o banco de dados foi perdida. Feche o sistema e entre novamente.', 'lost connection');
SET SESSION AUTHORIZATION "CONSULTA";
SELECT is(pkg_erro.mensagem_erro(pg_temp.erro_de($$DELETE FROM korva.usuario$$)),
          'Usuário sem permissão para realizar esta operação.', 'no permission');
RESET SESSION AUTHORIZATION;
SELECT is(pkg_erro.mensagem_erro(E'ERROR:  40P01: a sessão foi escolhida para desfazer o impasse'),
          'Conflito com a operação de outro usuário. Repita a operação.', 'an SQLSTATE in the text is recognised');
SELECT is(pkg_erro.mensagem_erro(E'ERROR:  a sessão foi escolhida para desfazer o impasse'),
          'a sessão foi escolhida para desfazer o impasse', '... and it is the code, not the words, that was');
SELECT is(pkg_erro.mensagem_erro(pg_temp.erro_de('CALL pkg_balanco.desfazer_inventario_material(3)') || E'\nCONTEXT:  PL/pgSQL function pkg_balanco.desfazer_inventario_material(numeric) line 6 at RAISE'),
          'O inventário 3 não está finalizado.', 'the ERP''s own message without technical prefixes or context');
SELECT is(pkg_erro.mensagem_erro('ERROR:  KV001: O inventário 3 não está finalizado.'),
          'O inventário 3 não está finalizado.', 'a code prefix is dropped');
SELECT is(pkg_erro.mensagem_erro('Qualquer texto'), 'Qualquer texto', 'an unknown text comes back as it is');
SELECT is(pkg_erro.mensagem_erro(NULL), NULL, 'null stays null; any other text gives a text');

-- The import's record errors: the record's number stays in front of the translated message,
-- in each of the module's languages; a text that only looks alike is translated as a whole.
SELECT is(pkg_erro.mensagem_erro(' - Erro no registro 3 - invalid input syntax for type numeric: "abc"'),
          ' - Erro no registro 3 - Número inválido. Verifique o valor informado.', 'record error: number and translation');
SELECT is(pkg_erro.mensagem_erro(' - Erro no registro 0 - ' || substr(pg_temp.erro_de($$INSERT INTO korva_mat.balanco (sequencial_balanco, numero_contagem, data) VALUES (7001, 7001, now())$$), 9)),
          ' - Erro no registro 0 - Campo obrigatório não informado: CODIGO_ALMOXARIFADO.', 'record error: the column named');
SELECT is(pkg_erro.mensagem_erro(' - Error in record 12 - ERROR:  22P02: invalid input syntax for type numeric: "x"'),
          ' - Error in record 12 - Número inválido. Verifique o valor informado.', 'record error in English, with its code');
SELECT is(pkg_erro.mensagem_erro(' - Error en el registro 5003 - ERROR:  KV001: O inventário 3 não está finalizado.'),
          ' - Error en el registro 5003 - O inventário 3 não está finalizado.', 'record error in Spanish, the routine''s own text');
SELECT is(pkg_erro.mensagem_erro(' - Erro no registro 2 - Campo NUMERO: "0000123,4" não é um número no formato 9999999V99.'),
          ' - Erro no registro 2 - Campo NUMERO: "0000123,4" não é um número no formato 9999999V99.', 'the module''s own reason stays as it is');
SELECT is(pkg_erro.mensagem_erro('Erro no registro 3: invalid input syntax for type numeric: "abc"'),
          'Número inválido. Verifique o valor informado.', 'no record prefix: the whole text translated');

SELECT * FROM finish(true);
