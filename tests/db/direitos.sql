-- Rights held by the database for the demo users, logged in with their own accounts: ADMIN may
-- write counts, items and readings and run the count routines, CONSULTA may only read, also
-- while the session acts under the module's role korva_user (SET ROLE, as the module's own login
-- does). Nobody writes the stock ledger or reference data directly.

-- As the superuser: what the catalogue promises.
SELECT plan(2);
SELECT is_empty($$SELECT p.oid::regprocedure FROM pg_proc p
                   WHERE p.prosecdef
                     AND (p.proacl IS NULL OR EXISTS (SELECT 1 FROM aclexplode(p.proacl) a
                                                       WHERE a.grantee = 0 AND a.privilege_type = 'EXECUTE'))$$,
                'no routine running with its owner''s rights is open to everybody');
SELECT is_empty($$SELECT p.oid::regprocedure FROM pg_proc p
                   WHERE (p.prosecdef OR p.oid = 'korva.sessao_id()'::regprocedure)
                     AND NOT EXISTS (SELECT 1 FROM pg_depend d WHERE d.objid = p.oid AND d.deptype = 'e')
                     AND NOT coalesce('search_path=pg_catalog, pg_temp' = ANY (p.proconfig), false)$$,
                'every such routine of the ERP, and the session id, runs with a fixed search path');
-- CONSULTA may do everything in another program of the ERP: nothing of it reaches the count
INSERT INTO korva.usuario_direito VALUES ('CONSULTA', 9999, 0, 0, 0);
SELECT * FROM finish(true);

\connect - "ADMIN"
SELECT plan(17);
SET ROLE korva_user;
SELECT lives_ok($$INSERT INTO korva_mat.balanco (sequencial_balanco, numero_contagem, data, codigo_almoxarifado, atualiza_estoque, situacao)
                  VALUES (800, 800, '2026-12-20', 2, 1, 0)$$, 'ADMIN creates a count');
SELECT lives_ok($$INSERT INTO korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, codigo_unidade_medida,
                                                      quantidade_digitada, quantidade, valor_unitario, origem)
                  VALUES (80001, 800, 3, 'UN', 5, 5, 2, 'M')$$, 'types an item');
SELECT lives_ok($$UPDATE korva_mat.item_balanco SET quantidade_digitada = 6, quantidade = 6 WHERE sequencial_item_balanco = 80001$$,
                'changes it');
SELECT lives_ok($$INSERT INTO korva_mat.balanco_contagem_material (id_balanco_contagem_material, id_balanco, codigo_material,
                                                                   codigo_barras_lido, quantidade_contagem, estacao_trabalho)
                  VALUES (80001, 800, 6, '6', 2, 'EST1')$$, 'reads a label');
SELECT results_eq($$SELECT (SELECT codigo_usuario FROM korva_mat.balanco WHERE sequencial_balanco = 800)::text,
                           (SELECT usuario_contagem FROM korva_mat.balanco_contagem_material WHERE id_balanco_contagem_material = 80001)::text$$,
                  $$VALUES ('ADMIN', 'ADMIN')$$, 'the count and the reading are stamped with the login account, not the role');
SELECT lives_ok('CALL pkg_balanco.inserir_balanco_contagem(800)', 'merges the readings');
SELECT lives_ok('CALL pkg_balanco.finalizar_inventario_material(800)', 'finalises the count');
SELECT is((SELECT count(*) FROM korva_mat.movimento_estoque WHERE sequencial_balanco = 800), 2::bigint, 'its adjustments are posted');
SELECT lives_ok('CALL pkg_balanco.desfazer_inventario_material(800)', 'undoes it');
SELECT lives_ok($$DELETE FROM korva_mat.balanco_contagem_material WHERE id_balanco = 800$$, 'deletes the readings');
SELECT lives_ok($$DELETE FROM korva_mat.item_balanco WHERE sequencial_balanco = 800$$, 'the items');
SELECT lives_ok($$DELETE FROM korva_mat.balanco WHERE sequencial_balanco = 800$$, 'and the count');
SELECT throws_ok($$INSERT INTO korva_mat.movimento_estoque (codigo_material, codigo_almoxarifado, data, quantidade, origem)
                   VALUES (3, 2, now(), 1, 'EN')$$, '42501', NULL, 'the stock ledger is written only by the count routines');
SELECT throws_ok($$UPDATE korva.usuario_direito SET no_update = 0$$, '42501', NULL, 'rights are not the users'' to change');
SELECT throws_ok($$CALL pkg_inconsistencia_contabil.registra('[{"chave": 1}]')$$, '42501', NULL,
                 'only the count routines record inconsistencies');
RESET ROLE;
-- a routine of the user's own schema, first on his search path, stands in for no system one
CREATE FUNCTION "ADMIN".pg_backend_pid() RETURNS integer LANGUAGE sql AS 'SELECT 0';
SELECT is(korva.sessao_id(), (SELECT pg_catalog.pg_backend_pid() || '@' || (extract(epoch FROM backend_start) * 1000000)::bigint
                                FROM pg_stat_activity WHERE pid = pg_catalog.pg_backend_pid()),
          'the session id is this session''s whatever the user''s schema holds');
INSERT INTO korva.korva_session (name, c_value) VALUES ('*BDE*LANGUAGE', '2');
SELECT is((SELECT c_value::text FROM korva.korva_session WHERE name = '*BDE*LANGUAGE'), '2', 'and the session reads its own rows');
DELETE FROM korva.korva_session;
DROP FUNCTION "ADMIN".pg_backend_pid();
SELECT * FROM finish(true);

\connect - "CONSULTA"
SELECT plan(20);
SELECT is((SELECT count(*) FROM korva_mat.v_balanco), 5::bigint, 'CONSULTA reads the counts');
SELECT throws_ok($$INSERT INTO korva_mat.balanco (sequencial_balanco, numero_contagem, data, codigo_almoxarifado) VALUES (801, 801, '2026-12-21', 2)$$,
                 '42501', 'Usuário CONSULTA sem permissão para incluir em KORVA_MAT.BALANCO.', 'but creates no count');
SELECT throws_ok($$UPDATE korva_mat.balanco SET situacao = 1 WHERE sequencial_balanco = 3$$,
                 '42501', 'Usuário CONSULTA sem permissão para alterar em KORVA_MAT.BALANCO.', 'changes none');
SELECT throws_ok($$DELETE FROM korva_mat.balanco WHERE sequencial_balanco = 3$$,
                 '42501', 'Usuário CONSULTA sem permissão para excluir em KORVA_MAT.BALANCO.', 'deletes none');
SELECT throws_ok($$INSERT INTO korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, quantidade, valor_unitario, origem)
                   VALUES (80101, 2, 81, 1, 1, 'M')$$,
                 '42501', 'Usuário CONSULTA sem permissão para incluir em KORVA_MAT.ITEM_BALANCO.', 'types no item');
SELECT throws_ok($$UPDATE korva_mat.item_balanco SET quantidade = 0 WHERE sequencial_balanco = 2$$,
                 '42501', 'Usuário CONSULTA sem permissão para alterar em KORVA_MAT.ITEM_BALANCO.', 'changes no item');
SELECT throws_ok($$INSERT INTO korva_mat.balanco_contagem_material (id_balanco_contagem_material, id_balanco, codigo_material, quantidade_contagem)
                   VALUES (80101, 2, 7, 1)$$,
                 '42501', 'Usuário CONSULTA sem permissão para incluir em KORVA_MAT.BALANCO_CONTAGEM_MATERIAL.', 'reads no label');
SELECT throws_ok('CALL pkg_balanco.finalizar_inventario_material(2)', '42501',
                 'Usuário CONSULTA sem permissão para finalizar o inventário.', 'finalises no count');
SELECT throws_ok('CALL pkg_balanco.desfazer_inventario_material(1)', '42501',
                 'Usuário CONSULTA sem permissão para desfazer a finalização do inventário.', 'undoes none');
SELECT throws_ok('CALL pkg_balanco.inserir_balanco_contagem(2)', '42501',
                 'Usuário CONSULTA sem permissão para incluir as leituras por código de barras no inventário.', 'merges no readings');
SET ROLE korva_user;
SELECT throws_ok($$DELETE FROM korva_mat.balanco_contagem_material WHERE id_balanco = 2$$,
                 '42501', 'Usuário CONSULTA sem permissão para excluir em KORVA_MAT.BALANCO_CONTAGEM_MATERIAL.',
                 'under the module''s role: still no deleting');
SELECT throws_ok('CALL pkg_balanco.finalizar_inventario_material(2)', '42501',
                 'Usuário CONSULTA sem permissão para finalizar o inventário.', 'nor finalising');
-- naming the program where a row gives him everything, the session changes nothing here: the
-- database keys the count's rights on the count's own program
CALL pkg_korva.set_programa(9999);
SELECT throws_ok($$INSERT INTO korva_mat.balanco (sequencial_balanco, numero_contagem, data, codigo_almoxarifado) VALUES (801, 801, '2026-12-21', 2)$$,
                 '42501', 'Usuário CONSULTA sem permissão para incluir em KORVA_MAT.BALANCO.', 'under another program he still creates no count');
SET korva.programa = '9999';
SELECT throws_ok($$UPDATE korva_mat.item_balanco SET quantidade = 0 WHERE sequencial_balanco = 2$$,
                 '42501', 'Usuário CONSULTA sem permissão para alterar em KORVA_MAT.ITEM_BALANCO.', 'nor, setting it by hand, changes an item');
SELECT throws_ok('CALL pkg_balanco.inserir_balanco_contagem(2)', '42501',
                 'Usuário CONSULTA sem permissão para incluir as leituras por código de barras no inventário.', 'nor merges readings');
CALL pkg_korva.set_programa(0);
RESET ROLE;
SELECT results_eq($$SELECT sequencial_balanco::int, situacao::int FROM korva_mat.balanco WHERE sequencial_balanco <= 4 ORDER BY 1$$,
                  $$VALUES (1, 2), (2, 1), (3, 0), (4, 1)$$, 'the demo counts are as they were');
SELECT is((SELECT count(*) FROM korva_mat.balanco_contagem_material WHERE id_balanco = 2), 5::bigint, 'with their readings');
-- what every session needs stays open to him
SELECT lives_ok($$INSERT INTO korva.korva_session (name, c_value) VALUES ('*BDE*LANGUAGE', '1')$$, 'session rows are his to write');
SELECT lives_ok($$DELETE FROM korva_fis.inconsistencia_contabilizacao$$, 'and his own inconsistencies to erase');
SELECT is(pkg_erro.mensagem_erro('ERROR:  permission denied for table material'),
          'Usuário sem permissão para realizar esta operação.', 'error texts are translated for him');
SELECT * FROM finish(true);
