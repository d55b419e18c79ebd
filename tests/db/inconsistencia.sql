-- Online accounting refusing a count: the inconsistencies outlive the rollback of the posting,
-- are written into the table on request and cleared afterwards.
SELECT plan(8);

SELECT throws_like('CALL pkg_balanco.finalizar_inventario_material(4)', '%CTB_ONLINE%',
                   'the demo count 4 (company 2, online accounting, materials without account) is refused');
SELECT is((SELECT count(*) FROM korva_mat.movimento_estoque WHERE sequencial_balanco = 4), 0::bigint, 'nothing was posted');
SELECT is((SELECT situacao FROM korva_mat.balanco WHERE sequencial_balanco = 4), 1::numeric, 'the count is not finalised');
SELECT is((SELECT count(*) FROM korva_fis.inconsistencia_contabilizacao), 0::bigint, 'nothing in the table before it is asked for');
SELECT throws_like('CALL pkg_balanco.finalizar_inventario_material(4)', '%CTB_ONLINE%', 'refused again');

CALL pkg_inconsistencia_contabil.grava_inconsistencia();
SELECT results_eq($$SELECT codigo_empresa::int, chave::int, especie::text, documento::text, descricao_erro::text
                      FROM korva_fis.inconsistencia_contabilizacao ORDER BY descricao_erro$$,
                  $$VALUES (2, 4, 'BALANÇO', '4', 'Material 117 - Broca aço rápido 25 mm (117) sem conta contábil: o ajuste de 2 no almoxarifado 10 não pode ser contabilizado.'),
                           (2, 4, 'BALANÇO', '4', 'Material 267 - Broca aço rápido pequeno (267) sem conta contábil: o ajuste de -2 no almoxarifado 10 não pode ser contabilizado.')$$,
                  'grava_inconsistencia writes the pending rows of this session, once however often the posting was refused');

CALL pkg_inconsistencia_contabil.zera_inconsistencia();
DELETE FROM korva_fis.inconsistencia_contabilizacao;
CALL pkg_inconsistencia_contabil.grava_inconsistencia();
SELECT is((SELECT count(*) FROM korva_fis.inconsistencia_contabilizacao), 0::bigint, 'after zera_inconsistencia nothing comes back');

SET SESSION AUTHORIZATION "ADMIN";
SELECT throws_ok($$CALL pkg_inconsistencia_contabil.executa_autonomo('DROP TABLE korva_mat.material')$$, '42501', NULL,
                 'the autonomous write is not open to users');
RESET SESSION AUTHORIZATION;

SELECT * FROM finish(true);
