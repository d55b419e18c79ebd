#pragma once
// File import of the count detail window: a collector file applied to the current count
// through a layout of the database (KORVA_VEN.LAYOUT_IMP and its record types and fields).
//
// Text files ("TEXTO") are read here: every record type loads every record of the file into a
// work table of its own (in the user's own schema, created and dropped by the import), then
// runs its statement once per loaded record that its condition selects, binding the
// statement's parameters by name from the record's columns and SEQUENCIAL_BALANCO to the count.
// Any other format is a dBASE table that the converter CONVXPF makes from the chosen file, with
// the record the layout's fields describe (CamposConversor.h).
//
// Differences from a statement per record, with the same outcome:
//  - records are loaded a few thousand per statement (arrays unnested on the server) and the
//    statements of a record type are sent in pipeline; when a batch fails it is undone to its
//    savepoint and its records run one by one, so the error still names the record
//    (" - Erro no registro N - ") as a statement per record would;
//  - the file is read a block at a time and the selected records are fetched through a cursor
//    a batch at a time, so memory does not grow with the file; the progress bar moves while the
//    import runs and a long import can be cancelled (AndamentoColetor.h), which rolls it back;
//  - PostgreSQL runs data definition inside the transaction: a failure leaves no record type
//    applied and no work table behind, not only the failing record type undone;
//  - the dBASE table is read into a temporary table, where the record type's condition selects
//    its records in SQL;
//  - every field text is checked against its type and format before it is sent (FormatoCampo.h):
//    a text that is not a number or a date of its format, or that was written in UTF-8, is an
//    error of its record (" - Erro no registro N - Campo NOME: ..."), where the server's TO_NUMBER
//    and TO_DATE would load whatever they could make of it.

#include "stockcount/coletor/TipoCampo.h"

#include "platform/dataset/Database.h"
#include "platform/dataset/Query.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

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

// Runs `sql` once for each row of `registros` on `db` (in an open transaction), binding its
// parameters by name: SEQUENCIAL_BALANCO (any case) to `balanco`, any other to the column of
// that name; columns of text, number and date types bind their values, others null.
// `registros` may be one batch of many: `anteriores` rows were applied before it. Progress goes
// to `avanca` as rows done in all. A row that fails is thrown as FalhaRegistro, with the rows
// applied before it; the transaction then holds those rows' work.
struct FalhaRegistro {
    int aplicados;
    std::exception_ptr erro;
};
void AplicaRegistros(platform::Database &db, const QString &sql, const PGresult *registros, double balanco,
                     const std::function<void(int)> &avanca = {}, int anteriores = 0);

} // namespace importacao

class ImportaColetor : public QObject {
    Q_OBJECT
public:
    // balanco: the count's key; pasta: the collector folder; progresso: shown while importing.
    ImportaColetor(double balanco, QString pasta, QProgressBar *progresso, QObject *parent = nullptr);

    // Layout, file, question, import, final message. False when nothing was imported because
    // there is no layout or the user stopped (also with "Cancelar" while it ran: everything
    // rolled back, and the user told so); an error is thrown after everything was rolled back.
    bool Executa();
    // The same from the question on, for a layout and a file already chosen.
    bool Importa(double layout, const QString &arquivo);

    // The work table of a record type made again; its load statement, or nothing for a record
    // type without fields.
    std::optional<QString> CriaTabelaImportacao(const QString &nome, double registro);

    platform::Query *Q_Importa, *Q_Importa_Registros, *Q_Importa_Campos;

private:
    // The fields of a record type, in the layout's order.
    QList<importacao::Campo> camposDoRegistro(double registro);
    void importaTexto(const QString &arquivo);
    void importaTabela(const QString &arquivo);
    void aplicaSelecionados(platform::Database &db, const QString &tabela);
    QString tabelaDeTrabalho(const QString &nome) const;

    double m_balanco;
    QString m_pasta;
    QProgressBar *m_progresso;
    QString m_esquema;             // the user's own schema, quoted
    QList<importacao::Campo> m_campos;   // of the last CriaTabelaImportacao
    coletor::AndamentoColetor *m_andamento = nullptr;   // while an import runs
};

} // namespace korva
