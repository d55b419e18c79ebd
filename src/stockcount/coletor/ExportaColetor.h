#pragma once
// File export of the count detail window: a collector file written from a layout of the
// database (KORVA_VEN.LAYOUT_EXP and its record types and fields).
//
// Text format ("TEXTO"): for each record type, in its order, a query formats every field on
// the server (padded or cut to its width, numbers with the decimal comma) over the layout's
// statement, and each row becomes a line of the file, in Windows-1252; a record type marked
// single ("N") writes one line. A follow-up statement may then run with the count's key.
// Table format (any other): the statement's rows fill a dBASE table in the collector folder,
// which the converter CONVFXP turns into PREFIXO.BIN, a record as the table's columns make it
// (CamposConversor.h).
//
// The layout's statement is wrapped as a derived table, which PostgreSQL wants named ("X").
// Fields are taken in the order of their ORDEM (the layout tables keep no other order).

#include "platform/dataset/FieldType.h"
#include "platform/dataset/Query.h"
#include "platform/files/DbfTable.h"

#include <QObject>

#include <functional>
#include <optional>

class QProgressBar;

namespace korva {

namespace exportacao {

struct Campo {
    QString nome;
    QString tipo;       // "V": conteudo names a column of the statement; any other: constant text
    QString conteudo;
    int tamanho = 0;
    QString formato;
    int ordem = 0;
};

// A field's expression in the formatted query, named X<ORDEM>; empty for a column of a type
// the export does not write. `tipoColuna`: the type of the statement's column it names.
QString ExpressaoCampo(const Campo &campo, std::optional<platform::FieldType> tipoColuna);
// The formatted query of a record type over the layout's statement. `tipoDaColuna` gives the
// type of a statement column found by name without regard to case, nothing when there is none,
// which is a "Field not found" error.
QString MontaConsultaLinhas(const QList<Campo> &campos, const QString &sql,
                            const std::function<std::optional<platform::FieldType>(const QString &)> &tipoDaColuna);
// The dBASE column for a statement column: text CHAR(tamanho), a number NUMERIC(tamanho)
// without decimals, a date DATE; nothing for any other type.
std::optional<platform::DbfTable::Field> TipoColunaExportacao(const QString &nome, platform::FieldType tipo, int tamanho);
// A line of the formatted query: its columns one after another, a null one contributing nothing.
QString Linha(const PGresult *resultado, int linha);

} // namespace exportacao

class ExportaColetor : public QObject {
    Q_OBJECT
public:
    // balanco: the count's key, for the follow-up statement; pasta: the collector folder.
    ExportaColetor(double balanco, QString pasta, QProgressBar *progresso, QObject *parent = nullptr);

    // Layout, question, export, final message. False when nothing was exported because there
    // is no layout or the user stopped; after a formatting error, a silent abort (the message
    // was shown); any other error is thrown after the rollback.
    bool Executa();
    // The same from the question on, for a layout already chosen.
    bool Exporta(double layout);

    // The layout's follow-up statement, with SEQUENCIAL_BALANCO bound; a failure is shown and
    // undone, and the export goes on.
    void ExecutaSqlAtualizacaoExportacao();

    platform::Query *Q_Exporta, *Q_Exporta_Registro, *Q_Exporta_Campos, *Q_Exporta_Campos_Txt;

private:
    void exportaTexto();
    void exportaTabela();
    QString caminho(const QString &extensao) const;

    double m_balanco;
    QString m_pasta;
    QProgressBar *m_progresso;
};

} // namespace korva
