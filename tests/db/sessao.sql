-- Session package: current company, rights per user, NLS settings, the session hand-over table.
SELECT plan(15);

SELECT is(pkg_korva.get_empresa(), NULL, 'no company before one is set');
CALL pkg_korva.set_empresa(2);
SELECT is(pkg_korva.get_empresa(), 2::numeric, 'the company set is the current one');
SELECT throws_ok('CALL pkg_korva.set_empresa(77)', 'KV001', 'Empresa 77 não cadastrada.', 'an unknown company is refused');
SELECT is(pkg_korva.get_empresa(), 2::numeric, 'a refused company leaves the current one');

-- rights: ADMIN may do everything, CONSULTA nothing, a program row overrides the default row
SET SESSION AUTHORIZATION "ADMIN";
SELECT results_eq('SELECT nvl(pkg_korva.get_no_insert(), 0), nvl(pkg_korva.get_no_update(), 0), nvl(pkg_korva.get_no_delete(), 0)',
                  'VALUES (0::numeric, 0::numeric, 0::numeric)', 'ADMIN has every right');
RESET SESSION AUTHORIZATION;
INSERT INTO korva.usuario_direito VALUES ('ADMIN', 1561, 0, 1, 1);
SET SESSION AUTHORIZATION "ADMIN";
CALL pkg_korva.set_programa(1561);
SELECT results_eq('SELECT pkg_korva.get_no_insert(), pkg_korva.get_no_update(), pkg_korva.get_no_delete()',
                  'VALUES (0::numeric, 1::numeric, 1::numeric)', 'a row for the current program overrides the default');
RESET SESSION AUTHORIZATION;
SET SESSION AUTHORIZATION "CONSULTA";
SELECT results_eq('SELECT pkg_korva.get_no_insert(), pkg_korva.get_no_update(), pkg_korva.get_no_delete()',
                  'VALUES (1::numeric, 1::numeric, 1::numeric)', 'CONSULTA has no right');
SELECT throws_ok($$INSERT INTO korva.usuario_direito VALUES ('CONSULTA', 0, 0, 0, 0)$$, '42501', NULL,
                 'a user cannot grant himself rights');
RESET SESSION AUTHORIZATION;
SELECT is(pkg_korva.get_no_update(), NULL, 'a user without rights rows gets null (allowed)');

CALL korva.set_nls_parameters();
SELECT current_setting('search_path') AS caminho \gset
SELECT set_config('search_path', current_setting('search_path') || ', public', false);   -- pgTAP
SELECT is(:'caminho'::text, '"$user", korva_compat, oracle, korva_ext, pg_catalog',
          'the module''s search path: the user''s schema, its Oracle forms, orafce, its extensions, the built-ins');
SELECT is(current_setting('datestyle'), 'ISO, DMY', 'NLS: day before month');
SELECT is('05/03/2024'::timestamp, timestamp '2024-03-05', 'a date typed dd/mm/yyyy reads as day 5 of March');

-- session rows: each session sees and deletes only its own
INSERT INTO korva.korva_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '2', 2), ('*BDE*USER NAME', 'ADMIN', 1);
INSERT INTO korva.sessao_parametro (sessao, name, c_value, n_value) VALUES ('outra@sessao', '*BDE*LANGUAGE', '3', 1);
SELECT results_eq($$SELECT name::text, c_value::text FROM korva.korva_session WHERE name LIKE '*BDE*%' ORDER BY n_value$$,
                  $$VALUES ('*BDE*USER NAME', 'ADMIN'), ('*BDE*LANGUAGE', '2')$$, 'a session reads its own rows in n_value order');
DELETE FROM korva.korva_session WHERE name LIKE '*BDE*%';
SELECT is((SELECT count(*) FROM korva.sessao_parametro WHERE sessao = 'outra@sessao'), 1::bigint,
          'deleting its rows leaves other sessions'' rows');
SELECT is((SELECT count(*) FROM korva.korva_session), 0::bigint, 'and empties its own');

SELECT * FROM finish(true);
