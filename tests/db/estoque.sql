-- Book stock, average cost and unit conversion.
BEGIN;
SELECT plan(16);

INSERT INTO korva_mat.material VALUES (5001, 'Material de teste', 'KG', 'M', '1.1.04.001');
INSERT INTO korva_ven.produto VALUES ('T5001A', 5001, 'SC', 0.04, 'Saco de 25 kg');
INSERT INTO korva_mat.unidade_equivalente VALUES (5001, 'G', 1000);
INSERT INTO korva_mat.movimento_estoque (codigo_material, codigo_almoxarifado, data, quantidade, custo_unitario, origem) VALUES
  (5001, 1,  '2026-03-01 08:00', 100, 10.00, 'EN'),
  (5001, 1,  '2026-03-10 17:30', -30,  0,    'SA'),
  (5001, 2,  '2026-03-10 09:00',  50, 16.00, 'EN'),   -- other warehouse, same company
  (5001, 10, '2026-03-05 09:00', 999, 99.00, 'EN'),   -- warehouse of another company
  (5001, 1,  '2026-03-20 23:59:59', 10, 13.00, 'EN');

SELECT is(korva_mat.estoque_atual_almoxarifado(5001, 1, '2026-02-28'), 0::numeric, 'no stock before the first entry');
SELECT is(korva_mat.estoque_atual_almoxarifado(5001, 1, '2026-03-01'), 100::numeric, 'an entry counts at the end of its own day');
SELECT is(korva_mat.estoque_atual_almoxarifado(5001, 1, '2026-03-10 00:00'), 70::numeric, 'the date is a day: a later hour of it counts');
SELECT is(korva_mat.estoque_atual_almoxarifado(5001, 1, '2026-03-20'), 80::numeric, 'the last second of the day counts');
SELECT is(korva_mat.estoque_atual_almoxarifado(5001, 2, '2026-03-20'), 50::numeric, 'warehouses are separate');

SELECT is(korva_mat.custo_medio(5001, '2026-02-01', 1), NULL, 'no cost before any entry');
SELECT is(korva_mat.custo_medio(5001, '2026-03-01', 1), 10.000000, 'one entry: its cost');
SELECT is(korva_mat.custo_medio(5001, '2026-03-10', 1), 12.000000, 'entries of the company''s warehouses weighted by quantity; issues ignored');
SELECT is(korva_mat.custo_medio(5001, '2026-03-20', 1), 12.062500, 'a later entry moves the average');
SELECT is(korva_mat.custo_medio(5001, '2026-03-20', 2), 99.000000, 'the other company has its own average');

SELECT is(pkg_conta_corrente_estoque.quantidade_convertida(5001, 7.5, 'KG'), 7.500000, 'stock unit: unchanged');
SELECT is(pkg_conta_corrente_estoque.quantidade_convertida(5001, 2, 'SC'), 50.000000, 'packaging unit: divided by its quantidade_caixa');
SELECT is(pkg_conta_corrente_estoque.quantidade_convertida(5001, 2500, 'G'), 2.500000, 'equivalent unit: divided by its factor');
SELECT is(pkg_conta_corrente_estoque.quantidade_convertida(5001, 0, ''), 0::numeric, 'quantity 0 with an empty unit is 0');
SELECT throws_ok($$SELECT pkg_conta_corrente_estoque.quantidade_convertida(5001, 1, 'UN')$$, 'KV001',
                 'A unidade de medida "UN" não é aceita para o material 5001.', 'a unit the material does not accept');
-- the packaging split of material 42 reads back to its book stock
SELECT is(pkg_conta_corrente_estoque.quantidade_convertida(42, 2, 'CX') + pkg_conta_corrente_estoque.quantidade_convertida(42, 6, 'PCT')
          + pkg_conta_corrente_estoque.quantidade_convertida(42, 0, 'UN'), 2.500000, 'material 42: 2 boxes and 6 packs are 2.5 boxes');

SELECT * FROM finish(true);
ROLLBACK;
