-- Statements in the Oracle dialect that the windows send.
SELECT plan(10);
SET SESSION AUTHORIZATION "ADMIN";
SELECT lives_ok('UPDATE DUAL SET DUMMY = DUMMY', 'the harmless refresh statement runs for a user');
RESET SESSION AUTHORIZATION;
SELECT is(to_char(1234.5, '9999990D00', 'NLS_NUMERIC_CHARACTERS='',.'''), '    1234,50', 'decimal character from the NLS argument');
SELECT is(to_char(1234567.891, 'FM9G999G990D000', 'NLS_NUMERIC_CHARACTERS='',.'''), '1.234.567,891', 'group character too');
SELECT is(to_char(12.5, '990.00', 'NLS_NUMERIC_CHARACTERS='',.'''), '  12.50', 'an explicit point stays a point');
SELECT is(TO_CHAR(42, 'FM0000') || 1, '00421', 'the four-digit product code of a material');
SELECT results_eq($$SELECT DECODE(atualiza_estoque, 0, 'Não', 'Sim') FROM korva_mat.balanco WHERE sequencial_balanco = 1$$,
                  $$VALUES ('Sim'::text)$$, 'DECODE of a number column against an integer literal');
SELECT is(DECODE(1, 0, 'Não', 'Sim'), 'Sim', 'DECODE of two literals still resolves');
SELECT is(DECODE(NULL::numeric, NULL, 'nulo', 'valor'), 'nulo', 'DECODE: null matches null');
SELECT results_eq($$SELECT nome::text FROM korva_mat.v_almoxarifado WHERE codigo_almoxarifado = '2'::text$$,
                  $$VALUES ('Almoxarifado de Manutenção')$$, 'a number key compared with a key bound as text');
SELECT is_empty($$SELECT nome FROM korva_mat.v_almoxarifado WHERE codigo_almoxarifado = ''::text$$,
                'an empty text key matches nothing');
SELECT * FROM finish(true);
