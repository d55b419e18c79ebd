#pragma once
// The collector's binary file and its two converters (programs CONVXPF and CONVFXP).
//
// A collector file is a run of fixed-length records with nothing before, between or after
// them. Its fields, in the order of the field list:
//   S<n>  text of n bytes in Windows-1252, padded on the right with blanks (trailing blanks and
//         NUL bytes are not part of the value when read)
//   I     signed 32-bit integer, little-endian (4 bytes)
//
// CONVFXP /FD:S5,I,I,S14 <table.DBF> <file.BIN>
//   writes the records of a dBASE table as a collector file: the table's i-th field fills the
//   list's i-th field. S takes text as it is, a number as digits, a date as YYYYMMDD, cut to n
//   bytes; I takes a number rounded to an integer, a blank number as 0.
// CONVXPF /FD:C5,N5,N5,C14 [/FN:CODIGO,QTDE1,QTDE2,DESCR] <file.BIN> <table.DBF>
//   writes a collector file as a dBASE table: C<n> is a text field of width n read from S<n>,
//   N<n> a numeric field of width n, no decimals, read from I. The fields are named by /FN,
//   or else CODIGO, QTDE1, QTDE2, DESCR, then CAMPO5, CAMPO6, ... The file is read a block of
//   records at a time: memory does not grow with it.
//
// Either converter writes its output under a temporary name and renames it when complete, so
// that a failure leaves no partial file; a failure is a ConversaoError with a message for the
// user (the programs print it and end with status 1; wrong arguments end with status 2).

#include "platform/files/DbfTable.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <stdexcept>

namespace conversor {

class ConversaoError : public std::runtime_error {
public:
    explicit ConversaoError(const QString &message) : std::runtime_error(message.toUtf8().toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

struct CampoBinario {
    enum class Tipo { Texto, Inteiro } tipo = Tipo::Texto;
    int tamanho = 0;   // bytes
};

// "S5,I,I,S14" (with or without "/FD:" before it).
QList<CampoBinario> camposBinarios(const QString &definicao);
// "C5,N5,N5,C14": the dBASE fields, named from `nomes` (missing names as described above).
QList<platform::DbfTable::Field> camposTabela(const QString &definicao, const QStringList &nomes = {});
// The binary field a dBASE field of CONVXPF is read from.
CampoBinario binarioDe(const platform::DbfTable::Field &campo);
int tamanhoRegistro(const QList<CampoBinario> &campos);

// One record of a collector file, tamanhoRegistro(campos) bytes from `dados`: text as QString,
// integers as qint64.
QVariantList leRegistro(const char *dados, const QList<CampoBinario> &campos);
// Every record of a collector file.
QList<QVariantList> leRegistros(const QByteArray &arquivo, const QList<CampoBinario> &campos);
// One field of a collector file from a value as DbfTable reads it; `escrito` is the value as the
// table holds it, for the message when it does not fit (the value itself when null).
QByteArray gravaCampo(const QVariant &valor, const CampoBinario &campo, const QString &escrito = {});
// One record of a collector file from values as DbfTable reads them.
QByteArray gravaRegistro(const QVariantList &valores, const QList<CampoBinario> &campos);

void converteParaTabela(const QString &definicao, const QStringList &nomes, const QString &origem,
                        const QString &destino);
void converteParaBinario(const QString &definicao, const QString &origem, const QString &destino);

// The command line of either program; returns the exit status, messages on stderr.
int principal(const QStringList &argumentos, bool paraTabela);

} // namespace conversor
