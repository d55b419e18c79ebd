-- Finalising and undoing a count, merging barcode readings, and the guard on deleting a count.
BEGIN;
SELECT plan(39);

-- A small warehouse of our own: three materials with stock, counted above, below and at zero.
INSERT INTO korva_mat.almoxarifado VALUES (50, 1, 'Almoxarifado de teste', 'S');
INSERT INTO korva_mat.material VALUES
  (6001, 'Teste A', 'UN', 'M', '1'), (6002, 'Teste B', 'KG', 'M', '1'),
  (6003, 'Teste C', 'UN', 'M', '1'), (6004, 'Teste D', 'UN', 'M', '1'), (6009, 'Serviço', 'UN', 'S', '1');
INSERT INTO korva_mat.movimento_estoque (codigo_material, codigo_almoxarifado, data, quantidade, custo_unitario, origem) VALUES
  (6001, 50, '2026-05-01', 10, 2.00, 'EN'),
  (6002, 50, '2026-05-01', 5.5, 8.00, 'EN'),
  (6003, 50, '2026-05-01', 4, 3.00, 'EN'),
  (6001, 50, '2026-06-15', 7, 9.99, 'EN');      -- after the count day: not part of its book stock

CREATE TEMP TABLE saldo_antes AS
  SELECT codigo_material, korva_mat.estoque_atual_almoxarifado(codigo_material, 50, '2026-12-31') AS saldo
    FROM korva_mat.material WHERE codigo_material BETWEEN 6001 AND 6004;

INSERT INTO korva_mat.balanco VALUES (900, 900, '2026-05-31 14:25:00', 50, 'ADMIN', 1, 1);
INSERT INTO korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, codigo_unidade_medida,
       quantidade_digitada, quantidade, quantidade_estoque, valor_unitario, origem) VALUES
  (90001, 900, 6001, 'UN', 12, 12, 10, 2.50, 'M'),
  (90002, 900, 6002, 'KG', 5, 5, 5.5, 8.00, 'M'),
  (90003, 900, 6003, 'UN', 0, 0, 4, 0, 'M');

CALL pkg_balanco.finalizar_inventario_material(900);

SELECT results_eq($$SELECT codigo_material::int, quantidade, custo_unitario, data, origem::text
                      FROM korva_mat.movimento_estoque WHERE sequencial_balanco = 900 ORDER BY 1$$,
                  $$VALUES (6001, 2.000000, 2.500000, timestamp '2026-05-31', 'BA'),
                           (6002, -0.500000, 8.000000, timestamp '2026-05-31', 'BA'),
                           (6003, -4.000000, 3.000000, timestamp '2026-05-31', 'BA')$$,
                  'one adjustment per material: counted minus book stock, dated the count day; nothing counted leaves at average cost');
SELECT results_eq($$SELECT korva_mat.estoque_atual_almoxarifado(m, 50, '2026-05-31') FROM unnest(ARRAY[6001, 6002, 6003]) m$$,
                  $$VALUES (12.000000), (5.000000), (0.000000)$$, 'after finalising, book stock on the count day is the counted quantity');
SELECT results_eq($$SELECT valor FROM korva_mat.item_balanco WHERE sequencial_balanco = 900 ORDER BY sequencial_item_balanco$$,
                  $$VALUES (30.00), (40.00), (0.00)$$, 'items are valued: quantity times unit value');
SELECT is((SELECT situacao FROM korva_mat.balanco WHERE sequencial_balanco = 900), 2::numeric, 'the count is finalised');
SELECT throws_ok('CALL pkg_balanco.finalizar_inventario_material(900)', 'KV001',
                 'O inventário 900 já está finalizado.', 'finalising twice is refused');

-- a later count of the same warehouse, finalised, blocks undoing this one
INSERT INTO korva_mat.balanco VALUES (901, 901, '2026-05-31', 50, 'ADMIN', 1, 1);
INSERT INTO korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, codigo_unidade_medida,
       quantidade_digitada, quantidade, valor_unitario, origem) VALUES (90101, 901, 6004, 'UN', 1, 1, 1, 'M');
CALL pkg_balanco.finalizar_inventario_material(901);
SELECT throws_ok('CALL pkg_balanco.desfazer_inventario_material(900)', 'KV001',
                 'Não é possível desfazer o inventário 900: o inventário 901, posterior a este e do mesmo almoxarifado, está finalizado.',
                 'same day and greater key comes later: undo refused');
CALL pkg_balanco.desfazer_inventario_material(901);
CALL pkg_balanco.desfazer_inventario_material(900);

SELECT is((SELECT count(*) FROM korva_mat.movimento_estoque WHERE sequencial_balanco IN (900, 901)), 0::bigint,
          'undoing removes the adjustments');
SELECT set_eq($$SELECT codigo_material, korva_mat.estoque_atual_almoxarifado(codigo_material, 50, '2026-12-31') FROM saldo_antes$$,
              $$SELECT codigo_material, saldo FROM saldo_antes$$, 'every book stock is back to what it was');
SELECT is((SELECT situacao FROM korva_mat.balanco WHERE sequencial_balanco = 900), 1::numeric, 'the count is started again');
SELECT is((SELECT sum(valor) FROM korva_mat.item_balanco WHERE sequencial_balanco = 900), 0.00, 'item values cleared');
SELECT throws_ok('CALL pkg_balanco.desfazer_inventario_material(900)', 'KV001',
                 'O inventário 900 não está finalizado.', 'undoing a count that is not finalised is refused');

-- a later finalised count blocks finalising an earlier one; an earlier one does not block
CALL pkg_balanco.finalizar_inventario_material(901);
SELECT throws_ok('CALL pkg_balanco.finalizar_inventario_material(900)', 'KV001',
                 'Não é possível finalizar o inventário 900: o inventário 901, posterior a este e do mesmo almoxarifado, já está finalizado.',
                 'finalising before a later finalised count is refused');
UPDATE korva_mat.balanco SET data = '2026-05-30' WHERE sequencial_balanco = 901;
SELECT lives_ok('CALL pkg_balanco.finalizar_inventario_material(900)', 'a finalised count of an earlier day does not block');
CALL pkg_balanco.desfazer_inventario_material(900);
CALL pkg_balanco.desfazer_inventario_material(901);

-- what cannot be posted
UPDATE korva_mat.item_balanco SET valor_unitario = 0 WHERE sequencial_item_balanco = 90001;
SELECT throws_ok('CALL pkg_balanco.finalizar_inventario_material(900)', 'KV001',
                 'O material 6001 - Teste A está sem valor unitário. Informe o valor antes de finalizar o inventário.',
                 'a counted quantity without unit value is refused');
UPDATE korva_mat.item_balanco SET valor_unitario = 2.5 WHERE sequencial_item_balanco = 90001;
INSERT INTO korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, quantidade, valor_unitario, origem)
  VALUES (90009, 900, 6009, 1, 1, 'M');
SELECT throws_ok('CALL pkg_balanco.finalizar_inventario_material(900)', 'KV001',
                 'O item 6009 - Serviço não é um material e não pode ser inventariado.', 'only materials are posted');
DELETE FROM korva_mat.item_balanco WHERE sequencial_item_balanco = 90009;
SELECT is((SELECT count(*) FROM korva_mat.movimento_estoque WHERE sequencial_balanco = 900), 0::bigint,
          'a refused finalisation posted nothing');

-- a count that does not update stock is valued and finalised without postings
INSERT INTO korva_mat.balanco VALUES (902, 902, '2026-04-30', 50, 'ADMIN', 0, 1);
INSERT INTO korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, quantidade, valor_unitario, origem)
  VALUES (90201, 902, 6001, 3, 2, 'M');
CALL pkg_balanco.finalizar_inventario_material(902);
SELECT is((SELECT count(*) FROM korva_mat.movimento_estoque WHERE sequencial_balanco = 902), 0::bigint,
          'ATUALIZA_ESTOQUE 0: no stock posting');
SELECT is((SELECT valor FROM korva_mat.item_balanco WHERE sequencial_item_balanco = 90201), 6.00, 'ATUALIZA_ESTOQUE 0: still valued');

-- barcode readings of several stations become one item per material, merged once
INSERT INTO korva_mat.balanco VALUES (903, 903, '2026-05-31', 50, 'ADMIN', 1, 0);
INSERT INTO korva_mat.balanco_contagem_material VALUES
  (9031, 903, 6001, '6001', 1, '2026-05-31 10:00', 'ADMIN', 'EST1'),
  (9032, 903, 6001, '(2)6001(Q)4', 4, '2026-05-31 10:01', 'ADMIN', 'EST2'),
  (9033, 903, 6003, '6003', 1, '2026-05-31 10:02', 'ADMIN', 'EST1');
CALL pkg_balanco.inserir_balanco_contagem(903);
CALL pkg_balanco.inserir_balanco_contagem(903);
SELECT results_eq($$SELECT codigo_material::int, quantidade, quantidade_digitada, codigo_unidade_medida::text, quantidade_estoque, valor_unitario, origem::text
                      FROM korva_mat.item_balanco WHERE sequencial_balanco = 903 ORDER BY 1$$,
                  $$VALUES (6001, 5.000000, 5.000000, 'UN', 10.000000, 2.000000, 'C'),
                           (6003, 1.000000, 1.000000, 'UN', 4.000000, 3.000000, 'C')$$,
                  'readings of all stations: one item of origin C per material, in the stock unit, with book stock and cost; merging twice counts once');
INSERT INTO korva_mat.balanco_contagem_material VALUES (9034, 903, 6001, '6001', 1, '2026-05-31 11:00', 'ADMIN', 'EST2');
CALL pkg_balanco.inserir_balanco_contagem(903);
SELECT is((SELECT quantidade FROM korva_mat.item_balanco WHERE sequencial_balanco = 903 AND codigo_material = 6001), 6.000000,
          'a later reading adds only itself');
SELECT is((SELECT count(*) FROM korva_mat.item_balanco WHERE sequencial_balanco = 903), 2::bigint, 'still one item per material');
SELECT is((SELECT sum(valor) FROM korva_mat.item_balanco WHERE sequencial_balanco = 903), 0.00,
          'merging outside finalising leaves the items unvalued');

-- an item made from readings loses them when a typed item of the material is deleted: the next
-- merge drops it
DELETE FROM korva_mat.balanco_contagem_material WHERE id_balanco = 903 AND codigo_material = 6003;
CALL pkg_balanco.inserir_balanco_contagem(903);
SELECT is((SELECT count(*) FROM korva_mat.item_balanco WHERE sequencial_balanco = 903 AND codigo_material = 6003), 0::bigint,
          'an item of origin C without readings is removed by the merge');
INSERT INTO korva_mat.balanco_contagem_material VALUES (9036, 903, 6003, '6003', 1, '2026-05-31 10:02', 'ADMIN', 'EST1');

-- finalising merges readings not yet merged
INSERT INTO korva_mat.balanco_contagem_material VALUES (9035, 903, 6002, '6002', 2, '2026-05-31 11:05', 'ADMIN', 'EST1');
UPDATE korva_mat.balanco SET data = '2026-06-30' WHERE sequencial_balanco = 903;
CALL pkg_balanco.finalizar_inventario_material(903);
SELECT is((SELECT quantidade FROM korva_mat.item_balanco WHERE sequencial_balanco = 903 AND codigo_material = 6002), 2.000000,
          'finalising first turns pending readings into items');
SELECT results_eq($$SELECT codigo_material::int, valor = round(quantidade * valor_unitario, 2), valor > 0
                      FROM korva_mat.item_balanco WHERE sequencial_balanco = 903 ORDER BY 1$$,
                  $$VALUES (6001, true, true), (6002, true, true), (6003, true, true)$$,
                  'finalising values the items merged before it and those it merges itself');
SELECT throws_ok('CALL pkg_balanco.inserir_balanco_contagem(903)', 'KV001',
                 'O inventário 903 está finalizado: as leituras por código de barras não podem ser incluídas.',
                 'no merging into a finalised count');

-- Finalising writes each item once: a count merged since its readings last changed is not
-- merged again, and an item the merge brings to a later reading is valued in the same write.
-- Undoing writes each once. (Writes of this transaction: pg_stat_xact_user_tables.)
INSERT INTO korva_mat.balanco VALUES (905, 905, '2026-08-31', 50, 'ADMIN', 1, 0);
INSERT INTO korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, codigo_unidade_medida,
       quantidade_digitada, quantidade, quantidade_estoque, valor_unitario, origem) VALUES
  (90501, 905, 6002, 'KG', 3, 3, 5.5, 8.00, 'M');
INSERT INTO korva_mat.balanco_contagem_material VALUES
  (9051, 905, 6001, '6001', 3, '2026-08-31 10:00', 'ADMIN', 'EST1'),
  (9052, 905, 6003, '6003', 2, '2026-08-31 10:01', 'ADMIN', 'EST2');
SELECT is((SELECT count(*) FROM pkg_balanco.leituras_pendentes WHERE id_balanco = 905), 1::bigint, 'stored readings wait for a merge');
CALL pkg_balanco.inserir_balanco_contagem(905);
SELECT is((SELECT count(*) FROM pkg_balanco.leituras_pendentes WHERE id_balanco = 905), 0::bigint, 'merged: nothing waits');
INSERT INTO korva_mat.balanco_contagem_material VALUES (9053, 905, 6001, '6001', 1, '2026-08-31 10:05', 'ADMIN', 'EST1');
SELECT n_tup_ins + n_tup_upd + n_tup_del AS escritas FROM pg_stat_xact_user_tables
 WHERE relid = 'korva_mat.item_balanco'::regclass \gset
CALL pkg_balanco.finalizar_inventario_material(905);
SELECT is((SELECT n_tup_ins + n_tup_upd + n_tup_del FROM pg_stat_xact_user_tables WHERE relid = 'korva_mat.item_balanco'::regclass)
          - :escritas, 3::bigint, 'finalising writes each of the 3 items once, the one a later reading changed included');
SELECT results_eq($$SELECT codigo_material::int, quantidade, valor FROM korva_mat.item_balanco WHERE sequencial_balanco = 905 ORDER BY 1$$,
                  $$VALUES (6001, 4.000000, 21.16), (6002, 3.000000, 24.00), (6003, 2.000000, 6.00)$$,
                  'the later reading counted, every item valued');
SELECT n_tup_ins + n_tup_upd + n_tup_del AS escritas FROM pg_stat_xact_user_tables
 WHERE relid = 'korva_mat.item_balanco'::regclass \gset
CALL pkg_balanco.desfazer_inventario_material(905);
SELECT is((SELECT n_tup_ins + n_tup_upd + n_tup_del FROM pg_stat_xact_user_tables WHERE relid = 'korva_mat.item_balanco'::regclass)
          - :escritas, 3::bigint, 'undoing writes each item once');
SELECT n_tup_ins + n_tup_upd + n_tup_del AS escritas FROM pg_stat_xact_user_tables
 WHERE relid = 'korva_mat.item_balanco'::regclass \gset
CALL pkg_balanco.finalizar_inventario_material(905);
SELECT is((SELECT n_tup_ins + n_tup_upd + n_tup_del FROM pg_stat_xact_user_tables WHERE relid = 'korva_mat.item_balanco'::regclass)
          - :escritas, 3::bigint, 'finalising again after the undo: nothing merged again, each item written once');
CALL pkg_balanco.desfazer_inventario_material(905);   -- the counts below come before it

-- a material without any entry is counted by barcode at zero cost and still posts
INSERT INTO korva_mat.balanco VALUES (904, 904, '2026-07-31', 50, 'ADMIN', 1, 0);
INSERT INTO korva_mat.balanco_contagem_material VALUES (9041, 904, 6004, '6004', 3, '2026-07-31 10:00', 'ADMIN', 'EST1');
CALL pkg_balanco.finalizar_inventario_material(904);
SELECT results_eq($$SELECT quantidade, custo_unitario FROM korva_mat.movimento_estoque WHERE sequencial_balanco = 904$$,
                  $$VALUES (3.000000, 0.000000)$$, 'an item of origin C without a cost is posted at zero');
SET SESSION AUTHORIZATION "CONSULTA";
SELECT throws_ok($$INSERT INTO korva_mat.movimento_estoque (codigo_material, codigo_almoxarifado, data, quantidade, origem) VALUES (6001, 50, now(), 1, 'EN')$$,
                 '42501', NULL, 'users cannot write the stock ledger directly');
RESET SESSION AUTHORIZATION;
CALL pkg_balanco.desfazer_inventario_material(904);

-- deleting a count: never a silent cascade
SELECT throws_ok('DELETE FROM korva_mat.balanco WHERE sequencial_balanco = 903', 'KV001',
                 'O inventário 903 está finalizado e não pode ser excluído. Desfaça a finalização antes.',
                 'a finalised count cannot be deleted');
CALL pkg_balanco.desfazer_inventario_material(903);
SELECT throws_ok('DELETE FROM korva_mat.balanco WHERE sequencial_balanco = 903', 'KV001',
                 'O inventário 903 não pode ser excluído: ainda possui 3 item(ns) e 5 leitura(s) por código de barras. Exclua-os antes.',
                 'a count with items and readings cannot be deleted');
DELETE FROM korva_mat.balanco_contagem_material WHERE id_balanco = 903;
DELETE FROM korva_mat.item_balanco WHERE sequencial_balanco = 903;
SELECT lives_ok('DELETE FROM korva_mat.balanco WHERE sequencial_balanco = 903', 'an empty count can be deleted');

-- the views
SELECT results_eq($$SELECT descricao_situacao::text, nome_almoxarifado::text, nome_usuario::text FROM korva_mat.v_balanco WHERE sequencial_balanco IN (900, 902) ORDER BY 1$$,
                  $$VALUES ('Finalizado', 'Almoxarifado de teste', 'Administrador do Sistema'),
                           ('Iniciado', 'Almoxarifado de teste', 'Administrador do Sistema')$$, 'V_BALANCO derives names and the situation text');
SELECT is((SELECT count(*) FROM korva_mat.v_almoxarifado WHERE codigo_almoxarifado = 3), 0::bigint, 'an inactive warehouse is not in V_ALMOXARIFADO');

SELECT * FROM finish(true);
ROLLBACK;
