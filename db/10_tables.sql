SET client_min_messages = warning;

-- ============================================================ session hand-over
-- The database session in which a row was written: backend pid plus its start time, so that a
-- reused pid never sees rows of a session that died. Its own search path: a user's schema
-- comes first in his and could hold a function of the same name.
CREATE OR REPLACE FUNCTION korva.sessao_id(p_pid integer, p_inicio timestamptz) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog, pg_temp AS $$
  SELECT p_pid::text || '@' || (extract(epoch FROM p_inicio) * 1000000)::bigint
$$;
CREATE OR REPLACE FUNCTION korva.sessao_id() RETURNS text
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
  SELECT korva.sessao_id(a.pid, a.backend_start)
    FROM pg_catalog.pg_stat_get_activity(pg_catalog.pg_backend_pid()) a
$$;

CREATE TABLE IF NOT EXISTS korva.sessao_parametro (
  sessao  varchar(60)   NOT NULL DEFAULT korva.sessao_id(),
  name    varchar(100)  NOT NULL,
  c_value varchar(4000),
  n_value numeric
);
CREATE INDEX IF NOT EXISTS sessao_parametro_sessao ON korva.sessao_parametro (sessao, n_value);

-- Each session sees, writes and deletes only its own rows.
CREATE OR REPLACE VIEW korva.korva_session WITH (security_barrier) AS
  SELECT name, c_value, n_value FROM korva.sessao_parametro WHERE sessao = korva.sessao_id()
  WITH CASCADED CHECK OPTION;

-- ============================================================ companies, users, rights
CREATE TABLE IF NOT EXISTS korva_fis.empresa (
  codigo_empresa numeric(6)   PRIMARY KEY,
  razao_social   varchar(100) NOT NULL,
  nome_fantasia  varchar(60),
  cnpj           varchar(18),
  logotipo       bytea                       -- a Windows bitmap file
);

CREATE TABLE IF NOT EXISTS korva.usuario (
  codigo_usuario varchar(30)  PRIMARY KEY,   -- the database user name
  nome           varchar(100) NOT NULL
);

-- Rights per database user; programa 0 is the user's default for every program.
-- 1 in a flag means "not allowed".
CREATE TABLE IF NOT EXISTS korva.usuario_direito (
  codigo_usuario varchar(30) NOT NULL REFERENCES korva.usuario ON DELETE CASCADE,
  programa       numeric(6)  NOT NULL DEFAULT 0,
  no_insert      numeric(1)  NOT NULL DEFAULT 0 CHECK (no_insert IN (0, 1)),
  no_update      numeric(1)  NOT NULL DEFAULT 0 CHECK (no_update IN (0, 1)),
  no_delete      numeric(1)  NOT NULL DEFAULT 0 CHECK (no_delete IN (0, 1)),
  PRIMARY KEY (codigo_usuario, programa)
);

-- ============================================================ fiscal / accounting
CREATE TABLE IF NOT EXISTS korva_fis.parametro_contabil (
  codigo_empresa        numeric(6) PRIMARY KEY REFERENCES korva_fis.empresa,
  contabilizacao_online numeric(1) NOT NULL DEFAULT 0 CHECK (contabilizacao_online IN (0, 1))
);

-- Inconsistencies of a refused posting, written on request for the session that was refused
-- (pkg_inconsistencia_contabil) and read and emptied by it: two users refused at the same time
-- each see and erase only their own, through the view below.
CREATE TABLE IF NOT EXISTS pkg_inconsistencia_contabil.gravada (
  sessao         varchar(60)   NOT NULL DEFAULT korva.sessao_id(),
  codigo_empresa numeric(6),
  data           timestamp(0),
  chave          numeric,
  especie        varchar(30),
  documento      varchar(30),
  descricao_erro varchar(4000)
);
CREATE INDEX IF NOT EXISTS gravada_sessao ON pkg_inconsistencia_contabil.gravada (sessao);
DO $$  -- databases made when this was one table shared by every session; its rows are transient
BEGIN
  IF EXISTS (SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
              WHERE n.nspname = 'korva_fis' AND c.relname = 'inconsistencia_contabilizacao' AND c.relkind = 'r') THEN
    DROP TABLE korva_fis.inconsistencia_contabilizacao;
  END IF;
END
$$;
CREATE OR REPLACE VIEW korva_fis.inconsistencia_contabilizacao WITH (security_barrier) AS
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
    FROM pkg_inconsistencia_contabil.gravada
   WHERE sessao = korva.sessao_id()
  WITH CASCADED CHECK OPTION;

-- ============================================================ materials reference
-- Warehouse and material names are citext: they compare without regard to letter case, so the
-- lookups' "nome like :wordsearch", which get the search text in upper case, find names however
-- they were typed ("Almoxarifado Central" for CENTRAL). A check keeps the length limit.
CREATE TABLE IF NOT EXISTS korva_mat.almoxarifado (
  codigo_almoxarifado numeric(6)  PRIMARY KEY,
  codigo_empresa      numeric(6)  NOT NULL REFERENCES korva_fis.empresa,
  nome                citext      NOT NULL CONSTRAINT almoxarifado_nome_tamanho CHECK (length(nome) <= 60),
  ativo               char(1)     NOT NULL DEFAULT 'S' CHECK (ativo IN ('S', 'N'))
);

CREATE TABLE IF NOT EXISTS korva_mat.endereco_almoxarifado (
  id_endereco_almoxarifado numeric(10) PRIMARY KEY,
  codigo_almoxarifado      numeric(6)  NOT NULL REFERENCES korva_mat.almoxarifado,
  descricao                varchar(60) NOT NULL
);

CREATE TABLE IF NOT EXISTS korva_mat.unidade_medida (
  codigo_unidade_medida varchar(6)  PRIMARY KEY,
  descricao             varchar(60) NOT NULL
);

-- tipo_material: M material, P product, S service, I fixed asset. Only M is counted.
CREATE TABLE IF NOT EXISTS korva_mat.material (
  codigo_material       numeric(10)  PRIMARY KEY,
  nome                  citext       NOT NULL CONSTRAINT material_nome_tamanho CHECK (length(nome) <= 120),
  codigo_unidade_medida varchar(6)   NOT NULL REFERENCES korva_mat.unidade_medida,
  tipo_material         char(1)      NOT NULL CHECK (tipo_material IN ('M', 'P', 'S', 'I')),
  conta_contabil        varchar(20)  -- required for stock postings under online accounting
);
CREATE INDEX IF NOT EXISTS material_nome ON korva_mat.material (nome);
DO $$  -- databases made while the names were varchar; the views over them come back in 20_views.sql
BEGIN
  IF (SELECT udt_name FROM information_schema.columns
       WHERE table_schema = 'korva_mat' AND table_name = 'material' AND column_name = 'nome') <> 'citext' THEN
    DROP VIEW IF EXISTS korva_mat.v_almoxarifado, korva_mat.v_material, korva_mat.v_balanco, korva_mat.v_item_balanco;
    ALTER TABLE korva_mat.almoxarifado ALTER COLUMN nome TYPE citext,
      ADD CONSTRAINT almoxarifado_nome_tamanho CHECK (length(nome) <= 60);
    ALTER TABLE korva_mat.material ALTER COLUMN nome TYPE citext,
      ADD CONSTRAINT material_nome_tamanho CHECK (length(nome) <= 120);
  END IF;
END
$$;
-- The material lookup searches the name in upper case (upper(nome::text) LIKE the upper-case
-- search text): statistics of that expression let the planner tell a search that keeps a few
-- names from one that keeps nearly all, which it must read in name order instead of sorting.
CREATE STATISTICS IF NOT EXISTS korva_mat.material_nome_maiusculo ON (upper(nome::text)) FROM korva_mat.material;

-- Sales packagings. quantidade_caixa: how many of this packaging make one stock unit.
CREATE TABLE IF NOT EXISTS korva_ven.produto (
  codigo_produto        varchar(20)   PRIMARY KEY,
  codigo_material       numeric(10)   NOT NULL REFERENCES korva_mat.material,
  codigo_unidade_medida varchar(6)    NOT NULL REFERENCES korva_mat.unidade_medida,
  quantidade_caixa      numeric       NOT NULL CHECK (quantidade_caixa > 0),
  descricao             varchar(120)
);
CREATE INDEX IF NOT EXISTS produto_material ON korva_ven.produto (codigo_material);
DO $$  -- databases made before the factor became unscaled
BEGIN
  IF (SELECT numeric_scale FROM information_schema.columns
       WHERE table_schema = 'korva_ven' AND table_name = 'produto' AND column_name = 'quantidade_caixa') IS NOT NULL THEN
    DROP VIEW IF EXISTS korva_mat.v_unidade_aceita;
    ALTER TABLE korva_ven.produto ALTER COLUMN quantidade_caixa TYPE numeric;
  END IF;
END
$$;

-- Further units of a material. fator_conversao: how many of this unit make one stock unit.
CREATE TABLE IF NOT EXISTS korva_mat.unidade_equivalente (
  codigo_material       numeric(10)   NOT NULL REFERENCES korva_mat.material,
  codigo_unidade_medida varchar(6)    NOT NULL REFERENCES korva_mat.unidade_medida,
  fator_conversao       numeric       NOT NULL CHECK (fator_conversao > 0),
  PRIMARY KEY (codigo_material, codigo_unidade_medida)
);
DO $$
BEGIN
  IF (SELECT numeric_scale FROM information_schema.columns
       WHERE table_schema = 'korva_mat' AND table_name = 'unidade_equivalente' AND column_name = 'fator_conversao') IS NOT NULL THEN
    DROP VIEW IF EXISTS korva_mat.v_unidade_aceita;
    ALTER TABLE korva_mat.unidade_equivalente ALTER COLUMN fator_conversao TYPE numeric;
  END IF;
END
$$;

-- Stock position of a material in a warehouse, with its storage address.
CREATE TABLE IF NOT EXISTS korva_mat.estoque (
  codigo_material          numeric(10) NOT NULL REFERENCES korva_mat.material,
  codigo_almoxarifado      numeric(6)  NOT NULL REFERENCES korva_mat.almoxarifado,
  id_endereco_almoxarifado numeric(10) REFERENCES korva_mat.endereco_almoxarifado,
  PRIMARY KEY (codigo_material, codigo_almoxarifado)
);

CREATE TABLE IF NOT EXISTS korva_mat.parametro_materiais (
  codigo_empresa               numeric(6) PRIMARY KEY REFERENCES korva_fis.empresa,
  codigo_barras_saida_material numeric(1) NOT NULL DEFAULT 0 CHECK (codigo_barras_saida_material IN (0, 1))
);

CREATE TABLE IF NOT EXISTS korva_mat.material_saida_codbarras (
  codigo_empresa  numeric(6)  NOT NULL REFERENCES korva_fis.empresa,
  codigo_material numeric(10) NOT NULL REFERENCES korva_mat.material,
  PRIMARY KEY (codigo_empresa, codigo_material)
);

CREATE TABLE IF NOT EXISTS korva_ven.parametros (
  codigo_empresa        numeric(6)   PRIMARY KEY REFERENCES korva_fis.empresa,
  pasta_destino_coletor varchar(255)
);

-- Barcode reader of a workstation.
CREATE TABLE IF NOT EXISTS korva_pcp.parametro_balanca (
  estacao                   varchar(60) NOT NULL,
  codigo_empresa            numeric(6)  NOT NULL REFERENCES korva_fis.empresa,
  tipo_leitor               varchar(1),
  terminal_sem_porta_serial numeric(1)  NOT NULL DEFAULT 0,
  PRIMARY KEY (estacao, codigo_empresa)
);

-- ============================================================ stock count
CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_balanco;
CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_numero_contagem;
CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_item_balanco;
CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_balanco_contagem_material;
CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_movimento_estoque;

CREATE TABLE IF NOT EXISTS korva_mat.balanco (
  sequencial_balanco  numeric(12) PRIMARY KEY,
  numero_contagem     numeric(12) NOT NULL UNIQUE,
  data                timestamp(0) NOT NULL,
  codigo_almoxarifado numeric(6)  NOT NULL REFERENCES korva_mat.almoxarifado,
  codigo_usuario      varchar(30),
  atualiza_estoque    numeric(1)  NOT NULL DEFAULT 1 CHECK (atualiza_estoque IN (0, 1)),
  situacao            numeric(1)  NOT NULL DEFAULT 0 CHECK (situacao IN (0, 1, 2))
);
CREATE INDEX IF NOT EXISTS balanco_almoxarifado_data ON korva_mat.balanco (codigo_almoxarifado, data);

CREATE TABLE IF NOT EXISTS korva_mat.item_balanco (
  sequencial_item_balanco numeric(12)   PRIMARY KEY,
  sequencial_balanco      numeric(12)   NOT NULL REFERENCES korva_mat.balanco ON DELETE RESTRICT,
  codigo_material         numeric(10)   NOT NULL REFERENCES korva_mat.material,
  codigo_unidade_medida   varchar(6),
  quantidade_digitada     numeric(18,6) NOT NULL DEFAULT 0,
  quantidade_digitada2    numeric(18,6) NOT NULL DEFAULT 0,
  codigo_unidade_medida2  varchar(6),
  quantidade_digitada3    numeric(18,6) NOT NULL DEFAULT 0,
  codigo_unidade_medida3  varchar(6),
  quantidade              numeric(18,6) NOT NULL DEFAULT 0,
  quantidade_estoque      numeric(18,6) NOT NULL DEFAULT 0,
  valor_unitario          numeric(18,6) NOT NULL DEFAULT 0,
  valor                   numeric(18,2) NOT NULL DEFAULT 0,
  origem                  char(1)       NOT NULL DEFAULT 'M' CHECK (origem IN ('M', 'C', 'I'))
);
CREATE INDEX IF NOT EXISTS item_balanco_balanco ON korva_mat.item_balanco (sequencial_balanco, codigo_material);
-- A count's items are written again and again in their life (saves, merges, finalising values
-- them, undoing clears the values): room left in every page lets a new version of a row stay in
-- its page without new index entries (200,000 items: finalising 11 s instead of 15 s, undoing
-- 1.3 s instead of 2.8 s). Pages written from now on keep it; a table already full keeps its
-- pages as they are.
ALTER TABLE korva_mat.item_balanco SET (fillfactor = 70);

CREATE TABLE IF NOT EXISTS korva_mat.balanco_contagem_material (
  id_balanco_contagem_material numeric(12)   PRIMARY KEY,
  id_balanco                   numeric(12)   NOT NULL REFERENCES korva_mat.balanco ON DELETE RESTRICT,
  codigo_material              numeric(10)   NOT NULL REFERENCES korva_mat.material,
  codigo_barras_lido           varchar(100),
  quantidade_contagem          numeric(18,6) NOT NULL DEFAULT 1,
  data_contagem                timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
  usuario_contagem             varchar(30),
  estacao_trabalho             varchar(60)
);
CREATE INDEX IF NOT EXISTS balanco_contagem_estacao
  ON korva_mat.balanco_contagem_material (id_balanco, estacao_trabalho, codigo_material);
-- (named apart from its table: CREATE INDEX IF NOT EXISTS skips a name that any relation of the
-- schema already has, the table's own included)
CREATE INDEX IF NOT EXISTS balanco_contagem_balanco_material
  ON korva_mat.balanco_contagem_material (id_balanco, codigo_material);
-- The collector files imported into a count: what file (its name, size and SHA-256), through
-- which layout, by whom and when, how many records it read and applied and how many items it
-- created; and, once taken back, by whom and when. The items an import created carry its key
-- (item_balanco.id_balanco_importacao): the import sets korva.importacao for its own
-- transaction, and the column's default reads it, so the layouts' own statements need not know.
CREATE SEQUENCE IF NOT EXISTS korva_mat.sq_balanco_importacao;
CREATE TABLE IF NOT EXISTS korva_mat.balanco_importacao (
  id_balanco_importacao numeric(12)  PRIMARY KEY,
  sequencial_balanco    numeric(12)  NOT NULL REFERENCES korva_mat.balanco ON DELETE CASCADE,
  nome_arquivo          varchar(260) NOT NULL,
  tamanho_arquivo       numeric(15)  NOT NULL,
  hash_arquivo          varchar(64)  NOT NULL,   -- SHA-256 of the content, in hexadecimal
  id_layout_imp         numeric(10),
  nome_layout           varchar(100),
  usuario               varchar(30)  NOT NULL DEFAULT session_user,
  data_hora             timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  registros_lidos       numeric(12)  NOT NULL DEFAULT 0,
  registros_aplicados   numeric(12)  NOT NULL DEFAULT 0,
  itens                 numeric(12)  NOT NULL DEFAULT 0,
  desfeita_em           timestamp(0),
  desfeita_por          varchar(30),
  itens_excluidos       numeric(12)
);
CREATE INDEX IF NOT EXISTS balanco_importacao_balanco
  ON korva_mat.balanco_importacao (sequencial_balanco, hash_arquivo);
-- No foreign key: the key comes only from an import's own transaction, where its row was
-- written first, and a check per item would cost a large import dearly.
ALTER TABLE korva_mat.item_balanco ADD COLUMN IF NOT EXISTS id_balanco_importacao numeric(12)
  DEFAULT nullif(current_setting('korva.importacao', true), '')::numeric;

-- Who made a count or a reading: the login account, also while the session acts under the
-- module's role (the module fills these itself; the default covers any other writer).
ALTER TABLE korva_mat.balanco ALTER COLUMN codigo_usuario SET DEFAULT session_user;
ALTER TABLE korva_mat.balanco_contagem_material ALTER COLUMN usuario_contagem SET DEFAULT session_user;

-- ============================================================ stock ledger
-- quantidade is signed, in the material's stock unit: entries positive, issues negative.
-- origem: EN entry, SA issue, TR transfer, BA stock count adjustment (sequencial_balanco set).
CREATE TABLE IF NOT EXISTS korva_mat.movimento_estoque (
  id_movimento_estoque numeric(14)   PRIMARY KEY DEFAULT nextval('korva_mat.sq_movimento_estoque'),
  codigo_material      numeric(10)   NOT NULL REFERENCES korva_mat.material,
  codigo_almoxarifado  numeric(6)    NOT NULL REFERENCES korva_mat.almoxarifado,
  data                 timestamp(0)  NOT NULL,
  quantidade           numeric(18,6) NOT NULL,
  custo_unitario       numeric(18,6) NOT NULL DEFAULT 0,
  origem               varchar(2)    NOT NULL CHECK (origem IN ('EN', 'SA', 'TR', 'BA')),
  sequencial_balanco   numeric(12)   REFERENCES korva_mat.balanco ON DELETE RESTRICT,
  documento            varchar(30),
  CHECK ((origem = 'BA') = (sequencial_balanco IS NOT NULL))
);
CREATE INDEX IF NOT EXISTS movimento_material_almox_data
  ON korva_mat.movimento_estoque (codigo_material, codigo_almoxarifado, data) INCLUDE (quantidade);
CREATE INDEX IF NOT EXISTS movimento_almox_data
  ON korva_mat.movimento_estoque (codigo_almoxarifado, data);
CREATE INDEX IF NOT EXISTS movimento_balanco
  ON korva_mat.movimento_estoque (sequencial_balanco) WHERE sequencial_balanco IS NOT NULL;

-- A count is removed only once it is empty: never a silent cascade over items, readings or postings.
CREATE OR REPLACE FUNCTION korva_mat.balanco_antes_excluir() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  n_itens    bigint;
  n_leituras bigint;
BEGIN
  SELECT count(*) INTO n_itens FROM korva_mat.item_balanco WHERE sequencial_balanco = OLD.sequencial_balanco;
  SELECT count(*) INTO n_leituras FROM korva_mat.balanco_contagem_material WHERE id_balanco = OLD.sequencial_balanco;
  IF OLD.situacao = 2 THEN
    RAISE EXCEPTION 'O inventário % está finalizado e não pode ser excluído. Desfaça a finalização antes.',
      OLD.numero_contagem USING ERRCODE = 'KV001';
  END IF;
  IF n_itens > 0 OR n_leituras > 0 THEN
    RAISE EXCEPTION 'O inventário % não pode ser excluído: ainda possui % item(ns) e % leitura(s) por código de barras. Exclua-os antes.',
      OLD.numero_contagem, n_itens, n_leituras USING ERRCODE = 'KV001';
  END IF;
  RETURN OLD;
END
$$;
DROP TRIGGER IF EXISTS balanco_antes_excluir ON korva_mat.balanco;
CREATE TRIGGER balanco_antes_excluir BEFORE DELETE ON korva_mat.balanco
  FOR EACH ROW EXECUTE FUNCTION korva_mat.balanco_antes_excluir();

-- ============================================================ collector file layouts
CREATE SEQUENCE IF NOT EXISTS korva_ven.sq_layout;

CREATE TABLE IF NOT EXISTS korva_ven.layout_imp (
  id_layout_imp  numeric(10)  PRIMARY KEY,
  descricao      varchar(100) NOT NULL,
  origem         varchar(2)   NOT NULL,
  codigo_empresa numeric(6)   NOT NULL REFERENCES korva_fis.empresa,
  formato        varchar(30)  NOT NULL
);
CREATE INDEX IF NOT EXISTS layout_imp_empresa_origem ON korva_ven.layout_imp (codigo_empresa, origem);

CREATE TABLE IF NOT EXISTS korva_ven.layout_imp_registro (
  id_layout_imp_registro numeric(10) PRIMARY KEY,
  id_layout_imp          numeric(10) NOT NULL REFERENCES korva_ven.layout_imp ON DELETE CASCADE,
  nome                   varchar(30) NOT NULL,
  quebra_linha           numeric(1)  NOT NULL DEFAULT 1,
  criterio_atualizacao   varchar(4000),
  sql_atualizacao        text
);
CREATE INDEX IF NOT EXISTS layout_imp_registro_layout ON korva_ven.layout_imp_registro (id_layout_imp);

CREATE TABLE IF NOT EXISTS korva_ven.layout_imp_campo (
  id_layout_imp_campo    numeric(10) PRIMARY KEY,
  id_layout_imp_registro numeric(10) NOT NULL REFERENCES korva_ven.layout_imp_registro ON DELETE CASCADE,
  nome                   varchar(30) NOT NULL,
  tipo                   char(1)     NOT NULL CHECK (tipo IN ('C', 'N', 'D')),
  tamanho                numeric(4)  NOT NULL CHECK (tamanho > 0),
  posicao_inicial        numeric(5)  NOT NULL CHECK (posicao_inicial > 0),
  formato                varchar(40)
);
CREATE INDEX IF NOT EXISTS layout_imp_campo_registro ON korva_ven.layout_imp_campo (id_layout_imp_registro);

CREATE TABLE IF NOT EXISTS korva_ven.layout_exp (
  id_layout_exp   numeric(10)  PRIMARY KEY,
  descricao       varchar(100) NOT NULL,
  destino         varchar(2)   NOT NULL,
  codigo_empresa  numeric(6)   NOT NULL REFERENCES korva_fis.empresa,
  formato         varchar(30)  NOT NULL,
  sql             text         NOT NULL,
  prefixo         varchar(60)  NOT NULL,
  extensao        varchar(10)  NOT NULL,
  sql_atualizacao text
);
CREATE INDEX IF NOT EXISTS layout_exp_empresa_destino ON korva_ven.layout_exp (codigo_empresa, destino);

CREATE TABLE IF NOT EXISTS korva_ven.layout_exp_registro (
  id_layout_exp_registro numeric(10) PRIMARY KEY,
  id_layout_exp          numeric(10) NOT NULL REFERENCES korva_ven.layout_exp ON DELETE CASCADE,
  ordem                  numeric(4)  NOT NULL,
  nome                   varchar(30),
  registro               char(1)     NOT NULL DEFAULT 'S',
  quebra_linha           numeric(1)  NOT NULL DEFAULT 1
);
CREATE INDEX IF NOT EXISTS layout_exp_registro_layout ON korva_ven.layout_exp_registro (id_layout_exp, ordem);

CREATE TABLE IF NOT EXISTS korva_ven.layout_exp_campo (
  id_layout_exp_campo    numeric(10)   PRIMARY KEY,
  id_layout_exp_registro numeric(10)   NOT NULL REFERENCES korva_ven.layout_exp_registro ON DELETE CASCADE,
  nome                   varchar(30)   NOT NULL,
  tipo                   char(1)       NOT NULL,
  conteudo               varchar(4000),
  tamanho                numeric(4)    NOT NULL CHECK (tamanho > 0),
  formato                varchar(40),
  ordem                  numeric(4)    NOT NULL
);
CREATE INDEX IF NOT EXISTS layout_exp_campo_registro ON korva_ven.layout_exp_campo (id_layout_exp_registro);
