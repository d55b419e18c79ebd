#pragma once
// Finalising a count and undoing it, without a window: the checks made before (an empty count,
// the order of the warehouse's counts), then the whole sequence once the user confirmed: the
// count row's new situation, the stored routine run in the connection's transaction, the count
// row saved with the outcome or put back as it was. The count detail window asks the
// questions, shows the messages and saves the count row when the sequence asks it to; what it
// shows comes from here as facts (a result and the values its message names).

#include "stockcount/regras/SituacaoBalanco.h"

#include "platform/dataset/Database.h"
#include "platform/dataset/Dataset.h"
#include "platform/dataset/Query.h"

#include <QDate>
#include <QVariant>

#include <exception>
#include <functional>

namespace korva {

// The count as the order checks see it: its key, warehouse and date.
struct ChaveBalanco {
    double sequencial = 0;
    double almoxarifado = 0;
    QDate data;

    // From the count row (the count list's current row).
    static ChaveBalanco De(const platform::Dataset &balanco);
};

enum class OperacaoBalanco { Finalizar, Desfazer };

// A count without items.
enum class ContagemVazia {
    Nao,            // items, or barcode readings the routine turns into items: go on
    SemMateriais,   // no items and barcode counting off
    SemLeituras,    // no items and no barcode reading either
};

// The order of a warehouse's counts (by day, then by key) against the one being finalised or
// undone; `numero` is the NUMERO_CONTAGEM of the other count, which the message names.
struct OrdemDasContagens {
    enum class Resultado {
        Livre,                 // nothing in the way
        PosteriorFinalizado,   // a later count is finalised: refused
        AnteriorAberto,        // an earlier count is not finalised: the user is asked (finalising only)
    };
    Resultado resultado = Resultado::Livre;
    QString numero;
};

// The situation of the count row as it was when the user confirmed, put back when the routine
// fails; finalising keeps the date too.
struct SituacaoGuardada {
    QVariant situacao, descricao, data;
    bool comData = false;

    static SituacaoGuardada De(const platform::Dataset &balanco, OperacaoBalanco operacao);
    void Restaura(platform::Dataset &balanco) const;
};

// The window's part while a finalisation or an undo runs.
struct PassosDaJanela {
    // Saves the count row as the window saves it; an error stops the sequence before the
    // routine runs.
    std::function<void()> grava;
    // Saves the count row after the routine and reports its own error, if any; true when saved.
    std::function<bool()> gravaRelatando;
    // Runs after the routine, its transaction still open (the success message).
    std::function<void()> sucesso;
    // The routine's error, after the rollback.
    std::function<void(std::exception_ptr)> falha;
};

// The database refused a write because the count is finalised (another user finalised it
// while this session held an old copy).
bool ContagemFinalizada(const std::exception &e);

// Whether the count is still in the database (another user may have deleted it). Runs outside
// any failed transaction: the caller has rolled back.
bool ContagemExiste(platform::Database &db, double balanco);

// What a count holds: its items and its barcode readings.
struct ConteudoDoBalanco {
    qint64 itens = 0, leituras = 0;
    bool vazio() const { return itens == 0 && leituras == 0; }
};
ConteudoDoBalanco Conteudo(platform::Database &db, double balanco);
// Deletes a count's readings and items, in the connection's transaction: the count itself can
// then be deleted (the database refuses a count that still holds any). The database refuses it
// for a finalised count, or for a user without the right.
void ExcluiConteudo(platform::Database &db, double balanco);

class FinalizacaoBalanco {
public:
    explicit FinalizacaoBalanco(platform::Database &db) : m_db(db) {}

    // Whether a count may go on to the order checks.
    ContagemVazia VerificaContagemVazia(bool semItens, bool codigoBarrasAtivo, double sequencial) const;

    // Finalising: a later finalised count first (refused), then an earlier open one (asked).
    // Undoing: a later finalised count (refused).
    OrdemDasContagens VerificaOrdem(OperacaoBalanco operacao, const ChaveBalanco &balanco) const;

    // Runs `rotina`, its parameter SEQUENCIAL_BALANCO bound to the count, in the connection's
    // transaction (started when none is open). `comTransacaoAberta` runs after the routine and
    // before the commit: what it throws fails the run as the routine's own error would. A
    // commit the server refuses fails it too. Null when committed; otherwise the error, the
    // transaction already rolled back (PostgreSQL refuses every statement until then).
    std::exception_ptr ExecutaRotina(platform::Query &rotina, double sequencial,
                                     const std::function<void()> &comTransacaoAberta) const;

    // Finalises or undoes the count of `balanco`, the count list's current row, once the user
    // confirmed. Finalising saves pending changes of the row first; undoing saves the row as it
    // is. The row is then put in edit with its new situation ("Finalizado", or "Iniciado" when
    // undoing) and the routine runs (ExecutaRotina, `janela.sucesso` inside its transaction).
    // Committed: the row is saved with the new situation. Failed: `janela.falha` reports the
    // error, the row gets back the situation (and, finalising, the date) it had when the user
    // confirmed, and is saved so, left in edit. Null when committed; otherwise the error.
    std::exception_ptr Executa(OperacaoBalanco operacao, platform::Dataset &balanco, const PassosDaJanela &janela) const;

    // After a committed undo: the database set the VALOR of every item to zero and changed
    // nothing else of them, so the items read are kept and only their VALOR follows.
    static void ZeraValorDosItens(platform::Dataset &itens);

private:
    platform::Database &m_db;
};

} // namespace korva
