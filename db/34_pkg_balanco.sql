-- Stock count routines. They work on whole sets of items at once and run inside the caller's
-- transaction; every refusal is an error whose message is meant for the user. They run with
-- the rights of their owner: users read the stock ledger, only these routines write it. So
-- they touch no table a user could own (no temporary tables) and name every schema.

DROP FUNCTION IF EXISTS pkg_balanco.prepara_trabalho();
DROP FUNCTION IF EXISTS pkg_balanco.materiais(numeric);

DROP FUNCTION IF EXISTS pkg_balanco.chave_bloqueio();
DROP FUNCTION IF EXISTS pkg_balanco.balanco_bloqueado(numeric);

-- The counts whose barcode readings changed since their last merge (a reading stored, taken back
-- or changed, or an item made from readings changed by hand): only these need the merge that
-- finalising starts with. A statement that changes readings marks its count
-- (pkg_balanco.guarda_conteudo); the merge takes the count's marks away before it reads the
-- readings. Marking never waits for a merge: a station finds a mark it can hold (FOR KEY SHARE,
-- which keeps the merge from taking it away until the station's reading is committed and seen),
-- or adds one of its own (no key, so no wait on a mark being taken away). Counts of an earlier
-- release that hold readings are marked when the table is made.
DO $$
BEGIN
  IF to_regclass('pkg_balanco.leituras_pendentes') IS NULL THEN
    CREATE TABLE pkg_balanco.leituras_pendentes (id_balanco numeric(12) NOT NULL);
    INSERT INTO pkg_balanco.leituras_pendentes
    SELECT DISTINCT c.id_balanco FROM korva_mat.balanco_contagem_material c;
  END IF;
END
$$;
CREATE INDEX IF NOT EXISTS leituras_pendentes_balanco ON pkg_balanco.leituras_pendentes (id_balanco);
REVOKE ALL ON pkg_balanco.leituras_pendentes FROM PUBLIC;

CREATE OR REPLACE FUNCTION pkg_balanco.marca_leituras(p_balancos numeric[]) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_balanco numeric;
BEGIN
  FOREACH v_balanco IN ARRAY p_balancos LOOP
    PERFORM 1 FROM pkg_balanco.leituras_pendentes WHERE id_balanco = v_balanco LIMIT 1 FOR KEY SHARE SKIP LOCKED;
    IF NOT FOUND THEN
      INSERT INTO pkg_balanco.leituras_pendentes VALUES (v_balanco);
    END IF;
  END LOOP;
END
$$;

-- The warehouses' lock of the count routines: a row per warehouse that only the routines (the
-- tables' owner) can lock. A session without the count's rights cannot take it, so it cannot
-- hold every finalisation of a warehouse up (an advisory lock anyone could take).
CREATE TABLE IF NOT EXISTS pkg_balanco.bloqueio_almoxarifado (
  codigo_almoxarifado numeric(6) PRIMARY KEY
);
REVOKE ALL ON pkg_balanco.bloqueio_almoxarifado FROM PUBLIC;

-- The warehouse's lock, then the count row: finalisations, undos and merges of the counts of one
-- warehouse run one after the other, and each sees what the previous committed. Both are held
-- to the end of the transaction (which the module keeps open while the success message is on
-- screen): new counts, readings and stock movements of the warehouse go on meanwhile. Always in
-- this order, so that two routines never wait for each other.
--
-- Finalising and undoing lock the count row against any other change of it (p_leituras false);
-- a merge (p_leituras true) only against changes of the row and finalisations: barcode readings
-- go on being stored while it runs, and the next merge takes them. Two merges of one count never
-- run together (the warehouse's lock), so neither inserts a material the other did.
--
-- A routine does not wait for long: while another user's finalisation of the same count or
-- warehouse keeps its transaction open (its success message on screen), the user is told so
-- after a few seconds and may try again, instead of facing a frozen window.
CREATE OR REPLACE FUNCTION pkg_balanco.balanco_bloqueado(p_sequencial numeric, p_leituras boolean DEFAULT false)
RETURNS korva_mat.balanco
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp SET lock_timeout = '5s' AS $$
DECLARE
  b        korva_mat.balanco;
  v_almox  numeric;
  v_numero numeric;
BEGIN
  SELECT codigo_almoxarifado, numero_contagem INTO v_almox, v_numero
    FROM korva_mat.balanco WHERE sequencial_balanco = p_sequencial;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Inventário não encontrado (sequencial %).', p_sequencial USING ERRCODE = 'KV001';
  END IF;
  LOOP
    BEGIN
      INSERT INTO pkg_balanco.bloqueio_almoxarifado VALUES (v_almox) ON CONFLICT DO NOTHING;
      PERFORM 1 FROM pkg_balanco.bloqueio_almoxarifado WHERE codigo_almoxarifado = v_almox FOR UPDATE;
    EXCEPTION WHEN lock_not_available THEN
      -- the count itself, or another count of the warehouse?
      BEGIN
        IF p_leituras THEN
          PERFORM 1 FROM korva_mat.balanco WHERE sequencial_balanco = p_sequencial FOR SHARE NOWAIT;
        ELSE
          PERFORM 1 FROM korva_mat.balanco WHERE sequencial_balanco = p_sequencial FOR NO KEY UPDATE NOWAIT;
        END IF;
      EXCEPTION WHEN lock_not_available THEN
        RAISE EXCEPTION 'O inventário % está sendo finalizado ou alterado por outro usuário. Tente novamente em instantes.',
          v_numero USING ERRCODE = 'KV004';
      END;
      RAISE EXCEPTION 'Outro usuário está finalizando ou desfazendo um inventário do almoxarifado %. Tente novamente em instantes.',
        v_almox USING ERRCODE = 'KV004';
    END;
    BEGIN
      IF p_leituras THEN
        SELECT * INTO b FROM korva_mat.balanco WHERE sequencial_balanco = p_sequencial FOR SHARE;
      ELSE
        SELECT * INTO b FROM korva_mat.balanco WHERE sequencial_balanco = p_sequencial FOR NO KEY UPDATE;
      END IF;
    EXCEPTION WHEN lock_not_available THEN
      RAISE EXCEPTION 'O inventário % está sendo finalizado ou alterado por outro usuário. Tente novamente em instantes.',
        v_numero USING ERRCODE = 'KV004';
    END;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'Inventário não encontrado (sequencial %).', p_sequencial USING ERRCODE = 'KV001';
    END IF;
    -- moved to another warehouse meanwhile: that one's lock too
    EXIT WHEN b.codigo_almoxarifado = v_almox;
    v_almox := b.codigo_almoxarifado;
  END LOOP;
  RETURN b;
END
$$;

-- A finalised count of the same warehouse that comes after this one (later day, or same day
-- and greater key); null when there is none.
CREATE OR REPLACE FUNCTION pkg_balanco.posterior_finalizado(b korva_mat.balanco) RETURNS numeric
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
  SELECT max(x.numero_contagem)
    FROM korva_mat.balanco x
   WHERE x.codigo_almoxarifado = b.codigo_almoxarifado
     AND x.sequencial_balanco <> b.sequencial_balanco
     AND x.situacao = 2
     AND (date_trunc('day', x.data) > date_trunc('day', b.data)
          OR (date_trunc('day', x.data) = date_trunc('day', b.data) AND x.sequencial_balanco > b.sequencial_balanco))
$$;

-- Book stock at the end of a day and average cost up to it, for a set of materials at once.
CREATE OR REPLACE FUNCTION pkg_balanco.saldos(p_almoxarifado numeric, p_dia timestamp, p_materiais numeric[])
RETURNS TABLE (codigo_material numeric, saldo numeric)
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
  SELECT mv.codigo_material, sum(mv.quantidade)
    FROM korva_mat.movimento_estoque mv
   WHERE mv.codigo_almoxarifado = p_almoxarifado
     AND mv.data < date_trunc('day', p_dia) + interval '1 day'
     AND mv.codigo_material = ANY (p_materiais)
   GROUP BY mv.codigo_material
$$;

CREATE OR REPLACE FUNCTION pkg_balanco.custos(p_empresa numeric, p_dia timestamp, p_materiais numeric[])
RETURNS TABLE (codigo_material numeric, custo_medio numeric)
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
  SELECT mv.codigo_material, round(sum(mv.quantidade * mv.custo_unitario) / nullif(sum(mv.quantidade), 0), 6)
    FROM korva_mat.movimento_estoque mv
    JOIN korva_mat.almoxarifado a ON a.codigo_almoxarifado = mv.codigo_almoxarifado
   WHERE a.codigo_empresa = p_empresa
     AND mv.quantidade > 0
     AND mv.data < date_trunc('day', p_dia) + interval '1 day'
     AND mv.codigo_material = ANY (p_materiais)
   GROUP BY mv.codigo_material
$$;

-- Barcode readings of all stations become items of origin C, one per material. The item of a
-- material always holds the total of all its readings, so running this again after more
-- readings adds each reading exactly once. For the routines below, which have checked the
-- user's rights and hold the count's locks. Finalising has the items valued as they are
-- written (p_valoriza), instead of writing every one of them a second time for it.
CREATE OR REPLACE FUNCTION pkg_balanco.leituras_em_itens(b korva_mat.balanco, p_valoriza boolean) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  p_sequencial numeric := b.sequencial_balanco;
  v_empresa    numeric;
  v_novos      numeric[];
BEGIN
  -- first: a reading stored from here on marks the count again
  DELETE FROM pkg_balanco.leituras_pendentes WHERE id_balanco = p_sequencial;
  SELECT codigo_empresa INTO v_empresa FROM korva_mat.almoxarifado WHERE codigo_almoxarifado = b.codigo_almoxarifado;

  -- items made from readings before: brought to their readings' totals, or gone with them (a
  -- count's first merge has none, and skips summing its readings for them)
  IF EXISTS (SELECT 1 FROM korva_mat.item_balanco i WHERE i.sequencial_balanco = p_sequencial AND i.origem = 'C') THEN
    WITH lidas AS (
      SELECT c.codigo_material, sum(c.quantidade_contagem) AS quantidade
        FROM korva_mat.balanco_contagem_material c
       WHERE c.id_balanco = p_sequencial
       GROUP BY c.codigo_material)
    UPDATE korva_mat.item_balanco i
       SET quantidade_digitada   = l.quantidade,
           codigo_unidade_medida = m.codigo_unidade_medida,
           quantidade            = l.quantidade,
           valor                 = CASE WHEN p_valoriza THEN round(l.quantidade * i.valor_unitario, 2) ELSE i.valor END
      FROM lidas l
      JOIN korva_mat.material m ON m.codigo_material = l.codigo_material
     WHERE i.sequencial_balanco = p_sequencial
       AND i.origem = 'C'
       AND i.codigo_material = l.codigo_material
       AND (i.quantidade_digitada, i.quantidade) IS DISTINCT FROM (l.quantidade, l.quantidade);

    -- an item made from readings whose readings were deleted (with an item of the same material)
    -- has nothing left to count
    DELETE FROM korva_mat.item_balanco i
     WHERE i.sequencial_balanco = p_sequencial
       AND i.origem = 'C'
       AND NOT EXISTS (SELECT 1 FROM korva_mat.balanco_contagem_material c
                        WHERE c.id_balanco = p_sequencial AND c.codigo_material = i.codigo_material);
  END IF;

  SELECT array_agg(DISTINCT c.codigo_material) INTO v_novos
    FROM korva_mat.balanco_contagem_material c
   WHERE c.id_balanco = p_sequencial
     AND NOT EXISTS (SELECT 1 FROM korva_mat.item_balanco i
                      WHERE i.sequencial_balanco = p_sequencial AND i.origem = 'C'
                        AND i.codigo_material = c.codigo_material);
  IF v_novos IS NOT NULL THEN
    WITH lidas AS (
      SELECT c.codigo_material, sum(c.quantidade_contagem) AS quantidade
        FROM korva_mat.balanco_contagem_material c
       WHERE c.id_balanco = p_sequencial
         AND c.codigo_material = ANY (v_novos)
       GROUP BY c.codigo_material)
    INSERT INTO korva_mat.item_balanco
          (sequencial_item_balanco, sequencial_balanco, codigo_material, codigo_unidade_medida,
           quantidade_digitada, quantidade_digitada2, quantidade_digitada3, quantidade,
           quantidade_estoque, valor_unitario, valor, origem)
    SELECT nextval('korva_mat.sq_item_balanco'), p_sequencial, l.codigo_material, m.codigo_unidade_medida,
           l.quantidade, 0, 0, l.quantidade,
           coalesce(s.saldo, 0), coalesce(k.custo_medio, 0),
           CASE WHEN p_valoriza THEN round(l.quantidade * coalesce(k.custo_medio, 0), 2) ELSE 0 END, 'C'
      FROM lidas l
      JOIN korva_mat.material m ON m.codigo_material = l.codigo_material
      LEFT JOIN pkg_balanco.saldos(b.codigo_almoxarifado, b.data, v_novos) s ON s.codigo_material = l.codigo_material
      LEFT JOIN pkg_balanco.custos(v_empresa, b.data, v_novos) k ON k.codigo_material = l.codigo_material
     ORDER BY l.codigo_material;
  END IF;
END
$$;

CREATE OR REPLACE PROCEDURE pkg_balanco.inserir_balanco_contagem(p_sequencial numeric)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  b korva_mat.balanco;
BEGIN
  PERFORM pkg_korva.verifica_direito('U', 'incluir as leituras por código de barras no inventário');
  b := pkg_balanco.balanco_bloqueado(p_sequencial, true);
  IF b.situacao = 2 THEN
    RAISE EXCEPTION 'O inventário % está finalizado: as leituras por código de barras não podem ser incluídas.',
      b.numero_contagem USING ERRCODE = 'KV001';
  END IF;
  PERFORM pkg_balanco.leituras_em_itens(b, false);
  -- a count that now has items has started, as one with typed items has
  IF b.situacao = 0 AND EXISTS (SELECT 1 FROM korva_mat.item_balanco WHERE sequencial_balanco = p_sequencial) THEN
    UPDATE korva_mat.balanco SET situacao = 1 WHERE sequencial_balanco = p_sequencial;
  END IF;
END
$$;

-- What a count has counted, line by line, as finalising will post it: its items, except that
-- when the count has barcode readings each material's readings are one line (readings replace
-- the items the merge made of them before, as the next merge will): "lida" marks such a line,
-- its key that of the material's item made from readings if it has one, its unit value that
-- item's, or the average cost on the count's day when it has none yet.
CREATE OR REPLACE FUNCTION pkg_balanco.linhas(p_sequencial numeric, p_material numeric DEFAULT NULL)
RETURNS TABLE (sequencial_item_balanco numeric, codigo_material numeric, quantidade numeric,
               valor_unitario numeric, lida boolean)
LANGUAGE plpgsql STABLE SET search_path = pg_catalog, pg_temp SET plan_cache_mode = force_custom_plan AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  WITH lidas AS (
    SELECT c.codigo_material, sum(c.quantidade_contagem) AS quantidade
      FROM korva_mat.balanco_contagem_material c
     WHERE c.id_balanco = p_sequencial
       AND (p_material IS NULL OR c.codigo_material = p_material)
     GROUP BY c.codigo_material),
  com_leituras AS (
    SELECT EXISTS (SELECT 1 FROM korva_mat.balanco_contagem_material c WHERE c.id_balanco = p_sequencial) AS sim),
  -- (joined, not looked up material by material: a count of 100,000 readings merged before
  -- has as many items made from them)
  itens_lidos AS (
    SELECT l.codigo_material, c.sequencial_item_balanco, c.valor_unitario
      FROM lidas l
      LEFT JOIN (SELECT DISTINCT ON (i.codigo_material) i.codigo_material, i.sequencial_item_balanco, i.valor_unitario
                   FROM korva_mat.item_balanco i
                  WHERE i.sequencial_balanco = p_sequencial AND i.origem = 'C'
                    AND (p_material IS NULL OR i.codigo_material = p_material)
                  ORDER BY i.codigo_material, i.sequencial_item_balanco) c ON c.codigo_material = l.codigo_material),
  -- readings without an item yet are valued at the average cost, as the merge values them
  custos AS (
    SELECT k.codigo_material, k.custo_medio
      FROM korva_mat.balanco b
      JOIN korva_mat.almoxarifado a ON a.codigo_almoxarifado = b.codigo_almoxarifado
      CROSS JOIN LATERAL (SELECT array_agg(x.codigo_material) AS lista FROM itens_lidos x
                           WHERE x.sequencial_item_balanco IS NULL) n
      CROSS JOIN LATERAL pkg_balanco.custos(a.codigo_empresa, b.data, n.lista) k
     WHERE b.sequencial_balanco = p_sequencial AND n.lista IS NOT NULL)
  SELECT i.sequencial_item_balanco, i.codigo_material, i.quantidade, i.valor_unitario, false
    FROM korva_mat.item_balanco i
   WHERE i.sequencial_balanco = p_sequencial
     AND (p_material IS NULL OR i.codigo_material = p_material)
     AND (i.origem <> 'C' OR NOT (SELECT sim FROM com_leituras))
  UNION ALL
  SELECT x.sequencial_item_balanco, l.codigo_material, l.quantidade,
         CASE WHEN x.sequencial_item_balanco IS NULL THEN coalesce(k.custo_medio, 0) ELSE x.valor_unitario END, true
    FROM lidas l
    JOIN itens_lidos x ON x.codigo_material = l.codigo_material
    LEFT JOIN custos k ON k.codigo_material = l.codigo_material;
END
$$;

-- A count per material, the one definition of what it posts and of every figure shown of it
-- before (the review, the sheet, the confirmation): the quantity counted in the stock unit (its
-- items, and its barcode readings as the merge would make them items: a material's readings
-- replace its items made from readings, and are valued as those items are, or at the average
-- cost when it has none), the book stock at the end of the count day from the ledger (without
-- the count's own adjustments: a finalised count shows what it posted), their
-- difference, and the unit value the difference is posted at (the counted items' value
-- weighted by quantity; a material counted as nothing, or without value, at the average cost).
-- "valor" is the difference's value to the cent.
CREATE OR REPLACE FUNCTION pkg_balanco.materiais(p_sequencial numeric, p_material numeric DEFAULT NULL)
RETURNS TABLE (codigo_material numeric, quantidade numeric, estoque numeric, diferenca numeric,
               custo_unitario numeric, valor numeric)
LANGUAGE plpgsql STABLE SET search_path = pg_catalog, pg_temp SET plan_cache_mode = force_custom_plan AS $$
#variable_conflict use_column
BEGIN
  -- planned with each call's values, never with a plan cached for another call: a whole
  -- count reads its warehouse's ledger once, one material (after an item is saved) reads its
  -- own through the index
  RETURN QUERY
  WITH b AS (
    SELECT bb.codigo_almoxarifado, bb.data, a.codigo_empresa
      FROM korva_mat.balanco bb
      JOIN korva_mat.almoxarifado a ON a.codigo_almoxarifado = bb.codigo_almoxarifado
     WHERE bb.sequencial_balanco = p_sequencial),
  linhas AS (
    SELECT * FROM pkg_balanco.linhas(p_sequencial, p_material)),
  contado AS (
    SELECT li.codigo_material,
           sum(li.quantidade) AS quantidade,
           round(sum(li.quantidade * li.valor_unitario) / nullif(sum(li.quantidade), 0), 6) AS valor_unitario
      FROM linhas li
     GROUP BY li.codigo_material),
  -- the average cost is read only where it is needed: materials whose counted lines carry no
  -- value (counted as nothing, or typed without one)
  sem_valor AS (
    SELECT array_agg(c.codigo_material) AS lista
      FROM contado c
     WHERE coalesce(c.valor_unitario, 0) = 0),
  custos AS (
    SELECT k.codigo_material, k.custo_medio
      FROM b, sem_valor sv, pkg_balanco.custos(b.codigo_empresa, b.data, sv.lista) k
     WHERE sv.lista IS NOT NULL),
  -- the ledger of the warehouse up to the count day, or of one material
  saldos AS (
    SELECT mv.codigo_material, sum(mv.quantidade) AS saldo
      FROM korva_mat.movimento_estoque mv, b
     WHERE mv.codigo_almoxarifado = b.codigo_almoxarifado
       AND mv.data < date_trunc('day', b.data) + interval '1 day'
       AND (p_material IS NULL OR mv.codigo_material = p_material)
     GROUP BY mv.codigo_material),
  proprios AS (
    SELECT mv.codigo_material, sum(mv.quantidade) AS quantidade
      FROM korva_mat.movimento_estoque mv
     WHERE mv.sequencial_balanco = p_sequencial
       AND (p_material IS NULL OR mv.codigo_material = p_material)
     GROUP BY mv.codigo_material)
  SELECT c.codigo_material, c.quantidade, e.estoque, c.quantidade - e.estoque, x.custo,
         round((c.quantidade - e.estoque) * x.custo, 2)
    FROM contado c
    CROSS JOIN b
    LEFT JOIN saldos s ON s.codigo_material = c.codigo_material
    LEFT JOIN proprios p ON p.codigo_material = c.codigo_material
    CROSS JOIN LATERAL (SELECT coalesce(s.saldo, 0) - coalesce(p.quantidade, 0) AS estoque) e
    LEFT JOIN custos k ON k.codigo_material = c.codigo_material
    CROSS JOIN LATERAL (SELECT coalesce(nullif(c.valor_unitario, 0), k.custo_medio, 0) AS custo) x;
END
$$;

-- The adjustments a count posts: its materials whose counted quantity differs from the book
-- stock (pkg_balanco.materiais), with what the posting needs of each.
CREATE OR REPLACE FUNCTION pkg_balanco.ajustes(b korva_mat.balanco)
RETURNS TABLE (codigo_material numeric, quantidade numeric, custo_unitario numeric, conta_contabil varchar, nome varchar)
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
  SELECT t.codigo_material, t.diferenca, t.custo_unitario, m.conta_contabil, m.nome
    FROM pkg_balanco.materiais(b.sequencial_balanco) t
    JOIN korva_mat.material m ON m.codigo_material = t.codigo_material
   WHERE t.diferenca <> 0
$$;

-- Posts the count: the adjustments above, dated the count day and linked to the count; fills
-- the items' VALOR and marks the count finalised. A count that does not update stock
-- (ATUALIZA_ESTOQUE 0) posts nothing but is valued and finalised all the same.
CREATE OR REPLACE PROCEDURE pkg_balanco.finalizar_inventario_material(p_sequencial numeric)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  b           korva_mat.balanco;
  a           korva_mat.almoxarifado;
  v_posterior numeric;
  v_online    numeric;
  r           record;
  v_inconsist jsonb;
BEGIN
  PERFORM pkg_korva.verifica_direito('U', 'finalizar o inventário');
  b := pkg_balanco.balanco_bloqueado(p_sequencial);
  IF b.situacao = 2 OR EXISTS (SELECT 1 FROM korva_mat.movimento_estoque WHERE sequencial_balanco = p_sequencial) THEN
    RAISE EXCEPTION 'O inventário % já está finalizado.', b.numero_contagem USING ERRCODE = 'KV001';
  END IF;
  SELECT * INTO a FROM korva_mat.almoxarifado WHERE codigo_almoxarifado = b.codigo_almoxarifado;
  IF a.ativo <> 'S' THEN
    RAISE EXCEPTION 'O almoxarifado % - % não está ativo: o inventário % não pode ser finalizado.',
      a.codigo_almoxarifado, a.nome, b.numero_contagem USING ERRCODE = 'KV001';
  END IF;
  v_posterior := pkg_balanco.posterior_finalizado(b);
  IF v_posterior IS NOT NULL THEN
    RAISE EXCEPTION 'Não é possível finalizar o inventário %: o inventário %, posterior a este e do mesmo almoxarifado, já está finalizado.',
      b.numero_contagem, v_posterior USING ERRCODE = 'KV001';
  END IF;

  -- readings not yet turned into items count too; a count merged since its last change of
  -- readings has none
  IF EXISTS (SELECT 1 FROM pkg_balanco.leituras_pendentes WHERE id_balanco = p_sequencial) THEN
    PERFORM pkg_balanco.leituras_em_itens(b, true);
  END IF;

  SELECT i.codigo_material, m.nome INTO r
    FROM korva_mat.item_balanco i JOIN korva_mat.material m ON m.codigo_material = i.codigo_material
   WHERE i.sequencial_balanco = p_sequencial AND m.tipo_material <> 'M'
   ORDER BY i.codigo_material LIMIT 1;
  IF FOUND THEN
    RAISE EXCEPTION 'O item % - % não é um material e não pode ser inventariado.', r.codigo_material, r.nome
      USING ERRCODE = 'KV001';
  END IF;
  SELECT i.codigo_material, m.nome INTO r
    FROM korva_mat.item_balanco i JOIN korva_mat.material m ON m.codigo_material = i.codigo_material
   WHERE i.sequencial_balanco = p_sequencial AND i.quantidade < 0
   ORDER BY i.codigo_material LIMIT 1;
  IF FOUND THEN
    RAISE EXCEPTION 'O material % - % tem quantidade contada negativa.', r.codigo_material, r.nome
      USING ERRCODE = 'KV001';
  END IF;
  -- typed items need a unit value; an item made from readings takes the average cost, which a
  -- material without any entry does not have: it is then posted at zero
  SELECT i.codigo_material, m.nome INTO r
    FROM korva_mat.item_balanco i JOIN korva_mat.material m ON m.codigo_material = i.codigo_material
   WHERE i.sequencial_balanco = p_sequencial AND i.quantidade > 0 AND i.valor_unitario <= 0 AND i.origem <> 'C'
   ORDER BY i.codigo_material LIMIT 1;
  IF FOUND THEN
    RAISE EXCEPTION 'O material % - % está sem valor unitário. Informe o valor antes de finalizar o inventário.',
      r.codigo_material, r.nome USING ERRCODE = 'KV001';
  END IF;

  IF b.atualiza_estoque = 1 THEN
    -- online accounting: every material that moves needs its account
    SELECT p.contabilizacao_online INTO v_online FROM korva_fis.parametro_contabil p WHERE p.codigo_empresa = a.codigo_empresa;
    IF coalesce(v_online, 0) = 1 THEN
      SELECT jsonb_agg(jsonb_build_object(
               'codigo_empresa', a.codigo_empresa, 'data', date_trunc('day', b.data), 'chave', b.sequencial_balanco,
               'especie', 'BALANÇO', 'documento', b.numero_contagem::text,
               'descricao_erro', format('Material %s - %s sem conta contábil: o ajuste de %s no almoxarifado %s não pode ser contabilizado.',
                                        t.codigo_material, t.nome, t.quantidade::float8, a.codigo_almoxarifado))
             ORDER BY t.codigo_material)
        INTO v_inconsist
        FROM pkg_balanco.ajustes(b) t
       WHERE t.conta_contabil IS NULL;
      IF v_inconsist IS NOT NULL THEN
        CALL pkg_inconsistencia_contabil.registra(v_inconsist);
        RAISE EXCEPTION 'CTB_ONLINE: a contabilização do inventário % encontrou % inconsistência(s).',
          b.numero_contagem, jsonb_array_length(v_inconsist) USING ERRCODE = 'KV002';
      END IF;
    END IF;

    INSERT INTO korva_mat.movimento_estoque
          (codigo_material, codigo_almoxarifado, data, quantidade, custo_unitario, origem,
           sequencial_balanco, documento)
    SELECT t.codigo_material, b.codigo_almoxarifado, date_trunc('day', b.data), t.quantidade, t.custo_unitario, 'BA',
           b.sequencial_balanco, 'BALANCO ' || b.numero_contagem
      FROM pkg_balanco.ajustes(b) t
     ORDER BY t.codigo_material;
  END IF;

  UPDATE korva_mat.item_balanco
     SET valor = round(quantidade * valor_unitario, 2)
   WHERE sequencial_balanco = p_sequencial
     AND valor <> round(quantidade * valor_unitario, 2);
  UPDATE korva_mat.balanco SET situacao = 2 WHERE sequencial_balanco = p_sequencial;
END
$$;

-- Removes exactly the adjustments that finalising posted, so every book stock is back to what
-- it was, and reopens the count.
CREATE OR REPLACE PROCEDURE pkg_balanco.desfazer_inventario_material(p_sequencial numeric)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  b           korva_mat.balanco;
  v_posterior numeric;
BEGIN
  PERFORM pkg_korva.verifica_direito('U', 'desfazer a finalização do inventário');
  b := pkg_balanco.balanco_bloqueado(p_sequencial);
  IF b.situacao <> 2 AND NOT EXISTS (SELECT 1 FROM korva_mat.movimento_estoque WHERE sequencial_balanco = p_sequencial) THEN
    RAISE EXCEPTION 'O inventário % não está finalizado.', b.numero_contagem USING ERRCODE = 'KV001';
  END IF;
  v_posterior := pkg_balanco.posterior_finalizado(b);
  IF v_posterior IS NOT NULL THEN
    RAISE EXCEPTION 'Não é possível desfazer o inventário %: o inventário %, posterior a este e do mesmo almoxarifado, está finalizado.',
      b.numero_contagem, v_posterior USING ERRCODE = 'KV001';
  END IF;
  DELETE FROM korva_mat.movimento_estoque WHERE sequencial_balanco = p_sequencial AND origem = 'BA';
  UPDATE korva_mat.item_balanco SET valor = 0 WHERE sequencial_balanco = p_sequencial AND valor <> 0;
  UPDATE korva_mat.balanco SET situacao = 1 WHERE sequencial_balanco = p_sequencial;
END
$$;

-- ============================================================ a count's state is the database's
-- A finalised count (situation 2) is read-only: its header, items and readings change only
-- through the undo routine, and a count becomes finalised, or stops being so, only through the
-- finalisation and undo routines. The routines run with the tables' owner's rights, which no
-- session can take for itself (unlike a setting), so that is how the guards know them.
-- A write to a count also waits for a finalisation, undo or merge of that count under way (they
-- hold the count's row lock, which the guards' share lock conflicts with), and then meets the
-- same rule; other counts of the warehouse are not held up.

CREATE OR REPLACE FUNCTION pkg_balanco.pelas_rotinas(p_tabela oid) RETURNS boolean
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
  SELECT current_user = pg_get_userbyid(c.relowner) FROM pg_class c WHERE c.oid = p_tabela
$$;

CREATE OR REPLACE FUNCTION pkg_balanco.recusa_finalizado(p_numero numeric) RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  RAISE EXCEPTION 'O inventário % está finalizado e não pode ser alterado. Desfaça a finalização antes.',
    p_numero USING ERRCODE = 'KV003';
END
$$;

-- Nobody without the right to change counts holds a count or its items against the routines:
-- a session may lock those rows (SELECT ... FOR UPDATE or FOR SHARE) only with that right, as it
-- may change them only with it. Else a user who may only look (CONSULTA) could keep every
-- finalisation of the warehouse waiting with a transaction left open. The routines and the
-- guards below run as the tables' owner, whom these rules do not bind.
CREATE OR REPLACE FUNCTION pkg_balanco.pode_alterar() RETURNS boolean
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
  SELECT NOT coalesce((SELECT d.no_update = 1 FROM pkg_korva.direito_programa(pkg_korva.programa_balanco()) d), false)
$$;
DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['korva_mat.balanco', 'korva_mat.item_balanco'] LOOP
    EXECUTE format('ALTER TABLE %s ENABLE ROW LEVEL SECURITY', t);
    EXECUTE format('DROP POLICY IF EXISTS le ON %s', t);
    EXECUTE format('DROP POLICY IF EXISTS inclui ON %s', t);
    EXECUTE format('DROP POLICY IF EXISTS altera ON %s', t);
    EXECUTE format('DROP POLICY IF EXISTS exclui ON %s', t);
    EXECUTE format('CREATE POLICY le ON %s FOR SELECT USING (true)', t);
    EXECUTE format('CREATE POLICY inclui ON %s FOR INSERT WITH CHECK (true)', t);
    EXECUTE format('CREATE POLICY altera ON %s FOR UPDATE USING (pkg_balanco.pode_alterar()) WITH CHECK (true)', t);
    EXECUTE format('CREATE POLICY exclui ON %s FOR DELETE USING (true)', t);
  END LOOP;
END
$$;

-- The counts a statement wrote items or readings of: locked against a routine under way (after
-- it ends, its outcome is what is read), then refused if any is finalised. It locks as the
-- tables' owner (a user who may add readings need not be one who may change the count), and
-- only for a session that may write counts at all: nobody else takes its locks by calling it.
CREATE OR REPLACE FUNCTION pkg_balanco.verifica_conteudo(p_balancos numeric[]) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp SET lock_timeout = '5s' AS $$
DECLARE
  v_numero numeric;
BEGIN
  IF EXISTS (SELECT 1 FROM pkg_korva.direito_programa(pkg_korva.programa_balanco()) d
              WHERE d.no_insert = 1 AND d.no_update = 1 AND d.no_delete = 1) THEN
    RAISE EXCEPTION 'Usuário % sem permissão para alterar inventários.', session_user USING ERRCODE = '42501';
  END IF;
  BEGIN
    PERFORM 1 FROM korva_mat.balanco
      WHERE sequencial_balanco = ANY (p_balancos)
      ORDER BY sequencial_balanco
      FOR SHARE;
  EXCEPTION WHEN lock_not_available THEN
    SELECT min(numero_contagem) INTO v_numero FROM korva_mat.balanco WHERE sequencial_balanco = ANY (p_balancos);
    RAISE EXCEPTION 'O inventário % está sendo finalizado ou alterado por outro usuário. Tente novamente em instantes.',
      v_numero USING ERRCODE = 'KV004';
  END;
  SELECT min(numero_contagem) INTO v_numero
    FROM korva_mat.balanco
   WHERE sequencial_balanco = ANY (p_balancos) AND situacao = 2;
  IF v_numero IS NOT NULL THEN
    PERFORM pkg_balanco.recusa_finalizado(v_numero);
  END IF;
END
$$;

-- Statement triggers with the rows written: one check per statement, however many rows (the
-- merge writes tens of thousands of items at once, and the routines skip it altogether). A
-- statement that stores, takes back or changes readings, whoever runs it, or that a user runs on
-- items made from readings, marks its counts for the next merge (pkg_balanco.leituras_pendentes).
CREATE OR REPLACE FUNCTION pkg_balanco.guarda_conteudo() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_balancos numeric[];
  v_lidas    numeric[];   -- the counts whose readings, or items made from them, changed
  v_rotina   boolean := pkg_balanco.pelas_rotinas(TG_RELID);
BEGIN
  IF TG_TABLE_NAME = 'item_balanco' THEN
    IF v_rotina THEN
      RETURN NULL;
    END IF;
    IF TG_OP = 'INSERT' THEN
      SELECT array_agg(DISTINCT sequencial_balanco), array_agg(DISTINCT sequencial_balanco) FILTER (WHERE origem = 'C')
        INTO v_balancos, v_lidas FROM novas;
    ELSIF TG_OP = 'DELETE' THEN
      SELECT array_agg(DISTINCT sequencial_balanco), array_agg(DISTINCT sequencial_balanco) FILTER (WHERE origem = 'C')
        INTO v_balancos, v_lidas FROM antigas;
    ELSE
      SELECT array_agg(DISTINCT x), array_agg(DISTINCT x) FILTER (WHERE o = 'C') INTO v_balancos, v_lidas
        FROM (SELECT sequencial_balanco, origem FROM antigas UNION ALL SELECT sequencial_balanco, origem FROM novas) t(x, o);
    END IF;
  ELSE
    IF TG_OP = 'INSERT' THEN
      SELECT array_agg(DISTINCT id_balanco) INTO v_balancos FROM novas;
    ELSIF TG_OP = 'DELETE' THEN
      SELECT array_agg(DISTINCT id_balanco) INTO v_balancos FROM antigas;
    ELSE
      SELECT array_agg(DISTINCT x) INTO v_balancos
        FROM (SELECT id_balanco FROM antigas UNION SELECT id_balanco FROM novas) t(x);
    END IF;
    v_lidas := v_balancos;
  END IF;
  IF v_balancos IS NOT NULL AND NOT v_rotina THEN
    PERFORM pkg_balanco.verifica_conteudo(v_balancos);
  END IF;
  IF v_lidas IS NOT NULL THEN
    PERFORM pkg_balanco.marca_leituras(v_lidas);
  END IF;
  RETURN NULL;
END
$$;

DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['korva_mat.item_balanco', 'korva_mat.balanco_contagem_material'] LOOP
    EXECUTE format('DROP TRIGGER IF EXISTS guarda_conteudo_inclusao ON %s', t);
    EXECUTE format('DROP TRIGGER IF EXISTS guarda_conteudo_alteracao ON %s', t);
    EXECUTE format('DROP TRIGGER IF EXISTS guarda_conteudo_exclusao ON %s', t);
    EXECUTE format('CREATE TRIGGER guarda_conteudo_inclusao AFTER INSERT ON %s REFERENCING NEW TABLE AS novas
                      FOR EACH STATEMENT EXECUTE FUNCTION pkg_balanco.guarda_conteudo()', t);
    EXECUTE format('CREATE TRIGGER guarda_conteudo_alteracao AFTER UPDATE ON %s REFERENCING OLD TABLE AS antigas NEW TABLE AS novas
                      FOR EACH STATEMENT EXECUTE FUNCTION pkg_balanco.guarda_conteudo()', t);
    EXECUTE format('CREATE TRIGGER guarda_conteudo_exclusao AFTER DELETE ON %s REFERENCING OLD TABLE AS antigas
                      FOR EACH STATEMENT EXECUTE FUNCTION pkg_balanco.guarda_conteudo()', t);
  END LOOP;
END
$$;

-- Stations showing every station's readings ("Geral") keep them current: each statement that
-- stores or deletes readings tells the listeners of korva_leituras which count and which
-- materials ("count:material,material..."; "count:*" when many), once per statement and count.
CREATE OR REPLACE FUNCTION pkg_balanco.avisa_leituras() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  r record;
BEGIN
  FOR r IN EXECUTE format('SELECT id_balanco, array_agg(DISTINCT codigo_material) AS materiais FROM %I GROUP BY id_balanco',
                          CASE TG_OP WHEN 'INSERT' THEN 'novas' ELSE 'antigas' END) LOOP
    PERFORM pg_notify('korva_leituras', r.id_balanco || ':'
      || CASE WHEN cardinality(r.materiais) <= 200 THEN array_to_string(r.materiais, ',') ELSE '*' END);
  END LOOP;
  RETURN NULL;
END
$$;
DROP TRIGGER IF EXISTS avisa_leituras_inclusao ON korva_mat.balanco_contagem_material;
DROP TRIGGER IF EXISTS avisa_leituras_exclusao ON korva_mat.balanco_contagem_material;
CREATE TRIGGER avisa_leituras_inclusao AFTER INSERT ON korva_mat.balanco_contagem_material
  REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION pkg_balanco.avisa_leituras();
CREATE TRIGGER avisa_leituras_exclusao AFTER DELETE ON korva_mat.balanco_contagem_material
  REFERENCING OLD TABLE AS antigas FOR EACH STATEMENT EXECUTE FUNCTION pkg_balanco.avisa_leituras();

-- The header: a finalised count changes only by the undo routine, and the situation moves to
-- or from finalised only by the routines. A save that writes back the same values (a window
-- saving what it read) changes nothing and passes. An update waits for a routine under way on
-- its row by itself, and then sees the row the routine left. A count that holds items is not
-- "Pendente": a window that read the count before another user's items came (an import, another
-- window's item) and saves its copy keeps the count "Iniciado".
CREATE OR REPLACE FUNCTION pkg_balanco.guarda_balanco() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF pkg_balanco.pelas_rotinas(TG_RELID) THEN
    RETURN NEW;
  END IF;
  IF TG_OP = 'INSERT' THEN
    IF NEW.situacao = 2 THEN
      RAISE EXCEPTION 'O inventário % não pode ser incluído como finalizado: a finalização posta o estoque e é feita pelo inventário.',
        NEW.numero_contagem USING ERRCODE = 'KV003';
    END IF;
    RETURN NEW;
  END IF;
  IF NEW IS NOT DISTINCT FROM OLD THEN
    RETURN NEW;
  END IF;
  IF OLD.situacao = 2 THEN
    PERFORM pkg_balanco.recusa_finalizado(OLD.numero_contagem);
  END IF;
  IF NEW.situacao = 2 THEN
    RAISE EXCEPTION 'O inventário % só pode ser finalizado pela finalização do inventário, que posta o estoque.',
      OLD.numero_contagem USING ERRCODE = 'KV003';
  END IF;
  IF NEW.situacao = 0 AND OLD.situacao = 1
     AND EXISTS (SELECT 1 FROM korva_mat.item_balanco WHERE sequencial_balanco = OLD.sequencial_balanco) THEN
    NEW.situacao := 1;
  END IF;
  RETURN NEW;
END
$$;
DROP TRIGGER IF EXISTS guarda_balanco ON korva_mat.balanco;
CREATE TRIGGER guarda_balanco BEFORE INSERT OR UPDATE ON korva_mat.balanco
  FOR EACH ROW EXECUTE FUNCTION pkg_balanco.guarda_balanco();

-- A count moved to another warehouse or day: its items' book stock is that of the new warehouse
-- and day, read again in the same transaction, so that what the window and the sheet show is
-- what finalising will post.
CREATE OR REPLACE FUNCTION pkg_balanco.estoque_dos_itens() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_materiais numeric[];
BEGIN
  SELECT array_agg(DISTINCT codigo_material) INTO v_materiais
    FROM korva_mat.item_balanco WHERE sequencial_balanco = NEW.sequencial_balanco;
  IF v_materiais IS NULL THEN
    RETURN NULL;
  END IF;
  UPDATE korva_mat.item_balanco i
     SET quantidade_estoque = t.saldo
    FROM (SELECT m.codigo_material, coalesce(s.saldo, 0) AS saldo
            FROM unnest(v_materiais) m(codigo_material)
            LEFT JOIN pkg_balanco.saldos(NEW.codigo_almoxarifado, NEW.data, v_materiais) s
                   ON s.codigo_material = m.codigo_material) t
   WHERE i.sequencial_balanco = NEW.sequencial_balanco
     AND i.codigo_material = t.codigo_material
     AND i.quantidade_estoque IS DISTINCT FROM t.saldo;
  RETURN NULL;
END
$$;
DROP TRIGGER IF EXISTS estoque_dos_itens ON korva_mat.balanco;
CREATE TRIGGER estoque_dos_itens AFTER UPDATE OF codigo_almoxarifado, data ON korva_mat.balanco
  FOR EACH ROW
  WHEN (OLD.codigo_almoxarifado IS DISTINCT FROM NEW.codigo_almoxarifado
        OR date_trunc('day', OLD.data) IS DISTINCT FROM date_trunc('day', NEW.data))
  EXECUTE FUNCTION pkg_balanco.estoque_dos_itens();

-- ============================================================ collector imports taken back
-- An import taken back as a whole, while its count is open: the items it created go in one
-- statement, and the import stays recorded as taken back (by whom, when, how many items). A
-- count left with no item and no reading is "Pendente" again. It runs with the user's own
-- rights, so the deletion is his right to delete, checked as any other.
CREATE OR REPLACE FUNCTION pkg_balanco.desfazer_importacao(p_importacao numeric) RETURNS bigint
LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  imp      korva_mat.balanco_importacao;
  v_itens  bigint;
BEGIN
  PERFORM pkg_korva.verifica_direito('D', 'desfazer uma importação de arquivo');
  SELECT * INTO imp FROM korva_mat.balanco_importacao WHERE id_balanco_importacao = p_importacao FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Importação não encontrada (%): a contagem foi excluída por outro usuário?', p_importacao
      USING ERRCODE = 'KV001';
  END IF;
  IF imp.desfeita_em IS NOT NULL THEN
    RAISE EXCEPTION 'A importação do arquivo % já foi desfeita por % em %.',
      imp.nome_arquivo, imp.desfeita_por, to_char(imp.desfeita_em, 'DD/MM/YYYY HH24:MI:SS') USING ERRCODE = 'KV001';
  END IF;
  -- waits for a finalisation under way, then refuses a finalised count
  PERFORM pkg_balanco.verifica_conteudo(ARRAY[imp.sequencial_balanco]);
  DELETE FROM korva_mat.item_balanco
   WHERE sequencial_balanco = imp.sequencial_balanco AND id_balanco_importacao = p_importacao;
  GET DIAGNOSTICS v_itens = ROW_COUNT;
  UPDATE korva_mat.balanco_importacao
     SET desfeita_em = localtimestamp(0), desfeita_por = session_user, itens_excluidos = v_itens
   WHERE id_balanco_importacao = p_importacao;
  UPDATE korva_mat.balanco b
     SET situacao = 0
   WHERE b.sequencial_balanco = imp.sequencial_balanco AND b.situacao = 1
     AND NOT EXISTS (SELECT 1 FROM korva_mat.item_balanco i WHERE i.sequencial_balanco = b.sequencial_balanco)
     AND NOT EXISTS (SELECT 1 FROM korva_mat.balanco_contagem_material c WHERE c.id_balanco = b.sequencial_balanco);
  RETURN v_itens;
END
$$;
