-- The routines give the same outcome whatever the session's settings: with
-- standard_conforming_strings off, a backslash in a literal of a routine would be an escape.
SELECT plan(6);
SET standard_conforming_strings = off;

SELECT throws_like('CALL pkg_balanco.finalizar_inventario_material(4)', '%CTB_ONLINE%',
                   'the demo count 4 (online accounting, materials without account) is refused as usual');
CALL pkg_inconsistencia_contabil.grava_inconsistencia();
SELECT is((SELECT count(*) FROM korva_fis.inconsistencia_contabilizacao WHERE chave = 4), 2::bigint,
          'and its inconsistencies are recorded through the second connection');
SELECT is(pkg_erro.mensagem_erro(E'ERROR:  23505: duplicate key value violates unique constraint "x"'),
          'Registro já cadastrado: já existe um registro com esta chave.', 'error texts are translated');
SELECT is(pkg_erro.mensagem_erro(E'ERROR:  O inventário 3 está finalizado.\nCONTEXT:  PL/pgSQL function x line 3 at RAISE'),
          'O inventário 3 está finalizado.', 'and a routine''s own message loses its technical lines');
SELECT is(to_char(1234.5, 'FM9G990D00', 'NLS_NUMERIC_CHARACTERS = '',.'''), '1.234,50',
          'numbers are written with the characters asked for');
SELECT is(pkg_inconsistencia_contabil.valor_conninfo(E'a\\b''c'), E'''a\\\\b\\''c''',
          'connection values quote their backslashes and quotes');
SELECT * FROM finish(true);
