/*
 * Finalises a stock count or undoes it, keeping the count's row in step with a stored routine.
 * VerificaContagemVazia and VerificaOrdem only query and report; Executa calls neither, so a
 * caller that wants those checks runs them first. Executa saves what is pending, puts the new
 * situation in the row and runs the routine through ExecutaRotina, which owns the commit or
 * rollback. The row is saved again afterwards, with the new situation on success or the remembered
 * one on failure. The free functions look up or delete what belongs to one count.
 */
#include "stockcount/regras/FinalizacaoBalanco.h"

#include "platform/dataset/DbError.h"
#include "platform/dataset/SqlParams.h"

namespace korva {

using platform::Dataset;
using platform::Query;

namespace {

// Order of the counts of one warehouse: by day, then by key. A later finalised count refuses
// finalising and undoing alike.
const QStringList SqlPosteriorFinalizado = platform::sqlLines(uR"(
SELECT b.numero_contagem
FROM KORVA_MAT.BALANCO B
WHERE B.SEQUENCIAL_BALANCO <> :SEQUENCIAL_BALANCO 
  AND B.SITUACAO = 2 
  AND B.CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO
  AND (trunc(B.DATA) > :DATA
       OR (trunc(B.DATA) = :DATA  AND  B.SEQUENCIAL_BALANCO > :SEQUENCIAL_BALANCO ))
  ORDER BY B.NUMERO_CONTAGEM DESC )");

// The mirror of the query above: counts before this one that are not finalised. trunc drops the
// time of day, so counts of one day are ordered by key: for key 12, an open count with key 10 on
// the same day is earlier and one with key 15 is not.
const QStringList SqlAnteriorAberto = platform::sqlLines(uR"(
SELECT b.numero_contagem , b.situacao 
FROM KORVA_MAT.BALANCO B
WHERE B.SEQUENCIAL_BALANCO <> :SEQUENCIAL_BALANCO 
  AND B.SITUACAO <> 2 
  AND B.CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO
  AND (trunc(B.DATA) < :DATA
       OR (trunc(B.DATA) = :DATA  AND  B.SEQUENCIAL_BALANCO < :SEQUENCIAL_BALANCO ))
  ORDER BY B.NUMERO_CONTAGEM DESC )");

// ExecutaRotina sets a single parameter by name for this call and the next, so both must keep it.
const QStringList SqlProcessaInventario = platform::sqlLines(uR"(
CALL pkg_balanco.finalizar_inventario_material(:sequencial_balanco))");

const QStringList SqlDesfazerInventario = platform::sqlLines(uR"(
CALL pkg_balanco.desfazer_inventario_material(:sequencial_balanco))");

// Two scalar subqueries give exactly one row even for a count with nothing in it, so Conteudo can
// read the fields without testing for an empty result.
const QStringList SqlConteudo = platform::sqlLines(uR"(
SELECT (SELECT count(*) FROM korva_mat.item_balanco WHERE sequencial_balanco = :sequencial_balanco) itens,
       (SELECT count(*) FROM korva_mat.balanco_contagem_material WHERE id_balanco = :sequencial_balanco) leituras)");

const QStringList SqlExiste = platform::sqlLines(uR"(
SELECT 1 FROM korva_mat.balanco WHERE sequencial_balanco = :sequencial_balanco)");

const QStringList SqlExcluiLeituras = platform::sqlLines(uR"(
DELETE FROM korva_mat.balanco_contagem_material WHERE id_balanco = :sequencial_balanco)");

const QStringList SqlExcluiItens = platform::sqlLines(uR"(
DELETE FROM korva_mat.item_balanco WHERE sequencial_balanco = :sequencial_balanco)");

const QStringList SqlLeiturasDoBalanco = platform::sqlLines(uR"(
 SELECT COUNT(1) Q FROM KORVA_MAT.BALANCO_CONTAGEM_MATERIAL 
  WHERE ID_BALANCO = :SEQUENCIAL_BALANCO )");

} // namespace

ChaveBalanco ChaveBalanco::De(const Dataset &balanco)
{
    // The values follow the member order of ChaveBalanco. The date is read as a day because the
    // order checks compare it with trunc(B.DATA).
    return {balanco.fieldByName(QStringLiteral("SEQUENCIAL_BALANCO")).asFloat(),
            balanco.fieldByName(QStringLiteral("CODIGO_ALMOXARIFADO")).asFloat(),
            balanco.fieldByName(QStringLiteral("DATA")).asDate()};
}

SituacaoGuardada SituacaoGuardada::De(const Dataset &balanco, OperacaoBalanco operacao)
{
    SituacaoGuardada s;
    s.situacao = balanco.fieldByName(QStringLiteral("SITUACAO")).value();
    s.descricao = balanco.fieldByName(QStringLiteral("DESCRICAO_SITUACAO")).value();
    // The date is remembered only when finalising; Restaura looks at this flag and otherwise
    // leaves DATA alone.
    s.comData = operacao == OperacaoBalanco::Finalizar;
    if (s.comData)
        s.data = balanco.fieldByName(QStringLiteral("DATA")).value();
    return s;
}

// Only sets fields: the row must already be in edit or insert state, and saving it is left to the
// caller.
void SituacaoGuardada::Restaura(Dataset &balanco) const
{
    balanco.fieldByName(QStringLiteral("SITUACAO")).setValue(situacao);
    balanco.fieldByName(QStringLiteral("DESCRICAO_SITUACAO")).setValue(descricao);
    if (comData)
        balanco.fieldByName(QStringLiteral("DATA")).setValue(data);
}

// Items in the count settle the answer without a query. Without items, a station that uses
// barcodes still has a count to work on if readings are stored, since those are not items yet;
// without barcodes the count is simply empty.
ContagemVazia FinalizacaoBalanco::VerificaContagemVazia(bool semItens, bool codigoBarrasAtivo, double sequencial) const
{
    if (!semItens)
        return ContagemVazia::Nao;
    if (!codigoBarrasAtivo)
        return ContagemVazia::SemMateriais;
    Query leituras(&m_db);
    leituras.setSql(SqlLeiturasDoBalanco);
    leituras.param(QStringLiteral("SEQUENCIAL_BALANCO")).setAsFloat(sequencial);
    leituras.open();
    return leituras.fieldByName(QStringLiteral("Q")).asInteger() == 0 ? ContagemVazia::SemLeituras : ContagemVazia::Nao;
}

namespace {

// The NUMERO_CONTAGEM of the first count a check finds; empty when it finds none.
QString primeiraContagem(platform::Database &db, const QStringList &sql, const ChaveBalanco &balanco)
{
    Query q(&db);
    q.setSql(sql);
    q.param(QStringLiteral("SEQUENCIAL_BALANCO")).setAsFloat(balanco.sequencial);
    q.param(QStringLiteral("CODIGO_ALMOXARIFADO")).setAsFloat(balanco.almoxarifado);
    q.param(QStringLiteral("DATA")).setAsDate(balanco.data);
    q.open();
    if (q.isEmpty())
        return {};
    // Both queries sort by number descending, so this is the highest number among the counts
    // found, not necessarily the nearest in date.
    return q.fieldByName(QStringLiteral("NUMERO_CONTAGEM")).asString();
}

} // namespace

// A later finalised count is looked for first and is the one reported when both obstacles exist.
OrdemDasContagens FinalizacaoBalanco::VerificaOrdem(OperacaoBalanco operacao, const ChaveBalanco &balanco) const
{
    using Resultado = OrdemDasContagens::Resultado;
    const QString posterior = primeiraContagem(m_db, SqlPosteriorFinalizado, balanco);
    if (!posterior.isEmpty())
        return {Resultado::PosteriorFinalizado, posterior};
    // Earlier counts still open block finalising only, so undoing stops here.
    if (operacao == OperacaoBalanco::Desfazer)
        return {};
    const QString anterior = primeiraContagem(m_db, SqlAnteriorAberto, balanco);
    if (!anterior.isEmpty())
        return {Resultado::AnteriorAberto, anterior};
    return {};
}

// Hands the error back instead of throwing it, so that Executa can restore the row; null means
// committed. The query must already hold its SQL.
std::exception_ptr FinalizacaoBalanco::ExecutaRotina(Query &rotina, double sequencial,
                                                     const std::function<void()> &comTransacaoAberta) const
{
    rotina.close();
    rotina.param(QStringLiteral("SEQUENCIAL_BALANCO")).setAsFloat(sequencial);
    try {
        // A transaction that is already open is joined, and then the commit or rollback below ends
        // it together with the caller's earlier work.
        if (!m_db.inTransaction())
            m_db.startTransaction();
        rotina.execSql();
        // Runs before the commit, so an exception thrown by the callback rolls the routine back
        // too.
        if (comTransacaoAberta)
            comTransacaoAberta();
        m_db.commit();
        return nullptr;
    } catch (...) {
        const std::exception_ptr erro = std::current_exception();
        // If starting the transaction was what failed, there is nothing to roll back.
        if (m_db.inTransaction())
            m_db.rollback();
        return erro;
    }
}

bool ContagemFinalizada(const std::exception &e)
{
    // The pointer form of dynamic_cast gives null for other exception types, so they answer false
    // instead of throwing.
    const auto *erro = dynamic_cast<const platform::DbError *>(&e);
    return erro && erro->sqlState() == QLatin1String("KV003");
}

bool ContagemExiste(platform::Database &db, double balanco)
{
    Query q(&db);
    q.setSql(SqlExiste);
    q.param(QStringLiteral("SEQUENCIAL_BALANCO")).setAsFloat(balanco);
    q.open();
    // The query selects a constant, so only the presence of a row matters.
    return !q.isEmpty();
}

ConteudoDoBalanco Conteudo(platform::Database &db, double balanco)
{
    Query q(&db);
    q.setSql(SqlConteudo);
    q.param(QStringLiteral("SEQUENCIAL_BALANCO")).setAsFloat(balanco);
    q.open();
    return {q.fieldByName(QStringLiteral("ITENS")).asInteger(), q.fieldByName(QStringLiteral("LEITURAS")).asInteger()};
}

// Readings go first, then items. No transaction is opened or committed here: a caller that needs
// both deletions or neither has to provide one.
void ExcluiConteudo(platform::Database &db, double balanco)
{
    for (const QStringList *sql : {&SqlExcluiLeituras, &SqlExcluiItens}) {
        Query q(&db);
        q.setSql(*sql);
        q.param(QStringLiteral("SEQUENCIAL_BALANCO")).setAsFloat(balanco);
        q.execSql();
    }
}

namespace {

void emEdicao(Dataset &balanco)
{
    // A row being inserted is left in that state, so it is still saved as a new one.
    if (balanco.state() != Dataset::State::Edit && balanco.state() != Dataset::State::Insert)
        balanco.edit();
}

} // namespace

// Returns null when the routine was committed, otherwise its error, already passed to
// janela.falha. An exception from the first janela.grava leaves this method before the situation
// is changed or the routine runs.
std::exception_ptr FinalizacaoBalanco::Executa(OperacaoBalanco operacao, Dataset &balanco,
                                               const PassosDaJanela &janela) const
{
    const bool finalizar = operacao == OperacaoBalanco::Finalizar;
    SituacaoGuardada antes;
    if (finalizar) {
        // Taken before the save, so it holds the situation and date as they stood when finalising
        // began.
        antes = SituacaoGuardada::De(balanco, operacao);
        if (balanco.state() == Dataset::State::Edit || balanco.state() == Dataset::State::Insert)
            janela.grava();   // pending header changes are written first
    } else {
        // Undoing puts the row in edit state first, so grava is called even when nothing was
        // pending.
        emEdicao(balanco);
        antes = SituacaoGuardada::De(balanco, operacao);
        janela.grava();
    }
    // The save may have ended the edit state, and the situation can only be set in a row being
    // edited.
    emEdicao(balanco);
    PoeSituacao(balanco, finalizar ? SituacaoBalanco::Finalizado : SituacaoBalanco::Iniciado);

    Query rotina(&m_db);
    rotina.setSql(finalizar ? SqlProcessaInventario : SqlDesfazerInventario);
    // janela.sucesso runs inside the routine's transaction, before the commit; the new situation
    // is so far only in the row.
    const std::exception_ptr erro =
        ExecutaRotina(rotina, balanco.fieldByName(QStringLiteral("SEQUENCIAL_BALANCO")).asFloat(), janela.sucesso);
    if (!erro) {
        // the stock work is committed; a failing save leaves the new situation in the row
        janela.gravaRelatando();
        return nullptr;
    }
    // rolled back already: the window reports it, then the old situation is written
    janela.falha(erro);
    // The window's failure step may have changed the row's state, so it is checked again before
    // the old values go back.
    emEdicao(balanco);
    antes.Restaura(balanco);
    if (janela.gravaRelatando())
        emEdicao(balanco);
    return erro;
}

void FinalizacaoBalanco::ZeraValorDosItens(Dataset &itens)
{
    // A closed dataset has no rows to change and is left closed.
    if (itens.isActive())
        itens.setColumnValue(QStringLiteral("VALOR"), 0);
}

} // namespace korva
