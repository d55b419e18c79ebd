// Collector files without the database: reading text records, what a layout's fields make (the
// statements, the work table, the converters' field lists), the command file that runs the
// converters, the 8-bit code page, dBASE tables and the two converters, and a few thousand
// damaged files given to each reader.

#include "ArquivoColetor.h"

#include "platform/files/DbfTable.h"
#include "platform/files/Windows1252.h"
#include "stockcount/coletor/CamposConversor.h"
#include "stockcount/coletor/ComandoConversor.h"
#include "stockcount/coletor/ExportaColetor.h"
#include "stockcount/coletor/FormatoCampo.h"
#include "stockcount/coletor/ImportaColetor.h"
#include "stockcount/coletor/ItemGravado.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <clocale>

using namespace korva;
using platform::DbfTable;

namespace {

// An unreadable or missing file comes back as an empty array, the same answer as an empty file.
// Tests that care about the difference ask QFile::exists themselves; the others compare the bytes,
// and an empty array then fails the comparison.
QByteArray le(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY outside a test slot records the failure and returns from this helper only, so the caller
// runs on. Truncate matters because the loops over damaged files write the same name again with
// shorter contents. The file is flushed and closed when f goes out of scope, before the reader
// under test opens it.
void grava(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Builds one record of the collector's standard layout: 5 bytes of code, two 4-byte integers and
// 14 bytes of description, 27 in all. Both texts are padded with blanks and cut at their width, so
// the size holds whatever is passed; the size checks of the converter tests count on 27.
QByteArray registroBinario(const QByteArray &codigo, qint32 q1, qint32 q2, const QByteArray &descricao)
{
    QByteArray r = codigo.leftJustified(5, ' ', true);
    // Integers go least significant byte first: 12 becomes 0C 00 00 00 and -3 becomes FD FF FF FF.
    // The cast to quint32 makes the shift bring in zeros instead of copies of the sign bit.
    for (qint32 v : {q1, q2})
        for (int b = 0; b < 4; ++b)
            r += char((quint32(v) >> (8 * b)) & 0xFF);
    return r + descricao.leftJustified(14, ' ', true);
}

// Positions count from 1, as in the layout. The type goes through TipoCampoDe, so a letter it does
// not know, such as "Z", gives a field without a type; several tests below use that to see how
// such a field is treated or refused.
importacao::Campo campo(const char *nome, const char *tipo, int tamanho, int posicao, const char *formato = nullptr)
{
    importacao::Campo c;
    c.nome = QString::fromLatin1(nome);
    // Read as UTF-8, unlike the name, but the letters used here are plain ASCII, so both readings
    // agree.
    c.tipo = coletor::TipoCampoDe(QString::fromUtf8(tipo));
    c.tamanho = tamanho;
    c.posicaoInicial = posicao;
    c.formato = formato ? QString::fromUtf8(formato) : QString();   // no format: null, as the table holds it
    return c;
}

// An empty field list is a meaningful value here: OpcoesConvxpf takes a record type without fields
// as the collector's standard record.
coletor::RegistroDoLayout registro(const char *nome, const QList<importacao::Campo> &campos)
{
    return {QString::fromLatin1(nome), campos};
}

// A column of the export's statement as its dBASE table has it.
DbfTable::Field coluna(const char *nome, platform::FieldType tipo, int tamanho)
{
    // The result is dereferenced without a check, so only column types that the export accepts may
    // be passed. Boolean gives no value there, which is why the row with a logical field builds
    // its DbfTable::Field by hand.
    return *exportacao::TipoColunaExportacao(QString::fromLatin1(nome), tipo, tamanho);
}

} // namespace

// addColumn and QFETCH carry their values in QVariant, which needs these types known to Qt's
// meta-type system; a QList of a declared type is then covered too. The macro has to stand at
// global scope and ahead of the first use.
Q_DECLARE_METATYPE(korva::coletor::RegistroDoLayout)
Q_DECLARE_METATYPE(platform::DbfTable::Field)

class TestArquivosColetor : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // The folder belongs to the test object, so all slots share it and it goes away with the
    // object. A name used by two slots is the same file: tests that check that an output is absent
    // need a name of their own or remove the old file first.
    QString caminho(const QString &nome) const { return dir.filePath(nome); }

private slots:
    // ---- text records ------------------------------------------------------------------------

    void nomeSemExtensao_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("nome");
        QTest::newRow("extension") << "/coletor/COLETOR.BIN" << "COLETOR";
        // The first dot counts, not the last: "inv.2026.txt" gives "inv" and not "inv.2026".
        QTest::newRow("cut at the first dot") << "/coletor/inv.2026.txt" << "inv";
        QTest::newRow("no dot") << "/coletor/COLETOR" << "COLETOR";
        // Only the part after the last slash is searched for a dot; searching the whole path would
        // give "cole" here.
        QTest::newRow("dot in the folder only") << "/cole.tor/COLETOR" << "COLETOR";
        // The first dot is also the first character, so nothing is left before it and the name is
        // empty, not "BIN".
        QTest::newRow("hidden file") << "/coletor/.BIN" << "";
    }
    void nomeSemExtensao()
    {
        QFETCH(QString, caminho);
        QFETCH(QString, nome);
        QCOMPARE(importacao::NomeArquivoSemExtensao(caminho), nome);
    }

    void linhasDoArquivo_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QStringList>("linhas");
        QTest::newRow("CR LF") << QByteArray("H1\r\nI2\r\n") << QStringList{"H1", "I2"};
        QTest::newRow("LF, last line without break") << QByteArray("H1\nI2") << QStringList{"H1", "I2"};
        QTest::newRow("CR alone") << QByteArray("H1\rI2\r") << QStringList{"H1", "I2"};
        // A blank line must stay in the list, since dropping it would shift the number of each
        // record after it.
        QTest::newRow("blank line kept") << QByteArray("H1\r\n\r\nI2\r\n") << QStringList{"H1", "", "I2"};
        QTest::newRow("end-of-file mark") << QByteArray("H1\r\nI2\r\n\x1A") << QStringList{"H1", "I2"};
        // Marks at the very end are removed however many there are, also when no line break stands
        // before them. The next row shows that one in the middle of a line is data.
        QTest::newRow("mark after the last record") << QByteArray("ABCDE\x1A\x1A") << QStringList{"ABCDE"};
        // The literal is split after \x1A because a hexadecimal escape takes as many digits as it
        // finds: "\x1AC" would be read as one escape. The splits in the Windows-1252 row serve the
        // same purpose.
        QTest::newRow("Ctrl-Z inside stays") << QByteArray("AB\x1A" "C\r\nD") << QStringList{"AB\x1A" "C", "D"};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("Windows-1252") << QByteArray("Mo\xe7" "a \x80" "5") << QStringList{QString::fromUtf8("Moça €5")};
        // the file is read 64 KiB at a time: a CR LF split between two blocks ends one line
        const QByteArray longa(65535, 'x');
        // 64 KiB are 65536 bytes. After 65535 letters the CR is the last byte of the first block
        // and the LF the first byte of the second, so the reader has to remember the CR; otherwise
        // an empty line would appear between the two.
        QTest::newRow("CR LF across blocks") << longa + "\r\nI2" << QStringList{QString::fromLatin1(longa), "I2"};
        // The CR again closes the first block, but the next one begins with "I". The remembered CR
        // ends the line by itself and the "I" must not be swallowed in place of an LF.
        QTest::newRow("CR last in a block, then a line") << longa + "\rI2\r\n" << QStringList{QString::fromLatin1(longa), "I2"};
        QTest::newRow("end-of-file mark in the next block") << longa + "\x1A" << QStringList{QString::fromLatin1(longa)};
    }
    void linhasDoArquivo()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(QStringList, linhas);
        QCOMPARE(importacao::LinhasDoArquivo(conteudo), linhas);
    }

    // Records per line of a layout without line breaks, records of 20 characters from position 1
    // unless said otherwise.
    void registrosPorLinha_data()
    {
        // The count is the length of the first line, without Ctrl-Z characters and counted from
        // the first field's position, divided by the record size and rounded. With 60 characters,
        // size 20 and position 1 it is 60 / 20 = 3.
        QTest::addColumn<QString>("primeira");
        QTest::addColumn<bool>("quebra");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<int>("posicao");
        QTest::addColumn<int>("registros");
        const QString x60(60, 'x');
        QTest::newRow("60 characters: 3") << x60 << false << 20 << 1 << 3;
        QTest::newRow("9 characters: 0") << QString(9, 'x') << false << 20 << 1 << 0;
        QTest::newRow("Ctrl-Z at the end does not count") << x60 + QChar(0x1A) << false << 20 << 1 << 3;
        // 30 + 10 characters remain once the mark is left out, and 40 / 20 = 2.
        QTest::newRow("Ctrl-Z anywhere does not count") << QString(30, 'x') + QChar(0x1A) + QString(10, 'x') << false << 20 << 1 << 2;
        // Exact halves go to the even neighbour: 1.5 and 2.5 both give 2, 3.5 gives 4 and 0.5
        // gives 0. Ordinary rounding upwards would give 3 for the 50 characters and 1 for the 10,
        // so the rounding cannot be swapped for qRound.
        QTest::newRow("1.5 records: 2") << QString(30, 'x') << false << 20 << 1 << 2;
        QTest::newRow("2.5 records: 2") << QString(50, 'x') << false << 20 << 1 << 2;
        QTest::newRow("3.5 records: 4") << QString(70, 'x') << false << 20 << 1 << 4;
        QTest::newRow("half a record: 0") << QString(10, 'x') << false << 20 << 1 << 0;
        QTest::newRow("just over half: 1") << QString(11, 'x') << false << 20 << 1 << 1;
        // Starting at position 5 skips 4 characters: 64 - 4 = 60, which makes 3 records.
        QTest::newRow("from the first field's position") << QString(64, 'x') << false << 20 << 5 << 3;
        QTest::newRow("line break per record: 1") << QString(9, 'x') << true << 20 << 1 << 1;
        // The record size is 0 here, so the answer must come without dividing by it.
        QTest::newRow("record type without fields: 1") << x60 << false << 0 << 0 << 1;
    }
    void registrosPorLinha()
    {
        QFETCH(QString, primeira);
        QFETCH(bool, quebra);
        QFETCH(int, tamanho);
        QFETCH(int, posicao);
        QFETCH(int, registros);
        // The second line is there to show that only the first one is measured.
        QCOMPARE(importacao::RegistrosPorLinha({primeira, "second line is not looked at"}, quebra, tamanho, posicao), registros);
        QCOMPARE(importacao::RegistrosPorLinha({}, quebra, tamanho, posicao), 1);   // no lines: 1
    }

    void textoDoCampo()
    {
        // A field starts at its position less 1 plus the record's index times the record size.
        // With position 3 and size 10 the starts are 2, 12, 22 and 32, while the line has 24
        // characters: the third record keeps just the two that are left and the fourth gets an
        // empty text.
        const importacao::Campo c = campo("CODIGO", "C", 5, 3);
        const QString linha = "..ABCDE.....FGHIJ.....KL";
        QCOMPARE(importacao::TextoDoCampo(linha, c, 0, 10), QString("ABCDE"));
        QCOMPARE(importacao::TextoDoCampo(linha, c, 1, 10), QString("FGHIJ"));
        QCOMPARE(importacao::TextoDoCampo(linha, c, 2, 10), QString("KL"));   // the line ends early
        QCOMPARE(importacao::TextoDoCampo(linha, c, 3, 10), QString());       // past its end
    }

    // The statements as the layout's fields make them: text padded on the left to the width,
    // a date by its format, "V" as implied decimals, other numbers by their format; the work
    // table with a column per field.
    void comandosDaCarga()
    {
        // One field for each way of making a value: text, date, implied decimals, plain number,
        // and a letter that is no type.
        const QList<importacao::Campo> campos = {campo("TIPO", "C", 1, 1), campo("DATA", "D", 8, 2, "DDMMYYYY"),
                                                 campo("QTD", "N", 9, 10, "9999999V99"), campo("COD", "N", 6, 19, "999999"),
                                                 campo("X", "Z", 1, 25)};
        // The division undoes the implied decimals on the server. '9999999V99' has 10 characters
        // with its V at 8, so the divisor is 10 to the power 2, and the text 000012345 becomes
        // 123.45.
        QCOMPARE(importacao::SqlCarga("S.T", campos),
                 QString("INSERT INTO S.T ( XLINHA, TIPO, DATA, QTD, COD, X) VALUES ( :XLINHA, LPAD(:TIPO , 1), "
                         "TO_DATE(:DATA , 'DDMMYYYY'), TO_NUMBER(:QTD , REPLACE('9999999V99' , 'V', '')) / "
                         "(POWER(10 , LENGTH('9999999V99') - INSTR('9999999V99', 'V'))), TO_NUMBER(:COD , '999999'))"));
        // Leaves out X, so the batch statement and the work table are made from fields that have a
        // type.
        const QList<importacao::Campo> tipados = campos.mid(0, 4);
        // The batch form sends one array per column and UNNEST turns them back into rows. C0 is
        // the line number, so the fields start at C1 and at parameter $2; the conversions are the
        // same as in the single-row statement, with R.Cn in place of the named parameters.
        QCOMPARE(importacao::SqlCargaEmLote("S.T", tipados),
                 QString("INSERT INTO S.T ( XLINHA, TIPO, DATA, QTD, COD) SELECT R.C0, LPAD(R.C1 , 1), "
                         "TO_DATE(R.C2 , 'DDMMYYYY'), TO_NUMBER(R.C3 , REPLACE('9999999V99' , 'V', '')) / "
                         "(POWER(10 , LENGTH('9999999V99') - INSTR('9999999V99', 'V'))), TO_NUMBER(R.C4 , '999999') "
                         "FROM UNNEST($1::NUMERIC[], $2::TEXT[], $3::TEXT[], $4::TEXT[], $5::TEXT[]) AS R(C0, C1, C2, C3, C4)"));
        // QTD gets its precision from the field's size, 9, and its scale from the two characters
        // after the V. Text takes its size as the column's width, and a date needs none.
        QCOMPARE(importacao::SqlCriaTabela("S.T", tipados),
                 QString("CREATE TABLE S.T ( XLINHA NUMERIC\n,TIPO VARCHAR(1)\n,DATA DATE\n,QTD NUMERIC(9,2)\n"
                         ",COD NUMERIC(6)\n)"));
        // A quote in the layout's format is doubled, so that it stays inside the SQL literal
        // instead of ending it.
        QCOMPARE(importacao::ExpressaoCarga(campo("D", "D", 8, 1, "DD'MM"), ":D"), QString("TO_DATE(:D , 'DD''MM')"));
        // The lower-case v is raised to V because REPLACE and INSTR look for the capital letter.
        // '999V9' has 5 characters with V at 4, hence one decimal.
        QCOMPARE(importacao::ExpressaoCarga(campo("Q", "N", 5, 1, "999v9"), ":Q"),
                 QString("TO_NUMBER(:Q , REPLACE('999V9' , 'V', '')) / (POWER(10 , LENGTH('999V9') - INSTR('999V9', 'V')))"));
    }

    // A layout's letter: the three types in upper case, as the layout tables hold them; any
    // other letter is no type, which the import does not read.
    void tipoDoCampo()
    {
        using coletor::TipoCampo;
        QVERIFY(coletor::TipoCampoDe(u"C") == TipoCampo::Texto);
        QVERIFY(coletor::TipoCampoDe(u"N") == TipoCampo::Numero);
        // A blank after the letter does not matter, while case does: "n" and "d" are refused
        // below. So are an empty text and a text of two letters.
        QVERIFY(coletor::TipoCampoDe(u"D ") == TipoCampo::Data);
        for (const char16_t *outra : {u"n", u"d", u"V", u"", u"CN"})
            QVERIFY2(!coletor::TipoCampoDe(outra), qPrintable(QString::fromUtf16(outra)));
    }

    // The work table's column of a field, as the server declared it from the layout until now.
    void colunaDeTrabalho_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("coluna");
        QTest::newRow("text") << "C" << 5 << QString() << "VARCHAR(5)";
        QTest::newRow("date") << "D" << 8 << "DDMMYYYY" << "DATE";
        // With a V the precision is the whole field size and the scale is the number of characters
        // after the V.
        QTest::newRow("implied decimals") << "N" << 9 << "9999999V99" << "NUMERIC(9,2)";
        QTest::newRow("implied decimals, lower-case v") << "N" << 5 << "999v99" << "NUMERIC(5,2)";
        // After the V stand "99MI", four characters, so the scale is 4 although only two of them
        // are digits. The count is of characters, not of digit positions.
        QTest::newRow("V: every character after it") << "N" << 9 << "S9999V99MI" << "NUMERIC(9,4)";
        QTest::newRow("V before a point") << "N" << 9 << "99V9.9" << "NUMERIC(9,3)";
        QTest::newRow("V: blanks in the format count") << "N" << 9 << " 99V9 " << "NUMERIC(9,2)";
        // A real point takes up one position of the file's field, so it comes off the precision:
        // size 8 gives 7, with 2 characters after the point. An implied V takes no position in the
        // file and nothing is subtracted.
        QTest::newRow("point: a character of the size") << "N" << 8 << "99999.99" << "NUMERIC(7,2)";
        // What follows the first point is "9.9", three characters, so the scale is 3; the
        // precision still loses just one, 5 - 1 = 4.
        QTest::newRow("two points: from the first") << "N" << 5 << "9.9.9" << "NUMERIC(4,3)";
        // After the point come one character from beyond the 16-bit range and a 9. That is 2
        // characters but 3 QChars, so counting with QString's length would give a scale of 3.
        QTest::newRow("point: characters as the server counts them") << "N" << 5 << "9.\U0001D7D79" << "NUMERIC(4,2)";
        QTest::newRow("D is no point") << "N" << 6 << "999D99" << "NUMERIC(6)";
        QTest::newRow("whole number") << "N" << 6 << "999999" << "NUMERIC(6)";
        QTest::newRow("number without a format") << "N" << 6 << QString() << "NUMERIC(6)";
    }
    void colunaDeTrabalho()
    {
        QFETCH(QString, tipo);
        QFETCH(int, tamanho);
        QFETCH(QString, formato);
        QFETCH(QString, coluna);
        importacao::Campo c;
        c.nome = "CAMPO";
        c.tipo = coletor::TipoCampoDe(tipo);
        c.tamanho = tamanho;
        c.formato = formato;
        QCOMPARE(importacao::ColunaDeTrabalho(c), coluna);
    }

    // A field's text against its type and format: what is sent (numbers and dates trimmed, blank
    // as empty) or "refused". The server converts only texts accepted here.
    void formatoDoCampo_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("enviado");
        // Stands for "no value" in the expected column. It has to differ from the empty text,
        // which is a valid result: a blank number or date is accepted and sent as empty.
        const QString nao = "refused";
        QTest::newRow("V: digits") << "N" << "9999999V99" << "000012345" << "000012345";
        QTest::newRow("V: fewer digits, blanks around") << "N" << "9999999V99" << "  12345  " << "12345";
        // The V holds no digit, so 999V99 has 5 positions and the 6 digits do not fit. Fewer
        // digits than positions are fine, as the row above shows.
        QTest::newRow("V: more digits than positions") << "N" << "999V99" << "123456" << nao;
        QTest::newRow("V: a point") << "N" << "999V99" << "12.34" << nao;
        QTest::newRow("V in lower case") << "N" << "999v99" << "12345" << "12345";
        QTest::newRow("blank: empty") << "N" << "999" << "   " << "";
        QTest::newRow("leading minus") << "N" << "999" << "-12" << "-12";
        QTest::newRow("leading plus") << "N" << "999" << "+12" << "+12";
        // A sign at the end is accepted only where the format asks for one there, with MI or with
        // S last. In the same way MI refuses a sign in front.
        QTest::newRow("trailing minus without MI") << "N" << "999" << "12-" << nao;
        QTest::newRow("blank after the sign") << "N" << "999" << "- 12" << nao;
        QTest::newRow("sign alone") << "N" << "999" << "+" << nao;
        QTest::newRow("MI: trailing minus") << "N" << "999MI" << "12-" << "12-";
        QTest::newRow("MI: positive") << "N" << "999MI" << "12" << "12";
        QTest::newRow("MI: leading minus") << "N" << "999MI" << "-12" << nao;
        // S in front makes the sign compulsory, also for positive numbers; without S or MI a
        // leading sign is optional.
        QTest::newRow("S first: required") << "N" << "S999" << "12" << nao;
        QTest::newRow("S first") << "N" << "S999" << "+12" << "+12";
        QTest::newRow("S last") << "N" << "999S" << "12-" << "12-";
        QTest::newRow("point: decimals") << "N" << "9999.99" << "12.5" << "12.5";
        QTest::newRow("point: only decimals") << "N" << "9999.99" << ".5" << ".5";
        QTest::newRow("point: too many decimals") << "N" << "9999.99" << "1.234" << nao;
        QTest::newRow("point alone") << "N" << "9999.99" << "." << nao;
        QTest::newRow("D as the point") << "N" << "999D99" << "1.25" << "1.25";
        QTest::newRow("D: a comma") << "N" << "999D99" << "1,25" << nao;
        // Separators may be left out altogether, but those present must stand where the format
        // puts them, counted from the right: 1,234,567 fits 9G999G999 and 12,34,567 does not.
        QTest::newRow("G: separators where the format has them") << "N" << "9G999G999" << "1,234,567" << "1,234,567";
        QTest::newRow("G: no separators") << "N" << "9G999G999" << "1234567" << "1234567";
        QTest::newRow("G: separator out of place") << "N" << "9G999G999" << "12,34,567" << nao;
        QTest::newRow("comma: separator first") << "N" << "9,999" << ",123" << nao;
        QTest::newRow("comma without one in the format") << "N" << "9999" << "1,234" << nao;
        QTest::newRow("FM: no effect") << "N" << "FM9999" << "12" << "12";
        QTest::newRow("letters") << "N" << "9999" << "12a4" << nao;
        QTest::newRow("exponent") << "N" << "9999" << "1e3" << nao;
        // These characters are decimal digits to Unicode, so a test with QChar::isDigit would
        // accept them; just 0 to 9 are valid here.
        QTest::newRow("other script's digits") << "N" << "9999" << QString::fromUtf8("١٢") << nao;
        QTest::newRow("DDMMYYYY") << "D" << "DDMMYYYY" << "15122026" << "15122026";
        QTest::newRow("DDMMYYYY: letter") << "D" << "DDMMYYYY" << "1512202X" << nao;
        QTest::newRow("DDMMYYYY: day 0") << "D" << "DDMMYYYY" << "00122026" << nao;
        // The date is checked against the calendar and not only for ranges: 2028 is a leap year
        // and 2026 is not, so the same day and month pass in one and fail in the other.
        QTest::newRow("DDMMYYYY: 29 February of a leap year") << "D" << "DDMMYYYY" << "29022028" << "29022028";
        QTest::newRow("DDMMYYYY: 29 February of another") << "D" << "DDMMYYYY" << "29022026" << nao;
        QTest::newRow("DDMMYYYY: short") << "D" << "DDMMYYYY" << "1512202" << nao;
        QTest::newRow("DDMMYYYY: year 0") << "D" << "DDMMYYYY" << "15120000" << nao;
        QTest::newRow("DDMMYY") << "D" << "DDMMYY" << "311226" << "311226";
        QTest::newRow("DD/MM/YYYY") << "D" << "DD/MM/YYYY" << "15/12/2026" << "15/12/2026";
        // A day or month may have one digit because the separator shows where it ends. Without
        // separators, as in DDMMYYYY, a missing digit is refused.
        QTest::newRow("DD/MM/YYYY: one digit before a separator") << "D" << "DD/MM/YYYY" << "5/1/2026" << "5/1/2026";
        QTest::newRow("DD/MM/YYYY: another separator") << "D" << "DD/MM/YYYY" << "15-12-2026" << nao;
        QTest::newRow("DD/MM/YYYY: year of two digits") << "D" << "DD/MM/YYYY" << "15/12/26" << nao;
        QTest::newRow("YYYY-MM-DD HH24:MI:SS") << "D" << "YYYY-MM-DD HH24:MI:SS" << "2026-12-15 23:59:59" << "2026-12-15 23:59:59";
        QTest::newRow("hour 24") << "D" << "YYYY-MM-DD HH24:MI:SS" << "2026-12-15 24:00:00" << nao;
        // The last four digits are 23 and 60: the hour is valid and the minute is past 59.
        QTest::newRow("minute 60") << "D" << "YYYYMMDDHH24MI" << "202612152360" << nao;
        QTest::newRow("quoted text") << "D" << "DD\"de\"MMYYYY" << "15de122026" << "15de122026";
        QTest::newRow("blank date: empty") << "D" << "DDMMYYYY" << "        " << "";
        // Unlike numbers and dates, text is not trimmed; its blanks are sent as they are.
        QTest::newRow("text as it is") << "C" << "" << "  AB " << "  AB ";
        // The two bytes that UTF-8 uses for "ç", each read as a character of its own. Text that
        // shows this pattern is refused, while the same letter read properly passes in the next
        // row.
        QTest::newRow("text in UTF-8") << "C" << "" << QString::fromLatin1("Mo\xc3\xa7") << nao;
        QTest::newRow("text in Windows-1252") << "C" << "" << QString::fromUtf8("Moção") << QString::fromUtf8("Moção");
    }
    void formatoDoCampo()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, formato);
        QFETCH(QString, texto);
        QFETCH(QString, enviado);
        const importacao::FormatoCampo f("CAMPO", coletor::TipoCampoDe(tipo), formato);
        // A format has to be supported before any text is judged by it; with an unsupported one
        // the outcome of le would mean nothing.
        QCOMPARE(f.naoSuportado(), QString());
        QString motivo;
        const std::optional<QString> lido = f.le(texto, &motivo);
        QCOMPARE(lido ? *lido : QString("refused"), enviado);
        // The reason and the result exclude each other: a reason is given exactly when the text is
        // refused.
        QCOMPARE(motivo.isEmpty(), lido.has_value());
        QVERIFY(motivo.isEmpty() || motivo.startsWith("Campo CAMPO: \""));
    }

    void formatosNaoSuportados_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("formato");
        // "99V9.9" and "9.9.9" still get a column in colunaDeTrabalho. Declaring the work table
        // and reading values are separate steps, and it is here that such formats are stopped. An
        // empty format is refused for numbers and dates alike.
        for (const char *f : {"9.99EEEE", "$999", "XXXX", "B999", "99V9.9", "9.9.9", ",999", "", "L999"})
            QTest::newRow(f) << "N" << f;
        for (const char *f : {"DD-MON-YYYY", "DDMMRR", "HH:MI AM", "J", "DD\"de", "", "/"})
            QTest::newRow(f) << "D" << f;
    }
    void formatosNaoSuportados()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, formato);
        QCOMPARE(importacao::FormatoCampo("CAMPO", coletor::TipoCampoDe(tipo), formato).naoSuportado(),
                 "O formato \"" + formato + "\" do campo CAMPO não é suportado na importação.");
    }

    // Which parameters of a record type's statement give a count item's material and quantity
    // typed: the import checks those fields as item entry checks an item.
    void itemGravado_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("gravaItem");
        QTest::addColumn<QString>("material");
        QTest::addColumn<QString>("quantidade");
        // codigo_material receives m.codigo_material, which is no parameter, so the material is
        // found through the join's condition m.codigo_material = :CODIGO. The quantity stands
        // directly in the place of quantidade_digitada.
        QTest::newRow("the demo's text items: a column compared with the parameter")
            << "INSERT INTO korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, "
               "codigo_unidade_medida, quantidade_digitada, quantidade, quantidade_estoque, valor_unitario, origem) "
               "SELECT nextval('korva_mat.sq_item_balanco'), b.sequencial_balanco, m.codigo_material, m.codigo_unidade_medida, "
               ":QUANTIDADE, :QUANTIDADE, korva_mat.estoque_atual_almoxarifado(m.codigo_material, b.codigo_almoxarifado, b.data), "
               "coalesce(korva_mat.custo_medio(m.codigo_material, b.data, a.codigo_empresa), 0), 'I' FROM korva_mat.balanco b "
               "JOIN korva_mat.almoxarifado a ON a.codigo_almoxarifado = b.codigo_almoxarifado JOIN korva_mat.material m ON "
               "m.codigo_material = :CODIGO WHERE b.sequencial_balanco = :sequencial_balanco"
            << true << "CODIGO" << "QUANTIDADE";
        // The part a parameter plays comes from where it is used and not from its name: here QTDE2
        // is the material and QTDE1 the quantity.
        QTest::newRow("the demo's dBASE items: a field of any name")
            << "INSERT INTO korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, "
               "codigo_unidade_medida, quantidade_digitada, quantidade, origem) SELECT nextval('korva_mat.sq_item_balanco'), "
               ":SEQUENCIAL_BALANCO, m.codigo_material, m.codigo_unidade_medida, :QTDE1, :QTDE1, 'I' FROM korva_mat.material m "
               "WHERE m.codigo_material = :QTDE2"
            << true << "QTDE2" << "QTDE1";
        // Comments on both sides of the column list must be skipped, and the table is recognised
        // without its schema and in upper case.
        QTest::newRow("values, comments, the parameter first")
            << "/*PRG*/ insert into ITEM_BALANCO (CODIGO_MATERIAL, QUANTIDADE_DIGITADA) -- the item\n"
               "values (:MAT, :QTD)" << true << "MAT" << "QTD";
        // The quantity is wrapped in coalesce, so no parameter alone gives the column its value
        // and the name stays empty. The statement is still recognised as one that stores an item,
        // and the material is found with the parameter on the left of the equals sign.
        QTest::newRow("a parameter compared the other way round")
            << "INSERT INTO korva_mat.item_balanco (codigo_material, quantidade_digitada) SELECT x.codigo_material, "
               "coalesce(:Q, 0) FROM korva_mat.material x WHERE :COD = x.codigo_material"
            << true << "COD" << "";
        // The first value holds three commas, one in the quoted text and two between the call's
        // arguments. Splitting at any of them would move :Q and :M away from the second and third
        // columns.
        QTest::newRow("a comma inside a text and a call")
            << "INSERT INTO korva_mat.item_balanco (origem, quantidade_digitada, codigo_material) VALUES "
               "(substr('a,b', 1, 1), :Q, :M)" << true << "M" << "Q";
        // The column name alone is not enough: the statement must insert into item_balanco.
        QTest::newRow("another table") << "INSERT INTO resultado (codigo_material) VALUES (:M)" << false << "" << "";
        QTest::newRow("the header's update")
            << "UPDATE korva_mat.balanco SET situacao = 1 WHERE sequencial_balanco = :SEQUENCIAL_BALANCO" << false << "" << "";
    }
    void itemGravado()
    {
        QFETCH(QString, sql);
        QFETCH(bool, gravaItem);
        QFETCH(QString, material);
        QFETCH(QString, quantidade);
        const coletor::ItemGravado item = coletor::ItemGravadoPor(sql);
        QCOMPARE(item.gravaItem, gravaItem);
        QCOMPARE(item.material, material);
        QCOMPARE(item.quantidade, quantidade);
    }

    // The line of a record's error in the list the user reads and saves.
    void erroDeRegistro()
    {
        // The texts have three shapes: field and quoted text, quoted text alone when the field's
        // name is empty, and only the message when the last member is true. The extra parentheses
        // keep the commas inside the braces from being taken as macro arguments.
        QCOMPARE((importacao::ErroRegistro{3, "CODIGO", "ABC", QString::fromUtf8("não é um número.")}.texto()),
                 QString::fromUtf8(" - Erro no registro 3 - Campo CODIGO: \"ABC\" não é um número."));
        QCOMPARE((importacao::ErroRegistro{4, {}, "i00", QString::fromUtf8("não é de nenhum tipo.")}.texto()),
                 QString::fromUtf8(" - Erro no registro 4 - \"i00\" não é de nenhum tipo."));
        QCOMPARE((importacao::ErroRegistro{5, {}, {}, "division by zero", true}.texto()),
                 QString(" - Erro no registro 5 - division by zero"));
    }

    void arrayLiteral()
    {
        // By default empty and null strings both become NULL, while a single blank is kept. Quotes
        // and backslashes get a backslash in front, so that they cannot end the element early.
        QCOMPARE(importacao::ArrayLiteral({"a", "", QString(), "x\"y\\z", " "}),
                 QString("{\"a\",NULL,NULL,\"x\\\"y\\\\z\",\" \"}"));
        // With false an empty string stays an empty text and only a null one becomes NULL.
        QCOMPARE(importacao::ArrayLiteral({"", QString()}, false), QString("{\"\",NULL}"));
        QCOMPARE(importacao::ArrayLiteral({}), QString("{}"));
    }

    // The export's dBASE columns: numbers without decimals, whatever the statement's scale.
    void colunasDaTabelaExportada_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("coluna");
        using platform::FieldType;
        QTest::newRow("text") << int(FieldType::String) << "C14.0";
        QTest::newRow("floating-point") << int(FieldType::Float) << "N14.0";
        QTest::newRow("integer") << int(FieldType::Integer) << "N14.0";
        // A date has the fixed width 8 of dBASE; the 14 passed for each row has no effect on it.
        QTest::newRow("date") << int(FieldType::Date) << "D8.0";
        QTest::newRow("date-time") << int(FieldType::DateTime) << "D8.0";
        // No column comes back for this type, which the test writes as an empty text.
        QTest::newRow("boolean: not supported") << int(FieldType::Boolean) << "";
    }
    void colunasDaTabelaExportada()
    {
        QFETCH(int, tipo);
        QFETCH(QString, coluna);
        const auto f = exportacao::TipoColunaExportacao("DESCR", platform::FieldType(tipo), 14);
        // Letter, width and decimals are joined into one text, so a row such as "N14.0" checks all
        // three at once.
        const QString letra = !f ? QString() : f->type == DbfTable::Type::Text ? "C" : f->type == DbfTable::Type::Number ? "N" : "D";
        QCOMPARE(f ? letra + QString::number(f->width) + "." + QString::number(f->decimals) : QString(), coluna);
    }

    // A constant of the export goes into the formatted query as it is, "%n" and all.
    void constanteDaExportacao()
    {
        // If the constant were put in first and further QString::arg calls followed, those would
        // take its "%1" and "%2" for places to fill. The text is exactly 7 characters long, so the
        // padding adds nothing, and X3 comes from the last member.
        const exportacao::Campo c{"TIPO", "C", "50%1 %2", 7, {}, 3};
        QCOMPARE(exportacao::ExpressaoCampo(c, std::nullopt), QString("RPAD('50%1 %2', 7) AS X3"));
    }

    // ---- the converters' field lists ---------------------------------------------------------

    // CONVXPF's options for an import layout's record types, or why the layout is refused.
    void opcoesConvxpf_data()
    {
        QTest::addColumn<QList<coletor::RegistroDoLayout>>("registros");
        QTest::addColumn<QString>("opcoes");
        // This and the three functions after it write the expected refusals, so a row states only
        // the field and the detail that its message must name. The texts are compared whole, and a
        // change of wording in OpcoesConvxpf has to be made here too.
        const auto tipo = [](const char *nome) {
            return QString::fromUtf8("O campo %1 do lay-out não é texto (C) nem número (N): o arquivo do coletor não tem "
                                     "outros tipos de campo.").arg(nome);
        };
        const auto decimais = [](const char *nome, const char *formato) {
            return QString::fromUtf8("O campo %1 do lay-out tem decimais (formato %2): o arquivo do coletor tem só números "
                                     "inteiros.").arg(nome, formato);
        };
        const auto tamanho = [](const char *nome, int n) {
            return QString::fromUtf8("O campo %1 do lay-out tem tamanho %2: a tabela dBASE do coletor recebe textos de até "
                                     "254 posições e números de até 19.").arg(nome).arg(n);
        };
        const auto nome = [](const char *n) {
            return QString::fromUtf8("O nome do campo %1 do lay-out não serve para a tabela dBASE do coletor: cada campo "
                                     "tem o seu, de até 10 letras, números ou _, sem começar por número.").arg(n);
        };
        // The standard record spelled out: sizes 5, 5, 5 and 14 at positions 1, 6, 11 and 16, each
        // field beginning where the one before ends. Described in this way the fields also give
        // the /FN names, which the layout without fields leaves to the converter's defaults.
        const QList<importacao::Campo> padrao = {campo("CODIGO", "C", 5, 1), campo("QTDE1", "N", 5, 6),
                                                 campo("QTDE2", "N", 5, 11), campo("DESCR", "C", 14, 16)};
        QTest::newRow("the demo's layout: no fields, the collector's standard record")
            << QList{registro("COLETOR", {})} << "/FD:C5,N5,N5,C14";
        QTest::newRow("the standard record described")
            << QList{registro("COLETOR", padrao)} << "/FD:C5,N5,N5,C14 /FN:CODIGO,QTDE1,QTDE2,DESCR";
        // The fields are listed out of order on purpose: positions 10, 1, 4 and 14 must come out
        // as 1, 4, 10 and 14, in /FD and /FN alike. Names keep their case, and S, FM and G do not
        // make a number other than whole.
        QTest::newRow("in the order of their positions, signed whole numbers")
            << QList{registro("R", {campo("NOME", "C", 10, 10), campo("cod", "C", 3, 1), campo("QTD", "N", 6, 4, "S99999"),
                                    campo("LOTE", "N", 9, 14, "FM999G999")})}
            << "/FD:C3,N6,C10,N9 /FN:cod,QTD,NOME,LOTE";
        // 254 and 19 are the widest that pass; the rows for 255 and 20 below check the other side
        // of the same limits.
        QTest::newRow("the dBASE table's widest fields")
            << QList{registro("R", {campo("T", "C", 254, 1), campo("N", "N", 19, 255)})} << "/FD:C254,N19 /FN:T,N";
        // A record type without fields is left out of the comparison, so it neither conflicts with
        // the others nor changes the options.
        QTest::newRow("record types of one record, one without fields")
            << QList{registro("A", padrao), registro("B", {}), registro("C", padrao)}
            << "/FD:C5,N5,N5,C14 /FN:CODIGO,QTDE1,QTDE2,DESCR";
        QTest::newRow("a date") << QList{registro("R", {campo("CODIGO", "C", 5, 1), campo("DIA", "D", 8, 6, "DDMMYYYY")})}
                                << tipo("DIA");
        QTest::newRow("no type") << QList{registro("R", {campo("X", "Z", 5, 1)})} << tipo("X");
        QTest::newRow("implied decimals") << QList{registro("R", {campo("QTD", "N", 6, 1, "9999V99")})}
                                          << decimais("QTD", "9999V99");
        QTest::newRow("decimal point") << QList{registro("R", {campo("QTD", "N", 7, 1, "9999.99")})}
                                       << decimais("QTD", "9999.99");
        QTest::newRow("decimal character, lower case") << QList{registro("R", {campo("QTD", "N", 6, 1, "999d99")})}
                                                       << decimais("QTD", "999d99");
        QTest::newRow("text of 255") << QList{registro("R", {campo("T", "C", 255, 1)})} << tamanho("T", 255);
        QTest::newRow("number of 20") << QList{registro("R", {campo("N", "N", 20, 1)})} << tamanho("N", 20);
        QTest::newRow("name over 10") << QList{registro("R", {campo("QUANTIDADES", "N", 5, 1)})} << nome("QUANTIDADES");
        QTest::newRow("name with a blank") << QList{registro("R", {campo("QT DE", "N", 5, 1)})} << nome("QT DE");
        QTest::newRow("name beginning with a digit") << QList{registro("R", {campo("1QTD", "N", 5, 1)})} << nome("1QTD");
        // Names are compared without regard to case, and the message names the second of the two.
        QTest::newRow("a name twice")
            << QList{registro("R", {campo("CODIGO", "C", 5, 1), campo("codigo", "N", 5, 6)})} << nome("codigo");
        // The code is 3 wide in one record type and 4 in the other; that difference in size is
        // enough for a refusal.
        QTest::newRow("record types that differ")
            << QList{registro("CAB", {campo("COD", "C", 3, 1)}), registro("ITEM", {campo("COD", "C", 4, 1)})}
            << QString::fromUtf8("Os tipos de registro CAB e ITEM do lay-out têm campos diferentes: o arquivo do coletor "
                                 "tem um só tipo de registro.");
    }
    void opcoesConvxpf()
    {
        QFETCH(QList<coletor::RegistroDoLayout>, registros);
        QFETCH(QString, opcoes);
        // The column opcoes holds either the options or the refusal, whichever the row expects.
        // Options returned where a refusal is due fail the first comparison, and an unexpected
        // refusal fails the second.
        try {
            QCOMPARE(coletor::OpcoesConvxpf(registros).join(' '), opcoes);
        } catch (const coletor::ErroColetor &e) {
            QCOMPARE(QString::fromUtf8(e.what()), opcoes);
        }
    }

    // CONVFXP's option for the export's dBASE table, a column of the statement a field.
    void opcaoConvfxp_data()
    {
        using platform::FieldType;
        QTest::addColumn<QList<DbfTable::Field>>("tabela");
        QTest::addColumn<QString>("opcao");
        QTest::newRow("the demo's layout")
            << QList{coluna("CODIGO", FieldType::String, 5), coluna("QTDE1", FieldType::Float, 5),
                     coluna("QTDE2", FieldType::Float, 5), coluna("DESCR", FieldType::String, 14)}
            << "/FD:S5,I,I,S14";
        QTest::newRow("integers, dates as YYYYMMDD, a long text")
            << QList{coluna("N", FieldType::Integer, 11), coluna("DIA", FieldType::Date, 10),
                     coluna("HORA", FieldType::DateTime, 6), coluna("T", FieldType::String, 254)}
            << "/FD:I,S8,S8,S254";
        QTest::newRow("a logical field") << QList{coluna("T", FieldType::String, 1), DbfTable::Field{"OK", DbfTable::Type::Logical, 1, 0}}
                                         << QString::fromUtf8("A coluna OK é de um tipo que a tabela dBASE não recebe.");
    }
    void opcaoConvfxp()
    {
        QFETCH(QList<DbfTable::Field>, tabela);
        QFETCH(QString, opcao);
        try {
            QCOMPARE(coletor::OpcaoConvfxp(tabela), opcao);
        } catch (const coletor::ErroColetor &e) {
            QCOMPARE(QString::fromUtf8(e.what()), opcao);
        }
    }

    // ---- the command file --------------------------------------------------------------------

    // Names that a shell would read as commands, variables or word breaks reach the program as
    // they are, one argument each, and nothing else runs.
    void arquivoDeComandosNaoInterpretaNomes()
    {
        // Quotes, command substitution, separators, redirection, a variable, a line break, a word
        // that looks like an option and letters outside ASCII. The three INJETADO names are files
        // that would come into being if the shell ran the text.
        const QStringList nomes = {"a b", "x'; touch INJETADO; echo '", "$(touch INJETADO2)", "`touch INJETADO3`",
                                   "c;d&e|f>g", "$HOME", "linha\nquebrada", "-n", "ç€"};
        const QString script = caminho(coletor::NomeArquivoComando);
        // printf repeats its format until the arguments run out, so each argument prints as one
        // bracketed line. A name broken into words or expanded by the shell would change the
        // number of brackets or what they hold.
        QStringList comando{"printf", "[%s]\\n"};
        comando += nomes;
        // The second command reports the folder in which the script runs.
        const QString saida = coletor::ExecutaArquivoComando(script, {comando, {"pwd"}});
        QStringList esperado;
        for (const QString &n : nomes)
            esperado << "[" + n + "]";
        QCOMPARE(saida, esperado.join('\n') + "\n/");   // "cd /" first
        // The command file must be gone once the call returns.
        QVERIFY(!QFile::exists(script));
        // Looked for in both places where the commands could have left them: the root, where the
        // script runs, and the script's own folder.
        for (const char *f : {"INJETADO", "INJETADO2", "INJETADO3"}) {
            QVERIFY(!QFile::exists(QDir::root().filePath(f)));
            QVERIFY(!QFile::exists(caminho(f)));
        }
    }

    void conversorQueNaoTerminaEInterrompido()
    {
        const QString script = caminho(coletor::NomeArquivoComando);
        const QString marca = caminho("continuou");
        QElapsedTimer t;
        t.start();
        try {
            // The limit of 300 ms ends the 30-second sleep. The touch that follows must not run:
            // its file would show that the script went on after the interruption.
            coletor::ExecutaArquivoComando(script, {{"sleep", "30"}, {"touch", marca}}, 300);
            QFAIL("the wait has a limit");
        } catch (const coletor::ErroColetor &e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QString("A conversão do arquivo do coletor não terminou em 0.3 segundos e foi interrompida."));
        }
        // Well under the 30 seconds of the sleep, so the call cannot simply have waited for it,
        // yet wide enough for a slow machine.
        QVERIFY(t.elapsed() < 10000);
        QVERIFY(!QFile::exists(script));
        // If only the sleep were stopped, a surviving shell would go straight on to touch. The
        // pause gives it time to do so before the mark is looked for.
        QTest::qWait(200);
        QVERIFY(!QFile::exists(marca));   // the script's group went with it
    }

    // The folder named by KORVA_CONVERSORES; else the build's own programs for a module of the
    // build tree; else the bin folder of the module's installation, whatever folders by the
    // build's name exist on the machine, and never a program found through PATH.
    void conversorEncontrado_data()
    {
        QTest::addColumn<QString>("variavel");
        QTest::addColumn<QString>("pastaDoModulo");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("named folder") << "/opt/conversores" << "/usr/lib/korva" << "/opt/conversores/CONVXPF";
        // The programs are looked for two folders up and then in bin: /usr/lib/korva leads to
        // /usr/bin, and /opt/korva/lib/korva to /opt/korva/bin.
        QTest::newRow("package") << "" << "/usr/lib/korva" << "/usr/bin/CONVXPF";
        QTest::newRow("own prefix") << "" << "/opt/korva/lib/korva" << "/opt/korva/bin/CONVXPF";
        // An empty expectation stands for the build's own program, whose path differs from one
        // machine to the next.
        QTest::newRow("build tree") << "" << QCoreApplication::applicationDirPath() << "";
    }
    void conversorEncontrado()
    {
        QFETCH(QString, variavel);
        QFETCH(QString, pastaDoModulo);
        QFETCH(QString, esperado);
        // The variable is removed and not set to empty, so the rows without a named folder run as
        // if nobody had configured one.
        if (variavel.isEmpty())
            qunsetenv("KORVA_CONVERSORES");
        else
            qputenv("KORVA_CONVERSORES", variavel.toUtf8());
        const QString achado = coletor::Conversor("CONVXPF", pastaDoModulo);
        // Cleared before the checks because a failing QCOMPARE leaves the function at once; the
        // variable would then still direct the next row and the call to Conversor without a folder
        // below.
        qunsetenv("KORVA_CONVERSORES");
        if (esperado.isEmpty()) {   // the build's own, which this suite runs from
            QVERIFY2(QFileInfo(achado).isExecutable(), qPrintable(achado));
            // Both paths are resolved first, since links or ".." may write the same program in two
            // ways.
            QCOMPARE(QFileInfo(achado).canonicalFilePath(), QFileInfo(coletor::Conversor("CONVXPF")).canonicalFilePath());
        } else {
            QCOMPARE(achado, esperado);
        }
    }

    // ---- code page and dBASE tables ----------------------------------------------------------

    void windows1252()
    {
        QByteArray todos;
        // All 256 byte values, so the round trip also covers the five that Windows-1252 leaves
        // undefined; they too must come back unchanged and count as no loss.
        for (int b = 0; b < 256; ++b)
            todos += char(b);
        // Starts as false, so that the check below holds only if encode sets it.
        bool semPerda = false;
        QCOMPARE(platform::cp1252::encode(platform::cp1252::decode(todos), &semPerda), todos);
        QVERIFY(semPerda);
        QCOMPARE(platform::cp1252::decode("\x80\x93\xe7\xe3"), QString::fromUtf8("€“çã"));
        // The arrow has no place in the code page and becomes "?", which also reports the loss.
        // The euro sign does have one, 0x80.
        QCOMPARE(platform::cp1252::encode(QString::fromUtf8("a€b→c"), &semPerda), QByteArray("a\x80" "b?c"));
        QVERIFY(!semPerda);
    }

    // Numbers are written and read in C form also under a Brazilian locale (C library included).
    void tabelaDbaseIdaEVolta()
    {
        const char *antes = std::setlocale(LC_ALL, nullptr);
        // setlocale returns a pointer to storage that a later call may overwrite, so the name is
        // copied before the locale is changed.
        const std::string anterior = antes ? antes : "C";
        // pt_BR writes the decimal sign as a comma, which would get into the table if numbers were
        // formatted through the C library's locale. Where that locale is not installed, the call
        // returns null and leaves the current one in force.
        std::setlocale(LC_ALL, "pt_BR.UTF-8");
        const QString arquivo = caminho("TESTE.DBF");
        {
            DbfTable t = DbfTable::create(arquivo, {{"TEXTO", DbfTable::Type::Text, 6, 0},
                                                   {"VALOR", DbfTable::Type::Number, 10, 2},
                                                   {"QTDE", DbfTable::Type::Number, 5, 0},
                                                   {"DIA", DbfTable::Type::Date, 8, 0},
                                                   {"OK", DbfTable::Type::Logical, 1, 0}});
            // The values are chosen to be fitted to their fields: the text is cut to 6 characters,
            // 1234.567 is rounded to 1234.57 by the 2 decimals, and -12.6 becomes -13 in a field
            // without decimals.
            t.append({QString::fromUtf8("Maçã longa"), 1234.567, -12.6, QDate(2026, 12, 15), true});
            t.append({QVariant(), QVariant(), -0.4, QVariant(), false});
            // With two decimals 1e9 needs 13 characters and the field has 10, so the record is
            // refused and not cut. The count of 2 further down shows that nothing of it was kept.
            QVERIFY_THROWS_EXCEPTION(platform::DbfError, t.append({"x", 1e9, 1, QVariant(), true}));
            t.close();
        }
        DbfTable t = DbfTable::open(arquivo);
        // Put back before the checks below, because one that fails leaves the function and the
        // rest of the suite would go on under the other locale.
        std::setlocale(LC_ALL, anterior.c_str());
        QCOMPARE(t.recordCount(), 2);
        QCOMPARE(t.fields().size(), 5);
        QCOMPARE(t.fields()[1].decimals, 2);
        QCOMPARE(t.value(0, 0), QVariant(QString::fromUtf8("Maçã l")));
        QCOMPARE(t.value(0, 1).toDouble(), 1234.57);
        QCOMPARE(t.value(0, 2).toDouble(), -13.0);
        QCOMPARE(t.value(0, 3).toDate(), QDate(2026, 12, 15));
        QCOMPARE(t.value(0, 4), QVariant(true));
        QVERIFY(t.value(1, 0).isNull());
        QVERIFY(t.value(1, 1).isNull());
        QCOMPARE(t.value(1, 2).toDouble(), 0.0);   // not "-0"
        QVERIFY(t.value(1, 3).isNull());
        // Looks at the bytes themselves: a point as decimal sign, and blanks in front since the
        // number is aligned to the right.
        QVERIFY(le(arquivo).contains(" 1234.57"));
    }

    // Another program reads the header as a table written today (shapelib alone dates every table
    // 26/07/1995); the independent reader is Debian's python3-dbfread.
    void tabelaDbaseDatadaHoje()
    {
        const QString arquivo = caminho("HOJE.DBF");
        {
            DbfTable t = DbfTable::create(arquivo, {{"CODIGO", DbfTable::Type::Text, 5, 0}});
            t.append({"00001"});
            t.close();
        }
        const QDate hoje = QDate::currentDate();
        const QByteArray cabecalho = le(arquivo).left(4);
        // In a dBASE header byte 1 is the year less 1900, byte 2 the month and byte 3 the day, so
        // 2026 is stored as 126. The bytes are read as unsigned because from 2028 on the year is
        // 128 or more, which is negative in a signed char.
        QCOMPARE(QDate(1900 + quint8(cabecalho[1]), quint8(cabecalho[2]), quint8(cabecalho[3])), hoje);
        QProcess leitor;
        leitor.start("/usr/bin/python3", {"-c", "import sys, dbfread; t = dbfread.DBF(sys.argv[1]); "
                                                "print(t.date.isoformat(), len(t), list(t)[0]['CODIGO'])",
                                          arquivo});
        QVERIFY(leitor.waitForFinished(30000));
        QCOMPARE(QString::fromUtf8(leitor.readAllStandardOutput()).trimmed(),
                 hoje.toString(Qt::ISODate) + " 1 00001");
    }

    // What failed, in words: the folder that is not there, the value as the table holds it.
    void conversorSemPastaDeSaida()
    {
        // The input is a valid record, which leaves the missing folder as the only reason to
        // refuse.
        grava(caminho("UM.BIN"), registroBinario("00001", 1, 2, "X"));
        const QString semPasta = caminho("nao_existe/UM.DBF");
        try {
            conversor::converteParaTabela("C5,N5,N5,C14", {}, caminho("UM.BIN"), semPasta);
            QFAIL("refused");
        } catch (const conversor::ConversaoError &e) {
            QCOMPARE(e.message(), "Não foi possível criar a tabela dBASE " + semPasta + ": a pasta " + caminho("nao_existe")
                                      + " não existe");
        }
    }
    void conversorValorQueNaoCabe()
    {
        {
            DbfTable t = DbfTable::create(caminho("GRANDE.DBF"), {{"CODIGO", DbfTable::Type::Text, 5, 0},
                                                                 {"QTDE1", DbfTable::Type::Number, 12, 0},
                                                                 {"QTDE2", DbfTable::Type::Number, 12, 0},
                                                                 {"DESCR", DbfTable::Type::Text, 14, 0}});
            t.append({"00001", 5, 2, "X"});
            t.append({"00002", 3000000000.0, 2, "Y"});
            t.close();
        }
        try {
            conversor::converteParaBinario("S5,I,I,S14", caminho("GRANDE.DBF"), caminho("GRANDE.BIN"));
            QFAIL("refused");
        } catch (const conversor::ConversaoError &e) {
            QCOMPARE(e.message(), "Registro 2 da tabela " + caminho("GRANDE.DBF")
                                      + ", campo QTDE1: o valor 3000000000 não cabe num inteiro de 32 bits "
                                        "(de -2147483648 a 2147483647)");
        }
        // A refused conversion must not leave a file that could pass for a complete one.
        QVERIFY(!QFile::exists(caminho("GRANDE.BIN")));
    }

    void tabelaDbaseRecusaCampos_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("tamanho");
        // The name has 11 letters, one more than allowed; 255 and 20 below are likewise one past
        // the limits of 254 and 19.
        QTest::newRow("name over 10") << "QUANTIDADES" << int(DbfTable::Type::Text) << 5;
        QTest::newRow("name with a blank") << "QT DE" << int(DbfTable::Type::Text) << 5;
        QTest::newRow("text of 255") << "T" << int(DbfTable::Type::Text) << 255;
        QTest::newRow("number of 20") << "N" << int(DbfTable::Type::Number) << 20;
        QTest::newRow("other type") << "O" << int(DbfTable::Type::Other) << 5;
    }
    void tabelaDbaseRecusaCampos()
    {
        QFETCH(QString, nome);
        QFETCH(int, tipo);
        QFETCH(int, tamanho);
        QVERIFY_THROWS_EXCEPTION(platform::DbfError,
                                 DbfTable::create(caminho("R.DBF"), {{nome, DbfTable::Type(tipo), tamanho, 0}}));
    }

    // ---- the converters ----------------------------------------------------------------------

    void convertePelosDoisLados()
    {
        // Three records of 27 bytes with a letter outside ASCII, a code shorter than its field, a
        // negative number, the largest number of five digits, and blank texts.
        const QByteArray binario = registroBinario("00001", 12, 1, "Parafuso \xe7") + registroBinario("ABC", -3, 99999, "")
                                 + registroBinario("", 0, 0, "Descricao longa");
        grava(caminho("COLETOR.BIN"), binario);
        // principal returns the exit code, and its last argument sets the direction: true makes
        // the table from the collector file, false makes the collector file from the table.
        QCOMPARE(conversor::principal({"/FD:C5,N5,N5,C14", caminho("COLETOR.BIN"), caminho("COLETOR.DBF")}, true), 0);
        {
            DbfTable t = DbfTable::open(caminho("COLETOR.DBF"));
            QStringList nomes;
            for (const DbfTable::Field &f : t.fields())
                nomes << f.name + (f.type == DbfTable::Type::Number ? "N" : "C") + QString::number(f.width) + "."
                             + QString::number(f.decimals);
            // Without /FN the first four columns are named CODIGO, QTDE1, QTDE2 and DESCR.
            QCOMPARE(nomes, (QStringList{"CODIGOC5.0", "QTDE1N5.0", "QTDE2N5.0", "DESCRC14.0"}));
            QCOMPARE(t.recordCount(), 3);
            QCOMPARE(t.value(0, 3), QVariant(QString::fromUtf8("Parafuso ç")));
            QCOMPARE(t.value(1, 1).toDouble(), -3.0);
            QCOMPARE(t.value(1, 2).toDouble(), 99999.0);
            QVERIFY(t.value(2, 0).isNull() || t.value(2, 0).toString().isEmpty());
        }
        QCOMPARE(conversor::principal({"/FD:S5,I,I,S14", caminho("COLETOR.DBF"), caminho("DE_VOLTA.BIN")}, false), 0);
        // Comparing bytes proves that padding, byte order, sign and code page all survive both
        // directions.
        QCOMPARE(le(caminho("DE_VOLTA.BIN")), binario);

        // own names, and more fields than the four named by default
        QCOMPARE(conversor::principal({"/FD:C5,N5,N5,C14,C1", "/FN:COD,Q", caminho("COLETOR.BIN"), caminho("N.DBF")}, true), 1);
        // One record of 28 bytes for the definition with an extra C1. The three records above, 81
        // bytes, do not divide by 28, and for them the same call returned 1.
        grava(caminho("CINCO.BIN"), registroBinario("ABCDE", 1, 2, "XYZ") + "Z");
        QCOMPARE(conversor::principal({"/FD:C5,N5,N5,C14,C1", "/FN:COD,Q", caminho("CINCO.BIN"), caminho("N.DBF")}, true), 0);
        DbfTable t = DbfTable::open(caminho("N.DBF"));
        // /FN names just the first two columns. The others keep their defaults, and a column past
        // the fourth is called CAMPO and its number.
        QCOMPARE(t.fields()[0].name + t.fields()[1].name + t.fields()[2].name + t.fields()[4].name,
                 QString("CODQQTDE2CAMPO5"));
    }

    void conversaoRecusadaNaoDeixaArquivo_data()
    {
        QTest::addColumn<QByteArray>("binario");
        QTest::addColumn<QString>("definicao");
        QTest::addColumn<QString>("mensagem");
        // 30 bytes are one record of 27 and 3 bytes over.
        QTest::newRow("size not of whole records") << QByteArray(30, 'x') << "/FD:C5,N5,N5,C14"
                                                   << "Arquivo do coletor com tamanho inválido: 30 bytes não formam registros de 27 bytes";
        // 123456 is a valid 32-bit integer but has six digits for an N5 field.
        QTest::newRow("number wider than its field") << registroBinario("A", 123456, 0, "") << "/FD:C5,N5,N5,C14"
                                                     << "Registro 1 do arquivo";
        // The input is empty, so only the definition can cause the refusal.
        QTest::newRow("unknown field type") << QByteArray() << "/FD:C5,X5" << "Definição de campo inválida: X5";
    }
    void conversaoRecusadaNaoDeixaArquivo()
    {
        QFETCH(QByteArray, binario);
        QFETCH(QString, definicao);
        QFETCH(QString, mensagem);
        grava(caminho("RUIM.BIN"), binario);
        // The rows share these names; a table left by an earlier one would spoil the check that
        // none exists.
        QFile::remove(caminho("RUIM.DBF"));
        try {
            conversor::converteParaTabela(definicao, {}, caminho("RUIM.BIN"), caminho("RUIM.DBF"));
            QFAIL("refused");
        } catch (const conversor::ConversaoError &e) {
            QVERIFY2(e.message().startsWith(mensagem), qPrintable(e.message()));
            // The output is built under a name ending in .parcial. That is an inner detail which
            // the user must not meet in a message, and the checks below want it gone from the
            // folder as well.
            QVERIFY2(!e.message().contains(".parcial"), qPrintable(e.message()));
        }
        QVERIFY(!QFile::exists(caminho("RUIM.DBF")));
        QVERIFY(!QFile::exists(caminho("RUIM.DBF.parcial")));
        // Without arguments the code is 2, distinct from the 1 of a conversion that failed.
        QCOMPARE(conversor::principal({}, true), 2);
    }

    // ---- damaged files -----------------------------------------------------------------------

    // Valid tables with a few bytes changed, cut or lengthened: each is read to the end or
    // refused with a DbfError; the converter fails cleanly, leaving no output.
    void tabelasDanificadas()
    {
        const QString modelo = caminho("MODELO.DBF");
        {
            DbfTable t = DbfTable::create(modelo, {{"CODIGO", DbfTable::Type::Text, 5, 0},
                                                  {"QTDE1", DbfTable::Type::Number, 5, 0},
                                                  {"QTDE2", DbfTable::Type::Number, 8, 2},
                                                  {"DIA", DbfTable::Type::Date, 8, 0},
                                                  {"OK", DbfTable::Type::Logical, 1, 0}});
            for (int i = 0; i < 12; ++i)
                t.append({QString("C%1").arg(i), i * 7, i / 3.0, QDate(2026, 1, 1 + i), i % 2 == 0});
            t.close();
        }
        const QByteArray original = le(modelo);
        // A fixed seed gives the same damage in each run, so a failure can be repeated.
        QRandomGenerator rng(20261215);
        int lidas = 0, recusadas = 0;
        for (int n = 0; n < 2500; ++n) {
            QByteArray b = original;
            // Each file first gets 1 to 6 changed bytes. After that, mode 0 adds nothing, 1 cuts
            // the file, 2 lengthens it by up to 63 bytes, and 3 changes one of the bytes 8 to 11.
            const int modo = rng.bounded(4);
            const int trocas = 1 + rng.bounded(6);
            // About half of the changes are aimed at the first 200 bytes. The header and the five
            // descriptors take 32 + 5 × 32 = 192 of them, and the rest fall anywhere in the file.
            for (int k = 0; k < trocas; ++k) {
                // the header and field descriptors more often than the records
                const int at = rng.bounded(2) ? rng.bounded(qMin<int>(b.size(), 200)) : rng.bounded(b.size());
                b[at] = char(rng.bounded(256));
            }
            if (modo == 1)
                b.truncate(rng.bounded(b.size()));
            else if (modo == 2)
                b += QByteArray(rng.bounded(64), char(rng.bounded(256)));
            else if (modo == 3)
                b[8 + rng.bounded(4)] = char(rng.bounded(256));   // header or record length
            const QString arquivo = caminho("DANO.DBF");
            grava(arquivo, b);
            try {
                DbfTable t = DbfTable::open(arquivo);
                // Each value is asked for, because a damaged table may open and fail only when a
                // record is read. An exception other than DbfError is not caught and fails the
                // test.
                for (int r = 0; r < t.recordCount(); ++r) {
                    t.isDeleted(r);
                    for (int f = 0; f < t.fields().size(); ++f)
                        t.value(r, f);
                }
                ++lidas;
            } catch (const platform::DbfError &e) {
                QVERIFY(!e.message().isEmpty());
                ++recusadas;
            }
            // Removes what a successful conversion in the round before left, so that the check in
            // the catch speaks of this round.
            QFile::remove(caminho("DANO.BIN"));
            try {
                conversor::converteParaBinario("S5,I,I,S14,S1", arquivo, caminho("DANO.BIN"));
            } catch (const conversor::ConversaoError &e) {
                QVERIFY(!e.message().isEmpty());
                QVERIFY(!QFile::exists(caminho("DANO.BIN")));
            }
            // Holds after success and after refusal alike, so it stands outside the try.
            QVERIFY(!QFile::exists(caminho("DANO.BIN.parcial")));
        }
        // Both outcomes have to occur: if all files were refused or all were read, one of the two
        // paths would have gone untested.
        QVERIFY(lidas > 0 && recusadas > 0);
        qInfo("damaged tables: %d read, %d refused", lidas, recusadas);
    }

    // Collector files of any length and content: whole records convert, anything else is refused.
    void binariosDanificados()
    {
        QRandomGenerator rng(1562);
        int convertidos = 0;
        for (int n = 0; n < 1500; ++n) {
            // Sizes run from 0 to 161 bytes, that is, from an empty file to just short of six
            // records.
            QByteArray b(rng.bounded(27 * 6), Qt::Uninitialized);
            for (char &c : b)
                c = char(rng.bounded(256));
            grava(caminho("X.BIN"), b);
            QFile::remove(caminho("X.DBF"));
            try {
                conversor::converteParaTabela("C5,N5,N5,C14", {}, caminho("X.BIN"), caminho("X.DBF"));
                // The check goes one way only: what converts consists of whole records, but whole
                // records may still be refused, for instance when a random integer is wider than
                // five positions. An empty file that converts must give a table without records, 0
                // / 27 = 0.
                QCOMPARE(b.size() % 27, 0);
                QCOMPARE(DbfTable::open(caminho("X.DBF")).recordCount(), b.size() / 27);
                ++convertidos;
            } catch (const conversor::ConversaoError &e) {
                QVERIFY(!e.message().isEmpty());
                QVERIFY(!QFile::exists(caminho("X.DBF")));
            }
            QVERIFY(!QFile::exists(caminho("X.DBF.parcial")));
        }
        // Guards against a run in which everything was refused and the checks after a conversion
        // were never reached.
        QVERIFY(convertidos > 0);
    }
};

// A QCoreApplication is enough, so the suite runs without a display. The .moc include after it is
// needed because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestArquivosColetor)
#include "tst_arquivos_coletor.moc"
