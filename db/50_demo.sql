SET client_min_messages = warning;
-- Demo data: enough of a company to try every feature of the stock count. Loaded once, into a
-- database just made (db/demo.list); fixed keys all the same.

-- A small Windows bitmap (24 bits, bottom-up rows) for the company logo: a navy field with a
-- white "K" and a stripe.
CREATE OR REPLACE FUNCTION pg_temp.le32(v integer) RETURNS bytea LANGUAGE sql IMMUTABLE AS $$
  SELECT set_byte(set_byte(set_byte(set_byte('\x00000000'::bytea, 0, v & 255), 1, (v >> 8) & 255),
                  2, (v >> 16) & 255), 3, (v >> 24) & 255)
$$;
CREATE OR REPLACE FUNCTION pg_temp.logo_bmp(w integer, h integer) RETURNS bytea LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  linha   integer := ((w * 3 + 3) / 4) * 4;
  tamanho integer := linha * h;
  pix     bytea := ''::bytea;
  row_b   bytea;
  x integer; y integer; yy integer; branco boolean;
BEGIN
  FOR y IN 0 .. h - 1 LOOP            -- y counts from the bottom row
    yy := h - 1 - y;                  -- row from the top
    row_b := ''::bytea;
    FOR x IN 0 .. w - 1 LOOP
      branco := (x BETWEEN 10 AND 14 AND yy BETWEEN 6 AND h - 7)                          -- stem of the K
             OR (abs((x - 15) - abs(yy - h / 2)) <= 2 AND x >= 15 AND yy BETWEEN 6 AND h - 7) -- arms
             OR (yy BETWEEN h - 4 AND h - 3 AND x >= 36);                                  -- stripe
      row_b := row_b || CASE WHEN branco THEN '\xffffff'::bytea ELSE '\x802000'::bytea END;  -- BGR
    END LOOP;
    pix := pix || row_b || substring('\x000000'::bytea FROM 1 FOR linha - w * 3);
  END LOOP;
  RETURN '\x424d'::bytea || pg_temp.le32(54 + tamanho) || '\x00000000'::bytea || pg_temp.le32(54)
      || pg_temp.le32(40) || pg_temp.le32(w) || pg_temp.le32(h) || '\x01001800'::bytea
      || pg_temp.le32(0) || pg_temp.le32(tamanho) || pg_temp.le32(2835) || pg_temp.le32(2835)
      || pg_temp.le32(0) || pg_temp.le32(0) || pix;
END
$$;

INSERT INTO korva_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, logotipo) VALUES
  (1, 'Korva Demonstração Indústria e Comércio Ltda', 'KORVA DEMO', '12.345.678/0001-90', pg_temp.logo_bmp(120, 40)),
  (2, 'Korva Filial Sul Comércio Ltda', 'KORVA SUL', '12.345.678/0002-71', NULL)
ON CONFLICT DO NOTHING;

INSERT INTO korva_fis.parametro_contabil VALUES (1, 0), (2, 1) ON CONFLICT DO NOTHING;

INSERT INTO korva.usuario VALUES
  ('ADMIN', 'Administrador do Sistema'),
  ('CONSULTA', 'Usuário de Consulta'),
  ('postgres', 'Administrador do Banco')
ON CONFLICT DO NOTHING;
INSERT INTO korva.usuario_direito (codigo_usuario, programa, no_insert, no_update, no_delete) VALUES
  ('ADMIN', 0, 0, 0, 0),
  ('CONSULTA', 0, 1, 1, 1)
ON CONFLICT DO NOTHING;

INSERT INTO korva_mat.unidade_medida VALUES
  ('UN', 'Unidade'), ('CX', 'Caixa'), ('PCT', 'Pacote'), ('DZ', 'Dúzia'), ('KG', 'Quilograma'),
  ('G', 'Grama'), ('L', 'Litro'), ('ML', 'Mililitro'), ('M', 'Metro'), ('CM', 'Centímetro'),
  ('PC', 'Peça'), ('FD', 'Fardo'), ('RL', 'Rolo'), ('SC', 'Saco'), ('GL', 'Galão'), ('PAR', 'Par')
ON CONFLICT DO NOTHING;

INSERT INTO korva_mat.almoxarifado VALUES
  (1, 1, 'Almoxarifado Central', 'S'),
  (2, 1, 'Almoxarifado de Manutenção', 'S'),
  (3, 1, 'Depósito Antigo (desativado)', 'N'),
  (10, 2, 'Almoxarifado Filial Sul', 'S')
ON CONFLICT DO NOTHING;

INSERT INTO korva_mat.endereco_almoxarifado
SELECT a * 100 + r * 10 + p, a, format('Rua %s - Prateleira %s', chr(64 + r), lpad(p::text, 2, '0'))
  FROM (VALUES (1), (2), (10)) w(a), generate_series(1, 4) r, generate_series(1, 6) p
ON CONFLICT DO NOTHING;

-- Materials 1..300 of type M, named from families and sizes; 901.. of other types.
WITH fam(i, nome, un) AS (VALUES
  (0, 'Parafuso sextavado', 'UN'), (1, 'Porca sextavada', 'UN'), (2, 'Arruela lisa', 'UN'),
  (3, 'Luva de proteção', 'PAR'), (4, 'Fita isolante', 'RL'), (5, 'Óleo lubrificante', 'L'),
  (6, 'Graxa de rolamento', 'KG'), (7, 'Cabo elétrico', 'M'), (8, 'Disjuntor', 'PC'),
  (9, 'Tinta esmalte', 'GL'), (10, 'Lixa d''água', 'UN'), (11, 'Broca aço rápido', 'PC'),
  (12, 'Rolamento de esferas', 'PC'), (13, 'Correia em V', 'PC'), (14, 'Detergente industrial', 'L')),
med(j, txt) AS (VALUES (0, '3 mm'), (1, '5 mm'), (2, '8 mm'), (3, '10 mm'), (4, '12 mm'), (5, '16 mm'),
  (6, '20 mm'), (7, '25 mm'), (8, 'nº 1'), (9, 'nº 2'), (10, 'tipo A'), (11, 'tipo B'),
  (12, 'tipo C'), (13, 'pesado'), (14, 'leve'), (15, 'grande'), (16, 'médio'), (17, 'pequeno'),
  (18, 'especial'), (19, 'reforçado'))
INSERT INTO korva_mat.material (codigo_material, nome, codigo_unidade_medida, tipo_material, conta_contabil)
SELECT n, f.nome || ' ' || m.txt || ' (' || n || ')', f.un, 'M',
       CASE WHEN n % 50 = 17 THEN NULL ELSE '1.1.04.' || lpad((1 + n % 7)::text, 3, '0') END
  FROM generate_series(1, 300) n
  JOIN fam f ON f.i = (n - 1) % 15
  JOIN med m ON m.j = ((n - 1) / 15) % 20
 WHERE n <> 42
ON CONFLICT DO NOTHING;
INSERT INTO korva_mat.material VALUES
  (42, 'Parafuso sextavado M8 x 30 - caixa', 'CX', 'M', '1.1.04.001'),
  (901, 'Mesa de escritório (patrimônio)', 'UN', 'I', '1.2.01.001'),
  (902, 'Serviço de manutenção preventiva', 'UN', 'S', '3.1.01.001'),
  (903, 'Kit ferramentas (produto acabado)', 'UN', 'P', '1.1.05.001'),
  (904, 'Conjunto de chaves (produto acabado)', 'UN', 'P', '1.1.05.001'),
  (905, 'Serviço de calibração', 'UN', 'S', '3.1.01.002')
ON CONFLICT DO NOTHING;

-- Sales packagings. Product codes: the material code in four digits followed by 1, 2 or 0,
-- with quantidade_caixa = how many of the packaging make one stock unit.
INSERT INTO korva_ven.produto VALUES
  ('00421', 42, 'CX', 1, 'Parafuso M8 x 30 - caixa'),
  ('00422', 42, 'PCT', 12, 'Parafuso M8 x 30 - pacote'),
  ('00420', 42, 'UN', 144, 'Parafuso M8 x 30 - unidade'),
  ('00011', 1, 'UN', 1, 'Parafuso sextavado - unidade'),
  ('00061', 6, 'L', 1, 'Óleo lubrificante - litro'),
  ('00062', 6, 'ML', 1000, 'Óleo lubrificante - mililitro')
ON CONFLICT DO NOTHING;

INSERT INTO korva_mat.unidade_equivalente
SELECT m.codigo_material, e.un, e.fator
  FROM korva_mat.material m
  JOIN (VALUES ('KG', 'G', 1000::numeric), ('L', 'ML', 1000), ('M', 'CM', 100), ('GL', 'L', 3.6))
       e(base, un, fator) ON e.base = m.codigo_unidade_medida
 WHERE m.tipo_material = 'M' AND m.codigo_material <= 300 AND m.codigo_material <> 42
ON CONFLICT DO NOTHING;
-- material 42 has a fourth accepted unit, tied in factor with its second packaging
INSERT INTO korva_mat.unidade_equivalente VALUES (42, 'DZ', 12) ON CONFLICT DO NOTHING;

-- Packaging splits with a second packaging of 6, 18 and 24 (the split's special steps), and a
-- material code of five digits, which the four-digit product codes cannot name.
INSERT INTO korva_mat.material VALUES
  (306, 'Abraçadeira de nylon 200 mm - caixa', 'CX', 'M', '1.1.04.002'),
  (307, 'Rebite de repuxo 4 x 10 mm - caixa', 'CX', 'M', '1.1.04.002'),
  (308, 'Bucha de nylon 8 mm com parafuso - caixa', 'CX', 'M', '1.1.04.002'),
  (12345, 'Etiqueta adesiva 100 x 50 mm - rolo', 'RL', 'M', '1.1.04.003')
ON CONFLICT DO NOTHING;
INSERT INTO korva_ven.produto VALUES
  ('03061', 306, 'CX', 1, 'Abraçadeira 200 mm - caixa'),
  ('03062', 306, 'PCT', 6, 'Abraçadeira 200 mm - pacote'),
  ('03060', 306, 'UN', 36, 'Abraçadeira 200 mm - unidade'),
  ('03071', 307, 'CX', 1, 'Rebite 4 x 10 - caixa'),
  ('03072', 307, 'PCT', 18, 'Rebite 4 x 10 - pacote'),
  ('03070', 307, 'UN', 180, 'Rebite 4 x 10 - unidade'),
  ('03081', 308, 'CX', 1, 'Bucha 8 mm - caixa'),
  ('03082', 308, 'PCT', 24, 'Bucha 8 mm - pacote'),
  ('03080', 308, 'UN', 240, 'Bucha 8 mm - unidade'),
  ('123451', 12345, 'RL', 1, 'Etiqueta 100 x 50 - rolo'),
  ('123452', 12345, 'PCT', 10, 'Etiqueta 100 x 50 - pacote')
ON CONFLICT DO NOTHING;
INSERT INTO korva_mat.movimento_estoque
      (id_movimento_estoque, codigo_material, codigo_almoxarifado, data, quantidade, custo_unitario, origem, documento)
VALUES (900010, 306, 1, '2026-10-15 09:00', 2.6, 54.00, 'EN', 'NF 3061'),
       (900011, 307, 1, '2026-10-15 09:00', 1.5, 81.00, 'EN', 'NF 3071'),
       (900012, 308, 1, '2026-10-15 09:00', 3.25, 96.00, 'EN', 'NF 3081'),
       (900013, 12345, 1, '2026-10-15 09:00', 4, 12.50, 'EN', 'NF 12345')
ON CONFLICT DO NOTHING;

-- Stock positions with storage addresses (every fifth material has no address).
INSERT INTO korva_mat.estoque
SELECT m.codigo_material, a.codigo_almoxarifado,
       CASE WHEN m.codigo_material % 5 = 0 THEN NULL
            ELSE a.codigo_almoxarifado * 100 + (1 + m.codigo_material % 4) * 10 + 1 + m.codigo_material % 6 END
  FROM korva_mat.material m, (VALUES (1), (2), (10)) a(codigo_almoxarifado)
 WHERE m.tipo_material = 'M' AND (a.codigo_almoxarifado = 1 OR m.codigo_material % 3 = 0)
ON CONFLICT DO NOTHING;

-- Stock ledger: entries at three dates and costs, and issues, for each stocked material.
INSERT INTO korva_mat.movimento_estoque
      (id_movimento_estoque, codigo_material, codigo_almoxarifado, data, quantidade, custo_unitario, origem, documento)
SELECT 1000000 + e.codigo_material * 1000 + e.codigo_almoxarifado * 10 + k,
       e.codigo_material, e.codigo_almoxarifado,
       timestamp '2026-09-01' + (k * 21 + e.codigo_material % 9) * interval '1 day' + interval '10 hours',
       CASE k WHEN 0 THEN 40 + e.codigo_material % 60
              WHEN 1 THEN 20 + e.codigo_material % 25
              WHEN 2 THEN -(10 + e.codigo_material % 20)
              ELSE 15 + e.codigo_material % 10 END,
       CASE WHEN k = 2 THEN 0
            ELSE round((2 + e.codigo_material % 37 * 1.35) * (1 + k * 0.08), 2) END,
       CASE WHEN k = 2 THEN 'SA' ELSE 'EN' END,
       CASE WHEN k = 2 THEN 'REQ ' ELSE 'NF ' END || (5000 + e.codigo_material * 4 + k)
  FROM korva_mat.estoque e, generate_series(0, 3) k
 WHERE e.codigo_material <> 42 AND e.codigo_material <= 300
ON CONFLICT DO NOTHING;
INSERT INTO korva_mat.movimento_estoque
      (id_movimento_estoque, codigo_material, codigo_almoxarifado, data, quantidade, custo_unitario, origem, documento)
VALUES (900001, 42, 1, '2026-10-05 09:00', 2, 180.00, 'EN', 'NF 4201'),
       (900002, 42, 1, '2026-11-10 09:00', 1.5, 192.00, 'EN', 'NF 4202'),
       (900003, 42, 1, '2026-11-20 14:00', -1, 0, 'SA', 'REQ 4203')
ON CONFLICT DO NOTHING;
SELECT setval('korva_mat.sq_movimento_estoque', greatest((SELECT max(id_movimento_estoque) FROM korva_mat.movimento_estoque), 2000000)::bigint);

-- Barcode counting is on for company 1; material 7 must be counted by barcode there.
INSERT INTO korva_mat.parametro_materiais VALUES (1, 1), (2, 0) ON CONFLICT DO NOTHING;
INSERT INTO korva_mat.material_saida_codbarras VALUES (1, 7) ON CONFLICT DO NOTHING;

-- The companies' collector folders: folders of this installation (psql variable pasta_coletor,
-- the checkout's var/coletor when the set-up makes the database), never the system's shared
-- temporary folder, where another local user could make them first.
\if :{?pasta_coletor}
\else
\set pasta_coletor '/var/lib/korva/coletor'
\endif
INSERT INTO korva_ven.parametros VALUES (1, :'pasta_coletor' || '/empresa1'), (2, :'pasta_coletor' || '/empresa2')
ON CONFLICT DO NOTHING;

-- Readers: this machine and three others. The loader gives this machine's name as the module
-- computes it (psql variable estacao); without it, the station ESTACAO01 stands for it.
\if :{?estacao}
\else
\set estacao ''
\endif
INSERT INTO korva_pcp.parametro_balanca VALUES
  (coalesce(nullif(:'estacao', ''), 'ESTACAO01'), 1, 'L', 0),
  ('ESTACAO01', 1, 'L', 0),
  ('COLETOR02', 1, 'S', 0),
  ('TERMINAL03', 1, NULL, 1)
ON CONFLICT DO NOTHING;

-- Counts: one finalised, one started with typed items and barcode readings from two stations,
-- one pending, and one of company 2 whose finalisation the online accounting refuses.
INSERT INTO korva_mat.balanco VALUES
  (1, 1, '2026-10-31', 1, 'ADMIN', 1, 1),
  (2, 2, '2026-11-30', 1, 'ADMIN', 1, 1),
  (3, 3, '2026-12-10', 2, 'ADMIN', 1, 0),
  (4, 4, '2026-12-01', 10, 'ADMIN', 1, 1)
ON CONFLICT DO NOTHING;

-- Items: counted near the book stock, some above, some below.
INSERT INTO korva_mat.item_balanco
      (sequencial_item_balanco, sequencial_balanco, codigo_material, codigo_unidade_medida,
       quantidade_digitada, quantidade_digitada2, quantidade_digitada3, quantidade,
       quantidade_estoque, valor_unitario, valor, origem)
SELECT b.sequencial_balanco * 1000 + m.codigo_material, b.sequencial_balanco, m.codigo_material,
       m.codigo_unidade_medida, q.contado, 0, 0, q.contado, q.livro,
       coalesce(korva_mat.custo_medio(m.codigo_material, b.data, a.codigo_empresa), 1), 0, 'M'
  FROM korva_mat.balanco b
  JOIN korva_mat.almoxarifado a ON a.codigo_almoxarifado = b.codigo_almoxarifado
  JOIN korva_mat.estoque e ON e.codigo_almoxarifado = b.codigo_almoxarifado
  JOIN korva_mat.material m ON m.codigo_material = e.codigo_material
  CROSS JOIN LATERAL (SELECT korva_mat.estoque_atual_almoxarifado(m.codigo_material, b.codigo_almoxarifado, b.data) AS livro) l
  CROSS JOIN LATERAL (SELECT l.livro AS livro,
                             greatest(l.livro + (m.codigo_material % 7) - 3, 0) AS contado) q
 WHERE (b.sequencial_balanco = 1 AND m.codigo_material BETWEEN 1 AND 30)
    OR (b.sequencial_balanco = 2 AND m.codigo_material BETWEEN 31 AND 80 AND m.codigo_material <> 42)
    OR (b.sequencial_balanco = 4 AND m.codigo_material IN (3, 6, 9, 12, 15, 117, 267))
ON CONFLICT DO NOTHING;

INSERT INTO korva_mat.balanco_contagem_material VALUES
  (1, 2, 7, '7', 1, '2026-11-30 09:10:00', 'ADMIN', 'ESTACAO01'),
  (2, 2, 7, '7', 1, '2026-11-30 09:10:20', 'ADMIN', 'ESTACAO01'),
  (3, 2, 85, '(2)85(Q)12', 12, '2026-11-30 09:12:00', 'ADMIN', 'ESTACAO01'),
  (4, 2, 7, '(2)7(Q)3', 3, '2026-11-30 09:30:00', 'CONSULTA', 'COLETOR02'),
  (5, 2, 90, '90', 1, '2026-11-30 09:31:00', 'CONSULTA', 'COLETOR02')
ON CONFLICT DO NOTHING;

-- Names long enough to wrap on the count sheet, and a finalised count of warehouse 2 long
-- enough to run over several pages of it.
INSERT INTO korva_mat.material VALUES
  (309, 'Parafuso sextavado de aço inoxidável AISI 304 com porca e arruela lisa M10 x 60 mm rosca total - caixa com 50 peças', 'CX', 'M', '1.1.04.001'),
  (310, 'Luva de segurança nitrílica com forro de algodão, punho de malha e palma antiderrapante - tamanho G (par)', 'PAR', 'M', '1.1.04.005'),
  (311, 'Cabo de cobre flexível isolado em PVC antichama 750 V, seção de 2,5 mm², cor azul-claro - rolo de 100 metros', 'RL', 'M', '1.1.04.006')
ON CONFLICT DO NOTHING;
INSERT INTO korva_mat.balanco VALUES (5, 5, '2026-09-30', 2, 'ADMIN', 1, 1) ON CONFLICT DO NOTHING;
INSERT INTO korva_mat.item_balanco
      (sequencial_item_balanco, sequencial_balanco, codigo_material, codigo_unidade_medida,
       quantidade_digitada, quantidade_digitada2, quantidade_digitada3, quantidade,
       quantidade_estoque, valor_unitario, valor, origem)
SELECT 5000 + m.codigo_material, 5, m.codigo_material, m.codigo_unidade_medida, q.contado, 0, 0, q.contado, l.livro,
       coalesce(korva_mat.custo_medio(m.codigo_material, b.data, a.codigo_empresa), 1 + m.codigo_material % 13), 0, 'M'
  FROM korva_mat.balanco b
  JOIN korva_mat.almoxarifado a ON a.codigo_almoxarifado = b.codigo_almoxarifado
  JOIN korva_mat.material m ON m.tipo_material = 'M' AND (m.codigo_material <= 300 OR m.codigo_material BETWEEN 309 AND 311)
  CROSS JOIN LATERAL (SELECT korva_mat.estoque_atual_almoxarifado(m.codigo_material, b.codigo_almoxarifado, b.data) AS livro) l
  CROSS JOIN LATERAL (SELECT greatest(l.livro + (m.codigo_material % 7) - 3, 0) AS contado) q
 WHERE b.sequencial_balanco = 5
ON CONFLICT DO NOTHING;

SELECT setval('korva_mat.sq_balanco', greatest((SELECT max(sequencial_balanco) FROM korva_mat.balanco), 1)::bigint);
SELECT setval('korva_mat.sq_numero_contagem', greatest((SELECT max(numero_contagem) FROM korva_mat.balanco), 1)::bigint);
SELECT setval('korva_mat.sq_item_balanco', greatest((SELECT max(sequencial_item_balanco) FROM korva_mat.item_balanco), 100000)::bigint);
SELECT setval('korva_mat.sq_balanco_contagem_material', greatest((SELECT max(id_balanco_contagem_material) FROM korva_mat.balanco_contagem_material), 1)::bigint);

-- Count 2's readings become items; counts 1 and 5 are finalised by the real routine.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM korva_mat.item_balanco WHERE sequencial_balanco = 2 AND origem = 'C') THEN
    CALL pkg_balanco.inserir_balanco_contagem(2);
  END IF;
  IF (SELECT situacao FROM korva_mat.balanco WHERE sequencial_balanco = 1) <> 2 THEN
    CALL pkg_balanco.finalizar_inventario_material(1);
  END IF;
  IF (SELECT situacao FROM korva_mat.balanco WHERE sequencial_balanco = 5) <> 2 THEN
    CALL pkg_balanco.finalizar_inventario_material(5);
  END IF;
END
$$;

-- Collector file layouts of company 1: import with origin CO, export with destination CO.
INSERT INTO korva_ven.layout_imp VALUES
  (1, 'Coletor - arquivo texto (cabeçalho e itens)', 'CO', 1, 'TEXTO'),
  (2, 'Coletor - tabela dBASE', 'CO', 1, 'DBASE')
ON CONFLICT DO NOTHING;
INSERT INTO korva_ven.layout_imp_registro VALUES
  (1, 1, 'TMP_COLETOR_CAB', 1, 'TIPO = ''H''',
   'UPDATE korva_mat.balanco SET situacao = 1 WHERE sequencial_balanco = :SEQUENCIAL_BALANCO AND situacao = 0 AND TO_DATE(:DATA, ''DDMMYYYY'') IS NOT NULL'),
  (2, 1, 'TMP_COLETOR_ITEM', 1, 'TIPO = ''I''',
   'INSERT INTO korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, codigo_unidade_medida, quantidade_digitada, quantidade, quantidade_estoque, valor_unitario, origem) '
   || 'SELECT nextval(''korva_mat.sq_item_balanco''), b.sequencial_balanco, m.codigo_material, m.codigo_unidade_medida, :QUANTIDADE, :QUANTIDADE, '
   || 'korva_mat.estoque_atual_almoxarifado(m.codigo_material, b.codigo_almoxarifado, b.data), coalesce(korva_mat.custo_medio(m.codigo_material, b.data, a.codigo_empresa), 0), ''I'' '
   || 'FROM korva_mat.balanco b JOIN korva_mat.almoxarifado a ON a.codigo_almoxarifado = b.codigo_almoxarifado '
   || 'JOIN korva_mat.material m ON m.codigo_material = :CODIGO WHERE b.sequencial_balanco = :sequencial_balanco'),
  (3, 2, 'COLETOR', 1, NULL,
   'INSERT INTO korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, codigo_unidade_medida, quantidade_digitada, quantidade, origem) '
   || 'SELECT nextval(''korva_mat.sq_item_balanco''), :SEQUENCIAL_BALANCO, m.codigo_material, m.codigo_unidade_medida, :QTDE1, :QTDE1, ''I'' '
   || 'FROM korva_mat.material m WHERE m.codigo_material = :QTDE2')
ON CONFLICT DO NOTHING;
INSERT INTO korva_ven.layout_imp_campo VALUES
  (1, 1, 'TIPO', 'C', 1, 1, NULL),
  (2, 1, 'DATA', 'C', 8, 2, NULL),   -- text: item lines load into the header's table too
  (3, 2, 'TIPO', 'C', 1, 1, NULL),
  (4, 2, 'CODIGO', 'N', 6, 2, '999999'),
  (5, 2, 'QUANTIDADE', 'N', 9, 8, '9999999V99')
ON CONFLICT DO NOTHING;

INSERT INTO korva_ven.layout_exp VALUES
  (1, 'Coletor - materiais em texto', 'CO', 1, 'TEXTO',
   'SELECT m.codigo_material AS "CODIGO_MATERIAL", m.nome AS "NOME", m.codigo_unidade_medida AS "UNIDADE", '
   || 'korva_mat.estoque_atual_almoxarifado(m.codigo_material, 1, localtimestamp) AS "ESTOQUE", localtimestamp(0) AS "EMISSAO" '
   || 'FROM korva_mat.material m WHERE m.tipo_material = ''M'' ORDER BY m.codigo_material',
   'MATERIAIS', 'TXT',
   'UPDATE korva_mat.balanco SET situacao = 1 WHERE sequencial_balanco = :SEQUENCIAL_BALANCO AND situacao = 0'),
  (2, 'Coletor - tabela dBASE', 'CO', 1, 'DBASE',
   'SELECT lpad(m.codigo_material::text, 5, ''0'') AS "CODIGO", 0::float8 AS "QTDE1", m.codigo_material::float8 AS "QTDE2", '
   || 'substr(m.nome, 1, 14) AS "DESCR" FROM korva_mat.material m WHERE m.tipo_material = ''M'' ORDER BY m.codigo_material',
   'COLETOR', 'DBF', NULL)
ON CONFLICT DO NOTHING;
INSERT INTO korva_ven.layout_exp_registro VALUES
  (1, 1, 1, 'Cabeçalho', 'N', 1),
  (2, 1, 2, 'Materiais', 'S', 1),
  (3, 2, 1, 'Tabela', 'S', 1)
ON CONFLICT DO NOTHING;
INSERT INTO korva_ven.layout_exp_campo VALUES
  (1, 1, 'TIPO', 'C', 'H', 1, NULL, 1),
  (2, 1, 'EMISSAO', 'V', 'EMISSAO', 8, 'DDMMYYYY', 2),
  (3, 2, 'TIPO', 'C', 'I', 1, NULL, 1),
  (4, 2, 'CODIGO', 'V', 'CODIGO_MATERIAL', 6, 'FM000000', 2),
  (5, 2, 'NOME', 'V', 'NOME', 40, NULL, 3),
  (6, 2, 'UNIDADE', 'V', 'UNIDADE', 6, NULL, 4),
  (7, 2, 'ESTOQUE', 'V', 'ESTOQUE', 12, '9999990D000', 5),
  (8, 3, 'CODIGO', 'V', 'CODIGO', 5, NULL, 1),
  (9, 3, 'QTDE1', 'V', 'QTDE1', 5, NULL, 2),
  (10, 3, 'QTDE2', 'V', 'QTDE2', 5, NULL, 3),
  (11, 3, 'DESCR', 'V', 'DESCR', 14, NULL, 4)
ON CONFLICT DO NOTHING;
SELECT setval('korva_ven.sq_layout', 100);
