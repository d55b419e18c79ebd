-- Warehouses that may be counted: registered and active.
CREATE OR REPLACE VIEW korva_mat.v_almoxarifado AS
  SELECT a.codigo_almoxarifado, a.nome, a.codigo_empresa
    FROM korva_mat.almoxarifado a
   WHERE a.ativo = 'S';

CREATE OR REPLACE VIEW korva_mat.v_material AS
  SELECT m.codigo_material, m.nome, m.codigo_unidade_medida AS unidade_medida, m.tipo_material
    FROM korva_mat.material m;

CREATE OR REPLACE VIEW korva_mat.v_balanco AS
  SELECT b.sequencial_balanco,
         b.numero_contagem,
         b.data,
         b.codigo_almoxarifado,
         b.codigo_usuario,
         b.atualiza_estoque,
         b.situacao,
         a.nome AS nome_almoxarifado,
         coalesce(u.nome, b.codigo_usuario)::varchar(100) AS nome_usuario,
         (CASE b.situacao WHEN 0 THEN 'Pendente' WHEN 1 THEN 'Iniciado' WHEN 2 THEN 'Finalizado' END)::varchar(20)
           AS descricao_situacao
    FROM korva_mat.balanco b
    LEFT JOIN korva_mat.almoxarifado a ON a.codigo_almoxarifado = b.codigo_almoxarifado
    LEFT JOIN korva.usuario u ON u.codigo_usuario = b.codigo_usuario;

CREATE OR REPLACE VIEW korva_mat.v_item_balanco AS
  SELECT i.sequencial_item_balanco,
         i.sequencial_balanco,
         i.codigo_material,
         i.codigo_unidade_medida,
         i.quantidade_digitada,
         i.quantidade_digitada2,
         i.codigo_unidade_medida2,
         i.quantidade_digitada3,
         i.codigo_unidade_medida3,
         i.quantidade,
         i.quantidade_estoque,
         i.valor_unitario,
         i.valor,
         i.origem,
         m.nome AS nome_material,
         m.codigo_unidade_medida AS unidade_medida_material,
         u1.descricao AS descricao_unidade_medida,
         u2.descricao AS descricao_unidade_medida2,
         u3.descricao AS descricao_unidade_medida3
    FROM korva_mat.item_balanco i
    JOIN korva_mat.material m ON m.codigo_material = i.codigo_material
    LEFT JOIN korva_mat.unidade_medida u1 ON u1.codigo_unidade_medida = i.codigo_unidade_medida
    LEFT JOIN korva_mat.unidade_medida u2 ON u2.codigo_unidade_medida = i.codigo_unidade_medida2
    LEFT JOIN korva_mat.unidade_medida u3 ON u3.codigo_unidade_medida = i.codigo_unidade_medida3;

-- Accepted units of a material with their factors (how many of the unit make one stock unit).
CREATE OR REPLACE VIEW korva_mat.v_unidade_aceita AS
  SELECT m.codigo_material, m.codigo_unidade_medida, 1::numeric AS fator
    FROM korva_mat.material m
  UNION ALL
  SELECT p.codigo_material, p.codigo_unidade_medida, p.quantidade_caixa
    FROM korva_ven.produto p
  UNION ALL
  SELECT e.codigo_material, e.codigo_unidade_medida, e.fator_conversao
    FROM korva_mat.unidade_equivalente e;
