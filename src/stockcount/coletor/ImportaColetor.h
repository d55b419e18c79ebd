#pragma once
// File import of the count detail window: a collector file applied to the current count
// through a layout of the database (KORVA_VEN.LAYOUT_IMP and its record types and fields).
//
// Every record of the file is applied, or the file is refused and nothing of it stays. The
// file is read once, a block at a time, and checked as it is read; every error of the file is
// collected in that one pass and shown at once (JanelaErrosImportacao.h), each with its record's
// number, its field, the text as the file holds it and why; then everything is rolled back.
//
// Text files ("TEXTO"): each record type has a work table (in the user's own schema, created
// and dropped by the import) into which the file's records are loaded; the record type's
// condition (CRITERIO_ATUALIZACAO) tells which records are its own. A record is read only as
// its layout writes it:
//  - with a record a line (QUEBRA_LINHA not 0) a line is one record, of its record type's
//    length (the first field's position - 1 + the sum of the fields' sizes); without, a line
//    holds whole records of that length back to back. A shorter or longer record, a second
//    record on a line, a blank line are errors; Ctrl-Z characters at the end of a line are not
//    data (an old end-of-file mark); a UTF-8 byte-order mark at the start of the file is named;
//  - a record that no record type's condition selects is of a type the layout does not know:
//    an error (where every record type numbers the file's records alike: a single record type,
//    or a record a line for all);
//  - a field text is checked against its type and format (FormatoCampo.h) before it is sent;
//  - a record type whose statement writes count items (ItemGravado.h) has its records checked
//    as item entry checks an item: the material exists and is of type "M", the quantity typed
//    is not negative; one such record whose statement writes no item is an error too.
// Records with an error are not applied; the others are, so that what the database refuses
// while applying is in the same list (" - Erro no registro N - " and its message, N the
// record's own number), and then the whole import is rolled back.
// dBASE formats: the converter CONVXPF makes a dBASE table from the chosen file, with the
// record the layout's fields describe (CamposConversor.h); the table is loaded into a temporary
// table where the record types' conditions select, checked the same way (records numbered as
// in the table). A table whose header counts fewer records than the file holds is refused. An
// empty file is refused. A table has no header record whose statement could set the count
// "Iniciado" as the text layout's does: a table that wrote items into a "Pendente" count leaves
// it "Iniciado".
//
// Differences from a statement per record, with the same outcome:
//  - records are loaded a few thousand per statement (arrays unnested on the server) and the
//    statements of a record type are sent in pipeline; when a batch fails it is undone to its
//    savepoint and its records run one by one, each under a savepoint of its own, so that every
//    record the database refuses is named and the others still run;
//  - the selected records are fetched through a cursor a batch at a time, so memory does not
//    grow with the file; the progress bar moves while the import runs and a long import can be
//    cancelled (AndamentoColetor.h), which rolls it back; its window says, from the first error
//    found on, how many were found and the first one, so a file with errors need not be read
//    to its end before the user knows;
//  - PostgreSQL runs data definition inside the transaction: a failure leaves no record type
//    applied and no work table behind, not only the failing record type undone.

#include "stockcount/coletor/TipoCampo.h"

#include "platform/dataset/Database.h"
#include "platform/dataset/Query.h"

#include <QObject>
#include <QStringList>

#include <QList>

#include <functional>
#include <optional>
#include <vector>

class QIODevice;
class QProgressBar;

namespace korva {

namespace coletor {
class AndamentoColetor;
}

namespace importacao {

struct Campo {
    QString nome;
    std::optional<coletor::TipoCampo> tipo;   // none: a letter the import does not read
    int tamanho = 0;
    int posicaoInicial = 0; // from 1, within the record
    QString formato;
};

// The file name of a path without its folder, cut before its first ".".
QString NomeArquivoSemExtensao(const QString &caminho);
// The lines of a text file in Windows-1252, read a block at a time. CR LF, LF and CR end a
// line; Ctrl-Z characters at the very end of the file (the old end-of-file mark) are not a line
// of data.
class LeitorDeLinhas {
public:
    explicit LeitorDeLinhas(QIODevice &arquivo);
    // The next line; false at the end of the file (or when it cannot be read: see its error()).
    bool proxima(QString &linha);

private:
    bool enche();
    QIODevice &m_arquivo;
    QByteArray m_dados;
    qsizetype m_pos = 0;
    bool m_fim = false;
};
// Every line of a file's content, as LeitorDeLinhas reads them.
QStringList LinhasDoArquivo(const QByteArray &conteudo);
// Records per line: 1 with a line break per record, without lines or without fields;
// otherwise the first line from `primeiraPosicao`, without Ctrl-Z, in records, rounded to the
// nearest whole number, a half to the even one. Only the first of `linhas` is looked at.
int RegistrosPorLinha(const QStringList &linhas, bool quebraLinha, int tamanhoLinha, int primeiraPosicao);
// The text of a field of record k (from 0) of a line; shorter or empty where the line ends.
QString TextoDoCampo(const QString &linha, const Campo &campo, int k, int tamanhoLinha);
// The load expression of a field applied to `valor` (":NOME" or a column), empty for a type
// the import does not know.
QString ExpressaoCarga(const Campo &campo, const QString &valor);
// The work table's column type of a field, as Oracle's NUMBER, VARCHAR2 and DATE are declared
// here (NUMERIC, VARCHAR, the compatibility layer's DATE): text VARCHAR(TAMANHO); a date DATE;
// a number NUMERIC(TAMANHO, the characters after the format's V) with an implied decimal point,
// NUMERIC(TAMANHO - 1, the characters after its first ".") with a point (D and other decimal
// characters do not count), else NUMERIC(TAMANHO). A field of no type has only its size.
QString ColunaDeTrabalho(const Campo &campo);
// The work table of a record type: XLINHA, then a column per field (ColunaDeTrabalho).
QString SqlCriaTabela(const QString &tabela, const QList<Campo> &campos);
// The load statement of one record, parameters :XLINHA and one per field.
QString SqlCarga(const QString &tabela, const QList<Campo> &campos);
// The same for many records: $1 the record numbers, $2... the fields' texts, each an array.
QString SqlCargaEmLote(const QString &tabela, const QList<Campo> &campos);
// An array literal of texts; a null QString (or, with vazioNulo, an empty one) is NULL.
QString ArrayLiteral(const QStringList &valores, bool vazioNulo = true);
// " - Erro no registro N - " and the error's message (the server's own text, untranslated).
QString ErroNoRegistro(qlonglong registro, const QString &mensagem);
QString ErroNoRegistro(qlonglong registro, std::exception_ptr erro);

// An error of a record: its number (from 1, within its record type; in a dBASE table, the
// table's record), the field and the text as the file holds it, and why (in the user's
// language; the database's own message for what the database refused).
struct ErroRegistro {
    qlonglong registro = 0;
    QString campo;    // empty: the record as a whole
    QString valor;    // null: nothing to show beside the reason
    QString motivo;
    bool doBanco = false;   // the database's own message, which the list shows in words (TF_Erro::userText)
    // The line of the list: ErroNoRegistro with "Campo X: "valor" motivo", ""valor" motivo"
    // or the reason alone.
    QString texto() const;
};

// Runs `sql` once for each row of `registros` on `db` (in an open transaction), binding its
// parameters by name: SEQUENCIAL_BALANCO (any case) to `balanco`, any other to the column of
// that name; columns of text, number and date types bind their values, others null. Each row
// is the record numbered by its column `coluna`. A row the database refuses is an error of its
// record, and so is one that writes no row when `gravaItem` (a statement that writes count
// items); the other rows run all the same and the transaction holds their work. Progress goes to
// `avanca` as rows done in all, `anteriores` done before this batch. A statement that cannot
// run at all (none, or a parameter without its column) is thrown.
std::vector<ErroRegistro> AplicaRegistros(platform::Database &db, const QString &sql, const PGresult *registros,
                                          double balanco, const QString &coluna, bool gravaItem,
                                          const std::function<void(int)> &avanca = {}, int anteriores = 0);

} // namespace importacao

class ImportaColetor : public QObject {
    Q_OBJECT
public:
    // balanco: the count's key; pasta: the collector folder; progresso: shown while importing.
    ImportaColetor(double balanco, QString pasta, QProgressBar *progresso, QObject *parent = nullptr);

    // Layout, file, question, import, final message. False when nothing was imported because
    // there is no layout or the user stopped (also with "Cancelar" while it ran: everything
    // rolled back, and the user told so), or because the file had errors: everything rolled
    // back and the errors shown (MostraErros). An error of the file as a whole (it cannot be
    // read, it is empty, a layout the import cannot read) is thrown after the rollback.
    bool Executa();
    // The same from the question on, for a layout and a file already chosen.
    bool Importa(double layout, const QString &arquivo);

    // The work table of a record type made again; its load statement, or nothing for a record
    // type without fields.
    std::optional<QString> CriaTabelaImportacao(const QString &nome, double registro);

    platform::Query *Q_Importa, *Q_Importa_Registros, *Q_Importa_Campos;

    // Errors listed at the most; beyond them they are only counted.
    static constexpr int MaximoErros = 100000;
    // The last import: the errors that refused it, in the order of their records, how many
    // more were found, and the records read and applied.
    const QList<importacao::ErroRegistro> &Erros() const { return m_erros; }
    qlonglong ErrosNaoListados() const { return m_naoListados; }
    qlonglong RegistrosLidos() const { return m_lidos; }
    qlonglong RegistrosAplicados() const { return m_aplicados; }
    // The errors' lines as the list shows them.
    QStringList LinhasDosErros() const;
    // Called as each error is found, while the import runs.
    std::function<void(const importacao::ErroRegistro &)> AoEncontrarErro;
    // Shows the errors of a refused file: by default the modal JanelaErrosImportacao.
    std::function<void(const QString &arquivo)> MostraErros;

    struct TipoDeRegistro;   // a record type as the import reads it

private:
    // The fields of a record type, in the layout's order.
    QList<importacao::Campo> camposDoRegistro(double registro);
    std::vector<TipoDeRegistro> tiposDeRegistro(bool comTabela);
    void importaTexto(const QString &arquivo);
    void importaTabela(const QString &arquivo);
    // The record type's statement on every record of `tabela` that its criterion selects (the
    // records numbered by `coluna`); what the database refuses goes to the errors.
    void aplicaSelecionados(platform::Database &db, const TipoDeRegistro &tipo, const QString &tabela, const QString &coluna);
    QString tabelaDeTrabalho(const QString &nome) const;
    void erro(importacao::ErroRegistro e);
    // The count "Iniciado" when it was "Pendente".
    void iniciaContagem(platform::Database &db);
    void mostraErros(const QString &arquivo);

    double m_balanco;
    QString m_pasta;
    QProgressBar *m_progresso;
    QString m_esquema;             // the user's own schema, quoted
    QList<importacao::Campo> m_campos;   // of the last CriaTabelaImportacao
    QList<importacao::ErroRegistro> m_erros;
    qlonglong m_naoListados = 0, m_lidos = 0, m_aplicados = 0;
    coletor::AndamentoColetor *m_andamento = nullptr;   // while an import runs
};

} // namespace korva
